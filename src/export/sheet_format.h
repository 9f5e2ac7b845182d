// The sheet file: a header line, then one comma-text line of eleven fields per point, the last
// field a hyperlink formula to a web map for that line.
#pragma once

#include <cstdint>
#include <string>

namespace kurovane {

// "W経度,W緯度,..." when worldDatum, else "J経度,J緯度,..." (Shift_JIS).
const std::string& SheetHeader(bool worldDatum);

// The map-link formula for sheet line `line` (Shift_JIS).
std::string MapLinkFormula(bool worldDatum, int32_t line);
// Same, appended to out (whose storage a reader reuses for every row).
void AppendMapLinkFormula(bool worldDatum, int32_t line, std::string& out);

// A spreadsheet reads a cell beginning with one of these as a formula.
inline bool IsFormulaStart(char c)
{
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

} // namespace kurovane
