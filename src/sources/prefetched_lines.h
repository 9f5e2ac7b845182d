// Another source's lines read a batch ahead on a worker thread, so unpacking and parsing a large
// sheet or map file overlap with what is done with each line. Lines, their replaced marks,
// failures and the skipped-point count reach the caller exactly as the source gives them.
#pragma once

#include "sources/sheet_lines.h"

#include <memory>

namespace kurovane {

std::unique_ptr<SheetLines> PrefetchLines(std::unique_ptr<SheetLines> source);

} // namespace kurovane
