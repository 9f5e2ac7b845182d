// SPDX-License-Identifier: GPL-3.0-or-later
// What became of each line of a sheet in a creation run (or in a look at what one would make):
// kept line by line for the report file, the window's details and its point list.
#pragma once

#include "model/point.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace kurovane {

enum class LineResult : uint8_t {
    Created, // a POIX file was made (or would be)
    Skipped, // no file: the line breaks one of the rules a data line keeps, or its point is unusable
    Header,  // a header line: the datum of the lines after it
    Failed,  // the line the run ended at
};

// Why a line went as it did; which rule it broke, which datum a header sets.
enum class LineReason : uint8_t {
    None,
    BeforeHeader,       // created in the Tokyo Datum because no header came before it
    LatitudeOutOfRange, // its latitude is past 90 degrees: the columns may be swapped
    LongitudeOutOfRange,
    Blank,
    OneField,
    NoLongitude,
    NoLatitude,
    LongitudeNotDigit,
    LatitudeNotDigit,
    HeaderWgs84,
    HeaderTokyo,
    // A map file's point whose coordinates cannot be used.
    PointNoCoordinates,
    PointUnreadable,
    PointOutOfRange,
    PointWestOrSouth,
    Failure, // the failure's own text is in `failure`
};

struct CreationLine {
    int64_t line = 0; // as a sheet editor numbers it; 0 for a line no editor shows (a map file's header)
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
