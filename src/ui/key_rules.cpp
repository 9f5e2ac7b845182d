// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/key_rules.h"

namespace kurovane {

bool FormKeyPress(char32_t c)
{
    return c == 8 || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == '@' || (c >= 'A' && c <= 'Z') ||
           c == '_' || (c >= 'a' && c <= 'z');
}

bool EditIKeyPress(char32_t c)
{
    return c == 8 || (c >= '0' && c <= '9');
}

// The mark field's rule narrows the general one, so a character must pass both there: "a1-2" stays
// whole in an ordinary field and becomes "12" in the mark field.
std::u32string KeptCharacters(std::u32string_view text, bool markField)
{
    std::u32string kept;
    for (char32_t c : text)
        if (FormKeyPress(c) && (!markField || EditIKeyPress(c)))
            kept += c;
    return kept;
}

MarkText CheckMarkText(std::string_view text)
{
    if (text.empty())
        return MarkText::Started;
    // Limiting the length first keeps the sum below at 999 or less, so it cannot overflow. A lone
    // "0" passes, while "00" and "07" are refused.
    if (text.size() > 3 || (text.size() > 1 && text[0] == '0'))
        return MarkText::Refused;
    int mark = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return MarkText::Refused;
        mark = mark * 10 + (c - '0');
    }
    // Three digits can still exceed the range: "255" builds up as 2, 25, 255 and is whole, "256"
    // is refused.
    return mark <= 255 ? MarkText::Whole : MarkText::Refused;
}

} // namespace kurovane
