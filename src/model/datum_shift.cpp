// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/datum_shift.h"

#include "model/notation.h"

#include <cmath>

namespace kurovane {

// Works in radians: w, m and n give the ellipsoid's radii of curvature at this latitude, and t
// gathers the northward shift in metres. TokyoToWgs84 at 0, 0 gives dphi = 681 / m and dlambda =
// 507 / n, about 0.00616 degrees north and 0.00455 east. Dividing by cphi means latitudes must
// stay clear of the poles.
void ShiftDatum(double& longitude, double& latitude, DatumShiftEntry entry)
{
    const DatumShiftParams& p = DatumShiftTable[entry];
    const double k = kDegreesToRadians;
    const double h = 0;
    const double phi = k * latitude;
    const double lambda = k * longitude;
    const double e2 = 2 * p.f - p.f * p.f;
    const double sphi = std::sin(phi), cphi = std::cos(phi);
    const double slam = std::sin(lambda), clam = std::cos(lambda);
    const double w = 1 / std::sqrt(1 - e2 * sphi * sphi);
    const double m = (1 - e2) * p.a * w * w * w;
    const double n = w * p.a;
    double t = (-p.dX) * sphi * clam - p.dY * sphi * slam;
    t = t + p.dZ * cphi;
    t = t + p.da * n * e2 * sphi * cphi / p.a;
    t = t + (m / (1 - p.f) + n * (1 - p.f)) * p.df * sphi * cphi;
    const double dphi = t / (m + h);
    const double dlambda = (-p.dX * slam + p.dY * clam) / ((n + h) * cphi);
    longitude = (lambda + dlambda) / k;
    latitude = (phi + dphi) / k;
}

// Longitude is converted first, so it is the one named when both are unusable.
void ShiftRoundedDegrees(double& longitude, double& latitude, DatumShiftEntry entry)
{
    longitude = ConvertCoordinate(Axis::Longitude, [&] { return RoundedDegrees(longitude); });
    latitude = ConvertCoordinate(Axis::Latitude, [&] { return RoundedDegrees(latitude); });
    ShiftDatum(longitude, latitude, entry);
}

// Takes the position by value, so the caller's numbers stay as they were; the texts are set only
// after the shift succeeded.
void ShiftToDegreesTexts(double longitude, double latitude, DatumShiftEntry entry, std::string& longitudeText,
                         std::string& latitudeText)
{
    ShiftRoundedDegrees(longitude, latitude, entry);
    longitudeText = FormatDegrees(longitude);
    latitudeText = FormatDegrees(latitude);
}

void ShiftToDegrees(double& longitude, double& latitude, DatumShiftEntry entry)
{
    ShiftRoundedDegrees(longitude, latitude, entry);
    // The shift brings back digits beyond the sixth decimal, so both are rounded again.
    longitude = RoundedDegrees(longitude);
    latitude = RoundedDegrees(latitude);
}

} // namespace kurovane
