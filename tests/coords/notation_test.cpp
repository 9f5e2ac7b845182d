/*
 * Pins the text forms of coordinates to exact strings: decimal degrees, the sheet's dotted
 * degrees, minutes and seconds, and the comma form. The tests are independent, and most run a
 * table of inputs through one function. The functions treat spare digits differently, so they
 * can't stand in for each other: FormatDegrees and FormatSheetDms round, while DegreesToPoixDms
 * cuts off. Unreadable text mostly gives a ConvertError, but some unreadable parts count as 0.
 */
#include "coords/notation.h"
#include "text/errors.h"

#include <gtest/gtest.h>

using namespace kurovane;

TEST(FormatDegrees, RoundsHalfAwayFromZero)
{
    EXPECT_EQ(FormatDegrees(139.7534166666), "139.753417");
    EXPECT_EQ(FormatDegrees(35.0), "35.000000");
    // Decided on 18 significant digits of the double: 1.0000005 is 1.00000050000000007,
    // 0.1234565 is 0.123456499999999997, 0.0000005 is 4.99999999999999977e-07.
    EXPECT_EQ(FormatDegrees(1.0000005), "1.000001");
    EXPECT_EQ(FormatDegrees(-1.0000005), "-1.000001");
    EXPECT_EQ(FormatDegrees(0.1234565), "0.123456");
    // Looks like an exact half, but the double lies just below it, so it goes down to zero.
    EXPECT_EQ(FormatDegrees(0.0000005), "0.000000");
    EXPECT_EQ(FormatDegrees(-0.0000025), "-0.000003");
    EXPECT_EQ(FormatDegrees(-0.0000004), "0.000000"); // no minus sign for a value that rounds to zero
    // The carry runs through all six decimals into the whole part and adds a digit to it.
    EXPECT_EQ(FormatDegrees(9.9999996), "10.000000");
    // Too large for a 64-bit integer, so the whole part can't be taken through one.
    EXPECT_EQ(FormatDegrees(1e20), "100000000000000000000.000000");
}

TEST(FormatSheetDms, PacksDegreesMinutesSeconds)
{
    // The number packs its parts as digits: 1394512.3 is 139 degrees, 45 minutes, 12.3 seconds.
    // Seconds are rounded with no carry into the minutes, so 59.96 at one decimal gives 60.0.
    const std::tuple<double, int, const char*> cases[] = {
        {1394512.3, 1, "139.45.12.3"}, {353929.1, 1, "35.39.29.1"}, {0.5, 1, "0.00.00.5"},
        {0, 1, "0.00.00.0"}, {353929.157, 3, "35.39.29.157"}, {1394512.3, 3, "139.45.12.300"},
        {0, 3, "0.00.00.000"}, {353929.157, 1, "35.39.29.2"}, {353959.96, 1, "35.39.60.0"},
    };
    for (auto [value, decimals, text] : cases)
        EXPECT_EQ(FormatSheetDms(value, decimals), text) << value;
}

TEST(DmsToDegrees, ReadsBothNotations)
{
    // Two or more dots mean degrees, minutes, seconds: 35 + 39/60 + 29/3600 = 35.658056. A fourth
    // part is the fraction of the seconds, a fifth is ignored, and unreadable minutes count as 0.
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

TEST(DegreesToPoixDms, TruncatesAtEveryStep)
{
    // 0.658083 * 60 = 39.48498 minutes, and 0.48498 * 60 = 29.0988 seconds, cut to 29.098 where
    // rounding would give 29.099.
    const std::pair<const char*, const char*> cases[] = {
        {"35.39.29", "35,39,29.000"}, {"139.45.12.3", "139,45,12.3"}, {"35.5", "35,30,0.000"},
        {"35.658083", "35,39,29.098"}, {"139.753417", "139,45,12.301"}, {"35.658056", "35,39,29.001"},
    };
    for (auto [text, dms] : cases)
        EXPECT_EQ(DegreesToPoixDms(text), dms) << text;
    EXPECT_THROW(DegreesToPoixDms("north"), ConvertError);
}

TEST(PoixToSheetCoord, PicksTheNotationByItsParts)
{
    // Three parts become dotted with three decimals, one part stays as written, and other counts
    // give an empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"35,39,29.157", "35.39.29.157"}, {"139,45,12.3", "139.45.12.300"}, {"35.658083", "35.658083"},
        {"35,39", ""}, {"1,2,3,4", ""}, {"", ""}, {"x,39,29.1", "0.39.29.100"},
    };
    for (auto [text, sheet] : cases)
        EXPECT_EQ(PoixToSheetCoord(text), sheet) << text;
    EXPECT_THROW(PoixToSheetCoord("35.39.29.157"), ConvertError);
    // Unlike unreadable degrees, which become 0, unreadable seconds are an error.
    EXPECT_THROW(PoixToSheetCoord("35,39,x"), ConvertError);
}
