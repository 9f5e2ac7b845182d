/*
 * Converts coordinates between decimal degrees, the sheet's dotted
 * degrees.minutes.seconds.fraction and POIX's comma form. Input text is split into parts, and
 * their number decides which notation it is in. Results in degrees or sheet form are rounded as
 * decimal digit strings by RoundedDigits, then padded, dotted and signed. DegreesToPoixDms instead
 * cuts off what lies beyond the thousandths.
 */
#include "coords/notation.h"

#include "text/comma_text.h"
#include "text/errors.h"
#include "text/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kurovane {
namespace {

// The digits of |value| * 10^decimals rounded to a whole number, a half away from zero, the
// decision made on the 18-significant-digit decimal expansion of value.
std::string RoundedDigits(double value, int decimals)
{
    // Infinity and NaN print as words, with no digits to cut up below.
    if (!std::isfinite(value))
        throw ConvertError("not a finite number");
    char expansion[40];
    std::snprintf(expansion, sizeof expansion, "%.17e", std::fabs(value));
    // expansion: d.ddddddddddddddddde[+-]XX
    std::string mantissa;
    const char* p = expansion;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.')
            mantissa += *p;
    const int exponent = std::atoi(p + 1);
    // For 35.5 with 6 decimals the exponent is 1, so 8 digits are kept: "35500000". A negative
    // count means the scaled value is below 0.1 and rounds to zero.
    const int kept = exponent + decimals + 1; // mantissa digits that stay left of the rounding point

    std::string digits;
    if (kept >= static_cast<int>(mantissa.size())) {
        digits = mantissa + std::string(static_cast<size_t>(kept) - mantissa.size(), '0');
    } else if (kept >= 0) {
        digits = mantissa.substr(0, static_cast<size_t>(kept));
        if (mantissa[static_cast<size_t>(kept)] >= '5') {
            int i = static_cast<int>(digits.size()) - 1;
            // Carries through trailing nines: "999" becomes "000" and then gains a leading 1. With
            // kept 0 there are no digits at all, and rounding up gives "1".
            for (; i >= 0 && digits[static_cast<size_t>(i)] == '9'; --i)
                digits[static_cast<size_t>(i)] = '0';
            if (i >= 0)
                ++digits[static_cast<size_t>(i)];
            else
                digits.insert(digits.begin(), '1');
        }
    }
    // Zero comes out as exactly "0", which Signed relies on.
    size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

std::string Signed(double value, std::string text, const std::string& digits)
{
    // A negative value that rounds to zero gets no minus sign.
    return value < 0 && digits != "0" ? "-" + text : text;
}

std::string PadLeft(std::string digits, size_t width)
{
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}

// Degrees count of a truncated double, without the "-0" a negative fraction would print.
std::string WholeText(double truncated)
{
    // Just under the int64_t limit; converting a larger double would be undefined, so those are
    // printed as they are.
    if (std::fabs(truncated) < 9.2e18)
        return DecimalText(static_cast<int64_t>(truncated));
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", truncated);
    return buffer;
}

} // namespace

std::string FormatDegrees(double value)
{
    const std::string digits = RoundedDigits(value, 6);
    // Seven digits guarantee one before the point: 0.5 gives "500000", padded to "0500000", then
    // "0.500000".
    std::string padded = PadLeft(digits, 7);
    padded.insert(padded.size() - 6, 1, '.');
    return Signed(value, padded, digits);
}

std::string FormatSheetDms(double value, int decimals)
{
    const std::string digits = RoundedDigits(value, decimals);
    // At least five digits before the fraction leave room for both dots: "00500" becomes
    // "0.05.00".
    const std::string padded = PadLeft(digits, 5 + static_cast<size_t>(decimals));
    std::string whole = padded.substr(0, padded.size() - static_cast<size_t>(decimals));
    whole.insert(whole.size() - 2, 1, '.');
    whole.insert(whole.size() - 5, 1, '.');
    return Signed(value, whole + "." + padded.substr(padded.size() - static_cast<size_t>(decimals)), digits);
}

std::string DmsToDegrees(std::string_view text)
{
    const Fields parts = SplitCommaText(text, '.', '"');
    double v;
    if (parts.size() >= 3) {
        v = WholeNumberOr(parts[0], 0) + WholeNumberOr(parts[1], 0) / 60.0 + WholeNumberOr(parts[2], 0) / 3600.0;
        if (parts.size() >= 4)
            v += ParseFloat("0." + parts[3]).value_or(0.0) / 3600.0;
    } else {
        v = FloatOrThrow(text);
    }
    return FormatDegrees(v);
}

std::string DegreesToPoixDms(std::string_view text)
{
    Fields parts = SplitCommaText(text, '.', '"');
    // 35.5078125 is peeled off as 35, 30, 28 and 125 thousandths, giving "35,30,28.125". Text
    // already in three parts only gains "000".
    if (parts.size() < 3) {
        double x = FloatOrThrow(text);
        const double degrees = std::trunc(x);
        x = (x - degrees) * 60;
        const double minutes = std::trunc(x);
        x = (x - minutes) * 60;
        const double seconds = std::trunc(x);
        x = (x - seconds) * 1000;
        const auto thousandths = static_cast<int>(std::trunc(x));
        char fraction[8];
        std::snprintf(fraction, sizeof fraction, "%.3d", thousandths);
        parts = {WholeText(degrees), WholeText(minutes), WholeText(seconds), fraction};
    } else if (parts.size() == 3) {
        parts.emplace_back("000");
    }
    return parts[0] + "," + parts[1] + "," + parts[2] + "." + parts[3];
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

} // namespace kurovane
