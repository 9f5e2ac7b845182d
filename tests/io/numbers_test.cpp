// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/errors.h"
#include "io/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

using kurovane::ParseFloat;
using kurovane::ParseWholeNumber;

// Hex digits may fill all 32 bits and wrap into the sign, so 0xFFFFFFFF reads as -1, while
// decimals must fit int32_t. Blanks may lead, and a minus before a hex form negates it: -0x10
// gives -16.
TEST(ParseWholeNumber, AcceptsDecimalAndHexForms)
{
    const std::pair<const char*, int32_t> good[] = {
        {"0", 0}, {"  42", 42}, {"+7", 7}, {"-5", -5}, {"007", 7}, {"$1F", 31}, {"x1f", 31},
        {"X10", 16}, {"0x1F", 31}, {"0X100", 256}, {"-0x10", -16}, {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN}, {"0xFFFFFFFF", -1}, {"\t3", 3},
    };
    for (auto [text, value] : good)
        EXPECT_EQ(ParseWholeNumber(text), value) << text;
}

// The trailing blank in "12 " is refused although leading ones pass, and 2147483648 is one past
// the largest int32_t.
TEST(ParseWholeNumber, RejectsEverythingElse)
{
    for (const char* text : {"", " ", "-", "0x", "$", "12 ", "1.5", "abc", "1e3", "2147483648",
                             "-2147483649", "0x100000000", "+-1", "0xG", "１"})
        EXPECT_FALSE(ParseWholeNumber(text).has_value()) << text;
}

TEST(ParseFloat, ReadsPeriodDecimalsWhateverTheLocale)
{
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // a comma locale must change nothing, if it exists
    EXPECT_EQ(ParseFloat("139.753417"), 139.753417);
    EXPECT_EQ(ParseFloat(" -35.5 "), -35.5);
    EXPECT_EQ(ParseFloat("+1e3"), 1000.0);
    EXPECT_EQ(ParseFloat(".5"), 0.5);
    EXPECT_EQ(ParseFloat("13945123"), 13945123.0);
    EXPECT_EQ(ParseFloat("999999999999999"), 999999999999999.0);
    // Past 2^53 a double cannot hold every integer, so the parser has to round just as the
    // compiler does with the literal.
    EXPECT_EQ(ParseFloat("12345678901234567"), 12345678901234567.0);
    // Minus zero equals zero under ==, so only the sign bit can tell them apart.
    EXPECT_TRUE(std::signbit(*ParseFloat("-0")));
    for (const char* text : {"", " ", "1,5", "abc", "inf", "nan", "0x1p3", "35.39.29", "1e999", ".",
                             "+-5", "++5", "-+5"})
        EXPECT_FALSE(ParseFloat(text).has_value()) << text;
    EXPECT_THROW(kurovane::FloatOrThrow("x"), kurovane::ConvertError);
    // The locale belongs to the whole process and would carry over into later tests.
    std::setlocale(LC_ALL, "C");
}
