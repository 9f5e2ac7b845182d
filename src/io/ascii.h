// SPDX-License-Identifier: GPL-3.0-or-later
// Letter case of ASCII letters only: other bytes (Shift_JIS trail bytes among them) stay as they are;
// and the blanks (bytes 0x01 to 0x20) that end unquoted fields and surround numbers and values.
#pragma once

#include <string>

namespace kurovane {

inline char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline bool IsBlank(unsigned char c)
{
    return c >= 0x01 && c <= 0x20;
}

inline std::string AsciiLower(std::string text)
{
    for (char& c : text)
        c = AsciiLower(c);
    return text;
}

} // namespace kurovane
