// SPDX-License-Identifier: GPL-3.0-or-later
// What became of each line of a sheet in a creation run (or in a look at what one would make):
// kept line by line for the report file, the window's details and its point list.
#pragma once

#include "model/point_line.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace kurovane {

struct CreationLine {
    int64_t line = 0; // as a sheet editor numbers it; a map file's point: its line in the file
    LineResult result = LineResult::Skipped;
    LineReason reason = LineReason::None;
    Datum datum = Datum::Tokyo; // the datum the line was read in (a header's: the one it sets)
    int file = 0;               // the number of the POIX file made, 0 for none
    // The point in WGS84 decimal degrees (created lines); NaN where there is none.
    double longitude = std::numeric_limits<double>::quiet_NaN();
    double latitude = std::numeric_limits<double>::quiet_NaN();
    std::string name;    // Shift_JIS: the name field, also of a line that made no file
    std::string failure; // Shift_JIS: what went wrong, for a failed line
};

using CreationLines = std::vector<CreationLine>;

} // namespace kurovane
