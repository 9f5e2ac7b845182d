// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/export_run.h"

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
    target_.Write(point, line_, worldDatum_);
    ++line_;
}

} // namespace kurovane
