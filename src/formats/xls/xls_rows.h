// SPDX-License-Identifier: GPL-3.0-or-later
// An Excel workbook (.xls): the first worksheet's cells gathered into rows of fields.
#pragma once

#include "formats/sheet_row_source.h"

#include <string>
#include <vector>

namespace kurovane {

// The first worksheet's cells by row and column, gathered while the book is read, so gathering
// stays linear in the number of cells.
class FirstSheetCells {
public:
    // One cell event of the workbook reader; cells of other sheets are left out.
    // replaced: the cell's text had characters Shift_JIS cannot hold, written as "?".
    void XBiffReadCell(int sheetNo, int row, int col, const std::string& data, bool replaced = false);
    // Row n's fields (none for a row without cells), to be taken by the caller.
    std::vector<std::string>& Fields(size_t row) { return rows_[row]; }
    // Whether row n had characters replaced.
    bool Replaced(size_t row) const { return row < replaced_.size() && replaced_[row]; }
    size_t Count() const { return rows_.size(); }

private:
    std::vector<std::vector<std::string>> rows_;
    std::vector<bool> replaced_; // only as long as the last row with a replaced character
};

std::unique_ptr<SheetRowSource> OpenWorkbookRows(const std::string& path);

} // namespace kurovane
