// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/sheet_format.h"

#include "model/datum_shift.h"
#include "model/notation.h"
#include "kurovane_config.h"
#include "io/errors.h"
#include "io/short_copy.h"
#include "io/sjis.h"

#include <algorithm>
#include <charconv>
#include <vector>
#include <cmath>

namespace kurovane {

// The names stand in PointColumn order and are turned into Shift_JIS once, on the first call. Both
// sets live for the rest of the program, so callers may keep the reference.
const std::array<std::string, kPointColumns>& SheetHeaderNames(bool worldDatum)
{
    static const auto names = [](const char* datum) {
        std::array<std::string, kPointColumns> row{std::string(datum) + "経度", std::string(datum) + "緯度",
                                                   "名称", "ﾏｰｸ", "音声", "距離", "方向", "位置", "メモ1", "メモ2",
                                                   "リンク"};
        for (std::string& name : row)
            name = Utf8ToSjis(name);
        return row;
    };
    static const std::array<std::string, kPointColumns> world = names("W"), tokyo = names("J");
    return worldDatum ? world : tokyo;
}

const std::string& SheetHeader(bool worldDatum)
{
    static const auto line = [](bool world) {
        const std::array<std::string, kPointColumns>& names = SheetHeaderNames(world);
        return JoinCommaText(Fields(names.begin(), names.end()), ',', '"');
    };
    static const std::string world = line(true), tokyo = line(false);
    return worldDatum ? world : tokyo;
}

bool SheetHeaderIsWorldDatum(Datum firstPoint, bool worldDatumBox)
{
    // The box counts only for a Tokyo point, the one datum SheetCoordinatesOf can shift: Tokyo
    // with the box checked gives true, WGS84 gives true whatever the box says, and an unknown
    // datum gives false.
    return firstPoint == Datum::Tokyo ? worldDatumBox : firstPoint == Datum::Wgs84;
}

SheetCoordinates SheetCoordinatesOf(const Point& point, bool worldDatumBox)
{
    SheetCoordinates sheet;
    switch (point.datum) {
    case Datum::Tokyo:
        // The shifted texts replace the point's own, so this branch returns before the copying
        // below, which would overwrite them.
        if (worldDatumBox) {
            ShiftToDegreesTexts(point.longitude, point.latitude, TokyoToWgs84, sheet.longitude, sheet.latitude);
            sheet.link = MapLink::World;
            return sheet;
        }
        sheet.link = MapLink::Tokyo;
        break;
    case Datum::Wgs84:
        // The row takes its texts from other members than the two numbers tested here, so a
        // missing number would otherwise pass unnoticed. Longitude is tested first: a point
        // lacking both is reported for its longitude.
        for (const Axis axis : {Axis::Longitude, Axis::Latitude}) {
            if (std::isnan(axis == Axis::Longitude ? point.longitude : point.latitude)) {
                ConvertError error("a WGS84 point without its coordinates");
                NameCoordinate(error, axis);
                throw error;
            }
        }
        sheet.link = MapLink::World;
        break;
    // The link stays None, but the coordinates are still written below.
    case Datum::Unknown:
        break;
    }
    if (point.packedDms) {
        sheet.longitude = FormatSheetDms(point.packedLongitude, 1);
        sheet.latitude = FormatSheetDms(point.packedLatitude, 1);
    } else {
        sheet.longitude = point.longitudeText;
        sheet.latitude = point.latitudeText;
    }
    return sheet;
}

// The views point into both arguments, so the point and the coordinates must outlive the array.
// Its size is kMapLink, 10, which is also the index of the link column that the caller adds after
// these ten.
std::array<std::string_view, kMapLink> SheetTexts(const Point& point, const SheetCoordinates& coordinates)
{
    return {coordinates.longitude, coordinates.latitude, point.name,   point.mark,  point.sound,
            point.distance,         point.direction,      point.position, point.memo1, point.memo2};
}

namespace {

// The formula's text around its sheet line's number, which it names two or three times: the
// pieces between the numbers, as they stand or quoted as a comma-text field (the number holds no
// quote), made once so that a row only appends them.
using FormulaPieces = std::vector<std::string>;

// Quotes doubled, and the whole in quotes: the first piece opens them, the last closes them.
FormulaPieces Quoted(FormulaPieces pieces)
{
    // The search resumes two places on, past the added quote and the one it doubles. For &"( the
    // quote at 1 becomes a pair at 1 and 2, and the search goes on from 3; from 2 it would find
    // the same quote again and never end.
    for (std::string& piece : pieces)
        for (size_t at = piece.find('"'); at != std::string::npos; at = piece.find('"', at + 2))
            piece.insert(at, 1, '"');
    // The enclosing quotes go on after the doubling, or they would be doubled too.
    pieces.front().insert(0, 1, '"');
    pieces.back() += '"';
    return pieces;
}

const FormulaPieces& Pieces(bool worldDatum, bool quoted)
{
    static const std::array<FormulaPieces, 4> pieces = [] {
        const std::string label = Utf8ToSjis("\",\"地図\")");
        const FormulaPieces tokyo{"=HYPERLINK(\"http://" KUROVANE_TOKYO_MAP_HOST "/pl?lat=\"&B", "&\"&lon=\"&A",
                                  "&\"&sc=6&mode=map" + label};
        const FormulaPieces world{"=HYPERLINK(\"http://" KUROVANE_WGS84_MAP_HOST "/maps?q=\"&B", "&\",\"&A",
                                  "&\"(\"&C", "&\")&z=15" + label};
        return std::array<FormulaPieces, 4>{tokyo, Quoted(tokyo), world, Quoted(world)};
    }();
    // The index follows the order of the array above: 0 Tokyo, 1 Tokyo quoted, 2 world, 3 world
    // quoted.
    return pieces[(worldDatum ? 2 : 0) + (quoted ? 1 : 0)];
}

void AppendFormula(const FormulaPieces& pieces, int32_t line, std::string& out)
{
    // Room past the longest line number, so that no copy the compiler can see reaches past it.
    char digits[32];
    const std::string_view n(digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, line).ptr - digits));
    // Room for the whole formula at once, then its pieces and numbers copied in.
    size_t size = n.size() * (pieces.size() - 1);
    for (const std::string& piece : pieces)
        size += piece.size();
    // What out already holds stays in place; the formula is written after it.
    const size_t start = out.size();
    out.resize(start + size);
    char* at = out.data() + start;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            at = ShortCopy(at, n.data(), n.size());
        at = std::copy(pieces[i].begin(), pieces[i].end(), at);
    }
}

} // namespace

