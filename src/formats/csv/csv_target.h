// SPDX-License-Identifier: GPL-3.0-or-later
// The described sheet: Shift_JIS comma text with CR LF line ends, a header line, then one line
// per point.
#pragma once

#include "formats/export_target.h"

namespace kurovane {

std::unique_ptr<ExportTarget> OpenCsvTarget(const std::string& path);

} // namespace kurovane
