// SPDX-License-Identifier: GPL-3.0-or-later
// The shared string table: the SST record and the CONTINUE records after it, gathered into one
// buffer and decoded into the list that LABELSST cells index.
#include "io/errors.h"
#include "io/sjis.h"
#include "formats/xls/biff_text.h"
#include "formats/xls/book_reader.h"
#include "model/messages.h"

#include <algorithm>

namespace kurovane::xbiff {
namespace {

constexpr size_t kMaxPiece = 8224;
constexpr uint16_t kContinue = 0x003C;

[[noreturn]] void FailUnknownFormat()
{
    static const std::string message = Message(msg::kWorkbookUnknownFormat);
    throw Failure(message);
}

} // namespace

// Reads the body length and body of the current record, then every CONTINUE record right after it.
Pieces BookReader::GatherPieces(bool bounded)
{
    Pieces pieces;
    size_t length = Read(2);
    while (true) {
        if (bounded && length > kMaxPiece)
            FailUnknownFormat();
        const size_t count = Available(pos_, length);
        pieces.bytes.insert(pieces.bytes.end(), data_ + pos_, data_ + pos_ + count);
        pos_ += count;
        pieces.ends.push_back(pieces.bytes.size());
        if (Available(pos_, 2) < 2 || Le(data_ + pos_, 2) != kContinue)
            return pieces;
        pos_ += 2;
        length = Read(2);
    }
}

void BookReader::SharedStringTable()
{
    DecodeSharedStrings(GatherPieces(true));
}

// A string may be split over pieces; each continuation starts with an option byte of its own, so the
// characters may switch between 8-bit and UTF-16 at the boundary. Whatever runs short of bytes ends
// the table quietly, dropping the string being read.
void BookReader::DecodeSharedStrings(const Pieces& pieces)
{
    const uint8_t* g = pieces.bytes.data();
    const size_t size = pieces.bytes.size();
    const size_t lastPiece = pieces.ends.size() - 1;
    PieceCursor at;
    at.p = 8; // total and unique counts, not needed
    if (size < at.p)
        return;
    // The unique count may be anything; a string takes at least three bytes.
    sharedStrings_.reserve(sharedStrings_.size() + std::min<size_t>(Le(g + 4, 4), size / 3));
    std::u16string units;
    uint64_t trailing = 0;
    while (at.p < size) {
        if (!ReadContinuedString(pieces, at, units, trailing))
            return;
        bool replaced = false;
        std::string text = WideToSjis(units, replaced);
        sharedStrings_.push_back({std::move(text), replaced});
        if (size - at.p < trailing)
            return;
        at.p += trailing;
        while (at.k < lastPiece && pieces.ends[at.k] <= at.p)
            ++at.k;
    }
}

} // namespace kurovane::xbiff
