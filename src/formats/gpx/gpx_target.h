// SPDX-License-Identifier: GPL-3.0-or-later
// GPX 1.1: one waypoint per point, in WGS84; the sheet's other fields in this program's own
// extension namespace.
#pragma once

#include "formats/export_target.h"

namespace kurovane {

std::unique_ptr<ExportTarget> OpenGpxTarget(const std::string& path);

} // namespace kurovane
