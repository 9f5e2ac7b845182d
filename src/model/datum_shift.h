// SPDX-License-Identifier: GPL-3.0-or-later
// Tokyo Datum <-> WGS84 by the standard Molodensky transformation at height zero.
#pragma once

#include "model/notation.h"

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

// A position shifted as a sheet's coordinates are: both values first rounded to six decimals (what
// a sheet's six-decimal texts of them read back as), a ConvertError naming the axis for one that is
// no finite number.
void ShiftRoundedDegrees(double& longitude, double& latitude, DatumShiftEntry entry);

// Same, the results written as six-decimal texts (a sheet's shifted columns).
void ShiftToDegreesTexts(double longitude, double latitude, DatumShiftEntry entry, std::string& longitudeText,
                         std::string& latitudeText);

// Same, the results rounded to six decimals again (what those texts read back as): the numbers a
// POIX file's coordinates are written from.
void ShiftToDegrees(double& longitude, double& latitude, DatumShiftEntry entry);

} // namespace kurovane
