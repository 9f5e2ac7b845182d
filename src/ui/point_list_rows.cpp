// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/point_list_rows.h"

#include "commands/create/creation_report.h"
#include "io/sjis.h"

#include <cmath>

namespace kurovane {

const MessageText<0>& ColumnCaption(PointListColumn column)
{
    switch (column) {
    case PointListColumn::Line:
        return msg::kColumnLine;
    case PointListColumn::Result:
        return msg::kColumnResult;
    case PointListColumn::File:
        return msg::kColumnFile;
    case PointListColumn::Name:
        return msg::kColumnName;
    case PointListColumn::Position:
        return msg::kColumnPosition;
    case PointListColumn::Datum:
        return msg::kColumnDatum;
    case PointListColumn::Reason:
        // Reason leaves the switch for the return below, so every path returns a caption. With no
        // default label, a compiler can warn when a column is added to the enum but not here.
        break;
    }
    return msg::kColumnReason;
}

std::optional<int64_t> LineNumberOf(const CreationLine& line)
{
    // Zero and negative numbers mean the line has no number; CellText applies the same test and
    // leaves the cell empty, so the two must change together.
    return line.line > 0 ? std::optional<int64_t>(line.line) : std::nullopt;
}

std::string CellText(const CreationLine& line, PointListColumn column)
{
    switch (column) {
    case PointListColumn::Line:
        return line.line > 0 ? std::to_string(line.line) : std::string();
    case PointListColumn::Result:
        return ResultText(line.result);
    case PointListColumn::File:
        return FileText(line);
    case PointListColumn::Name:
        // The name is held in Shift_JIS, unlike the UTF-8 this function returns.
        return SjisToUtf8(line.name);
    case PointListColumn::Position:
        // One missing coordinate, marked by NaN, empties the whole cell, so half a position is
        // never shown.
        if (std::isnan(line.latitude) || std::isnan(line.longitude))
            return {};
        return CoordinateText(line.latitude) + ", " + CoordinateText(line.longitude);
    case PointListColumn::Datum:
        return DatumText(line.datum);
    case PointListColumn::Reason:
        break;
    }
    return ReasonText(line);
}

RowTone ToneOf(const CreationLine& line)
{
    switch (line.result) {
    case LineResult::Skipped:
    case LineResult::Header:
        return RowTone::Faint;
    case LineResult::Failed:
        return RowTone::Failed;
    // Any result not named above gets the plain tone, including one added to the enum later.
    default:
        return RowTone::Plain;
    }
}

} // namespace kurovane
