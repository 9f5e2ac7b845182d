// SPDX-License-Identifier: GPL-3.0-or-later
// What one line of a file of points was: a point, a header (the datum from there on), or a line
// skipped and why; with its line number in the point's origin.
#pragma once

#include "model/point.h"

#include <cstdint>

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

// A map file's point that no file can be made from.
inline bool IsUnusablePoint(LineReason reason)
{
    return reason == LineReason::PointNoCoordinates || reason == LineReason::PointUnreadable ||
           reason == LineReason::PointOutOfRange || reason == LineReason::PointWestOrSouth;
}

struct PointLine {
    // Created: a point to make a file of; Header: point.datum holds from here on; Skipped: why is
    // in reason, and point holds only its name (where the line has one). Never Failed.
    LineResult kind = LineResult::Skipped;
    LineReason reason = LineReason::None;
    Point point; // its datum is the one the line was read in; its origin the file and line
};

} // namespace kurovane
