// SPDX-License-Identifier: GPL-3.0-or-later
// Whole numbers and floating-point text as their rules read, for the differential targets: the C
// library does the arithmetic, the grammar is spelled out character by character.
#pragma once

#include "reference_comma_text.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace reference {

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline int HexDigit(char c)
{
    const std::string_view digits = "0123456789abcdef";
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    const size_t at = digits.find(lower);
    return at == std::string_view::npos || c == '\0' ? -1 : static_cast<int>(at);
}

// Blanks, a sign, then decimal digits within the signed 32-bit range, or hexadecimal digits after
// "$", "x", "X", "0x" or "0X" that fill at most 32 bits (their bits are the number: FFFFFFFF is -1).
inline std::optional<int32_t> ParseWholeNumber(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with("$") || text.starts_with("x") || text.starts_with("X")) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        const int digit = base == 16 ? HexDigit(c) : (IsDigit(c) ? c - '0' : -1);
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
        if (value > 0xFFFFFFFFll)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (base == 10)
        return value < INT32_MIN || value > INT32_MAX ? std::nullopt : std::optional<int32_t>(static_cast<int32_t>(value));
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

inline int32_t WholeNumberOr(std::string_view text, int32_t fallback)
{
    return ParseWholeNumber(text).value_or(fallback);
}

// What a floating-point text reads as: a number, no number, or a number too small for a double to
// hold other than approximately (whether that counts is left open, so it is not compared).
struct Float {
    enum { Number, NotNumber, Underflow } kind;
    double value = 0;
};

// Blanks around; a sign; digits with at most one period among or after them, at least one digit;
// then optionally "e" or "E", a sign and digits. A value beyond a double's range is no number.
inline Float ParseFloat(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    size_t at = 0;
    const auto digits = [&] {
        const size_t from = at;
        while (at < text.size() && IsDigit(text[at]))
            ++at;
        return at - from;
    };
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    size_t mantissa = digits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        mantissa += digits();
    }
    if (mantissa == 0)
        return {Float::NotNumber};
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        if (digits() == 0)
            return {Float::NotNumber};
    }
    if (at != text.size())
        return {Float::NotNumber};
    const std::string copy(text);
    errno = 0;
    const double value = std::strtod(copy.c_str(), nullptr);
    if (std::isinf(value))
        return {Float::NotNumber};
    if (errno == ERANGE || (value != 0 && std::fabs(value) < 2.2250738585072014e-308))
        return {Float::Underflow, value};
    return {Float::Number, value};
}

} // namespace reference
