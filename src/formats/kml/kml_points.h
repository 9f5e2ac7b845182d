// SPDX-License-Identifier: GPL-3.0-or-later
// KML 2.2: every placemark's point one point, in document order through nested folders and
// documents; each point of a multi-geometry a point of its own with the placemark's name. Lines
// and polygons are shapes, not points.
#pragma once

#include "formats/file_chunks.h"
#include "formats/sheet_row_source.h"

#include <cstdint>

namespace kurovane {

// What the points of the file's placemarks may repeat of their placemark's texts, in all: every
// point after a placemark's first carries its name and fields again. Past it the file is refused.
inline constexpr uint64_t kMaxRepeatedPlacemarkText = uint64_t{64} << 20;

// A MessageFailure at the end of a file without any point.
std::unique_ptr<PointLineSource> OpenKmlPoints(const std::string& path);
// The same for KML bytes from another container (a KMZ package's entry); path names the container.
std::unique_ptr<PointLineSource> OpenKmlPoints(ChunkReader read, const std::string& path);

} // namespace kurovane
