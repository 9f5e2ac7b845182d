// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/cell_number.h"

#include "io/ascii.h"
#include "formats/number_text.h"

#include <algorithm>
#include <charconv>

namespace kurovane {
namespace {

// A plain decimal that is already the text its number gives: no sign but "-", no leading or
// trailing zero that the text would drop, at most 15 significant digits, and not so small that
// the text would turn to the exponent form. Most cells hold such values; they skip the parse and
// the formatting.
bool IsOwnNumberText(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() || !std::all_of(whole.begin(), whole.end(), IsAsciiDigit) ||
        !std::all_of(fraction.begin(), fraction.end(), IsAsciiDigit))
        return false;
    if (point != std::string_view::npos && (fraction.empty() || fraction.back() == '0'))
        return false;
    if (whole == "0") {
        if (fraction.empty())
            return !negative; // "-0" is written "0"
        const size_t zeros = fraction.find_first_not_of('0');
        return zeros <= 3 && fraction.size() - zeros <= 15;
    }
    return whole.front() != '0' && whole.size() + fraction.size() <= 15;
}

} // namespace

std::optional<std::string> CellNumberText(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (IsOwnNumberText(text))
        return std::string(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return NumberText(value);
}

} // namespace kurovane
