// SPDX-License-Identifier: GPL-3.0-or-later
// The coordinate notations against a plain reading of their rules: rounding done on the decimal
// digits as text, splitting and number reading by the references beside this file. The input is
// the text to convert; its first eight bytes, and its value where it reads as a number, are also
// the numbers to format. Split at its first line break (or taken whole for both), it is also a
// sheet row's longitude and latitude, followed the whole way to a POIX file's texts for a sheet in
// either datum and a unit in either: the rules convert texts to texts at every step, the program
// reads each text once and writes each once.
#include "reference_comma_text.h"
#include "reference_numbers.h"

#include "formats/poix/poix_writer.h"
#include "formats/sheet_points.h"
#include "model/datum_shift.h"
#include "model/navi_models.h"
#include "model/notation.h"
#include "io/errors.h"
#include "io/numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "differs from the reference: %s\n", what);
        std::abort();
    }
}

// |x| times 10^decimals rounded to a whole number, a half away from zero, the half judged on the
// first 18 significant digits of x; its digits without leading zeros.
std::string RoundedDigits(double x, int decimals)
{
    char expansion[64]; // d.ddddddddddddddddde+XXX
    std::snprintf(expansion, sizeof expansion, "%.17e", std::fabs(x));
    const std::string digits = expansion[0] + std::string(expansion + 2, 17);
    const long kept = std::atol(std::strchr(expansion, 'e') + 1) + 1 + decimals; // digits before the cut
    std::string whole;
    bool up = false;
    if (kept >= 18) {
        whole = digits + std::string(static_cast<size_t>(kept - 18), '0');
    } else if (kept >= 0) {
        whole = digits.substr(0, static_cast<size_t>(kept));
        up = digits[static_cast<size_t>(kept)] >= '5';
    }
    if (up) {
        size_t i = whole.size();
        while (i > 0 && whole[i - 1] == '9')
            whole[--i] = '0';
        if (i == 0)
            whole.insert(0, "1");
        else
            ++whole[i - 1];
    }
    whole.erase(0, whole.find_first_not_of('0'));
    return whole.empty() ? "0" : whole;
}

// The rounded digits with at least `width` of them, split as whole part and `decimals` decimals.
struct Rounded {
    std::string sign, whole, decimals;
};
Rounded Round(double x, int decimals, size_t width)
{
    std::string digits = RoundedDigits(x, decimals);
    const bool zero = digits == "0";
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    const size_t cut = digits.size() - static_cast<size_t>(decimals);
    return {x < 0 && !zero ? "-" : "", digits.substr(0, cut), digits.substr(cut)};
}

std::string FormatDegrees(double x)
{
    const Rounded r = Round(x, 6, 7);
    return r.sign + r.whole + "." + r.decimals;
}

std::string FormatSheetDms(double v, int decimals)
{
    const Rounded r = Round(v, decimals, 5 + static_cast<size_t>(decimals));
    const size_t n = r.whole.size();
    return r.sign + r.whole.substr(0, n - 4) + "." + r.whole.substr(n - 4, 2) + "." + r.whole.substr(n - 2) + "." +
           r.decimals;
}

// A conversion's value, or its failure; `open` when it rests on a number too small for a double,
// whose reading the rules leave open.
template <typename T>
struct Outcome {
    std::optional<T> value; // nullopt: a ConvertError
    bool open = false;
};

Outcome<double> Number(std::string_view text)
{
    const reference::Float f = reference::ParseFloat(text);
    return {f.kind == reference::Float::NotNumber ? std::nullopt : std::optional<double>(f.value),
            f.kind == reference::Float::Underflow};
}

std::vector<std::string> Parts(std::string_view text, char delimiter)
{
    return reference::SplitCommaText(text, delimiter, '"').fields;
}

Outcome<double> DmsValue(std::string_view text)
{
    const std::vector<std::string> parts = Parts(text, '.');
    if (parts.size() < 3)
        return Number(text);
    double v = reference::WholeNumberOr(parts[0], 0) + reference::WholeNumberOr(parts[1], 0) / 60.0 +
               reference::WholeNumberOr(parts[2], 0) / 3600.0;
    if (parts.size() >= 4) {
        const Outcome<double> fraction = Number("0." + parts[3]);
        if (fraction.open)
            return {std::nullopt, true};
        v += fraction.value.value_or(0.0) / 3600.0;
    }
    return {v};
}

