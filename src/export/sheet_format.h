// The sheet file: a header line, then one comma-text line of eleven fields per point, the last
// field a hyperlink formula to a web map for that line.
#pragma once

#include "text/point_row.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kurovane {

// "W経度,W緯度,..." when worldDatum, else "J経度,J緯度,..." (Shift_JIS).
const std::string& SheetHeader(bool worldDatum);

// The map-link formula for sheet line `line` (Shift_JIS).
std::string MapLinkFormula(bool worldDatum, int32_t line);
// Same, appended to out (whose storage a reader reuses for every row).
void AppendMapLinkFormula(bool worldDatum, int32_t line, std::string& out);

// The web address the map-link formula of sheet line `line` opens, built from the row's own
// coordinate and name texts as the spreadsheet would build it, percent-encoded UTF-8 (ASCII);
// nullopt when row[kMapLink] is not that line's formula in either form, empty included.
std::optional<std::string> MapLinkAddress(const PointRow& row, int32_t line);

// A spreadsheet reads a cell beginning with one of these as a formula.
inline bool IsFormulaStart(char c)
{
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

// Text columns come from other people's files; a spreadsheet would run one beginning like a
// formula. The sheet carries such text behind an apostrophe, and creation takes it off again.
void GuardFormulaText(PointRow& row);
void UnguardFormulaText(PointRow& row);

} // namespace kurovane
