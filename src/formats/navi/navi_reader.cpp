// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/navi/navi_reader.h"

#include "model/notation.h"
#include "formats/export_run.h"
#include "io/errors.h"
#include "io/numbers.h"
#include "io/text_file.h"
#include "model/messages.h"

namespace kurovane {
namespace {

// Fields 3 and 4 hold degrees, two digits of minutes, two of seconds and one of tenths.
double NaviValue(const FieldViews& fields, size_t index, Axis axis)
{
    return ConvertCoordinate(axis, [&] { return FloatOrThrow(NaviField(fields, index)) / 10; });
}

// One record into the point, which goes to the run as its next line.
void ReadNaviRecord(const std::string& line, int64_t number, FieldViews& fields, Point& point, ExportRun& run)
{
    run.WriteHeaderIfFirst(Datum::Tokyo);
    SplitCommaText(line, '\t', std::nullopt, fields);
    point.packedLongitude = NaviValue(fields, 3, Axis::Longitude);
    point.packedLatitude = NaviValue(fields, 4, Axis::Latitude);
    point.longitude = SheetDmsValue(point.packedLongitude, 1);
    point.latitude = SheetDmsValue(point.packedLatitude, 1);
    point.name = NaviField(fields, 12);
    if (WholeNumberOr(NaviField(fields, 13), 0) == 1)
        point.direction = DecimalText(static_cast<int64_t>(WholeNumberOr(NaviField(fields, 14), 0)) * 45);
    else
        point.direction.clear();
    point.position = NaviField(fields, 17);
    point.memo1 = NaviField(fields, 18);
    point.memo2 = NaviField(fields, 19);
    point.origin.line = number;
    run.Write(point);
}

void ReadNaviLines(LineReader& reader, const std::string& name, ExportRun& run)
{
    Point point; // reused from record to record, its texts' storage with it
    point.datum = Datum::Tokyo;
    point.packedDms = true;
    point.origin.file = std::make_shared<const std::string>(name);
    std::string line;
    FieldViews fields;
    for (int64_t number = 1; reader.ReadLine(line); ++number) {
        if (line.empty() || line[0] != '#')
            continue;
        try {
            ReadNaviRecord(line, number, fields, point, run);
        } catch (const FileError&) {
            throw; // the sheet's: this line is not in its file
        } catch (Error& error) {
            error.AddCause({{}, number, {}});
            throw;
        }
    }
}

} // namespace

std::string_view NaviField(const FieldViews& fields, size_t index)
{
    if (index >= fields.fields.size())
        throw Failure("navi record has no field " + std::to_string(index), {{}, 0, Message(msg::kCauseTooFewFields)});
    const std::string_view field = fields.fields[index];
    if (field.empty() || field[0] != '#')
        return {};
    return field.substr(1);
}

void ReadNaviFile(const std::string& path, ExportRun& run)
{
    LineReader reader(path);
    ReadNaviLines(reader, path, run);
}

void ReadNaviBytes(std::string_view bytes, ExportRun& run)
{
    const std::string name = "navi file";
    LineReader reader(bytes, name);
    ReadNaviLines(reader, name, run);
}

} // namespace kurovane
