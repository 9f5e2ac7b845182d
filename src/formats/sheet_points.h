// SPDX-License-Identifier: GPL-3.0-or-later
// A sheet's rows made points under the sheet's rules: a row whose first two fields begin with "W"
// (or "J") is a header, and the rows after it are in WGS84 (or the Tokyo Datum, as before any);
// a row whose first two fields begin with digits is a point, its coordinates read once; any other
// row is skipped, and why is told.
#pragma once

#include "formats/sheet_row_source.h"
#include "model/point_row.h"

#include <memory>

namespace kurovane {

std::unique_ptr<PointLineSource> SheetPoints(std::unique_ptr<SheetRowSource> rows);

// A data row's fields made the point's: its texts taken (a guard before formula text taken off,
// missing fields empty), its coordinates read once. Its datum and origin are left as they are.
void TakeSheetPoint(PointRow& fields, Point& point);

} // namespace kurovane
