// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/xls/continued_string.h"

#include "formats/xls/biff_text.h"

#include <algorithm>

namespace kurovane::xbiff {

uint32_t Le(const uint8_t* p, size_t width)
{
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i)
        value |= static_cast<uint32_t>(p[i]) << (8 * i);
    return value;
}

bool ReadContinuedString(const Pieces& pieces, PieceCursor& at, std::u16string& units, uint64_t& trailing)
{
    const uint8_t* g = pieces.bytes.data();
    const size_t size = pieces.bytes.size();
    const size_t lastPiece = pieces.ends.size() - 1;
    size_t& p = at.p;
    size_t& k = at.k;
    units.clear();
    trailing = 0;
    if (size - p < 3)
        return false;
    size_t remaining = Le(g + p, 2);
    const uint8_t options = g[p + 2];
    bool wide = options & 1;
    p += 3;
    size_t runs = 0, extension = 0;
    if (options & 0x08) {
        if (size - p < 2)
            return false;
        runs = Le(g + p, 2);
        p += 2;
    }
    if (options & 0x04) {
        if (size - p < 4)
            return false;
        extension = Le(g + p, 4);
        p += 4;
    }
    while (k < lastPiece && pieces.ends[k] < p)
        ++k;
    while (true) {
        size_t n = wide ? 2 * remaining : remaining;
        const bool continued = p + n > pieces.ends[k];
        if (continued)
            n = pieces.ends[k] - p;
        AppendUnits(units, g + p, n, wide);
        p += n;
        remaining -= std::min(remaining, wide ? n / 2 : n);
        if (!continued)
            break;
        // The characters go on in the next piece, behind an option byte whose bit 0 alone counts.
        if (k == lastPiece || p >= size)
            return false;
        wide = g[p++] & 1;
        if (pieces.ends[++k] < p)
            return false;
    }
    trailing = 4ull * runs + extension;
    return true;
}

} // namespace kurovane::xbiff
