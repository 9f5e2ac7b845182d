// SPDX-License-Identifier: GPL-3.0-or-later
// KML 2.2: one placemark with a point per point, in WGS84; the sheet's other fields as named data
// of the placemark.
#pragma once

#include "formats/export_target.h"

namespace kurovane {

std::unique_ptr<ExportTarget> OpenKmlTarget(const std::string& path);

} // namespace kurovane
