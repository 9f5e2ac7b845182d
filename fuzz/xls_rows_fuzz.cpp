// SPDX-License-Identifier: GPL-3.0-or-later
// A workbook's cells gathered into sheet rows, as creation reads an .xls file: the record loop
// on arbitrary bytes (first byte: stream or plain file), every first-sheet cell into its row,
// then every row's fields taken. Gathering must stay linear however the cells are placed.
#include "formats/xls/xls_rows.h"
#include "io/errors.h"
#include "formats/xls/book_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace kurovane;
    if (size == 0)
        return 0;
    const auto source = data[0] & 1 ? xbiff::DataSource::Stream : xbiff::DataSource::PlainFile;
    TXBiff book;
    FirstSheetCells rows;
    book.OnReadCell = [&](TXBiff&, int sheetNo, int row, int col, const uint8_t*, const std::string& text, bool&) {
        rows.XBiffReadCell(sheetNo, row, col, text);
    };
    try {
        xbiff::BookReader(book, data + 1, size - 1, source).Run();
    } catch (const Failure&) {
    }
    size_t bytes = 0;
    for (size_t row = 0; row < rows.Count(); ++row)
        for (const std::string& field : rows.Fields(row))
            bytes += field.size();
    return bytes == static_cast<size_t>(-1) ? -1 : 0;
}
