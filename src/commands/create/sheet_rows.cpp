// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/create/sheet_rows.h"

#include "commands/create/normalise_row.h"
#include "formats/poix/poix_writer.h"
#include "model/datum_shift.h"
#include "model/notation.h"

#include <cmath>

namespace kurovane {

std::optional<std::string> SheetRowConverter::Convert(PointLine& read, const CreationChoices& choices,
                                                      CreationLine& line, bool details)
{
    Point& point = read.point;
    line.line = point.origin.line;
    line.result = read.kind;
    line.reason = read.reason;
    line.datum = point.datum;
    datum_ = point.datum; // a header's from there on; a map file's points each their own
    if (read.kind != LineResult::Created) {
        if (details && read.kind == LineResult::Skipped)
            line.name = std::move(point.name);
        return std::nullopt;
    }
    NormaliseRow(point, choices);
    if (details) {
        line.name = point.name;
        // The position as the navi unit will show it, in WGS84; none for a coordinate that is no
        // number (the document then fails with it named).
        if (!std::isnan(point.longitude) && !std::isnan(point.latitude)) {
            double longitude = RoundedDegrees(point.longitude);
            double latitude = RoundedDegrees(point.latitude);
            if (point.datum == Datum::Tokyo)
                ShiftDatum(longitude, latitude, TokyoToWgs84);
            line.longitude = longitude;
            line.latitude = latitude;
        }
    }
    return BuildPoixDocument(point, choices.model, choices.readingText);
}

} // namespace kurovane
