// SPDX-License-Identifier: GPL-3.0-or-later
// A CSV sheet in Shift_JIS or UTF-8 (converted to Shift_JIS): its records split into fields, a
// quoted field read on across line breaks. A record's line is its number among the records, as a
// sheet editor numbers the rows it opens the file in.
#pragma once

#include "formats/sheet_row_source.h"

namespace kurovane {

// How many further lines a quoted field may span, and how many bytes it may gather, before its
// quote is taken as one that never closes: the line then stands as a record of its own and the
// lines after it are read on their own.
inline constexpr size_t kMaxFieldLines = 100;
inline constexpr size_t kMaxFieldBytes = size_t{1} << 20;

std::unique_ptr<SheetRowSource> OpenCsvRows(const std::string& path);

} // namespace kurovane
