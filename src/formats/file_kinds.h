// SPDX-License-Identifier: GPL-3.0-or-later
// Every kind of file the program reads or writes, in one table: its names, extensions and MIME
// types, its entries in the open and save dialogs, how creation tells it by its content, and its
// reader and writer. The dialogs, the sniffing of a sheet and the export's choice of writer all
// come from here, so a new kind is its folder and one entry.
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

enum class FileKindId { Navi, Poix, Xls, Csv, Xlsx, Ods, Gpx, Kml };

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
    FileKindId id;
    std::string_view name;                    // as the manual and the companion's help name it
    std::vector<std::string_view> extensions; // lower case with the dot; a writer writes the first
    std::vector<std::string_view> mimeTypes;
    std::string_view openLabel; // its open dialog entry (UTF-8); empty for a kind only written
    std::string_view saveLabel; // its save dialog entry (UTF-8); empty for a kind not written
    // Creation: whether the content is this kind's (nullptr: creation does not read it), and its
    // rows (a sheet) or points (a map file).
    bool (*recognises)(SheetHead& head);
    SheetSource (*openRows)(SheetHead& head);
    // Export: its points into the run (nullptr: not an export input), and its writer (nullptr: not
    // an export target).
    void (*readPoints)(const std::string& path, ExportRun& run);
    std::unique_ptr<ExportTarget> (*openTarget)(const std::string& path);
    // Its one MIME type is the program's own: the desktop's shared database lacks it, so the
    // package defines it.
    bool ownMimeType = false;
};

// In the dialogs' order: the export's inputs, then the sheets creation reads; the save dialog
// lists the kinds with a writer, the CSV sheet first.
const std::vector<FileKind>& FileKinds();
const FileKind& KindOf(FileKindId id);

// A dialog entry: "label(*.a,*.b)|*.a;*.b" (UTF-8); the save dialog's takes the written extension only.
std::string OpenFilter(const FileKind& kind);
std::string SaveFilter(const FileKind& kind);

// The export target an output name selects by its extension (any letter case); CSV for any other.
const FileKind& ExportTargetFor(const std::string& path);

} // namespace kurovane
