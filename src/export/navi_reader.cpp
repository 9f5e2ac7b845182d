/*
 * Turns the tab-separated records of a navi file into sheet rows. Both entry points wrap their
 * input in a LineReader and share one loop, which fills the run's single row from numbered fields
 * and has the run write it. The run's datum decides whether coordinates become shifted WGS84
 * degrees or sheet degree-minute-second texts.
 */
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
double NaviValue(const FieldViews& fields, size_t index)
{
    // A field "#13944375" reads as 13944375 and gives 1394437.5, that is 139 degrees 44 minutes
    // 37.5 seconds.
    return FloatOrThrow(NaviField(fields, index)) / 10;
}

// The sheet's text of the two coordinates; shifted to WGS84 straight from their values, which
// are the values the sheet texts would be read back as.
void WriteCoordinates(const FieldViews& fields, bool worldDatum, PointRow& row)
{
    const double longitude = NaviValue(fields, 3), latitude = NaviValue(fields, 4);
    if (!worldDatum) {
        row[kLongitude] = FormatSheetDms(longitude, 1);
        row[kLatitude] = FormatSheetDms(latitude, 1);
        return;
    }
    double shiftedLongitude = RoundedDegrees(SheetDmsValue(longitude, 1));
    double shiftedLatitude = RoundedDegrees(SheetDmsValue(latitude, 1));
    ShiftDatum(shiftedLongitude, shiftedLatitude, TokyoToWgs84);
    row[kLongitude] = FormatDegrees(shiftedLongitude);
    row[kLatitude] = FormatDegrees(shiftedLatitude);
}


void ReadNaviLines(LineReader& reader, ExportRun& run)
{
    std::string line;
    FieldViews fields;
    while (reader.ReadLine(line)) {
        // Only lines that start with the mark are records; the empty test comes first so that
        // line[0] exists.
        if (line.empty() || line[0] != '#')
            continue;
        run.WriteHeaderIfFirst(run.worldDatum);
        SplitCommaText(line, '\t', std::nullopt, fields);
        PointRow& row = run.row;
        // The row is reused, and the direction is set only for some records; without the reset it
        // could keep the previous record's value.
        ResetRow(row);
        WriteCoordinates(fields, run.worldDatum, row);
        row[kName] = NaviField(fields, 12);
        // Directions count in eighths of a circle: 3 gives 135 degrees. The product is taken in 64
        // bits, so a large number in the file cannot overflow.
        if (WholeNumberOr(NaviField(fields, 13), 0) == 1)
            row[kDirection] = DecimalText(static_cast<int64_t>(WholeNumberOr(NaviField(fields, 14), 0)) * 45);
        row[kPosition] = NaviField(fields, 17);
        row[kMemo1] = NaviField(fields, 18);
        row[kMemo2] = NaviField(fields, 19);
        AppendMapLinkFormula(run.worldDatum, run.rowCounter, row[kMapLink]);
        run.WriteRow();
    }
}

} // namespace

std::string_view NaviField(const FieldViews& fields, size_t index)
{
    // A record that is too short stops the read with an error, while a field without its mark
    // merely reads as empty.
    if (index >= fields.fields.size())
        throw Failure("navi record has no field " + std::to_string(index));
    const std::string_view field = fields.fields[index];
    if (field.empty() || field[0] != '#')
        return {};
    // The result is a view without the mark, valid only as long as the text behind the field.
    return field.substr(1);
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
