// The shared string table: the SST record and the CONTINUE records after it, gathered into one
// buffer and decoded into the list that LABELSST cells index.
#include "text/errors.h"
#include "text/sjis.h"
#include "xbiff/biff_text.h"
#include "xbiff/book_reader.h"

#include <algorithm>

namespace kurovane::xbiff {
namespace {

constexpr size_t kMaxPiece = 8224;
constexpr uint16_t kContinue = 0x003C;

[[noreturn]] void FailUnknownFormat()
{
    static const std::string message = Utf8ToSjis("未知のフォーマット.");
    throw Failure(message);
}

uint32_t Le(const uint8_t* p, size_t width)
{
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i)
        value |= static_cast<uint32_t>(p[i]) << (8 * i);
    return value;
}

} // namespace

void BookReader::SharedStringTable()
{
    std::vector<uint8_t> gathered;
    std::vector<size_t> pieceEnds;
    size_t length = Read(2);
    while (true) {
        if (length > kMaxPiece)
            FailUnknownFormat();
        const size_t count = Available(pos_, length);
        gathered.insert(gathered.end(), data_ + pos_, data_ + pos_ + count);
        pos_ += count;
        pieceEnds.push_back(gathered.size());
        if (Available(pos_, 2) < 2 || Le(data_ + pos_, 2) != kContinue)
            break;
        pos_ += 2;
        length = Read(2);
    }
    DecodeSharedStrings(gathered, pieceEnds);
}

// A string may be split over pieces; each continuation starts with an option byte of its own, so the
// characters may switch between 8-bit and UTF-16 at the boundary. Whatever runs short of bytes ends
// the table quietly, dropping the string being read.
void BookReader::DecodeSharedStrings(const std::vector<uint8_t>& gathered, const std::vector<size_t>& pieceEnds)
{
    const uint8_t* g = gathered.data();
    const size_t size = gathered.size();
    const size_t lastPiece = pieceEnds.size() - 1;
    size_t p = 8; // total and unique counts, not needed
    size_t k = 0;
    if (size < p)
        return;
    // The unique count may be anything; a string takes at least three bytes.
    sharedStrings_.reserve(sharedStrings_.size() + std::min<size_t>(Le(g + 4, 4), size / 3));
    std::u16string units;
    while (p < size) {
        if (size - p < 3)
            return;
        size_t remaining = Le(g + p, 2);
        bool wide = g[p + 2] & 1;
        const uint8_t options = g[p + 2];
        p += 3;
        size_t runs = 0, extension = 0;
        if (options & 0x08) {
            if (size - p < 2)
                return;
            runs = Le(g + p, 2);
            p += 2;
        }
        if (options & 0x04) {
            if (size - p < 4)
                return;
            extension = Le(g + p, 4);
            p += 4;
        }
        while (k < lastPiece && pieceEnds[k] < p)
            ++k;
        units.clear();
        // Reads the characters that lie in the current piece; true when the string goes on in the next.
        bool continued = false;
        auto readPiece = [&]() {
            size_t n = wide ? 2 * remaining : remaining;
            continued = p + n > pieceEnds[k];
            if (continued) {
                if (k == lastPiece)
                    return false;
                n = pieceEnds[k++] - p;
            }
            AppendUnits(units, g + p, n, wide);
            p += n;
            remaining -= std::min(remaining, wide ? n / 2 : n);
            return true;
        };
        if (!readPiece())
            return;
        while (continued) {
            if (p >= size)
                return;
            wide = g[p++] & 1;
            if (pieceEnds[k] < p || !readPiece())
                return;
        }
        sharedStrings_.push_back(WideToSjis(units));
        const uint64_t skip = 4ull * runs + extension;
        if (size - p < skip)
            return;
        p += skip;
        while (k < lastPiece && pieceEnds[k] <= p)
            ++k;
    }
}

} // namespace kurovane::xbiff
