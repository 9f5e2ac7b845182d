// SPDX-License-Identifier: GPL-3.0-or-later
// One pass over a workbook's record stream: the start-record search, the record loop with its
// dispatch table, and the handlers of the sheet, cell and string-table records.
#pragma once

#include "formats/xls/continued_string.h"
#include "formats/xls/workbook_data.h"
#include "formats/xls/xbiff.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kurovane::xbiff {

enum class BiffLayout { Biff2, Biff3to7, Biff8 };

class BookReader {
public:
    BookReader(TXBiff& book, const uint8_t* data, size_t size, DataSource source);
    // Fires every event of the data, the final progress event included.
    void Run();

private:
    struct Cell {
        uint16_t row = 0;
        uint16_t col = 0;
        uint32_t attr = 0;
    };

    // Reads at the end of the data deliver what is left (zero-extended) and stop at its end.
    uint32_t Read(size_t width)
    {
        // The position never passes the size, so size_ - pos_ is what is left.
        if (size_ - pos_ >= width) {
            uint32_t value = 0;
            for (size_t i = 0; i < width; ++i)
                value |= static_cast<uint32_t>(data_[pos_ + i]) << (8 * i);
            pos_ += width;
            return value;
        }
        return ReadShort(width);
    }
    uint32_t ReadShort(size_t width);
    uint64_t Read64();
    double ReadDouble();
    void Skip(int64_t count);
    size_t Available(size_t from, size_t count) const { return from >= size_ ? 0 : std::min(count, size_ - from); }

    bool FindFirstStartRecord();
    void ReadRecord(uint16_t id);
    void StartRecord();
    void EndRecord();
    void BoundSheet();
    void ColInfo();

    // Reads the body length, row, column and attribute into CurrentCell; returns the length.
    size_t CellStart(size_t attrWidth);
    void Integer();
    void Number(bool biff2);
    void Label(uint16_t id);
    void RString();
    void Rk();
    void MulRk();
    void LabelSst();
    void Formula();
    void String();
    void SharedStringTable();
    Pieces GatherPieces(bool bounded);
    void DecodeSharedStrings(const Pieces& pieces);

    // Excel's sheets hold 256 columns, and 16384 rows before BIFF8; a record that places a cell
    // beyond them is no cell of the sheet.
    bool InGrid(uint32_t row, uint32_t col) const
    {
        return col < 256 && (layout_ == BiffLayout::Biff8 || row < 16384);
    }
    // replaced: the text had characters Shift_JIS cannot hold, written as "?".
    void Report(const Cell& cell, const std::string& text, bool replaced = false);

    TXBiff& book_;
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    DataSource source_;
    BiffLayout layout_ = BiffLayout::Biff2;
    int32_t sheetNo_ = 0;
    bool cancel_ = false;
    // Open substreams that are neither the globals nor a worksheet (charts, macro sheets, modules):
    // their cached values must not land in the worksheet around them.
    int quietDepth_ = 0;
    Cell current_;
    struct SharedString {
        std::string text;
        bool replaced;
    };
    std::vector<SharedString> sharedStrings_;
};

} // namespace kurovane::xbiff
