#include "sources/sheet_lines.h"

#include "sources/csv_lines.h"
#include "sources/ods_lines.h"
#include "sources/workbook_lines.h"
#include "sources/xlsx_lines.h"
#include "text/ascii.h"
#include "text/errors.h"
#include "zip/zip_package.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace kurovane {
namespace {

constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::string_view kOdsType = "application/vnd.oasis.opendocument.spreadsheet";

// The first bytes of the file, enough to tell its kind and whether it is text.
std::string ReadHead(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        ThrowFileError(path);
    std::string head(4096, '\0');
    size_t done = 0;
    while (done < head.size()) {
        const ssize_t got = ::read(fd, head.data() + done, head.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            ThrowFileError(path);
        }
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    head.resize(done);
    return head;
}

// Text has no NUL; images, archives and UTF-16 text have them in their first bytes.
bool LooksBinary(std::string_view head)
{
    return head.find('\0') != std::string_view::npos;
}

std::unique_ptr<SheetLines> OpenPackageLines(const std::string& path)
{
    ZipPackage package = ZipPackage::Open(path);
    const std::string type = OpenDocumentType(package);
    // A template (…spreadsheet-template) holds a spreadsheet as well.
    if (type.compare(0, kOdsType.size(), kOdsType) == 0)
        return OpenOdsLines(std::move(package));
    if (type.empty() && package.Has("[Content_Types].xml"))
        return OpenXlsxLines(std::move(package));
    throw Failure("the package holds no spreadsheet");
}

} // namespace

std::unique_ptr<SheetLines> OpenSheetLines(const std::string& path)
{
    const std::string head = ReadHead(path);
    if (head.compare(0, kCompoundFileSignature.size(), kCompoundFileSignature) == 0)
        return OpenWorkbookLines(path);
    if (LooksLikeZip(head))
        return OpenPackageLines(path);
    // A workbook can also be a plain record file, which only its name tells apart.
    if (AsciiLower(std::filesystem::path(path).extension().string()) == ".xls")
        return OpenWorkbookLines(path);
    if (LooksBinary(head))
        throw Failure("no sheet");
    return OpenCsvLines(path);
}

} // namespace kurovane
