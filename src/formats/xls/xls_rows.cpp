// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/xls/xls_rows.h"

#include "formats/xls/xbiff.h"

namespace kurovane {
namespace {

class WorkbookRows : public SheetRowSource {
public:
    explicit WorkbookRows(const std::string& path) : file_(std::make_shared<const std::string>(path))
    {
        TXBiff book;
        book.OnReadCell = [this](TXBiff& sender, int sheetNo, int row, int col, const uint8_t*, const std::string& data,
                                 bool&) { cells_.XBiffReadCell(sheetNo, row, col, data, sender.FDataReplaced); };
        book.ReadBook(path);
    }

    bool Next(SheetRow& row) override
    {
        if (next_ >= cells_.Count())
            return false;
        row.replaced = cells_.Replaced(next_);
        row.fields = std::move(cells_.Fields(next_));
        row.origin = {file_, static_cast<int64_t>(++next_)};
        return true;
    }

private:
    std::shared_ptr<const std::string> file_;
    FirstSheetCells cells_;
    size_t next_ = 0;
};

} // namespace

void FirstSheetCells::XBiffReadCell(int sheetNo, int row, int col, const std::string& data, bool replaced)
{
    if (sheetNo != 1 || row < 0 || col < 0)
        return;
    if (rows_.size() <= static_cast<size_t>(row))
        rows_.resize(static_cast<size_t>(row) + 1);
    std::vector<std::string>& fields = rows_[static_cast<size_t>(row)];
    if (fields.size() <= static_cast<size_t>(col))
        fields.resize(static_cast<size_t>(col) + 1);
    fields[static_cast<size_t>(col)] = data;
    if (replaced) {
        if (replaced_.size() <= static_cast<size_t>(row))
            replaced_.resize(static_cast<size_t>(row) + 1);
        replaced_[static_cast<size_t>(row)] = true;
    }
}

std::unique_ptr<SheetRowSource> OpenWorkbookRows(const std::string& path)
{
    return std::make_unique<WorkbookRows>(path);
}

} // namespace kurovane
