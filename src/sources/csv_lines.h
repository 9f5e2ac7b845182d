// A CSV sheet in Shift_JIS: its lines as they stand.
#pragma once

#include "sources/sheet_lines.h"

namespace kurovane {

std::unique_ptr<SheetLines> OpenCsvLines(const std::string& path);

} // namespace kurovane
