/*
 * Pairs each output extension with its save dialog filter and the function that opens its writer,
 * and looks a pair up by an output path's extension in lower case.
 */
#include "formats/export_target.h"

#include "formats/csv/csv_target.h"
#include "formats/xlsx/xlsx_target.h"
#include "formats/gpx/gpx_target.h"
#include "formats/kml/kml_target.h"
#include "io/ascii.h"

#include <filesystem>

namespace kurovane {

const std::vector<ExportTargetKind>& ExportTargetKinds()
{
    static const std::vector<ExportTargetKind> kinds{
        {".csv", "表計算ファイル(*.csv)|*.csv", OpenCsvTarget},
        {".xlsx", "Excelブック(*.xlsx)|*.xlsx", OpenXlsxTarget},
        {".gpx", "GPXファイル(*.gpx)|*.gpx", OpenGpxTarget},
        {".kml", "KMLファイル(*.kml)|*.kml", OpenKmlTarget},
    };
    return kinds;
}

const ExportTargetKind& ExportTargetFor(const std::string& path)
{
    const std::string extension = AsciiLower(std::filesystem::path(path).extension().string());
    for (const ExportTargetKind& kind : ExportTargetKinds())
        if (kind.extension == extension)
            return kind;
    // CSV has to stay the first entry: "out.txt" or a name without an extension ends up here.
    return ExportTargetKinds().front();
}

} // namespace kurovane
