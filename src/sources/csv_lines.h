// A CSV sheet in Shift_JIS or UTF-8 (converted to Shift_JIS): its lines, a quoted field read on
// across line breaks.
#pragma once

#include "sources/sheet_lines.h"

namespace kurovane {

// How many further lines a quoted field may span, and how many bytes it may gather, before its
// quote is taken as one that never closes: the line then stands as it is and the lines after it
// are read on their own.
inline constexpr size_t kMaxFieldLines = 100;
inline constexpr size_t kMaxFieldBytes = size_t{1} << 20;

std::unique_ptr<SheetLines> OpenCsvLines(const std::string& path);

} // namespace kurovane
