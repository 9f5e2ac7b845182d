// SPDX-License-Identifier: GPL-3.0-or-later
// One row of a sheet as creation reads it: its fields in order, and where it stands.
#pragma once

#include "model/point.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kurovane {

struct SheetRow {
    std::vector<std::string> fields; // Shift_JIS
    Origin origin;                   // the sheet and the row's line (a CSV record) or row number
    bool replaced = false;           // its texts had characters Shift_JIS cannot hold, written as "?"
};

} // namespace kurovane
