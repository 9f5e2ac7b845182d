// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/number_text.h"
#include "formats/xls/rk_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using kurovane::xbiff::DecodeRK;
using kurovane::NumberText;

// Pins down how numbers and packed XLS RK values turn into text. Literal values go straight to
// NumberText, while RK words pass through DecodeRK first. A sweep then checks that RkText, which
// takes the RK word itself, agrees with that longer path.
TEST(NumberText, GeneralFormatWithFifteenDigits)
{
    // Plain digits reach up to 15 places before the point: 99999999999999.99 rounds to a 15-digit
    // number and stays plain, while 999999999999999.9 carries into a 16th digit and becomes 1E015.
    const struct {
        long double value;
        const char* text;
    } cases[] = {
        {139.691706, "139.691706"},
        {35.658581, "35.658581"},
        {1, "1"},
        {0.5, "0.5"},
        {0.0001, "0.0001"},
        {0.00001, "1E-005"},
        {1.5e-7, "1.5E-007"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E015"},
        {123456789012345678.0, "1.23456789012346E017"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.3"},          // the binary error lies beyond the 15th digit
        {99999999999999.99, "100000000000000"},
        {999999999999999.9, "1E015"}, // rounding carries into a new digit
        {1234567890123445.0, "1.23456789012345E015"}, // an exact half rounds up, not to even
        {1e-300, "1E-300"},
        {0.0, "0"},
        {-0.0, "0"},
        {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<long double>::infinity(), "INF"},
        {-std::numeric_limits<long double>::infinity(), "-INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText(c.value), c.text) << static_cast<double>(c.value);
}

TEST(DecodeRK, IntegersDoublesAndHundredths)
{
    // Bit 0 asks for division by 100 and bit 1 marks a signed integer in the upper 30 bits, so
    // 12345 << 2 | 3 means 12345 / 100.
    const struct {
        uint32_t rk;
        const char* text;
    } cases[] = {
        {12345u << 2 | 3, "123.45"},
        {static_cast<uint32_t>(-5) << 2 | 2, "-5"},
        {40000u << 2 | 2, "40000"},
        {0x3FF00000, "1"},          // the upper half of the double 1.0
        {0x3FF00000 | 1, "0.01"},
        {0x405EC000, "123"},        // 123.0 as a double
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText(DecodeRK(c.rk)), c.text) << std::hex << c.rk;
}

TEST(DecodeRK, HundredthsWrittenWithIntegersMatchTheGeneralRule)
{
    // Covers the whole signed 30-bit range in strides; the last start is 536832446, so adding 99
    // still stays below 1 << 29.
    for (int64_t n = -(1 << 29); n < (1 << 29); n += 99991)
        for (int64_t step : {0, 1, 5, 10, 50, 99}) {
            // Multiplying keeps negative numbers clear of a shift, and the cast wraps them to
            // two's complement: -1 becomes 0xFFFFFFFC, then 0xFFFFFFFF with both flag bits set.
            const uint32_t rk = static_cast<uint32_t>((n + step) * 4) | 3;
            ASSERT_EQ(kurovane::xbiff::RkText(rk), NumberText(DecodeRK(rk))) << n + step;
        }
}
