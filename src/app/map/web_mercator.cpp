// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/map/web_mercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kurovane {
namespace {

// Where the square's edge lies: the latitude whose Mercator y is pi.
constexpr double kMaxLatitude = 85.0511287798066;

} // namespace

QPointF UnitFromLonLat(double longitude, double latitude)
{
    const double lat = std::clamp(latitude, -kMaxLatitude, kMaxLatitude) * std::numbers::pi / 180.0;
    const double x = (longitude + 180.0) / 360.0;
    const double y = (1.0 - std::asinh(std::tan(lat)) / std::numbers::pi) / 2.0;
    return {x, y};
}

QPointF LonLatFromUnit(const QPointF& unit)
{
    const double longitude = unit.x() * 360.0 - 180.0;
    const double latitude = std::atan(std::sinh(std::numbers::pi * (1.0 - 2.0 * unit.y()))) * 180.0 / std::numbers::pi;
    return {longitude, latitude};
}

} // namespace kurovane
