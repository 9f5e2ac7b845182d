// An Office Open XML workbook (.xlsx): the first worksheet's rows as comma-text lines, with the
// cell texts a legacy workbook of the same content gives.
#pragma once

#include "sources/sheet_lines.h"
#include "zip/zip_package.h"

namespace kurovane {

// A Failure when the package is no spreadsheet or its first worksheet is missing; damage found
// later is raised from Next.
std::unique_ptr<SheetLines> OpenXlsxLines(ZipPackage package);

} // namespace kurovane
