// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/notation.h"
#include "io/errors.h"

#include <gtest/gtest.h>

#include <cmath>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

using namespace kurovane;

TEST(FormatDegrees, RoundsHalfAwayFromZero)
{
    EXPECT_EQ(FormatDegrees(139.7534166666), "139.753417");
    EXPECT_EQ(FormatDegrees(35.0), "35.000000");
    // Decided on 18 significant digits of the double: 1.0000005 is 1.00000050000000007,
    // 0.1234565 is 0.123456499999999997, 0.0000005 is 4.99999999999999977e-07.
    EXPECT_EQ(FormatDegrees(1.0000005), "1.000001");
    // The magnitude is rounded and the sign put back, so a negative tie moves away from zero like
    // a positive one.
    EXPECT_EQ(FormatDegrees(-1.0000005), "-1.000001");
    EXPECT_EQ(FormatDegrees(0.1234565), "0.123456");
    EXPECT_EQ(FormatDegrees(0.0000005), "0.000000");
    EXPECT_EQ(FormatDegrees(-0.0000025), "-0.000003");
    EXPECT_EQ(FormatDegrees(-0.0000004), "0.000000"); // no minus sign for a value that rounds to zero
    // The carry runs through all six decimals and adds a digit to the whole part.
    EXPECT_EQ(FormatDegrees(9.9999996), "10.000000");
    // Scaled to millionths this value is 10^26, far beyond a 64-bit integer, so large input needs
    // a way that does not pass through one.
    EXPECT_EQ(FormatDegrees(1e20), "100000000000000000000.000000");
}

TEST(FormatSheetDms, PacksDegreesMinutesSeconds)
{
    // The number packs degrees * 10000 + minutes * 100 + seconds, so 1394512.3 splits into 139, 45
    // and 12.3. Seconds are rounded after the split and do not carry: 59.96 with one decimal
    // prints as 60.0 and the minutes stay 59. Minutes are not held below 60 either, as the 89
    // shows. The sign stands before the degrees even when they are 0, but goes when everything
    // rounds to zero.
    const std::tuple<double, int, const char*> cases[] = {
        {1394512.3, 1, "139.45.12.3"}, {353929.1, 1, "35.39.29.1"}, {0.5, 1, "0.00.00.5"},
        {0, 1, "0.00.00.0"}, {353929.157, 3, "35.39.29.157"}, {1394512.3, 3, "139.45.12.300"},
        {0, 3, "0.00.00.000"}, {353929.157, 1, "35.39.29.2"}, {353959.96, 1, "35.39.60.0"},
        {-1394512.3, 1, "-139.45.12.3"}, {-0.04, 1, "0.00.00.0"}, {12345678901.5, 1, "1234567.89.01.5"},
        {1e20, 1, "10000000000000000.00.00.0"}, {-35.25, 2, "-0.00.35.25"},
    };
    for (auto [value, decimals, text] : cases)
        EXPECT_EQ(FormatSheetDms(value, decimals), text) << value;
}

TEST(DmsToDegrees, ReadsBothNotations)
{
    const std::pair<const char*, const char*> cases[] = {
        {"35.39.29", "35.658056"}, {"35.39.29.1", "35.658083"}, {"139.45.12.3", "139.753417"},
        {"35.658", "35.658000"}, {"35", "35.000000"}, {"35.xx.29", "35.008056"},
        {"35.39.29.1.7", "35.658083"}, {"35.39.29.zz", "35.658056"},
    };
    for (auto [text, degrees] : cases)
        EXPECT_EQ(DmsToDegrees(text), degrees) << text;
    for (const char* bad : {"", "abc", "35,5"})
        EXPECT_THROW(DmsToDegrees(bad), ConvertError) << bad;
}

