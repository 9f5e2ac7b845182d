// SPDX-License-Identifier: GPL-3.0-or-later
// Where an export run's points go: the described CSV sheet, or another kind of file chosen by the
// output's extension (the kinds' table, file_kinds.h).
#pragma once

#include "model/point.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kurovane {

class ExportTarget {
public:
    virtual ~ExportTarget() = default;
    // Called once, before the first point: the datum of the sheet's header.
    virtual void Begin(bool worldDatum) = 0;
    // One point, for sheet line `line`, in a run whose world-datum box is `worldDatumBox` (a sheet
    // makes its row from both: sheet_format.h).
    virtual void Write(const Point& point, int32_t line, bool worldDatumBox) = 0;
    // Writes what is pending, closes, and only now puts the file in place of an old one; a
    // FileError when that fails or a write before it failed, the old file then left as it was.
    // A target dropped unclosed leaves the old file as it was too.
    virtual void Close() = 0;
    // A sheet gives a point without coordinates its line all the same; a map has no place for it.
    virtual bool TakesPointsWithoutPlace() const { return true; }
};

} // namespace kurovane
