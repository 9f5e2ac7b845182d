// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/notation.h"

#include "io/comma_text.h"
#include "io/errors.h"
#include "io/numbers.h"
#include "model/messages.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <optional>

namespace kurovane {
namespace {

// Decimal digits of |value| * 10^decimals rounded to a whole number, a half away from zero, the
// decision made on the 18-significant-digit decimal expansion of value. No leading zeros ("0" for
// zero). Room for the largest double with its decimals.
struct RoundedDigits {
    RoundedDigits(double value, int decimals);
    char digits[340];
    size_t length = 0;
    bool IsZero() const { return length == 1 && digits[0] == '0'; }
};

// Coordinates are far from a tie almost always; then the exact scaled value (a double and the
// error of its product, which a fused multiply-add gives) decides the same way as the 18-digit
// expansion, for a fraction of the cost. Near a tie (closer than the 18-digit expansion can move
// it) the exact path decides: false. (A flag and an out parameter rather than an optional, which
// comes back through memory in two differently sized parts and stalls the caller that reads it.)
bool FastRound(double value, int decimals, uint64_t& rounded)
{
    static constexpr double kPowers[] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0, 1000000.0};
    if (decimals < 0 || decimals > 6)
        return false;
    const double magnitude = std::fabs(value);
    const double scaled = magnitude * kPowers[decimals];
    if (!(scaled < 1e15))
        return false;
    const double error = std::fma(magnitude, kPowers[decimals], -scaled);
    auto whole = static_cast<int64_t>(scaled);
    double fraction = (scaled - static_cast<double>(whole)) + error;
    if (fraction < 0) {
        --whole;
        fraction += 1;
    }
    if (std::fabs(fraction - 0.5) <= scaled * 1e-16 + 1e-12)
        return false;
    rounded = static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    return true;
}

RoundedDigits::RoundedDigits(double value, int decimals)
{
    if (!std::isfinite(value))
        throw ConvertError("not a finite number");
    if (uint64_t n = 0; FastRound(value, decimals, n)) {
        length = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
        return;
    }
    char expansion[32]; // d.ddddddddddddddddde[+-]XXX
    const auto printed = std::to_chars(expansion, expansion + sizeof expansion, std::fabs(value),
                                       std::chars_format::scientific, 17);
    char mantissa[18];
    std::copy(expansion + 2, expansion + 19, mantissa + 1);
    mantissa[0] = expansion[0];
    int exponent = 0;
    std::from_chars(expansion[20] == '+' ? expansion + 21 : expansion + 20, printed.ptr, exponent);
    const int kept = exponent + decimals + 1; // mantissa digits left of the rounding point

    char* out = digits + 1; // one place in front for a carry
    size_t count = 0;
    if (kept >= 18) {
        std::copy(mantissa, mantissa + 18, out);
        std::fill(out + 18, out + kept, '0');
        count = static_cast<size_t>(kept);
    } else if (kept >= 0) {
        std::copy(mantissa, mantissa + kept, out);
        count = static_cast<size_t>(kept);
        if (mantissa[kept] >= '5') {
            size_t i = count;
            while (i > 0 && out[i - 1] == '9')
                out[--i] = '0';
            if (i > 0) {
                ++out[i - 1];
            } else {
                --out;
                out[0] = '1';
                ++count;
            }
        }
    }
    size_t first = 0;
    while (first < count && out[first] == '0')
        ++first;
    if (first == count) {
        digits[0] = '0';
        length = 1;
        return;
    }
    std::memmove(digits, out + first, count - first);
    length = count - first;
}

// RoundedDigits as a number, without the digits where the fast decision holds; false beyond 18
// digits.
bool RoundedWhole(double value, int decimals, uint64_t& n)
{
    if (FastRound(value, decimals, n))
        return true;
    const RoundedDigits rounded(value, decimals);
    if (rounded.length > 18)
        return false;
    n = 0;
    std::from_chars(rounded.digits, rounded.digits + rounded.length, n);
    return true;
}

// Sign, then the rounded digits padded to at least minDigits, with a period inserted before
// each position (counted from the right) that `periods` lists, largest first.
std::string Layout(double value, const RoundedDigits& rounded, size_t minDigits, std::initializer_list<size_t> periods)
{
    char text[sizeof rounded.digits + 16];
    char* out = text;
    if (value < 0 && !rounded.IsZero())
        *out++ = '-';
    const size_t total = std::max(rounded.length, minDigits);
    const size_t zeros = total - rounded.length;
    auto period = periods.begin();
    for (size_t i = 0; i < total; ++i) {
        if (period != periods.end() && *period == total - i) {
            *out++ = '.';
            ++period;
        }
        *out++ = i < zeros ? '0' : rounded.digits[i - zeros];
    }
    return std::string(text, out);
}

// Degrees count of a truncated double, without the "-0" a negative fraction would print.
std::string WholeText(double truncated)
{
    if (std::fabs(truncated) < 9.2e18)
        return DecimalText(static_cast<int64_t>(truncated));
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", truncated);
    return buffer;
}

constexpr uint64_t kDmsScales[] = {1, 10, 100, 1000};

// The sheet text of a rounded packed value (decimals 1 to 3): what Layout makes of its digits,
// cut from the number (degrees unpadded but for one digit, minutes and seconds two, the fraction
// `decimals`).
std::string SheetDmsText(uint64_t n, bool negative, int decimals)
{
    char text[40];
    char* out = text;
    if (negative && n != 0)
        *out++ = '-';
    const uint64_t scale = kDmsScales[decimals];
    uint64_t fraction = n % scale;
    const uint64_t rest = n / scale;
    const auto twoDigits = [&out](uint64_t part) {
        *out++ = '.';
        *out++ = static_cast<char>('0' + part / 10);
        *out++ = static_cast<char>('0' + part % 10);
    };
    out = std::to_chars(out, text + sizeof text, rest / 10000).ptr;
    twoDigits(rest / 100 % 100);
    twoDigits(rest % 100);
    *out++ = '.';
    for (char* digit = out + decimals - 1; digit >= out; --digit, fraction /= 10)
        *digit = static_cast<char>('0' + fraction % 10);
    return std::string(text, out + decimals);
}

// The value DmsValue reads from that text (of a value without a sign), by DmsValue's arithmetic on
// the same parts; false where the parts are too large for it.
bool SheetDmsValueOf(uint64_t n, int decimals, double& v)
{
    if (n >= 1'000'000'000'000'000)
        return false;
    const uint64_t scale = kDmsScales[decimals];
    const uint64_t fraction = n % scale, seconds = n / scale % 100, minutes = n / scale / 100 % 100;
    const uint64_t degrees = n / scale / 10000;
    if (degrees > 0x7FFFFFFF)
        return false;
    v = static_cast<int32_t>(degrees) + static_cast<int32_t>(minutes) / 60.0 + static_cast<int32_t>(seconds) / 3600.0;
    v += static_cast<double>(fraction) / static_cast<double>(scale) / 3600.0;
    return true;
}

} // namespace

std::string FormatDegrees(double value)
{
    // Where the fast rounding decides (coordinates almost always), the whole degrees and six
    // decimals are written straight from the rounded number.
    if (uint64_t n = 0; FastRound(value, 6, n)) {
        char text[32];
        char* out = text;
        if (value < 0 && n != 0)
            *out++ = '-';
        out = std::to_chars(out, text + sizeof text, n / 1'000'000).ptr;
        *out++ = '.';
        uint64_t decimals = n % 1'000'000;
        for (char* digit = out + 5; digit >= out; --digit, decimals /= 10)
            *digit = static_cast<char>('0' + decimals % 10);
        return std::string(text, out + 6);
    }
    return Layout(value, RoundedDigits(value, 6), 7, {6});
}

std::string FormatSheetDms(double value, int decimals)
{
    if (uint64_t n = 0; decimals >= 1 && decimals <= 3 && FastRound(value, decimals, n))
        return SheetDmsText(n, value < 0, decimals);
    const auto d = static_cast<size_t>(decimals);
    return Layout(value, RoundedDigits(value, decimals), 5 + d, {d + 4, d + 2, d});
}

namespace {

// The sheet's own form, four parts of plain digits ("139.45.12.3"), read without splitting: the
// same arithmetic on the same values as below (a whole part of up to nine digits is its number; a
// fraction of up to 15 digits over its power of ten is the double nearest it, as reading "0.ddd" is).
bool PlainDmsValue(std::string_view text, double& value)
{
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                         1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    int64_t parts[4] = {};
    size_t digits[4] = {};
    size_t part = 0;
    for (const char c : text) {
        if (c == '.') {
            if (digits[part] == 0 || ++part == 4)
                return false;
        } else if (c >= '0' && c <= '9' && digits[part] < (part < 3 ? 9u : 15u)) {
            parts[part] = parts[part] * 10 + (c - '0');
            ++digits[part];
        } else {
            return false;
        }
    }
    if (part != 3 || digits[3] == 0)
        return false;
    value = static_cast<int32_t>(parts[0]) + static_cast<int32_t>(parts[1]) / 60.0 +
            static_cast<int32_t>(parts[2]) / 3600.0;
    value += static_cast<double>(parts[3]) / kPowers[digits[3]] / 3600.0;
    return true;
}

} // namespace

namespace {

// Three or more period-separated parts: degrees, minutes and seconds as whole numbers (0 where
// they are none), the fourth part the seconds' decimals.
double DmsPartsValue(const Fields& parts)
{
    double v = WholeNumberOr(parts[0], 0) + WholeNumberOr(parts[1], 0) / 60.0 + WholeNumberOr(parts[2], 0) / 3600.0;
    if (parts.size() >= 4)
        v += ParseFloat("0." + parts[3]).value_or(0.0) / 3600.0;
    return v;
}

// The parts of a coordinate text split at its periods; reused, as every point has two.
Fields& DmsParts(std::string_view text)
{
    thread_local Fields parts;
    SplitCommaText(text, '.', '"', parts);
    return parts;
}

} // namespace

double DmsValue(std::string_view text)
{
    double plain = 0;
    if (PlainDmsValue(text, plain))
        return plain;
    const Fields& parts = DmsParts(text);
    return parts.size() < 3 ? FloatOrThrow(text) : DmsPartsValue(parts);
}

SheetCoordinate ReadSheetCoordinate(std::string_view text)
{
    SheetCoordinate coordinate;
    if (PlainDmsValue(text, coordinate.value)) {
        // Four parts of plain digits: the POIX text is the same digits with commas for the first
        // two periods.
        coordinate.poixDms.assign(text);
        const size_t first = coordinate.poixDms.find('.');
        coordinate.poixDms[first] = ',';
        coordinate.poixDms[coordinate.poixDms.find('.', first + 1)] = ',';
        return coordinate;
    }
    const Fields& parts = DmsParts(text);
    if (parts.size() < 3) {
        coordinate.value = ParseFloat(text).value_or(std::numeric_limits<double>::quiet_NaN());
        return coordinate;
    }
    coordinate.value = DmsPartsValue(parts);
    coordinate.poixDms = parts[0] + "," + parts[1] + "," + parts[2] + "." + (parts.size() == 3 ? "000" : parts[3]);
    return coordinate;
}

double SheetDmsValue(double value, int decimals)
{
    uint64_t n = 0;
    double v = 0;
    // A sign, or degrees beyond a whole number's range, take the text's own way.
    if (decimals >= 1 && decimals <= 3 && RoundedWhole(value, decimals, n) && !(value < 0 && n != 0) &&
        SheetDmsValueOf(n, decimals, v))
        return v;
    return DmsValue(FormatSheetDms(value, decimals));
}

double RoundedDegrees(double value)
{
    uint64_t n = 0;
    // Past 2^53 a whole number is no longer exact as a double: read the text back instead.
    if (!RoundedWhole(value, 6, n) || n > (uint64_t{1} << 53))
        return FloatOrThrow(FormatDegrees(value));
    // n and 10^6 are exact, so the quotient is the double nearest to the six-decimal text.
    const double magnitude = static_cast<double>(n) / 1e6;
    return value < 0 ? -magnitude : magnitude;
}

std::string DmsToDegrees(std::string_view text)
{
    return FormatDegrees(DmsValue(text));
}

std::string PoixDms(double x)
{
    const double degrees = std::trunc(x);
    x = (x - degrees) * 60;
    const double minutes = std::trunc(x);
    x = (x - minutes) * 60;
    const double seconds = std::trunc(x);
    x = (x - seconds) * 1000;
    const auto thousandths = static_cast<int>(std::trunc(x));
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, "%.3d", thousandths);
    return WholeText(degrees) + "," + WholeText(minutes) + "," + WholeText(seconds) + "." + fraction;
}

std::string PoixToSheetCoord(std::string_view text)
{
    const Fields parts = SplitCommaText(text, ',', '"');
    if (parts.size() == 1)
        return FormatDegrees(FloatOrThrow(text));
    if (parts.size() != 3)
        return {};
    // The packing is 32-bit integer arithmetic; let it wrap rather than overflow.
    const uint32_t whole = static_cast<uint32_t>(WholeNumberOr(parts[0], 0)) * 10000u +
                           static_cast<uint32_t>(WholeNumberOr(parts[1], 0)) * 100u;
    const double v = static_cast<int32_t>(whole) + FloatOrThrow(parts[2]);
    return FormatSheetDms(v, 3);
}

void NameCoordinate(Error& error, Axis axis)
{
    error.AddCause({{}, 0, Message(axis == Axis::Longitude ? msg::kCauseNoLongitude : msg::kCauseNoLatitude)});
}

} // namespace kurovane