// Degree/minute/second text is copied part by part; decimal degrees are truncated at every step.
TEST(SheetCoordinate, ToPoixDms)
{
    // For 35.658083 the remainder gives 39.48498 minutes, then 29.0988 seconds, which is cut to
    // 29.098 where rounding would give 29.099. Copied parts keep their digits: "12.3" is not
    // padded, and "xx" is passed on though its value reads as 0.
    const std::pair<const char*, const char*> cases[] = {
        {"35.39.29", "35,39,29.000"}, {"139.45.12.3", "139,45,12.3"}, {"35.5", "35,30,0.000"},
        {"35.658083", "35,39,29.098"}, {"139.753417", "139,45,12.301"}, {"35.658056", "35,39,29.001"},
        {"35.xx.29.1.7", "35,xx,29.1"}, {"\"35\".39. 29", "35,39,29.000"},
    };
    for (auto [text, dms] : cases) {
        const SheetCoordinate read = ReadSheetCoordinate(text);
        // An empty poixDms means the text was not in parts, and the caller has to build the form
        // from the value.
        EXPECT_EQ(read.poixDms.empty() ? PoixDms(read.value) : read.poixDms, dms) << text;
        EXPECT_EQ(FormatDegrees(read.value), DmsToDegrees(text)) << text;
    }
    // Here bad text is reported as NaN, while DmsToDegrees throws for the same input, so callers
    // of this function must test the value.
    for (const char* bad : {"north", "", "35,5"})
        EXPECT_TRUE(std::isnan(ReadSheetCoordinate(bad).value)) << bad;
}

TEST(PoixToSheetCoord, PicksTheNotationByItsParts)
{
    // Three comma-separated parts become dotted text with three decimals of seconds, and text
    // without a comma is kept as decimal degrees. Any other number of parts gives an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"35,39,29.157", "35.39.29.157"}, {"139,45,12.3", "139.45.12.300"}, {"35.658083", "35.658083"},
        {"35,39", ""}, {"1,2,3,4", ""}, {"", ""}, {"x,39,29.1", "0.39.29.100"},
    };
    for (auto [text, sheet] : cases)
        EXPECT_EQ(PoixToSheetCoord(text), sheet) << text;
    // Without commas this counts as decimal degrees, and four dotted parts are not a number.
    EXPECT_THROW(PoixToSheetCoord("35.39.29.157"), ConvertError);
    // Unreadable seconds throw, although unreadable degrees above are taken as 0.
    EXPECT_THROW(PoixToSheetCoord("35,39,x"), ConvertError);
}

namespace {

// Rounding done the slow, obvious way: the 18-digit expansion as text, then a half away from zero.
std::string ReferenceDegrees(double value)
{
    char expansion[64];
    // One digit before the point and 17 after it make the 18 significant digits on which the
    // rounding is decided.
    std::snprintf(expansion, sizeof expansion, "%.17e", std::fabs(value));
    std::string digits = std::string(1, expansion[0]) + std::string(expansion + 2, 17);
    const int exponent = std::atoi(std::strchr(expansion, 'e') + 1);
    // Place the decimal point: digits * 10^(exponent - 17), scaled by 10^6.
    const int shift = exponent - 17 + 6;
    // For 1.0000005 the exponent is 0 and the shift -11, so 7 of the 18 digits stay: 1000000. The
    // next digit is 5, n becomes 1000001 and the text "1.000001".
    std::string whole = shift >= 0 ? digits + std::string(static_cast<size_t>(shift), '0')
                                   : (static_cast<int>(digits.size()) + shift > 0
                                          ? digits.substr(0, digits.size() + static_cast<size_t>(shift)) : "0");
    // When no digit is kept, the first one can still decide: 0.0000005 expands to 4.99...e-07, the
    // shift is -18, and the 4 rounds to zero. Smaller values take a 0 here.
    const char next = shift >= 0 ? '0'
                                 : (static_cast<int>(digits.size()) + shift >= 0
                                        ? digits[digits.size() + static_cast<size_t>(shift)] : '0');
    // stoull throws once the digits exceed 64 bits, so this reference suits only moderate values
    // such as the test's, which stay within 200 degrees.
    unsigned long long n = std::stoull(whole) + (next >= '5' ? 1 : 0);
    char text[64];
    std::snprintf(text, sizeof text, "%s%llu.%06llu", value < 0 && n != 0 ? "-" : "", n / 1000000, n % 1000000);
    return text;
}

} // namespace

