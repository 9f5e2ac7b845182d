// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/file_kinds.h"

#include "formats/csv/csv_rows.h"
#include "formats/csv/csv_target.h"
#include "formats/gpx/gpx_points.h"
#include "formats/gpx/gpx_target.h"
#include "formats/kml/kml_points.h"
#include "formats/kml/kml_target.h"
#include "formats/kml/kmz_points.h"
#include "formats/navi/navi_reader.h"
#include "formats/ods/ods_rows.h"
#include "formats/poix/poix_reader.h"
#include "formats/prefetched_rows.h"
#include "formats/xls/xls_rows.h"
#include "formats/xlsx/xlsx_rows.h"
#include "formats/xlsx/xlsx_target.h"
#include "io/ascii.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace kurovane {
namespace {

constexpr std::string_view kOdsType = "application/vnd.oasis.opendocument.spreadsheet";

// Each kind says only what its own files look like; which kind a file that fits two belongs to
// is the table's order of recognition (recognitionTurn).

// A workbook is a compound file, or a plain record file only its name tells apart.
bool IsXls(SheetHead& head)
{
    return head.compoundFile || (head.extension == ".xls" && !head.zip);
}

// XML text: no NUL, or UTF-16 opened by its byte order mark (its parser decodes it), as a KMZ's
// document may be.
bool IsXmlText(const SheetHead& head)
{
    return !head.zip && (!head.binary || head.utf16);
}

// A KMZ is a ZIP package too, told from a workbook by its name: a package or not, the name
// decides, and a KMZ that is no package is reported as damaged by its reader.
bool IsKml(SheetHead& head)
{
    return head.extension == ".kmz" || (head.extension == ".kml" && IsXmlText(head));
}

// A template (…spreadsheet-template) holds a spreadsheet as well.
bool IsOds(SheetHead& head)
{
    return head.zip && OpenDocumentType(head.Package()).rfind(kOdsType, 0) == 0;
}

bool IsXlsx(SheetHead& head)
{
    return head.zip && head.Package().Has("[Content_Types].xml");
}

// Map files are text, told from a CSV sheet by their names.
bool IsGpx(SheetHead& head)
{
    return head.extension == ".gpx" && IsXmlText(head);
}

// Any other text.
bool IsCsv(SheetHead& head)
{
    return !head.zip && !head.binary;
}

SheetSource XlsRows(SheetHead& head)
{
    return OpenWorkbookRows(head.path);
}

SheetSource CsvRows(SheetHead& head)
{
    return OpenCsvRows(head.path);
}

// An .xlsx reader parses on a thread of its own already; an .ods one is read ahead here.
SheetSource XlsxRows(SheetHead& head)
{
    return OpenXlsxRows(std::move(*head.package), head.path);
}

SheetSource OdsRows(SheetHead& head)
{
    return PrefetchRows(OpenOdsRows(std::move(*head.package), head.path));
}

SheetSource GpxRows(SheetHead& head)
{
    return OpenGpxPoints(head.path);
}

SheetSource KmlRows(SheetHead& head)
{
    return head.extension == ".kmz" ? OpenKmzPoints(head.path) : OpenKmlPoints(head.path);
}

// Creation's open dialog begins with the entry for the sheets it always read and ends with one
// for every sheet it reads.
constexpr std::string_view kSheetsLabel = "表計算ファイル";
constexpr std::string_view kSheetsExtensions[] = {".csv", ".xls"};
constexpr std::string_view kEverySheetLabel = "すべての表計算ファイル";

} // namespace

ZipPackage& SheetHead::Package()
{
    if (!package)
        package = ZipPackage::Open(path);
    return *package;
}

