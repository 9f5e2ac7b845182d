// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/xls/biff_text.h"

#include "io/sjis.h"

#include <cstring>

namespace kurovane::xbiff {

// Turns the text of workbook records into Shift_JIS bytes. 8-bit text is copied as it stands,
// while Unicode text is gathered as UTF-16 units, over several calls if need be, and converted
// through UTF-8 at the end.
std::string ByteText(const uint8_t* bytes, size_t count)
{
    const void* nul = std::memchr(bytes, 0, count);
    const size_t length = nul ? static_cast<const uint8_t*>(nul) - bytes : count;
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

void AppendUnits(std::u16string& text, const uint8_t* bytes, size_t count, bool wide)
{
    if (wide) {
        // An odd last byte is dropped, since a unit needs both of its bytes.
        for (size_t i = 0; i + 1 < count; i += 2) {
            const char16_t unit = static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
            if (unit == 0)
                return;
            text.push_back(unit);
        }
    } else {
        for (size_t i = 0; i < count && bytes[i] != 0; ++i)
            text.push_back(bytes[i]);
    }
}

std::string WideToSjis(const std::u16string& text)
{
    bool ignored = false;
    return WideToSjis(text, ignored);
}

std::string WideToSjis(const std::u16string& text, bool& replaced)
{
    std::string utf8;
    utf8.reserve(text.size());
    bool ascii = true;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; ++i steps over its second
        // half.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD; // a lone surrogate has no character: it becomes "?" like any other
        ascii = ascii && c < 0x80;
        AppendUtf8(utf8, c);
    }
    // ASCII bytes are the same in both encodings, so such text skips the conversion. That path
    // leaves replaced untouched, so the caller must initialise it.
    return ascii ? utf8 : Utf8ToSjis(utf8, replaced);
}

} // namespace kurovane::xbiff
