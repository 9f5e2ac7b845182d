// Where an export run's points go: the described CSV sheet, or another file kind chosen by the
// output's extension. One small file per kind, listed once in export_targets.cpp.
#pragma once

#include "model/point.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kurovane {

class ExportTarget {
public:
    virtual ~ExportTarget() = default;
    // Called once, before the first point: the datum of the sheet's header.
    virtual void Begin(bool worldDatum) = 0;
    // One point, for sheet line `line`, in a run whose world-datum box is `worldDatumBox` (a sheet
    // makes its row from both: sheet_format.h).
    virtual void Write(const Point& point, int32_t line, bool worldDatumBox) = 0;
    // Writes what is pending and closes; a FileError when that fails.
    virtual void Close() = 0;
};

struct ExportTargetKind {
    std::string_view extension;  // ".csv", lower case
    std::string_view filter; // the save dialog's entry, "label|pattern" in UTF-8
    std::unique_ptr<ExportTarget> (*open)(const std::string& path); // creates or truncates the file
};

// Every kind in the save dialog's order; the described CSV sheet first.
const std::vector<ExportTargetKind>& ExportTargetKinds();

// The kind an output name selects by its extension (any letter case); CSV for any other.
const ExportTargetKind& ExportTargetFor(const std::string& path);

} // namespace kurovane
