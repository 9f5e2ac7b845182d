#include "formats/sheet_row_source.h"

#include "formats/csv/csv_rows.h"
#include "formats/gpx/gpx_points.h"
#include "formats/kml/kml_points.h"
#include "formats/kml/kmz_points.h"
#include "formats/ods/ods_rows.h"
#include "formats/prefetched_rows.h"
#include "formats/xls/xls_rows.h"
#include "formats/xlsx/xlsx_rows.h"
#include "io/ascii.h"
#include "io/errors.h"
#include "io/text_file.h"
#include "io/zip_package.h"

#include <filesystem>

namespace kurovane {
namespace {

constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::string_view kOdsType = "application/vnd.oasis.opendocument.spreadsheet";

// The first bytes of the file, enough to tell its kind and whether it is text.
std::string ReadHead(const std::string& path)
{
    std::string head;
    ReadFilePieces(path, [&](std::string_view piece) {
        head.append(piece.substr(0, 4096 - head.size()));
        return head.size() < 4096;
    });
    return head;
}

// Text has no NUL; images, archives and UTF-16 text have them in their first bytes.
bool LooksBinary(std::string_view head)
{
    return head.find('\0') != std::string_view::npos;
}

std::unique_ptr<SheetRowSource> OpenPackageRows(const std::string& path)
{
    ZipPackage package = ZipPackage::Open(path);
    const std::string type = OpenDocumentType(package);
    // A template (…spreadsheet-template) holds a spreadsheet as well.
    if (type.compare(0, kOdsType.size(), kOdsType) == 0)
        return PrefetchRows(OpenOdsRows(std::move(package), path));
    // An .xlsx reader parses on a thread of its own already.
    if (package.Has("[Content_Types].xml"))
        return OpenXlsxRows(std::move(package), path);
    throw Failure("the package holds no spreadsheet");
}

bool HasWorkbookName(const std::string& path)
{
    return AsciiLower(std::filesystem::path(path).extension().string()) == ".xls";
}

} // namespace

std::unique_ptr<SheetRowSource> OpenSheetRows(const std::string& path)
{
    const std::string extension = AsciiLower(std::filesystem::path(path).extension().string());
    std::string head;
    try {
        head = ReadHead(path);
    } catch (const FileError&) {
        // An .xls workbook that cannot be opened is reported by the workbook reader, as always.
        if (HasWorkbookName(path))
            return OpenWorkbookRows(path);
        throw;
    }
    if (head.compare(0, kCompoundFileSignature.size(), kCompoundFileSignature) == 0)
        return OpenWorkbookRows(path);
    // A KMZ is a ZIP package too, told from a workbook by its name; one that is no package is damaged.
    if (extension == ".kmz")
        return OpenKmzRows(path);
    if (LooksLikeZip(head))
        return OpenPackageRows(path);
    // A workbook can also be a plain record file, which only its name tells apart.
    if (HasWorkbookName(path))
        return OpenWorkbookRows(path);
    if (LooksBinary(head))
        throw Failure("no sheet");
    // Map files are text: their names tell them from a CSV sheet. They are parsed ahead on their own.
    if (extension == ".gpx")
        return OpenGpxRows(path);
    if (extension == ".kml")
        return OpenKmlRows(path);
    return OpenCsvRows(path);
}

} // namespace kurovane