TEST(FormatDegrees, AgreesWithTheSlowRoundingEverywhere)
{
    // The fixed seed repeats the same values on every run, so a failure can be reproduced.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> anywhere(-200.0, 200.0);
    // Appending "5e-7" to a whole number of millionths adds half a millionth: 123 becomes 1235e-7,
    // which is 123.5 millionths.
    std::uniform_int_distribution<long long> micro(0, 180000000);
    for (int i = 0; i < 200000; ++i) {
        // Half the values sit exactly on a half-micro-degree tie as decimal text.
        const double value = i % 2 ? anywhere(random) : std::stod(std::to_string(micro(random)) + "5e-7");
        ASSERT_EQ(FormatDegrees(value), ReferenceDegrees(value)) << std::hexfloat << value;
    }
}

TEST(SheetDmsValue, IsTheValueOfTheSheetText)
{
    std::mt19937_64 random(11);
    // Divided by 10 these reach 1800000.0, which is 180 degrees in packed form. Minutes and
    // seconds of 60 and more occur too.
    std::uniform_int_distribution<long long> tenths(0, 18000000);
    const double edges[] = {0.0, -0.0, -0.04, -1394512.3, 5e9, 1e14, 1e300};
    for (double value : edges) {
        for (int decimals : {1, 3}) {
            EXPECT_EQ(SheetDmsValue(value, decimals), DmsValue(FormatSheetDms(value, decimals))) << value;
        }
    }
    for (int i = 0; i < 100000; ++i) {
        const double value = static_cast<double>(tenths(random)) / 10;
        ASSERT_EQ(SheetDmsValue(value, 1), DmsValue(FormatSheetDms(value, 1))) << value;
        // Dividing by 7 gives seconds with endless decimals, so the rounding to three places is
        // exercised as well.
        ASSERT_EQ(SheetDmsValue(value / 7, 3), DmsValue(FormatSheetDms(value / 7, 3))) << value / 7;
    }
}

// The sheet's own form is read on a short way; a sign sends the same parts the general way.
TEST(DmsValue, ReadsThePlainSheetFormAsTheGeneralWay)
{
    std::mt19937_64 random(5);
    std::uniform_int_distribution<long long> part(0, 999999999);
    std::uniform_int_distribution<int> length(1, 17);
    for (int i = 0; i < 20000; ++i) {
        std::string fraction = std::to_string(part(random)) + std::to_string(part(random));
        // The fraction is cut to between 1 and 17 digits, which covers more digits than a double
        // can hold exactly.
        fraction.resize(std::min<size_t>(fraction.size(), static_cast<size_t>(length(random))));
        // Odd rounds keep the degrees within 0 to 180, while even rounds let them grow to nine
        // digits.
        const std::string text = std::to_string(part(random) % (i % 2 ? 181 : 1000000000)) + "." +
                                 std::to_string(part(random) % 60) + "." + std::to_string(part(random) % 60) + "." +
                                 fraction;
        ASSERT_EQ(DmsValue(text), DmsValue("+" + text)) << text;
    }
}

// The last two values are about 2.48e16 and 9.1e15 millionths, both above 2^53, which is about
// 9.007e15; the first two are ordinary coordinates.
TEST(RoundedDegrees, IsTheValueOfTheSixDecimalText)
{
    // Past 2^53 millionths the whole number behind the text is no longer exact as a double.
    for (const double value : {139.7534165, -35.0000005, 24792912016.551102, 9.1e9 + 0.1234567})
        EXPECT_EQ(RoundedDegrees(value), std::strtod(FormatDegrees(value).c_str(), nullptr)) << value;
}
