// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/display_width.h"

namespace kurovane {

// Steps by lead byte without validating the text; a stray continuation byte counts one cell.
size_t DisplayWidth(std::string_view utf8)
{
    size_t width = 0;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0xC0) {
            width += 1;
            i += 1;
        } else if (c < 0xE0) {
            width += 1;
            i += 2;
        } else if (c < 0xF0 && i + 2 < utf8.size()) {
            const unsigned codePoint = (c & 0x0Fu) << 12 | (utf8[i + 1] & 0x3Fu) << 6 | (utf8[i + 2] & 0x3Fu);
            // The bytes EF BD B1 give 0xFF71, so one cell; any three-byte character outside this
            // range counts two.
            width += codePoint >= 0xFF61 && codePoint <= 0xFF9F ? 1 : 2;
            i += 3;
        } else {
            // A three-byte sequence cut short also lands here, and the step ends the loop.
            width += 2;
            i += 4;
        }
    }
    return width;
}

} // namespace kurovane
