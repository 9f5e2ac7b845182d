// Shift_JIS (Windows code page 932) to and from UTF-8. A character with no form on the other side
// becomes "?"; nothing is ever dropped silently.
#pragma once

#include <string>
#include <string_view>

namespace kurovane {

std::string SjisToUtf8(std::string_view sjis);
std::string Utf8ToSjis(std::string_view utf8);
// Same, setting replaced when any character became "?" (leaves it alone otherwise).
std::string Utf8ToSjis(std::string_view utf8, bool& replaced);

// A lead byte of a Shift_JIS double-byte character.
inline bool IsSjisLead(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

} // namespace kurovane
