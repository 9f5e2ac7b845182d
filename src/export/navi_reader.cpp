#include "export/navi_reader.h"

#include "coords/datum_shift.h"
#include "coords/notation.h"
#include "export/export_run.h"
#include "export/sheet_format.h"
#include "text/errors.h"
#include "text/numbers.h"
#include "text/text_file.h"

namespace kurovane {
namespace {

// Fields 3 and 4 hold degrees, two digits of minutes, two of seconds and one of tenths.
std::string NaviCoordinate(const Fields& fields, size_t index)
{
    return FormatSheetDms(FloatOrThrow(NaviField(fields, index)) / 10, 1);
}


void ReadNaviLines(LineReader& reader, ExportRun& run)
{
    std::string line;
    Fields fields;
    while (reader.ReadLine(line)) {
        if (line.empty() || line[0] != '#')
            continue;
        run.WriteHeaderIfFirst(run.worldDatum);
        SplitCommaText(line, '\t', std::nullopt, fields);
        PointRow& row = run.row;
        ResetRow(row);
        row[kLongitude] = NaviCoordinate(fields, 3);
        row[kLatitude] = NaviCoordinate(fields, 4);
        if (run.worldDatum)
            ShiftRowDatum(TokyoToWgs84, row);
        row[kName] = NaviField(fields, 12);
        if (WholeNumberOr(NaviField(fields, 13), 0) == 1)
            row[kDirection] = DecimalText(static_cast<int64_t>(WholeNumberOr(NaviField(fields, 14), 0)) * 45);
        row[kPosition] = NaviField(fields, 17);
        row[kMemo1] = NaviField(fields, 18);
        row[kMemo2] = NaviField(fields, 19);
        row[kMapLink] = MapLinkFormula(run.worldDatum, run.rowCounter);
        run.WriteRow();
    }
}

} // namespace

std::string_view NaviField(const Fields& fields, size_t index)
{
    if (index >= fields.size())
        throw Failure("navi record has no field " + std::to_string(index));
    const std::string& field = fields[index];
    if (field.empty() || field[0] != '#')
        return {};
    return std::string_view(field).substr(1);
}

void ReadNaviFile(const std::string& path, ExportRun& run)
{
    LineReader reader(path);
    ReadNaviLines(reader, run);
}

void ReadNaviBytes(std::string_view bytes, ExportRun& run)
{
    LineReader reader(bytes, "navi file");
    ReadNaviLines(reader, run);
}

} // namespace kurovane
