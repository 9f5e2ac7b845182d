// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/numbers.h"

#include "io/ascii.h"
#include "io/errors.h"

#include <charconv>

namespace kurovane {
namespace {

inline int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<int32_t> ParseWholeNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    bool hex = false;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == text.size())
        return std::nullopt;

    uint64_t value = 0;
    // Hexadecimal may use all 32 bits (FFFFFFFF is -1); decimal stays within the signed range.
    const uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    for (; i < text.size(); ++i) {
        int digit = hex ? HexValue(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (digit < 0)
            return std::nullopt;
        value = value * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
        if (value > limit)
            return std::nullopt;
    }
    uint32_t bits = static_cast<uint32_t>(value);
    if (negative)
        bits = 0u - bits;
    return static_cast<int32_t>(bits);
}

int32_t WholeNumberOr(std::string_view text, int32_t fallback)
{
    return ParseWholeNumber(text).value_or(fallback);
}

std::optional<double> ParseFloat(std::string_view text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && IsBlank(static_cast<unsigned char>(text[end - 1])))
        --end;
    std::string_view body = text.substr(begin, end - begin);
    // from_chars takes a minus but no plus; a plus before a minus is a second sign, not a number.
    if (body.starts_with('+') && !body.substr(1).starts_with('-'))
        body.remove_prefix(1);
    // Up to 15 digits are a whole number a double holds exactly, as from_chars would give it; most
    // coordinate fields are such.
    const size_t sign = !body.empty() && body[0] == '-' ? 1 : 0;
    if (body.size() > sign && body.size() - sign <= 15) {
        uint64_t whole = 0;
        size_t i = sign;
        for (; i < body.size() && body[i] >= '0' && body[i] <= '9'; ++i)
            whole = whole * 10 + static_cast<uint64_t>(body[i] - '0');
        if (i == body.size())
            return sign ? -static_cast<double>(whole) : static_cast<double>(whole);
    }
    // Only digits, one sign, a period and an exponent: no "inf", "nan" or hexadecimal floats.
    bool digit = false;
    for (char c : body) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E')
            return std::nullopt;
    }
    if (!digit)
        return std::nullopt;
    double value = 0;
    auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    if (ec != std::errc() || ptr != body.data() + body.size())
        return std::nullopt;
    return value;
}

double FloatOrThrow(std::string_view text)
{
    if (auto value = ParseFloat(text))
        return *value;
    ThrowNotAFloat(text);
}

void ThrowNotAFloat(std::string_view text)
{
    throw ConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

std::string DecimalText(int64_t value)
{
    char buffer[24];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ptr);
}

} // namespace kurovane
