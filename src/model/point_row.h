// SPDX-License-Identifier: GPL-3.0-or-later
// One point as eleven text fields: longitude, latitude, name, mark, sound, distance, direction,
// position, memo 1, memo 2, map link.
#pragma once

#include "io/comma_text.h"

namespace kurovane {

using PointRow = Fields;

enum PointColumn : size_t {
    kLongitude = 0,
    kLatitude = 1,
    kName = 2,
    kMark = 3,
    kSound = 4,
    kDistance = 5,
    kDirection = 6,
    kPosition = 7,
    kMemo1 = 8,
    kMemo2 = 9,
    kMapLink = 10,
};

constexpr size_t kPointColumns = 11;

} // namespace kurovane
