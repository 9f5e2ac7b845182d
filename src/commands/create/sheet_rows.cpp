// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/create/sheet_rows.h"

#include "model/datum_shift.h"
#include "model/sheet_format.h"
#include "commands/create/normalise_row.h"
#include "formats/poix/poix_writer.h"
#include "io/ascii.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kurovane {
namespace {

// An empty field has no first character and passes no test.
template <typename Test>
bool FirstTwoBegin(const PointRow& row, Test test)
{
    return row.size() >= 2 && !row[0].empty() && !row[1].empty() && test(row[0][0]) && test(row[1][0]);
}

// Which rule of a data row the row breaks, in the order a user would mend them.
LineReason RuleBroken(const PointRow& row)
{
    if (std::all_of(row.begin(), row.end(), [](const std::string& field) { return field.empty(); }))
        return LineReason::Blank;
    if (row.size() < 2)
        return LineReason::OneField;
    if (row[0].empty())
        return LineReason::NoLongitude;
    if (!IsAsciiDigit(row[0][0]))
        return LineReason::LongitudeNotDigit;
    return row[1].empty() ? LineReason::NoLatitude : LineReason::LatitudeNotDigit;
}

// The position as the navi unit will show it, in WGS84; NaN for a text that is no coordinate
// (the document's build then fails with the coordinate named).
void PlaceInWgs84(const Point& point, CreationLine& line)
{
    try {
        double longitude = SheetDegrees(Axis::Longitude, point.longitudeText);
        double latitude = SheetDegrees(Axis::Latitude, point.latitudeText);
        if (point.datum == Datum::Tokyo)
            ShiftDatum(longitude, latitude, TokyoToWgs84);
        line.longitude = longitude;
        line.latitude = latitude;
    } catch (const ConvertError&) {
    }
}

} // namespace

std::optional<std::string> SheetRowConverter::Convert(SheetRow& row, const CreationChoices& choices,
                                                      CreationLine& line, bool details)
{
    PointRow& fields = row.fields;
    line.line = row.origin.line;
    const bool wgs84Header = FirstTwoBegin(fields, [](char c) { return AsciiUpper(c) == 'W'; });
    const bool tokyoHeader = FirstTwoBegin(fields, [](char c) { return AsciiUpper(c) == 'J'; });
    if (wgs84Header)
        sheetIsWgs84_ = true;
    if (tokyoHeader)
        sheetIsWgs84_ = false;
    line.datum = sheetIsWgs84_ ? Datum::Wgs84 : Datum::Tokyo;
    if (wgs84Header || tokyoHeader) {
        headerSeen_ = true;
        line.result = LineResult::Header;
        line.reason = sheetIsWgs84_ ? LineReason::HeaderWgs84 : LineReason::HeaderTokyo;
        return std::nullopt;
    }
    if (!FirstTwoBegin(fields, IsAsciiDigit)) {
        line.result = LineResult::Skipped;
        line.reason = RuleBroken(fields);
        return std::nullopt;
    }
    line.result = LineResult::Created;
    line.reason = headerSeen_ ? LineReason::None : LineReason::BeforeHeader;
    UnguardFormulaText(fields);
    NormaliseRow(fields, choices);
    for (size_t i = 0; i < kPointSheetTexts.size(); ++i)
        point_.*kPointSheetTexts[i] = std::move(fields[i]);
    point_.datum = line.datum;
    if (details) {
        line.name = point_.name;
        PlaceInWgs84(point_, line);
        if (std::abs(line.latitude) > 90)
            line.reason = LineReason::LatitudeOutOfRange;
    }
    return BuildPoixDocument(point_, choices.naviType, choices.readingText);
}

} // namespace kurovane
