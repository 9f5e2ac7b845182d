// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/navi/navi_reader.h"

#include "model/notation.h"
#include "formats/export_run.h"
#include "io/errors.h"
#include "io/numbers.h"
#include "io/text_file.h"

namespace kurovane {
namespace {

// Fields 3 and 4 hold degrees, two digits of minutes, two of seconds and one of tenths.
double NaviValue(const FieldViews& fields, size_t index)
{
    return FloatOrThrow(NaviField(fields, index)) / 10;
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
        run.WriteHeaderIfFirst(Datum::Tokyo);
        SplitCommaText(line, '\t', std::nullopt, fields);
        point.packedLongitude = NaviValue(fields, 3);
        point.packedLatitude = NaviValue(fields, 4);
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
}

} // namespace

std::string_view NaviField(const FieldViews& fields, size_t index)
{
    if (index >= fields.fields.size())
        throw Failure("navi record has no field " + std::to_string(index));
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
