/*
 * Passes rows to the target, starting it before the first one.
 */
#include "export/export_run.h"

namespace kurovane {

void ExportRun::WriteHeaderIfFirst(bool sheetWorldDatum)
{
    if (rowCounter == 2)
        target.Begin(sheetWorldDatum);
}

void ExportRun::WriteRow()
{
    target.Write(row, rowCounter);
    ++rowCounter;
}

} // namespace kurovane
