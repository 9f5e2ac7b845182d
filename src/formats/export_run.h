// SPDX-License-Identifier: GPL-3.0-or-later
// The state of one export run, handed by the export command to every reader call.
#pragma once

#include "formats/export_target.h"
#include "model/point.h"

#include <cstdint>

namespace kurovane {

class ExportRun {
public:
    // worldDatum: the world-datum box, read once when the run starts.
    ExportRun(ExportTarget& target, bool worldDatum) : target_(target), worldDatum_(worldDatum) {}

    // Starts the target when the run is at its first point, whose datum chooses the sheet's
    // header. Readers call it as soon as they know the datum: a point that fails after that still
    // leaves the header written.
    void WriteHeaderIfFirst(Datum datum);
    // Hands the point to the target as the sheet's next line.
    void Write(const Point& point);
    // False when the target has no place for a point that lacks a coordinate: the reader passes
    // such a point over instead of failing on it.
    bool TakesPointsWithoutPlace() const { return target_.TakesPointsWithoutPlace(); }
    // The points written so far.
    int32_t Written() const { return line_ - 2; }

private:
    ExportTarget& target_;
    const bool worldDatum_;
    bool begun_ = false;
    int32_t line_ = 2; // the sheet line the next point occupies
};

} // namespace kurovane
