/*
 * Adapts LineReader to the SheetLines interface, so that a CSV file is pulled one line at a time
 * through Next.
 */
#include "sources/csv_lines.h"

#include "text/text_file.h"

namespace kurovane {
namespace {

class CsvLines : public SheetLines {
public:
    explicit CsvLines(const std::string& path) : reader_(path) {}
    bool Next(std::string& line) override { return reader_.ReadLine(line); }

private:
    LineReader reader_;
};

} // namespace

std::unique_ptr<SheetLines> OpenCsvLines(const std::string& path)
{
    return std::make_unique<CsvLines>(path);
}

} // namespace kurovane
