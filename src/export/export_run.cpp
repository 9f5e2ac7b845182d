#include "export/export_run.h"

#include "export/sheet_format.h"

namespace kurovane {
namespace {

// Text columns come from other people's files; a spreadsheet would run one beginning like a
// formula. An apostrophe makes it plain text there, and the creation command drops it again.
void GuardFormulaText(PointRow& row)
{
    for (size_t column : {kName, kPosition, kMemo1, kMemo2}) {
        std::string& field = row[column];
        if (!field.empty() && IsFormulaStart(field[0]))
            field.insert(field.begin(), '\'');
    }
}

} // namespace

void ExportRun::WriteHeaderIfFirst(bool worldDatum)
{
    if (rowCounter == 2)
        sheet.WriteLine(SheetHeader(worldDatum));
}

void ExportRun::WriteRow()
{
    GuardFormulaText(row);
    line.clear();
    AppendJoinedCommaText(row, ',', '"', line);
    sheet.WriteLine(line);
    ++rowCounter;
}

} // namespace kurovane
