// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/xls/rk_number.h"

#include "formats/number_text.h"

#include <cstring>

namespace kurovane::xbiff {

long double DecodeRK(uint32_t rk)
{
    long double value;
    if (rk & 2) {
        value = static_cast<int32_t>(rk) >> 2;
    } else {
        const uint64_t bits = static_cast<uint64_t>(rk & ~3u) << 32;
        double number;
        std::memcpy(&number, &bits, sizeof number);
        value = number;
    }
    if (rk & 1)
        value /= 100;
    return value;
}

std::string RkText(uint32_t rk)
{
    if ((rk & 3) != 3)
        return NumberText(DecodeRK(rk));
    // At most nine digits: the hundredths are exact, no rounding can reach them.
    const int32_t hundredths = static_cast<int32_t>(rk) >> 2;
    const uint32_t magnitude = hundredths < 0 ? 0u - static_cast<uint32_t>(hundredths) : hundredths;
    std::string text = hundredths < 0 ? "-" : "";
    text += std::to_string(magnitude / 100);
    const uint32_t cents = magnitude % 100;
    if (cents != 0) {
        text += '.';
        text += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0)
            text += static_cast<char>('0' + cents % 10);
    }
    return text;
}

} // namespace kurovane::xbiff