std::string WholeText(double truncated)
{
    if (truncated == 0)
        return "0";
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", truncated);
    return text;
}

Outcome<std::string> DegreesToPoixDms(std::string_view text)
{
    std::vector<std::string> parts = Parts(text, '.');
    if (parts.size() == 3)
        parts.emplace_back("000");
    if (parts.size() < 3) {
        const Outcome<double> number = Number(text);
        if (!number.value || number.open)
            return {std::nullopt, number.open};
        double x = *number.value;
        const double degrees = std::trunc(x);
        x = (x - std::trunc(x)) * 60;
        const double minutes = std::trunc(x);
        x = (x - std::trunc(x)) * 60;
        const double seconds = std::trunc(x);
        x = (x - std::trunc(x)) * 1000;
        char thousandths[16];
        std::snprintf(thousandths, sizeof thousandths, "%.3d", static_cast<int>(std::trunc(x)));
        parts = {WholeText(degrees), WholeText(minutes), WholeText(seconds), thousandths};
    }
    return {parts[0] + "," + parts[1] + "," + parts[2] + "." + parts[3]};
}

Outcome<std::string> PoixToSheetCoord(std::string_view text)
{
    const std::vector<std::string> parts = Parts(text, ',');
    if (parts.size() == 1) {
        const Outcome<double> number = Number(text);
        if (!number.value || number.open)
            return {std::nullopt, number.open};
        return {FormatDegrees(*number.value)};
    }
    if (parts.size() != 3)
        return {std::string()};
    const Outcome<double> seconds = Number(parts[2]);
    if (!seconds.value || seconds.open)
        return {std::nullopt, seconds.open};
    const int64_t packed = int64_t{reference::WholeNumberOr(parts[0], 0)} * 10000 + int64_t{reference::WholeNumberOr(parts[1], 0)} * 100;
    const auto whole = static_cast<int32_t>(static_cast<uint32_t>(packed)); // 32-bit arithmetic wraps
    return {FormatSheetDms(whole + *seconds.value, 3)};
}

template <typename T, typename Convert>
void Compare(const Outcome<T>& expected, Convert convert, const char* what)
{
    if (expected.open)
        return;
    std::optional<T> got;
    try {
        got = convert();
    } catch (const kurovane::ConvertError&) {
    }
    if constexpr (std::is_same_v<T, double>)
        Check(got.has_value() == expected.value.has_value() && (!got || (*got == *expected.value &&
                                                                         std::signbit(*got) == std::signbit(*expected.value))),
              what);
    else
        Check(got == expected.value, what);
}

void CheckNumber(double value)
{
    if (!std::isfinite(value))
        return;
    Check(kurovane::FormatDegrees(value) == FormatDegrees(value), "FormatDegrees");
    Check(kurovane::RoundedDegrees(value) == std::strtod(FormatDegrees(value).c_str(), nullptr), "RoundedDegrees");
    for (const int decimals : {1, 3}) {
        const std::string dms = FormatSheetDms(value, decimals);
        Check(kurovane::FormatSheetDms(value, decimals) == dms, "FormatSheetDms");
        Compare(DmsValue(dms), [&] { return kurovane::SheetDmsValue(value, decimals); }, "SheetDmsValue");
    }
}

struct Position {
    std::string longitude, latitude;
    bool operator==(const Position&) const = default;
};

Outcome<double> RoundedToSixDecimals(const Outcome<double>& value)
{
    if (!value.value)
        return value;
    return {std::strtod(FormatDegrees(*value.value).c_str(), nullptr)};
}

