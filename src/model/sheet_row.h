// SPDX-License-Identifier: GPL-3.0-or-later
// One row of a sheet as creation reads it: its fields in order, and where it stands.
#pragma once

#include "model/point.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kurovane {

// Why a map file's point has coordinates no file can be made from (a sheet's rows have none of
// these: their rules are the sheet's own).
enum class UnusableCoordinates : uint8_t {
    None,
    Missing,     // no coordinates, or not a longitude and latitude pair
    Unreadable,  // not a number
    OutOfRange,  // beyond 180 degrees of longitude or 90 of latitude
    WestOrSouth, // a navi unit here takes east and north only
};

struct SheetRow {
    std::vector<std::string> fields; // Shift_JIS
    Origin origin;                   // the sheet and the row's line (a CSV record) or row number
    bool replaced = false;           // its texts had characters Shift_JIS cannot hold, written as "?"
    // A map file's point that makes no file comes in its place all the same, its texts in the
    // fields and its coordinates empty, so that what became of it can be told.
    UnusableCoordinates unusable = UnusableCoordinates::None;
};

} // namespace kurovane
