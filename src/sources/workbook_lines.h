// An Excel workbook (.xls): the first worksheet's cells gathered into comma-text lines.
#pragma once

#include "sources/sheet_lines.h"
#include "text/comma_text.h"

#include <vector>

namespace kurovane {

// The first worksheet's cells by row and column, joined into lines once the book is read, so
// gathering stays linear in the number of cells.
class SheetRows {
public:
    // One cell event of the workbook reader; cells of other sheets are left out.
    // replaced: the cell's text had characters Shift_JIS cannot hold, written as "?".
    void XBiffReadCell(int sheetNo, int row, int col, const std::string& data, bool replaced = false);
    // Row n as one comma-text line ("" for a row without cells).
    std::string Line(size_t row) const { return JoinCommaText(rows_[row], ',', '"'); }
    // Whether row n had characters replaced.
    bool Replaced(size_t row) const { return row < replaced_.size() && replaced_[row]; }
    size_t Count() const { return rows_.size(); }

private:
    std::vector<Fields> rows_;
    std::vector<bool> replaced_; // only as long as the last row with a replaced character
};

std::unique_ptr<SheetLines> OpenWorkbookLines(const std::string& path);

} // namespace kurovane
