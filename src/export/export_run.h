// The state of one export run, handed by the export command to every reader call.
#pragma once

#include "export/export_target.h"
#include "text/point_row.h"

#include <cstdint>

namespace kurovane {

struct ExportRun {
    ExportRun(ExportTarget& exportTarget, bool toWorldDatum) : target(exportTarget), worldDatum(toWorldDatum) {}

    // Starts the target when the run is about to write its first point row.
    void WriteHeaderIfFirst(bool sheetWorldDatum);
    // Hands the working row to the target and advances the row counter.
    void WriteRow();

    ExportTarget& target;
    const bool worldDatum; // the world-datum box, read once when the run starts
    int32_t rowCounter = 2; // the sheet line the next point row will occupy
    PointRow row;
};

} // namespace kurovane
