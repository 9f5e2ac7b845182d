// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/grid_rows.h"

#include "io/errors.h"
#include "model/messages.h"

#include <algorithm>

namespace kurovane {

void GridRows::SetCell(uint64_t column, std::string_view text, bool replaced)
{
    // A refused cell leaves the column and the row's byte count as they were.
    if (column >= kColumns || rowBytes_ + text.size() > kMaxRowBytes)
        return;
    if (fields_.size() <= column)
        fields_.resize(column + 1);
    std::string& field = fields_[column];
    // Has to precede the assign, while field still holds the old text: in a row of 10 bytes,
    // replacing 4 by 6 gives 12.
    rowBytes_ = rowBytes_ - field.size() + text.size();
    field.assign(text);
    rowHasCells_ = true;
    rowReplaced_ = rowReplaced_ || replaced;
}

void GridRows::EndRow(uint64_t row, uint64_t copies)
{
    // Keeps the subtraction of nextRow_ below from wrapping.
    row = std::max(row, nextRow_);
    if (rowHasCells_ && row < kRows && copies > 0) {
        copies = std::min(copies, kRows - row);
        // At most 2^20 copies of 2^14 cells or 2^24 bytes: no product overflows.
        CountRepeated(row, (copies - 1) * fields_.size(), (copies - 1) * rowBytes_);
        // With nextRow_ at 3, row 7 and 2 copies, 4 empty rows go before it and nextRow_ becomes
        // 9.
        ready_.push_back({row - nextRow_, std::move(fields_), copies, rowReplaced_});
        nextRow_ = row + copies;
        fields_.swap(spare_);
    }
    // A row without cells, past the grid or with no copies gets here unqueued and leaves nextRow_
    // alone, so empty rows after the last filled one never appear.
    fields_.clear();
    rowBytes_ = 0;
    rowHasCells_ = false;
    rowReplaced_ = false;
}

void GridRows::CountRepeated(uint64_t row, uint64_t cells, uint64_t bytes)
{
    repeatedCells_ += cells;
    repeatedBytes_ += bytes;
    if (repeatedCells_ > kMaxRepeatedCells || repeatedBytes_ > kMaxRepeatedBytes)
        ThrowFailure("repetition makes too many cells",
                     {{}, static_cast<int64_t>(row + 1), Message(msg::kCauseTooManyRepeatedCells)});
}

bool GridRows::Pop(SheetRow& row)
{
    if (ready_.empty())
        return false;
    // Counts empty rows and copies too, which makes it the sheet row number.
    row.origin.line = ++popped_;
    Ready& front = ready_.front();
    if (front.emptyBefore > 0) {
        --front.emptyBefore;
        row.fields.clear();
        row.replaced = false;
        return true;
    }
    row.replaced = front.replaced;
    // Earlier copies duplicate the fields; the last one gives them away by swapping.
    if (--front.copies > 0) {
        row.fields = front.fields;
        return true;
    }
    row.fields.swap(front.fields);
    // After the swap above, front.fields is the caller's old list, whose storage EndRow reuses.
    spare_.swap(front.fields);
    ready_.pop_front();
    return true;
}

void AppendCellText(std::string& cell, std::string_view text)
{
    if (cell.size() + text.size() <= kMaxCellTextBytes) {
        cell.append(text);
        return;
    }
    // The min stops the subtraction wrapping when the cell is already over the limit. With room
    // for 4 bytes and two 3-byte characters, the loop steps back to 3 and keeps one whole
    // character.
    size_t take = kMaxCellTextBytes - std::min(cell.size(), kMaxCellTextBytes);
    // Back off to the start of a UTF-8 character so the cut leaves no broken one behind.
    while (take > 0 && take < text.size() && (static_cast<unsigned char>(text[take]) & 0xC0) == 0x80)
        --take;
    cell.append(text.substr(0, take));
}

} // namespace kurovane
