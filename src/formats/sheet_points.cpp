// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/sheet_points.h"

#include "io/ascii.h"
#include "model/notation.h"
#include "model/sheet_format.h"

#include <algorithm>
#include <cmath>

namespace kurovane {
namespace {

// An empty field has no first character and passes no test.
template <typename Test>
bool FirstTwoBegin(const PointRow& row, Test test)
{
    return row.size() >= 2 && !row[0].empty() && !row[1].empty() && test(row[0][0]) && test(row[1][0]);
}

// Which rule of a data row the row breaks, in the order a user would mend them.
LineReason RuleBroken(const PointRow& row)
{
    if (std::all_of(row.begin(), row.end(), [](const std::string& field) { return field.empty(); }))
        return LineReason::Blank;
    if (row.size() < 2)
        return LineReason::OneField;
    if (row[0].empty())
        return LineReason::NoLongitude;
    if (!IsAsciiDigit(row[0][0]))
        return LineReason::LongitudeNotDigit;
    return row[1].empty() ? LineReason::NoLatitude : LineReason::LatitudeNotDigit;
}

// A row whose coordinates no navi unit has (the columns swapped, most often) makes no file; the
// range is judged on the six decimals the coordinates are written with. One that is no number
// passes, and fails where its file is made, with the coordinate named.
LineReason RangeBroken(double longitude, double latitude)
{
    if (std::isnan(longitude) || std::isnan(latitude))
        return LineReason::None;
    if (std::abs(RoundedDegrees(latitude)) > 90)
        return LineReason::LatitudeOutOfRange;
    if (std::abs(RoundedDegrees(longitude)) > 180)
        return LineReason::LongitudeOutOfRange;
    return LineReason::None;
}

void TakeTexts(PointRow& fields, Point& point)
{
    UnguardFormulaText(fields);
    if (fields.size() < kPointSheetTexts.size())
        fields.resize(kPointSheetTexts.size());
    for (size_t i = 0; i < kPointSheetTexts.size(); ++i)
        point.*kPointSheetTexts[i] = std::move(fields[i]);
}

class SheetPointLines : public PointLineSource {
public:
    explicit SheetPointLines(std::unique_ptr<SheetRowSource> rows) : rows_(std::move(rows)) {}

    bool Next(PointLine& line) override
    {
        if (!rows_->Next(row_))
            return false;
        PointRow& fields = row_.fields;
        Point& point = line.point;
        if (point.origin.file != row_.origin.file)
            point.origin.file = row_.origin.file;
        point.origin.line = row_.origin.line;
        point.replaced = row_.replaced;

        const bool wgs84Header = FirstTwoBegin(fields, [](char c) { return AsciiUpper(c) == 'W'; });
        const bool tokyoHeader = FirstTwoBegin(fields, [](char c) { return AsciiUpper(c) == 'J'; });
        if (wgs84Header)
            datum_ = Datum::Wgs84;
        if (tokyoHeader)
            datum_ = Datum::Tokyo;
        point.datum = datum_;
        if (wgs84Header || tokyoHeader) {
            headerSeen_ = true;
            line.kind = LineResult::Header;
            line.reason = datum_ == Datum::Wgs84 ? LineReason::HeaderWgs84 : LineReason::HeaderTokyo;
            return true;
        }
        if (!FirstTwoBegin(fields, IsAsciiDigit))
            return Skip(line, RuleBroken(fields));
        SheetCoordinate longitude = ReadSheetCoordinate(fields[kLongitude]);
        SheetCoordinate latitude = ReadSheetCoordinate(fields[kLatitude]);
        if (const LineReason broken = RangeBroken(longitude.value, latitude.value); broken != LineReason::None)
            return Skip(line, broken);

        line.kind = LineResult::Created;
        line.reason = headerSeen_ ? LineReason::None : LineReason::BeforeHeader;
        TakeTexts(fields, point);
        point.longitude = longitude.value;
        point.latitude = latitude.value;
        point.longitudeDms = std::move(longitude.poixDms);
        point.latitudeDms = std::move(latitude.poixDms);
        return true;
    }

private:
    // A line that makes no file still shows its name: the row's third field.
    bool Skip(PointLine& line, LineReason reason)
    {
        line.kind = LineResult::Skipped;
        line.reason = reason;
        PointRow& fields = row_.fields;
        if (fields.size() > kName) {
            UnguardFormulaText(fields);
            line.point.name = std::move(fields[kName]);
        } else {
            line.point.name.clear();
        }
        return true;
    }

    std::unique_ptr<SheetRowSource> rows_;
    SheetRow row_;
    Datum datum_ = Datum::Tokyo; // until a header says otherwise
    bool headerSeen_ = false;
};

} // namespace

std::unique_ptr<PointLineSource> SheetPoints(std::unique_ptr<SheetRowSource> rows)
{
    return std::make_unique<SheetPointLines>(std::move(rows));
}

void TakeSheetPoint(PointRow& fields, Point& point)
{
    TakeTexts(fields, point);
    SheetCoordinate read = ReadSheetCoordinate(point.longitudeText);
    point.longitude = read.value;
    point.longitudeDms = std::move(read.poixDms);
    read = ReadSheetCoordinate(point.latitudeText);
    point.latitude = read.value;
    point.latitudeDms = std::move(read.poixDms);
}

} // namespace kurovane
