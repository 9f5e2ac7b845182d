#include "xbiff/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace kurovane::xbiff {
namespace {

constexpr int kDigits = 15;

// Significant digits (no trailing zeros) and the exponent E with value = 0.digits × 10^E.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// Splits "d.ddde±x" as printed in scientific form.
Decimal FromScientific(std::string_view text)
{
    Decimal decimal;
    const size_t e = text.find_first_of("eE");
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9')
            decimal.digits += c;
    int power = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), power);
    decimal.exponent = power + 1;
    return decimal;
}

// Rounds to kDigits digits, the half up, and drops trailing zeros.
void RoundHalfUp(Decimal& decimal)
{
    if (decimal.digits.size() > kDigits) {
        const bool up = decimal.digits[kDigits] >= '5';
        decimal.digits.resize(kDigits);
        if (up) {
            int i = kDigits - 1;
            while (i >= 0 && decimal.digits[i] == '9')
                decimal.digits[i--] = '0';
            if (i < 0) {
                decimal.digits.insert(decimal.digits.begin(), '1');
                decimal.digits.pop_back();
                ++decimal.exponent;
            } else {
                ++decimal.digits[i];
            }
        }
    }
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0')
        decimal.digits.pop_back();
}

// The shortest exact-enough digits when they are few; otherwise a correctly rounded form. Only a value
// whose 16th digit is an exact 5 needs the long expansion, since printing rounds half to even.
template <typename Float>
Decimal Digits(Float magnitude)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    Decimal decimal = FromScientific(std::string_view(buffer, result.ptr - buffer));
    if (decimal.digits.size() <= kDigits)
        return decimal;
    if (decimal.digits.size() == kDigits + 1 && decimal.digits.back() == '5') {
        const int length = std::snprintf(buffer, sizeof buffer, "%.39Le", static_cast<long double>(magnitude));
        decimal = FromScientific(std::string_view(buffer, length));
    } else {
        result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, kDigits);
        decimal = FromScientific(std::string_view(buffer, result.ptr - buffer));
    }
    RoundHalfUp(decimal);
    return decimal;
}

} // namespace

long double DecodeRK(uint32_t rk)
{
    long double value;
    if (rk & 2) {
        value = static_cast<int32_t>(rk) >> 2;
    } else {
        const uint64_t bits = static_cast<uint64_t>(rk & ~3u) << 32;
        double number;
        std::memcpy(&number, &bits, sizeof number);
        value = number;
    }
    if (rk & 1)
        value /= 100;
    return value;
}

std::string NumberText(long double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    if (value == 0)
        return "0";
    const long double magnitude = std::fabs(value);
    // A value that came from a double (most cells) is rounded from its double form, which is faster.
    const double asDouble = static_cast<double>(magnitude);
    Decimal decimal = static_cast<long double>(asDouble) == magnitude ? Digits(asDouble) : Digits(magnitude);
    RoundHalfUp(decimal);

    std::string text = value < 0 ? "-" : "";
    const std::string& d = decimal.digits;
    const int e = decimal.exponent;
    if (e >= -3 && e <= 15) {
        if (e <= 0) {
            text += "0.";
            text.append(-e, '0');
            text += d;
        } else if (static_cast<int>(d.size()) <= e) {
            text += d;
            text.append(e - d.size(), '0');
        } else {
            text.append(d, 0, e);
            text += '.';
            text.append(d, e);
        }
        return text;
    }
    text += d[0];
    if (d.size() > 1) {
        text += '.';
        text.append(d, 1);
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%s%03d", e - 1 < 0 ? "-" : "", std::abs(e - 1));
    return text + exponent;
}

} // namespace kurovane::xbiff
