// SPDX-License-Identifier: GPL-3.0-or-later
// Which characters the window's fields take, typed or committed by an input method: backspace,
// "-", ".", digits, "@", "_" and ASCII letters everywhere; the mark field digits only. And what
// the mark field holds: a mark is 0 to 255, written without leading zeros.
#pragma once

#include <string>
#include <string_view>

namespace kurovane {

// True when the character may reach any field.
bool FormKeyPress(char32_t c);
// True when the character may reach the mark field.
bool EditIKeyPress(char32_t c);

// The characters of text a field keeps, in order.
std::u32string KeptCharacters(std::u32string_view text, bool markField);

enum class MarkText {
    Whole,   // a mark as it is
    Started, // empty: a mark may still be typed
    Refused, // no mark, nor the start of one
};
MarkText CheckMarkText(std::string_view text);

} // namespace kurovane
