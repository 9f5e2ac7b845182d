// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace kurovane {
namespace {

constexpr int kDigits = 15;

// Significant digits and the exponent E with value = 0.digits × 10^E.
struct Decimal {
    char digits[48];
    int count = 0;
    int exponent = 0;
};

// Splits "d.ddde±x" as printed in scientific form.
void FromScientific(const char* begin, const char* end, Decimal& decimal)
{
    decimal.count = 0;
    const char* p = begin;
    for (; p < end && *p != 'e' && *p != 'E'; ++p)
        if (*p >= '0' && *p <= '9' && decimal.count < static_cast<int>(sizeof decimal.digits))
            decimal.digits[decimal.count++] = *p;
    int power = 0;
    if (p < end && *++p == '+')
        ++p;
    std::from_chars(p, end, power);
    decimal.exponent = power + 1;
}

// Rounds to kDigits digits, the half up, and drops trailing zeros.
void RoundHalfUp(Decimal& decimal)
{
    if (decimal.count > kDigits) {
        const bool up = decimal.digits[kDigits] >= '5';
        decimal.count = kDigits;
        if (up) {
            int i = kDigits - 1;
            while (i >= 0 && decimal.digits[i] == '9')
                decimal.digits[i--] = '0';
            if (i < 0) {
                decimal.digits[0] = '1';
                ++decimal.exponent;
            } else {
                ++decimal.digits[i];
            }
        }
    }
    while (decimal.count > 1 && decimal.digits[decimal.count - 1] == '0')
        --decimal.count;
}

// The shortest digits that identify the value, ready to be rounded to 15. Rounding them gives the
// same as rounding the exact value: a 16-digit rounding boundary strictly between the two would itself
// be a shorter or closer form. Only when the shortest form is such a boundary (16 digits ending in 5)
// does the exact expansion decide.
template <typename Float>
Decimal Digits(Float magnitude)
{
    char buffer[64];
    Decimal decimal;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    FromScientific(buffer, result.ptr, decimal);
    if (decimal.count == kDigits + 1 && decimal.digits[kDigits] == '5') {
        const int length = std::snprintf(buffer, sizeof buffer, "%.39Le", static_cast<long double>(magnitude));
        FromScientific(buffer, buffer + length, decimal);
    }
    return decimal;
}

} // namespace

std::string NumberText(long double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    if (value == 0)
        return "0";
    const long double magnitude = std::fabs(value);
    char text[64];
    char* out = text;
    // A value that came from a double (most cells) is handled in its double form: it is faster, and
    // the x87 rounding of a long double switches the control word twice per call.
    const double asDouble = static_cast<double>(magnitude);
    const bool isDouble = static_cast<long double>(asDouble) == magnitude;
    // Whole numbers of up to 15 digits are their own text; most counts and codes are.
    if (isDouble ? asDouble < 1e15 && asDouble == std::floor(asDouble)
                 : magnitude < 1e15L && magnitude == std::floor(magnitude)) {
        const auto whole = isDouble ? static_cast<int64_t>(asDouble) : static_cast<int64_t>(magnitude);
        out = std::to_chars(text, text + sizeof text, value < 0 ? -whole : whole).ptr;
        return std::string(text, out);
    }
    Decimal decimal = isDouble ? Digits(asDouble) : Digits(magnitude);
    RoundHalfUp(decimal);

    if (value < 0)
        *out++ = '-';
    const char* d = decimal.digits;
    const int k = decimal.count;
    const int e = decimal.exponent;
    if (e >= -3 && e <= 15) {
        if (e <= 0) {
            *out++ = '0';
            *out++ = '.';
            out = std::fill_n(out, -e, '0');
            out = std::copy(d, d + k, out);
        } else if (k <= e) {
            out = std::copy(d, d + k, out);
            out = std::fill_n(out, e - k, '0');
        } else {
            out = std::copy(d, d + e, out);
            *out++ = '.';
            out = std::copy(d + e, d + k, out);
        }
        return std::string(text, out);
    }
    *out++ = d[0];
    if (k > 1) {
        *out++ = '.';
        out = std::copy(d + 1, d + k, out);
    }
    out += std::snprintf(out, text + sizeof text - out, "E%s%03d", e - 1 < 0 ? "-" : "", std::abs(e - 1));
    return std::string(text, out);
}

} // namespace kurovane
