// SPDX-License-Identifier: GPL-3.0-or-later
// Drains a map file's points: every input ends in lines or in one of the creation's error kinds;
// every line is a WGS84 point (its coordinates numbers within the globe, east and north) or a point
// skipped for its unusable coordinates, at a line of the file after the line before.
#pragma once

#include "formats/sheet_row_source.h"
#include "io/errors.h"

#include <cmath>
#include <cstdlib>

template <typename Open>
void DrainMapPoints(Open open)
{
    using namespace kurovane;
    try {
        std::unique_ptr<PointLineSource> lines = open();
        PointLine read;
        int64_t line = 1;
        while (lines->Next(read)) {
            const Point& point = read.point;
            const bool usable = read.kind == LineResult::Created && read.reason == LineReason::None &&
                                point.longitude >= 0 && point.longitude <= 180 && point.latitude >= 0 &&
                                point.latitude <= 90 && !point.longitudeText.empty() && !point.latitudeText.empty();
            const bool skipped = read.kind == LineResult::Skipped && IsUnusablePoint(read.reason);
            if (point.datum != Datum::Wgs84 || !(usable || skipped) || point.origin.line < line)
                std::abort();
            line = point.origin.line;
        }
    } catch (const Failure&) {
    } catch (const FileError&) {
    }
}
