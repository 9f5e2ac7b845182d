// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/create/sheet_rows.h"

#include "model/datum_shift.h"
#include "model/sheet_format.h"
#include "commands/create/normalise_row.h"
#include "formats/poix/poix_writer.h"
#include "io/ascii.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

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

// The reason a map file's point with unusable coordinates makes no file.
LineReason UnusableReason(UnusableCoordinates unusable)
{
    switch (unusable) {
    case UnusableCoordinates::Missing:
        return LineReason::PointNoCoordinates;
    case UnusableCoordinates::Unreadable:
        return LineReason::PointUnreadable;
    case UnusableCoordinates::OutOfRange:
        return LineReason::PointOutOfRange;
    case UnusableCoordinates::WestOrSouth:
        return LineReason::PointWestOrSouth;
    case UnusableCoordinates::None:
        break;
    }
    return LineReason::None;
}

// A data row's coordinates as degrees in its own datum; nothing for a text that is no coordinate
// (the document's build then fails with the coordinate named).
std::optional<std::pair<double, double>> SheetPosition(const PointRow& row)
{
    try {
        return std::pair{SheetDegrees(Axis::Longitude, row[0]), SheetDegrees(Axis::Latitude, row[1])};
    } catch (const ConvertError&) {
        return std::nullopt;
    }
}

// A row whose coordinates no navi unit has (the columns swapped, most often) makes no file.
LineReason RangeBroken(const std::pair<double, double>& position)
{
    if (std::abs(position.second) > 90)
        return LineReason::LatitudeOutOfRange;
    if (std::abs(position.first) > 180)
        return LineReason::LongitudeOutOfRange;
    return LineReason::None;
}

} // namespace

std::optional<std::string> SheetRowConverter::Convert(SheetRow& row, const CreationChoices& choices,
                                                      CreationLine& line, bool details)
{
    PointRow& fields = row.fields;
    line.line = row.origin.line;
    // A line that makes no file still shows its name: the row's third field.
    const auto skip = [&](LineReason reason) -> std::optional<std::string> {
        line.result = LineResult::Skipped;
        line.reason = reason;
        if (details && fields.size() > kName) {
            UnguardFormulaText(fields);
            line.name = std::move(fields[kName]);
        }
        return std::nullopt;
    };
    if (row.unusable != UnusableCoordinates::None) {
        line.datum = SheetDatum();
        return skip(UnusableReason(row.unusable));
    }
    const bool wgs84Header = FirstTwoBegin(fields, [](char c) { return AsciiUpper(c) == 'W'; });
    const bool tokyoHeader = FirstTwoBegin(fields, [](char c) { return AsciiUpper(c) == 'J'; });
    if (wgs84Header)
        sheetIsWgs84_ = true;
    if (tokyoHeader)
        sheetIsWgs84_ = false;
    line.datum = SheetDatum();
    if (wgs84Header || tokyoHeader) {
        headerSeen_ = true;
        line.result = LineResult::Header;
        line.reason = sheetIsWgs84_ ? LineReason::HeaderWgs84 : LineReason::HeaderTokyo;
        return std::nullopt;
    }
    if (!FirstTwoBegin(fields, IsAsciiDigit))
        return skip(RuleBroken(fields));
    const std::optional<std::pair<double, double>> position = SheetPosition(fields);
    if (position) {
        if (const LineReason broken = RangeBroken(*position); broken != LineReason::None)
            return skip(broken);
    }
    line.result = LineResult::Created;
    line.reason = headerSeen_ ? LineReason::None : LineReason::BeforeHeader;
    UnguardFormulaText(fields);
    NormaliseRow(fields, choices);
    for (size_t i = 0; i < kPointSheetTexts.size(); ++i)
        point_.*kPointSheetTexts[i] = std::move(fields[i]);
    point_.datum = line.datum;
    if (details) {
        line.name = point_.name;
        // The position as the navi unit will show it, in WGS84.
        if (position) {
            auto [longitude, latitude] = *position;
            if (point_.datum == Datum::Tokyo)
                ShiftDatum(longitude, latitude, TokyoToWgs84);
            line.longitude = longitude;
            line.latitude = latitude;
        }
    }
    return BuildPoixDocument(point_, choices.model, choices.readingText);
}

} // namespace kurovane
