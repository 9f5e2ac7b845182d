// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/map_target.h"

#include "model/datum_shift.h"
#include "model/notation.h"

namespace kurovane {

// Frames the points as one document: Begin starts it, Write places each point and Close ends it,
// through the hooks a derived class supplies. The datum flags passed in are ignored, since each
// point's own datum decides. Close begins a document that was never started.
void MapTarget::Begin(bool)
{
    started_ = true;
    StartPoints();
}

void MapTarget::Write(const Point& point, int32_t, bool)
{
    WritePlacedPoint(point, MapCoordinatesOf(point));
}

void MapTarget::Close()
{
    if (!started_)
        Begin(true);
    EndPoints();
}

// Tokyo and WGS84 points are written from their numbers, unknown ones from their texts.
MapCoordinates MapCoordinatesOf(const Point& point)
{
    MapCoordinates place;
    switch (point.datum) {
    case Datum::Tokyo:
        ShiftToDegreesTexts(point.longitude, point.latitude, TokyoToWgs84, place.longitude, place.latitude);
        break;
    case Datum::Wgs84:
        place.longitude = FormatDegrees(point.longitude);
        place.latitude = FormatDegrees(point.latitude);
        break;
    case Datum::Unknown:
        // Nothing says how to shift it: the place stands as the file wrote it.
        place.longitude = DmsToDegrees(point.longitudeText);
        place.latitude = DmsToDegrees(point.latitudeText);
        break;
    }
    return place;
}

std::string MapDescription(const Point& point)
{
    // With one memo empty the sum is just the other, without a stray line break.
    if (point.memo1.empty() || point.memo2.empty())
        return point.memo1 + point.memo2;
    return point.memo1 + "\n" + point.memo2;
}

} // namespace kurovane
