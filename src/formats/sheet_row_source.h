// SPDX-License-Identifier: GPL-3.0-or-later
// Where creation's sheet rows come from: any sheet file becomes rows of Shift_JIS fields, one per
// sheet row, in order, each with the line or row it stands at. One small file per kind of sheet.
#pragma once

#include "model/sheet_row.h"

#include <memory>
#include <string>

namespace kurovane {

class SheetRowSource {
public:
    virtual ~SheetRowSource() = default;
    // The next row into `row` (its storage reused); false after the last.
    virtual bool Next(SheetRow& row) = 0;
};

// The rows of the sheet at path, its kind decided by content where the content says it (a
// compound file is a workbook, a ZIP package an .xlsx or .ods by its own type) and by the
// extension only for text. A binary file that is no sheet is a Failure; failures to open or read
// are raised as the readers raise them.
std::unique_ptr<SheetRowSource> OpenSheetRows(const std::string& path);

} // namespace kurovane
