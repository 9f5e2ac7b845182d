// SPDX-License-Identifier: GPL-3.0-or-later
// Every kind of file the program reads or writes, in one table: its names, extensions and MIME
// types, its entries in the open and save dialogs, how creation tells it by its content and in
// which turn, its reader and writer, and its words in the companion's help. The dialogs, the
// sniffing of a sheet, the export's choice of writer, the help and the package's lists all come
// from here.
#pragma once

#include "formats/export_run.h"
#include "formats/export_target.h"
#include "formats/sheet_row_source.h"
#include "io/zip_package.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kurovane {

// A kind by its name in the table; the constants are the kinds the program's code picks by name
// (the export's inputs, its default sheet), so a kind no code picks needs none.
struct FileKindId {
    std::string_view name;
    bool operator==(const FileKindId&) const = default;

    static const FileKindId Navi, Poix, Csv;
};
inline constexpr FileKindId FileKindId::Navi{"navi file"};
inline constexpr FileKindId FileKindId::Poix{"POIX file"};
inline constexpr FileKindId FileKindId::Csv{"CSV sheet"};

// What creation looks at to tell a sheet's kind: its name and first bytes, and the ZIP package
// itself when those bytes begin one (opened once, for the kind that takes it).
struct SheetHead {
    std::string path;
    std::string extension; // lower case, with its dot
    std::string bytes;     // the first few KiB
    bool compoundFile = false;
    bool zip = false;
    bool binary = false; // holds a NUL, which no text but UTF-16 does
    bool utf16 = false;  // begins with a UTF-16 byte order mark
    std::optional<ZipPackage> package;

    // The package, opened on first use; a file error or a damaged package is raised.
    ZipPackage& Package();
};

struct FileKind {
    std::string_view name;                    // as the manual and the companion's help name it
    std::vector<std::string_view> extensions = {}; // lower case with the dot; a writer writes the first
    std::vector<std::string_view> mimeTypes = {};
    std::string_view openLabel = {}; // its open dialog entry (UTF-8); empty for a kind only written
    std::string_view saveLabel = {}; // its save dialog entry (UTF-8); empty for a kind not written
    // Creation: whether the content is this kind's (nullptr: creation does not read it), and its
    // rows (a sheet) or points (a map file). The kinds are asked in the order of `recognitionTurn`, lowest first, and the first to
    // say yes takes the file: a kind told by its content before one told by its name, any text last.
    bool (*recognises)(SheetHead& head) = nullptr;
    SheetSource (*openRows)(SheetHead& head) = nullptr;
    int recognitionTurn = 0;
    // Its reader tells a file it cannot open in its own words: a file of its extension whose
    // first bytes cannot be read goes to it rather than failing there.
    bool readerTellsOpenFailure = false;
    // Export: its points into the run (nullptr: not an export input), and its writer (nullptr: not
    // an export target).
    void (*readPoints)(const std::string& path, ExportRun& run) = nullptr;
    std::unique_ptr<ExportTarget> (*openTarget)(const std::string& path) = nullptr;
    // The companion's help: after its extensions in the list of sheets creation reads (" in
    // Shift_JIS or UTF-8"), and as a target of the export ("a KML file").
    std::string_view helpNote = {};
    std::string_view helpTarget = {};
    // Its one MIME type is the program's own: the desktop's shared database lacks it, so the
    // package defines it.
    bool ownMimeType = false;

    FileKindId Id() const { return {name}; }
};

// In the dialogs' order: the export's inputs, then the sheets creation reads; the save dialog
// lists the kinds with a writer, the CSV sheet first.
const std::vector<FileKind>& FileKinds();
const FileKind& KindOf(FileKindId id);

// The kinds creation reads, in their turn of recognition.
std::vector<const FileKind*> RecognitionOrder();

// One entry of an open or save dialog: "label(*.a,*.b)|*.a;*.b" (UTF-8), and the kind it stands
// for; the save dialog's takes the written extension only.
struct DialogEntry {
    std::string filter;
    const FileKind* kind;
};
enum class FileDialog {
    ExportInputs,   // the export's open dialog: a kind's entry decides how its files are read
    CreationSheets, // creation's: its first and last entries take several kinds, told by content
    ExportTargets,  // the export's save dialog
};
std::vector<DialogEntry> DialogEntries(FileDialog dialog);

// The export target an output name selects by its extension (any letter case); CSV for any other.
const FileKind& ExportTargetFor(const std::string& path);

} // namespace kurovane
