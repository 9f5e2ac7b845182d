#include "export/export_run.h"

#include "export/sheet_format.h"

namespace kurovane {

void ExportRun::WriteHeaderIfFirst(bool worldDatum)
{
    if (rowCounter == 2)
        sheet.WriteLine(SheetHeader(worldDatum));
}

void ExportRun::WriteRow()
{
    line.clear();
    AppendJoinedCommaText(row, ',', '"', line);
    sheet.WriteLine(line);
    ++rowCounter;
}

} // namespace kurovane