void AppendMapLinkFormula(bool worldDatum, int32_t line, std::string& out)
{
    AppendFormula(Pieces(worldDatum, false), line, out);
}

void AppendQuotedMapLinkFormula(bool worldDatum, int32_t line, std::string& out)
{
    AppendFormula(Pieces(worldDatum, true), line, out);
}

std::string MapLinkFormula(bool worldDatum, int32_t line)
{
    std::string formula;
    AppendMapLinkFormula(worldDatum, line, formula);
    return formula;
}

namespace {

// A sheet text as one query value: the browser would have to encode the name's characters
// anyway, and "&", "#" or a space in it must not end or split the query.
void AppendQueryValue(std::string_view sjis, std::string& address)
{
    static const char hex[] = "0123456789ABCDEF";
    // The bytes are taken as unsigned so that those from 0x80 up give a table index of 0 to 15:
    // 0xE5 becomes %E5, and a space becomes %20.
    for (unsigned char c : SjisToUtf8(sjis)) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            address += static_cast<char>(c);
        } else {
            address += '%';
            address += hex[c >> 4];
            address += hex[c & 0x0F];
        }
    }
}

} // namespace

// Builds the same address as the formula from Pieces, so a change to one has to be made in the
// other. Any link but World takes the Tokyo form, None included, so the caller has to check for a
// link first.
std::string MapLinkAddress(const SheetCoordinates& coordinates, std::string_view name)
{
    std::string address = "http://";
    if (coordinates.link == MapLink::World) {
        address.append(KUROVANE_WGS84_MAP_HOST "/maps?q=");
        AppendQueryValue(coordinates.latitude, address);
        address += ',';
        AppendQueryValue(coordinates.longitude, address);
        address += '(';
        AppendQueryValue(name, address);
        address.append(")&z=15");
    } else {
        address.append(KUROVANE_TOKYO_MAP_HOST "/pl?lat=");
        AppendQueryValue(coordinates.latitude, address);
        address.append("&lon=");
        AppendQueryValue(coordinates.longitude, address);
        address.append("&sc=6&mode=map");
    }
    return address;
}

bool NeedsFormulaGuard(size_t column, std::string_view text)
{
    // The empty test has to come first, since the next one reads the first character. A name of
    // "-5" needs the guard; the same text in the distance column does not.
    if (text.empty() || !IsFormulaStart(text[0]))
        return false;
    for (PointColumn guarded : kGuardedColumns)
        if (column == guarded)
            return true;
    return false;
}

void UnguardFormulaText(PointRow& row)
{
    for (PointColumn column : kGuardedColumns) {
        if (column >= row.size())
            continue;
        std::string& field = row[column];
        // The apostrophe goes only where a formula character follows it: '=A1 becomes =A1, while
        // 'abc keeps its own. Rows too short to have the column are passed over above.
        if (field.size() >= 2 && field[0] == '\'' && IsFormulaStart(field[1]))
            field.erase(0, 1);
    }
}

} // namespace kurovane
