/*
 * Chooses how a sheet is read from the path's extension alone, lower-cased first so that .XLS and
 * .xls count the same; an extension other than the four tested here, or none, falls through to
 * comma text.
 */
#include "sources/sheet_lines.h"

#include "sources/csv_lines.h"
#include "sources/gpx_lines.h"
#include "sources/kml_lines.h"
#include "sources/kmz_lines.h"
#include "sources/workbook_lines.h"
#include "text/ascii.h"

#include <filesystem>

namespace kurovane {

std::unique_ptr<SheetLines> OpenSheetLines(const std::string& path)
{
    const std::string extension = AsciiLower(std::filesystem::path(path).extension().string());
    if (extension == ".xls")
        return OpenWorkbookLines(path);
    if (extension == ".gpx")
        return OpenGpxLines(path);
    if (extension == ".kml")
        return OpenKmlLines(path);
    if (extension == ".kmz")
        return OpenKmzLines(path);
    return OpenCsvLines(path);
}

} // namespace kurovane
