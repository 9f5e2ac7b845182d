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

#include <filesystem>

namespace kurovane {
namespace {

constexpr std::string_view kOdsType = "application/vnd.oasis.opendocument.spreadsheet";

// A workbook is a compound file, or a plain record file only its name tells apart.
bool IsXls(SheetHead& head)
{
    return head.compoundFile || (head.extension == ".xls" && !head.zip);
}

// XML text: no NUL, or UTF-16 opened by its byte order mark (its parser decodes it), as a KMZ's
// document may be.
bool IsXmlText(const SheetHead& head)
{
    return !head.binary || head.utf16;
}

// A KMZ is a ZIP package too, told from a workbook by its name: a package or not, the name
// decides, and a KMZ that is no package is reported as damaged by its reader.
bool IsKml(SheetHead& head)
{
    if (head.compoundFile)
        return false;
    return head.extension == ".kmz" || (head.extension == ".kml" && !head.zip && IsXmlText(head));
}

// A template (…spreadsheet-template) holds a spreadsheet as well.
bool IsOds(SheetHead& head)
{
    return head.zip && head.extension != ".kmz" && OpenDocumentType(head.Package()).rfind(kOdsType, 0) == 0;
}

bool IsXlsx(SheetHead& head)
{
    return head.zip && head.extension != ".kmz" && !IsOds(head) && head.Package().Has("[Content_Types].xml");
}

// Map files are text, told from a CSV sheet by their names.
bool IsGpx(SheetHead& head)
{
    return head.extension == ".gpx" && !head.compoundFile && !head.zip && IsXmlText(head);
}

// Any other text.
bool IsCsv(SheetHead& head)
{
    return !head.compoundFile && !head.zip && !head.binary && head.extension != ".xls" &&
           head.extension != ".gpx" && head.extension != ".kml" && head.extension != ".kmz";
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
        {FileKindId::Navi, "navi file", {".pmf"}, {"application/x-navi-pmf"}, "ナビファイル", "",
         nullptr, nullptr, ReadNaviFile, nullptr, true},
        {FileKindId::Poix, "POIX file", {".poi", ".poix"}, {"application/x-poix+xml"}, "位置情報ファイル", "",
         nullptr, nullptr, ReadPoixFile, nullptr, true},
        {FileKindId::Xls, "Excel workbook", {".xls"}, {"application/vnd.ms-excel"}, "エクセルファイル", "",
         IsXls, XlsRows, nullptr, nullptr},
        {FileKindId::Csv, "CSV sheet", {".csv"}, {"text/csv"}, "CSVファイル", "表計算ファイル",
         IsCsv, CsvRows, nullptr, OpenCsvTarget},
        {FileKindId::Xlsx, "Excel book", {".xlsx"},
         {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"}, "エクセルブック", "Excelブック",
         IsXlsx, XlsxRows, nullptr, OpenXlsxTarget},
        {FileKindId::Ods, "OpenDocument spreadsheet", {".ods"}, {"application/vnd.oasis.opendocument.spreadsheet"},
         "OpenDocument スプレッドシート", "", IsOds, OdsRows, nullptr, nullptr},
        {FileKindId::Gpx, "GPX file", {".gpx"}, {"application/gpx+xml"}, "GPXファイル", "GPXファイル",
         IsGpx, GpxRows, nullptr, OpenGpxTarget},
        {FileKindId::Kml, "KML file", {".kml", ".kmz"},
         {"application/vnd.google-earth.kml+xml", "application/vnd.google-earth.kmz"}, "KMLファイル", "KMLファイル",
         IsKml, KmlRows, nullptr, OpenKmlTarget},
    };
    return kinds;
}

const FileKind& KindOf(FileKindId id)
{
    for (const FileKind& kind : FileKinds())
        if (kind.id == id)
            return kind;
    return FileKinds().front();
}

namespace {

std::string Filter(std::string_view label, const std::vector<std::string_view>& extensions)
{
    std::string shown, patterns;
    for (const std::string_view extension : extensions) {
        shown += (shown.empty() ? "*" : ",*") + std::string(extension);
        patterns += (patterns.empty() ? "*" : ";*") + std::string(extension);
    }
    return std::string(label) + "(" + shown + ")|" + patterns;
}

} // namespace

std::string OpenFilter(const FileKind& kind)
{
    return Filter(kind.openLabel, kind.extensions);
}

std::string SaveFilter(const FileKind& kind)
{
    return Filter(kind.saveLabel, {kind.extensions.front()});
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
