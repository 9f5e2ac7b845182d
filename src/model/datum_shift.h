// SPDX-License-Identifier: GPL-3.0-or-later
// Tokyo Datum <-> WGS84 by the standard Molodensky transformation at height zero.
#pragma once

#include "model/notation.h"
#include "model/point.h"

#include <array>
#include <string>
#include <string_view>

namespace kurovane {

struct DatumShiftParams {
    double a;  // semi-major axis of the source ellipsoid, metres
    double f;  // flattening of the source ellipsoid
    double da; // target minus source semi-major axis
    double df; // target minus source flattening
    double dX, dY, dZ;
};

enum DatumShiftEntry { TokyoToWgs84 = 0, Wgs84ToTokyo = 1 };

// The exact doubles; the two entries are not exact inverses at the sixth decimal.
inline constexpr std::array<DatumShiftParams, 2> DatumShiftTable{{
    {6377397.155, 0.0033427731799399794, 739.8449999999998, 1.0037491136375417e-05, -148, 507, 681},
    {6378137, 0.003352810671076355, -739.8449999999998, -1.0037491136375417e-05, 148, -507, -681},
}};

// Degrees to radians and back with this ten-digit factor, not pi/180.
inline constexpr double kDegreesToRadians = 0.01745329252;

void ShiftDatum(double& longitude, double& latitude, DatumShiftEntry entry);

// A position whose values are those its sheet texts read back as, shifted as the sheet shifts it:
// both first rounded to six decimals, the result written as six-decimal texts. A ConvertError for
// a value that is no finite number (NaN: a text that was no number).
void ShiftToDegreesTexts(double longitude, double latitude, DatumShiftEntry entry, std::string& longitudeText,
                         std::string& latitudeText);

// A coordinate text of a sheet (decimal degrees or sheet DMS text) as the six-decimal degrees it
// reads back as; a ConvertError naming the axis when it is no coordinate.
double SheetDegrees(Axis axis, std::string_view text);

// A point's coordinate texts (decimal degrees or sheet DMS text) become shifted six-decimal
// degrees, its numbers and datum following; a ConvertError when either text is no coordinate.
void ShiftPointDatum(DatumShiftEntry entry, Point& point);

} // namespace kurovane
