// SPDX-License-Identifier: GPL-3.0-or-later
// Where creation's lines come from: a sheet file becomes rows of Shift_JIS fields, one per sheet
// row, in order, each with the line or row it stands at, which the sheet's rules make points; a map
// file gives its points as they are. One small file per kind.
#pragma once

#include "model/point_line.h"
#include "model/sheet_row.h"

#include <memory>
#include <string>

namespace kurovane {

class SheetRowSource {
public:
    virtual ~SheetRowSource() = default;
    // The next row into `row` (its storage reused); false after the last.
    virtual bool Next(SheetRow& row) = 0;
};

// Every reader of points gives them so: one line at a time, each a point or what the line was.
class PointLineSource {
public:
    virtual ~PointLineSource() = default;
    // The next line into `line` (its storage reused); false after the last.
    virtual bool Next(PointLine& line) = 0;
    // The datum of a line before any other says it: a sheet's is the Tokyo Datum until a header
    // says otherwise, a map file's points are WGS84 each.
    virtual Datum FirstDatum() const { return Datum::Tokyo; }
};

// A file opened for creation: a sheet's rows, or a map file's points.
struct SheetSource {
    SheetSource(std::unique_ptr<SheetRowSource> sheetRows) : rows(std::move(sheetRows)) {}
    SheetSource(std::unique_ptr<PointLineSource> mapPoints) : points(std::move(mapPoints)) {}
    std::unique_ptr<SheetRowSource> rows;
    std::unique_ptr<PointLineSource> points;
};

// The file at path, its kind decided by content where the content says it (a compound file is a
// workbook, a ZIP package an .xlsx or .ods by its own type) and by the extension only for text. A
// binary file that is no sheet is a Failure; failures to open or read are raised as the readers
// raise them, with the file named.
SheetSource OpenSheet(const std::string& path);

// The lines of the file at path as points: a sheet's rows under the sheet's rules, a map file's
// points as they are.
std::unique_ptr<PointLineSource> OpenPointLines(const std::string& path);

} // namespace kurovane
