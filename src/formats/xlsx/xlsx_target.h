// SPDX-License-Identifier: GPL-3.0-or-later
// An Excel workbook (.xlsx) of one worksheet: the sheet's header and rows as typed cells, text in
// UTF-8, the map column a real hyperlink showing 地図.
#pragma once

#include "formats/export_target.h"

namespace kurovane {

std::unique_ptr<ExportTarget> OpenXlsxTarget(const std::string& path);

} // namespace kurovane
