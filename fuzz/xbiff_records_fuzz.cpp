// SPDX-License-Identifier: GPL-3.0-or-later
// The record loop on arbitrary bytes; the first byte chooses whether they came from a compound
// file's stream or a plain file. Every event is assigned so that every handler runs.
#include "io/errors.h"
#include "formats/xls/book_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace kurovane;
    if (size == 0)
        return 0;
    const auto source = data[0] & 1 ? xbiff::DataSource::Stream : xbiff::DataSource::PlainFile;
    TXBiff book;
    size_t seen = 0;
    book.OnProgress = [&](TXBiff&, int progress) { seen += static_cast<size_t>(progress); };
    book.OnReadCell = [&](TXBiff&, int, int, int, const uint8_t* attr, const std::string& text, bool&) {
        seen += attr[3] + text.size();
    };
    book.OnReadColW = [&](TXBiff&, int, int col, int) { seen += static_cast<size_t>(col); };
    book.OnReadSheetName = [&](TXBiff&, const std::string& name) { seen += name.size(); };
    try {
        xbiff::BookReader(book, data + 1, size - 1, source).Run();
    } catch (const Failure&) {
    }
    return seen == static_cast<size_t>(-1) ? -1 : 0;
}
