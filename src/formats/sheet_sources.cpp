// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/sheet_row_source.h"

#include "formats/file_kinds.h"
#include "io/ascii.h"
#include "io/errors.h"
#include "io/text_file.h"

#include <filesystem>

namespace kurovane {
namespace {

constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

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

} // namespace

std::unique_ptr<SheetRowSource> OpenSheetRows(const std::string& path)
{
    SheetHead head;
    head.path = path;
    head.extension = AsciiLower(std::filesystem::path(path).extension().string());
    try {
        head.bytes = ReadHead(path);
    } catch (const FileError&) {
        // An .xls workbook that cannot be opened is reported by the workbook reader, as always.
        if (head.extension == ".xls")
            return KindOf(FileKindId::Xls).openRows(head);
        throw;
    }
    head.compoundFile = head.bytes.compare(0, kCompoundFileSignature.size(), kCompoundFileSignature) == 0;
    head.zip = LooksLikeZip(head.bytes);
    // Text has no NUL; images, archives and UTF-16 text have them in their first bytes.
    head.binary = head.bytes.find('\0') != std::string::npos;
    head.utf16 = head.bytes.starts_with("\xFF\xFE") || head.bytes.starts_with("\xFE\xFF");
    for (const FileKind& kind : FileKinds())
        if (kind.recognises && kind.recognises(head))
            return kind.openRows(head);
    throw Failure(head.zip ? "the package holds no spreadsheet" : "no sheet");
}

} // namespace kurovane
