// SPDX-License-Identifier: GPL-3.0-or-later
// Web Mercator as the XYZ tile servers cut it: a place is a point of the unit square (0,0 the
// north-west corner), and at zoom z the world is 256 * 2^z pixels square.
#pragma once

#include <QPointF>

namespace kurovane {

inline constexpr int kTilePixels = 256;
inline constexpr int kMaxMapZoom = 18;

// Latitudes beyond about 85.05 degrees fall outside the square; they are held at its edge.
QPointF UnitFromLonLat(double longitude, double latitude);
QPointF LonLatFromUnit(const QPointF& unit);

// The side of the world in pixels at a zoom.
inline double WorldPixels(int zoom)
{
    return static_cast<double>(kTilePixels) * static_cast<double>(1u << zoom);
}

// One tile of one zoom.
struct TileId {
    int z = 0, x = 0, y = 0;
    friend bool operator==(const TileId&, const TileId&) = default;
};

// A number for each tile of every zoom up to 18, for hashing and the memory cache.
inline quint64 TileKey(const TileId& tile)
{
    return (static_cast<quint64>(tile.z) << 40) | (static_cast<quint64>(tile.x) << 20) | static_cast<quint64>(tile.y);
}

} // namespace kurovane
