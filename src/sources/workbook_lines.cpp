/*
 * Gathers the cells into a grid while the constructor runs ReadBook, so what that raises comes out
 * of opening the workbook, and then joins one grid row into a line at each Next.
 */
#include "sources/workbook_lines.h"

#include "xbiff/xbiff.h"

namespace kurovane {
namespace {

class WorkbookLines : public SheetLines {
public:
    explicit WorkbookLines(const std::string& path)
    {
        TXBiff book;
        book.OnReadCell = [this](TXBiff& sender, int sheetNo, int row, int col, const uint8_t*, const std::string& data,
                                 bool&) { rows_.XBiffReadCell(sheetNo, row, col, data, sender.FDataReplaced); };
        book.ReadBook(path);
    }
    bool Next(std::string& line) override
    {
        if (next_ >= rows_.Count())
            return false;
        // Read before next_ moves on, so that the mark belongs to the row being returned.
        lastLineReplaced_ = rows_.Replaced(next_);
        line = rows_.Line(next_++);
        return true;
    }

private:
    SheetRows rows_;
    size_t next_ = 0;
};

} // namespace

void SheetRows::XBiffReadCell(int sheetNo, int row, int col, const std::string& data, bool replaced)
{
    if (sheetNo != 1 || row < 0 || col < 0)
        return;
    // Grows the grid to the cell's row, so cells may come in any order and skipped rows become
    // empty ones: a first cell at row 2 makes three rows.
    if (rows_.size() <= static_cast<size_t>(row))
        rows_.resize(static_cast<size_t>(row) + 1);
    Fields& fields = rows_[static_cast<size_t>(row)];
    if (fields.size() <= static_cast<size_t>(col))
        fields.resize(static_cast<size_t>(col) + 1);
    fields[static_cast<size_t>(col)] = data;
    if (replaced) {
        if (replaced_.size() <= static_cast<size_t>(row))
            replaced_.resize(static_cast<size_t>(row) + 1);
        replaced_[static_cast<size_t>(row)] = true;
    }
}

std::unique_ptr<SheetLines> OpenWorkbookLines(const std::string& path)
{
    return std::make_unique<WorkbookLines>(path);
}

} // namespace kurovane
