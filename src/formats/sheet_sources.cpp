// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/sheet_row_source.h"

#include "formats/file_kinds.h"
#include "formats/sheet_points.h"
#include "io/ascii.h"
#include "io/errors.h"
#include "io/shared_library.h"
#include "io/sjis.h"
#include "io/text_file.h"
#include "model/messages.h"

#include <algorithm>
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

// Tells a failure of the sheet's reader with the sheet's name and, where the reader says no
// more, the kind of file it was read as. A file error names its own file, a conversion error says
// its own what, and a failure that is its own message stays as it is.
[[noreturn]] void RethrowNamed(const std::string& path, std::string_view kindLabel)
{
    try {
        throw;
    } catch (const FileError&) {
        throw;
    } catch (const MessageFailure&) {
        throw;
    } catch (LibraryMissing& error) {
        error.AddCause({path, 0, Message(msg::kCauseNoLibrary, Utf8ToSjis(error.what()))});
        throw;
    } catch (ConvertError& error) {
        error.AddCause({path, 0, {}});
        throw;
    } catch (Error& error) {
        error.AddCause({path, 0, Message(msg::kCauseUnreadableAs, Utf8ToSjis(kindLabel))});
        throw;
    } catch (const std::exception& error) {
        throw Failure(error.what(), {path, 0, Message(msg::kCauseUnreadableAs, Utf8ToSjis(kindLabel))});
    }
}

// The reader's rows or points; a failure while reading them is told like one while opening the file.
template <typename Source, typename Line>
class Named : public Source {
public:
    Named(std::unique_ptr<Source> source, const SheetHead& head, const FileKind& kind)
        : source_(std::move(source)), path_(head.path), kindLabel_(kind.openLabel)
    {
    }
    bool Next(Line& line) override
    {
        try {
            return source_->Next(line);
        } catch (...) {
            RethrowNamed(path_, kindLabel_);
        }
    }

protected:
    const Source& Inner() const { return *source_; }

private:
    std::unique_ptr<Source> source_;
    std::string path_;
    std::string_view kindLabel_;
};

// Recognition opens a ZIP package, which may be damaged.
bool Recognises(const FileKind& kind, SheetHead& head)
{
    try {
        return kind.recognises(head);
    } catch (const FileError&) {
        throw;
    } catch (const LibraryMissing&) {
        RethrowNamed(head.path, {});
    } catch (Error& error) {
        error.AddCause({head.path, 0, Message(msg::kCauseBrokenPackage)});
        throw;
    }
}

class NamedPoints : public Named<PointLineSource, PointLine> {
public:
    NamedPoints(std::unique_ptr<PointLineSource> points, const SheetHead& head, const FileKind& kind)
        : Named(std::move(points), head, kind), firstDatum_(Inner().FirstDatum())
    {
    }
    Datum FirstDatum() const override { return firstDatum_; }

private:
    Datum firstDatum_;
};

SheetSource OpenNamed(SheetHead& head, const FileKind& kind)
{
    try {
        SheetSource source = kind.openRows(head);
        if (source.rows)
            source.rows = std::make_unique<Named<SheetRowSource, SheetRow>>(std::move(source.rows), head, kind);
        else
            source.points = std::make_unique<NamedPoints>(std::move(source.points), head, kind);
        return source;
    } catch (...) {
        RethrowNamed(head.path, kind.openLabel);
    }
}

} // namespace

SheetSource OpenSheet(const std::string& path)
{
    SheetHead head;
    head.path = path;
    head.extension = AsciiLower(std::filesystem::path(path).extension().string());
    try {
        head.bytes = ReadHead(path);
    } catch (const FileError&) {
        // A reader with words of its own for a file it cannot open (the workbook reader's) tells it.
        for (const FileKind& kind : FileKinds())
            if (kind.readerTellsOpenFailure &&
                std::find(kind.extensions.begin(), kind.extensions.end(), head.extension) != kind.extensions.end())
                return OpenNamed(head, kind);
        throw;
    }
    head.compoundFile = head.bytes.compare(0, kCompoundFileSignature.size(), kCompoundFileSignature) == 0;
    head.zip = LooksLikeZip(head.bytes);
    // Text has no NUL; images, archives and UTF-16 text have them in their first bytes.
    head.binary = head.bytes.find('\0') != std::string::npos;
    head.utf16 = head.bytes.starts_with("\xFF\xFE") || head.bytes.starts_with("\xFE\xFF");
    for (const FileKind* kind : RecognitionOrder())
        if (Recognises(*kind, head))
            return OpenNamed(head, *kind);
    throw Failure(head.zip ? "the package holds no spreadsheet" : "no sheet", {path, 0, Message(msg::kCauseNoSheet)});
}

std::unique_ptr<PointLineSource> OpenPointLines(const std::string& path)
{
    SheetSource source = OpenSheet(path);
    return source.points ? std::move(source.points) : SheetPoints(std::move(source.rows));
}

} // namespace kurovane
