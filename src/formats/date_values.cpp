// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/date_values.h"

#include <charconv>
#include <cstdint>

namespace kurovane {
namespace {

// Reads a decimal number (digits and an optional fraction) at the front of text.
bool TakeNumber(std::string_view& text, double& value)
{
    // The fixed format leaves an exponent unread: in "1E5" only the 1 is taken, and the caller
    // then meets the "E".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end == text.data())
        return false;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return true;
}

// Removes the character only when it is there, so callers can use it to test for optional parts.
bool Take(std::string_view& text, char c)
{
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d)
{
    // Years are counted from March, which puts the leap day at the end; January and February
    // belong to the year before.
    y -= m <= 2;
    // Division truncates toward zero, so a negative year is lowered first to land in the right
    // 400-year era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // With March as month 0, the formula gives the days before each month: 0 for March, 31 for
    // April, 61 for May.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

} // namespace

// Counts days from 1899-12-30, with the time as a fraction: "1900-01-01" gives 2 and
// "2000-01-01T12:00:00" gives 36526.5.
std::optional<double> DateSerial(std::string_view text)
{
    double year = 0, month = 0, day = 0;
    if (!TakeNumber(text, year) || !Take(text, '-') || !TakeNumber(text, month) || !Take(text, '-') ||
        !TakeNumber(text, day))
        return std::nullopt;
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    double serial = static_cast<double>(DaysFromCivil(static_cast<int64_t>(year), static_cast<int64_t>(month),
                                                      static_cast<int64_t>(day)) -
                                        DaysFromCivil(1899, 12, 30));
    if (Take(text, 'T')) {
        double hour = 0, minute = 0, second = 0;
        if (!TakeNumber(text, hour) || !Take(text, ':') || !TakeNumber(text, minute) || !Take(text, ':') ||
            !TakeNumber(text, second))
            return std::nullopt;
        serial += (hour * 3600 + minute * 60 + second) / 86400;
    }
    // Anything left over, such as a time zone, makes the whole text invalid.
    return text.empty() ? std::optional<double>(serial) : std::nullopt;
}

// Adds up the parts in seconds and returns days: "P1DT12H" is 86400 + 43200 = 129600 seconds, or
// 1.5.
std::optional<double> DurationDays(std::string_view text)
{
    const bool negative = Take(text, '-');
    if (!Take(text, 'P'))
        return std::nullopt;
    double seconds = 0;
    bool inTime = false;
    while (!text.empty()) {
        if (Take(text, 'T')) {
            inTime = true;
            continue;
        }
        double value = 0;
        if (!TakeNumber(text, value) || text.empty())
            return std::nullopt;
        const char unit = text.front();
        text.remove_prefix(1);
        // Days must stand before the "T" and the other units after it. An "M" before it would mean
        // months, which have no fixed length, so it is refused, as years are.
        if (unit == 'D' && !inTime)
            seconds += value * 86400;
        else if (unit == 'H' && inTime)
            seconds += value * 3600;
        else if (unit == 'M' && inTime)
            seconds += value * 60;
        else if (unit == 'S' && inTime)
            seconds += value;
        else
            return std::nullopt;
    }
    return (negative ? -seconds : seconds) / 86400;
}

} // namespace kurovane
