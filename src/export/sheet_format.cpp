/*
 * Builds the sheet's header and map-link formulas, and works out the address such a formula would
 * open without a spreadsheet. Formulas refer to cells of their own line, so the line number passed
 * in must be the one the row has in the sheet. A second pair of functions adds and removes the
 * apostrophe that keeps free text from being read as a formula.
 */
#include "export/sheet_format.h"

#include "kurovane_config.h"
#include "text/sjis.h"

#include <charconv>

namespace kurovane {

const std::string& SheetHeader(bool worldDatum)
{
    // Converted once and kept for the life of the program, so the returned reference stays valid.
    static const std::string world = Utf8ToSjis("W経度,W緯度,名称,ﾏｰｸ,音声,距離,方向,位置,メモ1,メモ2,リンク");
    static const std::string tokyo = Utf8ToSjis("J経度,J緯度,名称,ﾏｰｸ,音声,距離,方向,位置,メモ1,メモ2,リンク");
    return worldDatum ? world : tokyo;
}

void AppendMapLinkFormula(bool worldDatum, int32_t line, std::string& out)
{
    static const std::string label = Utf8ToSjis("\",\"地図\")");
    char digits[16];
    // An int32_t needs at most 11 characters, sign included, so the buffer is large enough.
    // to_chars adds no terminating zero; the length comes from its end pointer.
    const std::string_view n(digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, line).ptr - digits));
    out.append("=HYPERLINK(\"http://");
    if (worldDatum) {
        out.append(KUROVANE_WGS84_MAP_HOST "/maps?q=\"&B").append(n);
        out.append("&\",\"&A").append(n).append("&\"(\"&C").append(n).append("&\")&z=15");
    } else {
        out.append(KUROVANE_TOKYO_MAP_HOST "/pl?lat=\"&B").append(n);
        out.append("&\"&lon=\"&A").append(n).append("&\"&sc=6&mode=map");
    }
    out.append(label);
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
void AppendQueryValue(const std::string& sjis, std::string& address)
{
    static const char hex[] = "0123456789ABCDEF";
    // The unsigned type matters: UTF-8 bytes from 0x80 up would be negative in a signed char, and
    // the shift below would index outside the digits. As an example, "&" is 0x26 and becomes
    // "%26".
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

std::optional<std::string> MapLinkAddress(const PointRow& row, int32_t line)
{
    const std::string& link = row[kMapLink];
    if (link.empty())
        return std::nullopt;
    // A POIX run mixes both forms: each row's formula follows its own file's datum.
    for (const bool worldDatum : {true, false}) {
        if (link != MapLinkFormula(worldDatum, line))
            continue;
        std::string address = "http://";
        if (worldDatum) {
            address.append(KUROVANE_WGS84_MAP_HOST "/maps?q=");
            AppendQueryValue(row[kLatitude], address);
            // The comma and the parentheses belong to the query's own form, so they are added as
            // they are; only the cell texts are encoded.
            address += ',';
            AppendQueryValue(row[kLongitude], address);
            address += '(';
            AppendQueryValue(row[kName], address);
            address.append(")&z=15");
        } else {
            address.append(KUROVANE_TOKYO_MAP_HOST "/pl?lat=");
            AppendQueryValue(row[kLatitude], address);
            address.append("&lon=");
            AppendQueryValue(row[kLongitude], address);
            address.append("&sc=6&mode=map");
        }
        return address;
    }
    return std::nullopt;
}

namespace {

// Only free text is guarded. A coordinate or direction may rightly start with "-", and the link
// column has to stay a formula.
constexpr PointColumn kGuardedColumns[] = {kName, kPosition, kMemo1, kMemo2};

} // namespace

void GuardFormulaText(PointRow& row)
{
    for (PointColumn column : kGuardedColumns) {
        std::string& field = row[column];
        if (!field.empty() && IsFormulaStart(field[0]))
            field.insert(field.begin(), '\'');
    }
}

void UnguardFormulaText(PointRow& row)
{
    for (PointColumn column : kGuardedColumns) {
        // A row with fewer fields is accepted; its absent columns are passed over.
        if (column >= row.size())
            continue;
        std::string& field = row[column];
        // The apostrophe goes only when a formula start follows it: "'=A1" becomes "=A1", but
        // "'abc" stays.
        if (field.size() >= 2 && field[0] == '\'' && IsFormulaStart(field[1]))
            field.erase(0, 1);
    }
}

} // namespace kurovane
