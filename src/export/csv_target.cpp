/*
 * Writes an export as comma-separated text: Begin puts down the header line for the chosen datum,
 * then each Write adds one line joined from the row's fields.
 */
#include "export/csv_target.h"

#include "export/sheet_format.h"
#include "text/text_file.h"

namespace kurovane {
namespace {

class CsvTarget : public ExportTarget {
public:
    explicit CsvTarget(const std::string& path) : sheet_(path) {}

    void Begin(bool worldDatum) override { sheet_.WriteLine(SheetHeader(worldDatum)); }

    void Write(PointRow& row, int32_t) override
    {
        // Changes the row in place, so it has to come before the join.
        GuardFormulaText(row);
        line_.clear();
        AppendJoinedCommaText(row, ',', '"', line_);
        sheet_.WriteLine(line_);
    }

    void Close() override { sheet_.Close(); }

private:
    TextFileWriter sheet_;
    std::string line_; // reused for every joined row
};

} // namespace

std::unique_ptr<ExportTarget> OpenCsvTarget(const std::string& path)
{
    return std::make_unique<CsvTarget>(path);
}

} // namespace kurovane
