// SPDX-License-Identifier: GPL-3.0-or-later
// The point list's rows: one per line of a creation, its columns' captions and texts, and how a
// row stands out.
#pragma once

#include "commands/create/creation_lines.h"
#include "model/messages.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kurovane {

enum class PointListColumn { Line, Result, File, Name, Position, Datum, Reason };
inline constexpr int kPointListColumns = 7;

const MessageText<0>& ColumnCaption(PointListColumn column);

// The sheet's line or row, as a number for the front end to show; none for a line without one.
std::optional<int64_t> LineNumberOf(const CreationLine& line);
// The text of any other column, UTF-8; the position latitude first, as map sites take a pasted one.
std::string CellText(const CreationLine& line, PointListColumn column);

enum class RowTone {
    Plain,
    Faint,  // nothing made of the line: skipped, or a header
    Failed, // its file could not be written
};
RowTone ToneOf(const CreationLine& line);

} // namespace kurovane