const std::vector<FileKind>& FileKinds()
{
    static const std::vector<FileKind> kinds{
        {.name = "navi file", .extensions = {".pmf"}, .mimeTypes = {"application/x-navi-pmf"},
         .openLabel = "ナビファイル", .readPoints = ReadNaviFile, .ownMimeType = true},
        {.name = "POIX file", .extensions = {".poi", ".poix"}, .mimeTypes = {"application/x-poix+xml"},
         .openLabel = "位置情報ファイル", .readPoints = ReadPoixFile, .ownMimeType = true},
        {.name = "Excel workbook", .extensions = {".xls"}, .mimeTypes = {"application/vnd.ms-excel"},
         .openLabel = "エクセルファイル", .recognises = IsXls, .openRows = XlsRows, .recognitionTurn = 1,
         .readerTellsOpenFailure = true},
        {.name = "CSV sheet", .extensions = {".csv"}, .mimeTypes = {"text/csv"}, .openLabel = "CSVファイル",
         .saveLabel = "表計算ファイル", .recognises = IsCsv, .openRows = CsvRows, .recognitionTurn = 9,
         .openTarget = OpenCsvTarget, .helpNote = " in Shift_JIS or UTF-8"},
        {.name = "Excel book", .extensions = {".xlsx"},
         .mimeTypes = {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
         .openLabel = "エクセルブック", .saveLabel = "Excelブック", .recognises = IsXlsx, .openRows = XlsxRows,
         .recognitionTurn = 4, .openTarget = OpenXlsxTarget, .helpTarget = "an Excel workbook"},
        {.name = "OpenDocument spreadsheet", .extensions = {".ods"}, .mimeTypes = {std::string_view(kOdsType)},
         .openLabel = "OpenDocument スプレッドシート", .recognises = IsOds, .openRows = OdsRows,
         .recognitionTurn = 3},
        {.name = "GPX file", .extensions = {".gpx"}, .mimeTypes = {"application/gpx+xml"},
         .openLabel = "GPXファイル", .saveLabel = "GPXファイル", .recognises = IsGpx, .openRows = GpxRows,
         .recognitionTurn = 5, .openTarget = OpenGpxTarget, .helpTarget = "a GPX"},
        {.name = "KML file", .extensions = {".kml", ".kmz"},
         .mimeTypes = {"application/vnd.google-earth.kml+xml", "application/vnd.google-earth.kmz"},
         .openLabel = "KMLファイル", .saveLabel = "KMLファイル", .recognises = IsKml, .openRows = KmlRows,
         .recognitionTurn = 2, .openTarget = OpenKmlTarget, .helpTarget = "a KML file"},
    };
    return kinds;
}

const FileKind& KindOf(FileKindId id)
{
    for (const FileKind& kind : FileKinds())
        if (kind.Id() == id)
            return kind;
    return FileKinds().front();
}

std::vector<const FileKind*> RecognitionOrder()
{
    std::vector<const FileKind*> order;
    for (const FileKind& kind : FileKinds())
        if (kind.recognises)
            order.push_back(&kind);
    std::stable_sort(order.begin(), order.end(),
                     [](const FileKind* a, const FileKind* b) { return a->recognitionTurn < b->recognitionTurn; });
    return order;
}

namespace {

template <class Extensions> std::string Filter(std::string_view label, const Extensions& extensions)
{
    std::string shown, patterns;
    for (const std::string_view extension : extensions) {
        shown += (shown.empty() ? "*" : ",*") + std::string(extension);
        patterns += (patterns.empty() ? "*" : ";*") + std::string(extension);
    }
    return std::string(label) + "(" + shown + ")|" + patterns;
}

} // namespace

std::vector<DialogEntry> DialogEntries(FileDialog dialog)
{
    std::vector<DialogEntry> entries;
    if (dialog == FileDialog::ExportTargets) {
        for (const FileKind& kind : FileKinds())
            if (kind.openTarget)
                entries.push_back({Filter(kind.saveLabel, std::vector{kind.extensions.front()}), &kind});
        return entries;
    }
    if (dialog == FileDialog::ExportInputs) {
        for (const FileKind& kind : FileKinds())
            if (kind.readPoints)
                entries.push_back({Filter(kind.openLabel, kind.extensions), &kind});
        return entries;
    }
    const FileKind* csv = &KindOf(FileKindId::Csv);
    entries.push_back({Filter(kSheetsLabel, kSheetsExtensions), csv});
    std::vector<std::string_view> every(std::begin(kSheetsExtensions), std::end(kSheetsExtensions));
    for (const FileKind& kind : FileKinds()) {
        if (!kind.openRows)
            continue;
        entries.push_back({Filter(kind.openLabel, kind.extensions), &kind});
        for (const std::string_view extension : kind.extensions)
            if (std::find(every.begin(), every.end(), extension) == every.end())
                every.push_back(extension);
    }
    entries.push_back({Filter(kEverySheetLabel, every), csv});
    return entries;
}

const FileKind& ExportTargetFor(const std::string& path)
{
    const std::string extension = AsciiLower(std::filesystem::path(path).extension().string());
    for (const FileKind& kind : FileKinds())
        if (kind.openTarget && kind.extensions.front() == extension)
            return kind;
    return KindOf(FileKindId::Csv);
}

} // namespace kurovane
