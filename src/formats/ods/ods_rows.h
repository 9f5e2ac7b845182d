// SPDX-License-Identifier: GPL-3.0-or-later
// An OpenDocument spreadsheet (.ods): the first table's rows of fields, with the cell texts a
// legacy workbook of the same content gives.
#pragma once

#include "formats/sheet_row_source.h"
#include "io/zip_package.h"

namespace kurovane {

// The package's declared type, from its "mimetype" entry ("" when it has none).
std::string OpenDocumentType(const ZipPackage& package);

// A Failure when the package has no content part; damage found later is raised from Next. path
// names the package in the rows' origins.
std::unique_ptr<SheetRowSource> OpenOdsRows(ZipPackage package, const std::string& path);

} // namespace kurovane
