// SPDX-License-Identifier: GPL-3.0-or-later
// Shift_JIS (Windows code page 932) to and from UTF-8. A character with no form on the other side
// becomes "?"; nothing is ever dropped silently.
#pragma once

#include <string>
#include <string_view>

namespace kurovane {

std::string SjisToUtf8(std::string_view sjis);
// The most bytes of UTF-8 one byte of Shift_JIS becomes (the code page lies within U+FFFF).
inline constexpr size_t kUtf8BytesPerSjisByte = 3;
// The same written at out, which has room for kUtf8BytesPerSjisByte bytes for each byte of sjis;
// returns the end of what it wrote. For writers that compose their output in place.
char* SjisToUtf8(std::string_view sjis, char* out);
std::string Utf8ToSjis(std::string_view utf8);
// Same, setting replaced when any character became "?" (leaves it alone otherwise).
std::string Utf8ToSjis(std::string_view utf8, bool& replaced);

// Appends one character (a code point up to U+10FFFF) in UTF-8.
inline void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    }
    out += static_cast<char>(0x80 | (c & 0x3F));
}

// A lead byte of a Shift_JIS double-byte character.
inline bool IsSjisLead(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

} // namespace kurovane
