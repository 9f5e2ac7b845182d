// SPDX-License-Identifier: GPL-3.0-or-later
// Sheet rows as a streaming reader meets them, turned into the rows a workbook gives: one row per
// sheet row from the first to the last holding a cell, each with as many fields as its last cell
// needs. Empty rows between cost a count, not a row each, until they are read.
#pragma once

#include "model/sheet_row.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace kurovane {

class GridRows {
public:
    // The sheet grid: cells and rows beyond it are left out.
    static constexpr uint64_t kRows = 1048576;
    static constexpr uint64_t kColumns = 16384;
    // What one row may hold in all; cells past it are left out, so a small file cannot make a
    // huge row.
    static constexpr size_t kMaxRowBytes = size_t{16} << 20;
    // What repetition (a row or cell standing for several) may make in one sheet, past the first
    // of each: cells, counting a row's empty ones before its last, and their text. A few bytes of
    // a repeat count cannot stand for an endless sheet: past either, the sheet is refused.
    static constexpr uint64_t kMaxRepeatedCells = uint64_t{1} << 24; // 16,777,216
    static constexpr uint64_t kMaxRepeatedBytes = uint64_t{64} << 20;

    // A cell of the row being read; a later cell in the same column replaces it.
    void SetCell(uint64_t column, std::string_view text, bool replaced);
    // Ends the row being read: it is sheet row `row` (from 0) and stands `copies` times. A row
    // number below the next free one (rows out of order) takes the next free one. A Failure when
    // the copies make more than the sheet's repetition may.
    void EndRow(uint64_t row, uint64_t copies = 1);
    // Counts cells a reader makes by repeating one within sheet row `row` (from 0); a Failure
    // past the bounds.
    void CountRepeated(uint64_t row, uint64_t cells, uint64_t bytes);
    // The next row that is ready: its fields, its replaced mark and its sheet row number (from 1).
    bool Pop(SheetRow& row);
    bool Empty() const { return ready_.empty(); }

private:
    struct Ready {
        uint64_t emptyBefore;
        std::vector<std::string> fields;
        uint64_t copies;
        bool replaced;
    };
    std::vector<std::string> fields_;
    size_t rowBytes_ = 0;
    bool rowHasCells_ = false;
    bool rowReplaced_ = false;
    uint64_t nextRow_ = 0;
    uint64_t repeatedCells_ = 0, repeatedBytes_ = 0;
    int64_t popped_ = 0;
    std::deque<Ready> ready_;
    std::vector<std::string> spare_; // a taken row's list, given back by Pop for its storage
};

// What one cell's text may hold (UTF-8 bytes); more is cut at a character boundary, so a huge
// text node costs no more than this.
inline constexpr size_t kMaxCellTextBytes = size_t{128} << 10;

// Appends text to a cell's text within kMaxCellTextBytes.
void AppendCellText(std::string& cell, std::string_view text);

} // namespace kurovane
