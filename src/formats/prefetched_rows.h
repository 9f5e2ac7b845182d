// SPDX-License-Identifier: GPL-3.0-or-later
// Another source's rows read a batch ahead on a worker thread, so unpacking and parsing a large
// sheet overlap with what is done with each row. Rows and failures reach the caller exactly as
// the source gives them.
#pragma once

#include "formats/sheet_row_source.h"

#include <memory>

namespace kurovane {

std::unique_ptr<SheetRowSource> PrefetchRows(std::unique_ptr<SheetRowSource> source);

} // namespace kurovane
