// SPDX-License-Identifier: GPL-3.0-or-later
// GPX 1.0 and 1.1: each waypoint one point (routes and tracks are paths, not points).
#pragma once

#include "formats/sheet_row_source.h"

namespace kurovane {

// A MessageFailure at the end of a file without any waypoint.
std::unique_ptr<PointLineSource> OpenGpxPoints(const std::string& path);

} // namespace kurovane
