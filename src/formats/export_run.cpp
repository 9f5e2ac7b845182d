// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/export_run.h"

#include "io/errors.h"
#include "model/sheet_format.h"

namespace kurovane {

void ExportRun::WriteHeaderIfFirst(Datum datum)
{
    if (begun_)
        return;
    begun_ = true;
    target_.Begin(SheetHeaderIsWorldDatum(datum, worldDatum_));
}

void ExportRun::Write(const Point& point)
{
    WriteHeaderIfFirst(point.datum);
    try {
        target_.Write(point, line_, worldDatum_);
    } catch (const FileError&) {
        throw; // the sheet's own file: a place in the input would mislead
    } catch (Error& error) {
        error.AddCause({point.origin.file ? *point.origin.file : std::string(), point.origin.line, {}});
        throw;
    }
    ++line_;
}

} // namespace kurovane