// A sheet's coordinate texts as a POIX file writes them, by the rules: shifted when the sheet's
// datum is not the unit's (each text read as degrees with six decimals, shifted, written with six
// decimals), then made the unit's notation (POIX DMS text from either notation, or six-decimal
// degrees for the world-datum unit); the latitude first where nothing is shifted.
Outcome<Position> PoixPosition(std::string_view longitude, std::string_view latitude, bool wgs84Sheet, bool worldUnit)
{
    const auto notation = [&](std::string_view text) -> Outcome<std::string> {
        if (!worldUnit)
            return DegreesToPoixDms(text);
        const Outcome<double> value = DmsValue(text);
        if (!value.value || value.open)
            return {std::nullopt, value.open};
        return {FormatDegrees(*value.value)};
    };
    Position position;
    if (wgs84Sheet == worldUnit) {
        const Outcome<std::string> lat = notation(latitude);
        if (!lat.value || lat.open)
            return {std::nullopt, lat.open};
        const Outcome<std::string> lon = notation(longitude);
        if (!lon.value || lon.open)
            return {std::nullopt, lon.open};
        return {Position{*lon.value, *lat.value}};
    }
    const Outcome<double> lon = RoundedToSixDecimals(DmsValue(longitude));
    const Outcome<double> lat = lon.value && !lon.open ? RoundedToSixDecimals(DmsValue(latitude)) : Outcome<double>{};
    if (lon.open || lat.open)
        return {std::nullopt, true};
    if (!lon.value || !lat.value)
        return {std::nullopt};
    double x = *lon.value, y = *lat.value;
    kurovane::ShiftDatum(x, y, worldUnit ? kurovane::TokyoToWgs84 : kurovane::Wgs84ToTokyo);
    if (!std::isfinite(x) || !std::isfinite(y))
        return {std::nullopt};
    const Outcome<std::string> lonText = notation(FormatDegrees(x));
    const Outcome<std::string> latText = notation(FormatDegrees(y));
    if (!lonText.value || !latText.value)
        return {std::nullopt, lonText.open || latText.open};
    return {Position{*lonText.value, *latText.value}};
}

void CheckPoixPositions(std::string_view longitude, std::string_view latitude)
{
    kurovane::Point point;
    kurovane::PointRow row{std::string(longitude), std::string(latitude)};
    kurovane::TakeSheetPoint(row, point);
    for (const bool wgs84Sheet : {false, true}) {
        point.datum = wgs84Sheet ? kurovane::Datum::Wgs84 : kurovane::Datum::Tokyo;
        for (const bool worldUnit : {false, true})
            Compare(PoixPosition(longitude, latitude, wgs84Sheet, worldUnit), [&] {
                const kurovane::PoixPosition got =
                    kurovane::PoixPositionOf(point, *kurovane::FindModel(worldUnit ? "wgs84" : "internavi-a"));
                return Position{got.longitude, got.latitude};
            }, "PoixPositionOf");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Outcome<double> value = DmsValue(text);
    Compare(value, [&] { return kurovane::DmsValue(text); }, "DmsValue");
    if (!value.open)
        Compare(Outcome<std::string>{value.value ? std::optional(FormatDegrees(*value.value)) : std::nullopt},
                [&] { return kurovane::DmsToDegrees(text); }, "DmsToDegrees");
    Compare(DegreesToPoixDms(text), [&] {
        // A sheet's text read once: degree/minute/second text copied, decimal degrees truncated.
        const kurovane::SheetCoordinate read = kurovane::ReadSheetCoordinate(text);
        if (std::isnan(read.value))
            kurovane::ThrowNotAFloat(text);
        return read.poixDms.empty() ? kurovane::PoixDms(read.value) : read.poixDms;
    }, "DegreesToPoixDms");
    Compare(PoixToSheetCoord(text), [&] { return kurovane::PoixToSheetCoord(text); }, "PoixToSheetCoord");

    if (size >= sizeof(double)) {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        CheckNumber(raw);
    }
    if (const reference::Float number = reference::ParseFloat(text); number.kind == reference::Float::Number)
        CheckNumber(number.value);

    const size_t split = text.find('\n');
    if (split == std::string_view::npos)
        CheckPoixPositions(text, text);
    else
        CheckPoixPositions(text.substr(0, split), text.substr(split + 1));
    return 0;
}
