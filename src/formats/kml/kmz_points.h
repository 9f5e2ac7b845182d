// SPDX-License-Identifier: GPL-3.0-or-later
// KMZ, KML in a ZIP package: the package's main document (doc.kml, else the first .kml at its
// root) read as KML, straight from the entry's bounded stream.
#pragma once

#include "formats/sheet_row_source.h"

namespace kurovane {

// A Failure for a package without a KML document at its root, or one that is damaged or
// inflates past the package bounds.
std::unique_ptr<PointLineSource> OpenKmzPoints(const std::string& path);

} // namespace kurovane
