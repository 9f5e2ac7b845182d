#include "sources/sheet_lines.h"

#include "sources/csv_lines.h"
#include "sources/workbook_lines.h"
#include "text/ascii.h"

#include <filesystem>

namespace kurovane {

std::unique_ptr<SheetLines> OpenSheetLines(const std::string& path)
{
    if (AsciiLower(std::filesystem::path(path).extension().string()) == ".xls")
        return OpenWorkbookLines(path);
    return OpenCsvLines(path);
}

} // namespace kurovane
