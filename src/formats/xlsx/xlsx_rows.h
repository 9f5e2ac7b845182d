// SPDX-License-Identifier: GPL-3.0-or-later
// An Office Open XML workbook (.xlsx): the first worksheet's rows of fields, with the cell texts
// a legacy workbook of the same content gives.
#pragma once

#include "formats/sheet_row_source.h"
#include "io/zip_package.h"

namespace kurovane {

// A Failure when the package is no spreadsheet or its first worksheet is missing; damage found
// later is raised from Next. path names the package in the rows' origins.
std::unique_ptr<SheetRowSource> OpenXlsxRows(ZipPackage package, const std::string& path);

} // namespace kurovane
