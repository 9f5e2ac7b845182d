// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet file: a header line, then one comma-text line of eleven fields per point, the last
// field a hyperlink formula to a web map for that line.
#pragma once

#include "model/point.h"
#include "model/point_row.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kurovane {

// The header row's column names, "W経度", "W緯度", ... when worldDatum, else "J経度", "J緯度", ...
// (Shift_JIS); and the same as the sheet's comma-text line.
const std::array<std::string, kPointColumns>& SheetHeaderNames(bool worldDatum);
const std::string& SheetHeader(bool worldDatum);

// The sheet's header for a run whose first point has this datum: a Tokyo point's as the
// world-datum box asks, a WGS84 point's in WGS84, and Tokyo for a datum the sheet does not know.
bool SheetHeaderIsWorldDatum(Datum firstPoint, bool worldDatumBox);

// Which web map a row's link opens: none for a point of unknown datum.
enum class MapLink { None, Tokyo, World };

// A point's coordinates as its sheet row holds them, and its link: a Tokyo point's texts as read,
// or shifted to WGS84 when the world-datum box is checked; a WGS84 point's as read; those of an
// unknown datum as written. A ConvertError for a coordinate to be shifted that is no number.
struct SheetCoordinates {
    std::string longitude, latitude;
    MapLink link = MapLink::None;
};
SheetCoordinates SheetCoordinatesOf(const Point& point, bool worldDatumBox);

// The sheet's ten text columns of a point, in order; the link's column follows them.
std::array<std::string_view, kMapLink> SheetTexts(const Point& point, const SheetCoordinates& coordinates);

// The map-link formula for sheet line `line` (Shift_JIS).
std::string MapLinkFormula(bool worldDatum, int32_t line);
// Same, appended to out (whose storage a writer reuses for every row).
void AppendMapLinkFormula(bool worldDatum, int32_t line, std::string& out);
// Same, as a field of comma text: quoted, its quotes doubled.
void AppendQuotedMapLinkFormula(bool worldDatum, int32_t line, std::string& out);

// The web address a row's map-link formula opens (a row with a link), built from the row's own
// coordinate and name texts as the spreadsheet would build it, percent-encoded UTF-8 (ASCII).
std::string MapLinkAddress(const SheetCoordinates& coordinates, std::string_view name);

// A spreadsheet reads a cell beginning with one of these as a formula.
inline bool IsFormulaStart(char c)
{
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

// Text columns come from other people's files; a spreadsheet would run one beginning like a
// formula. The sheet carries such text behind an apostrophe, and creation takes it off again.
inline constexpr PointColumn kGuardedColumns[] = {kName, kPosition, kMemo1, kMemo2};
// Whether the sheet writes this column's text behind an apostrophe.
bool NeedsFormulaGuard(size_t column, std::string_view text);
void UnguardFormulaText(PointRow& row);

} // namespace kurovane
