// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/file_error.h"
#include "model/sheet_format.h"
#include "io/comma_text.h"
#include "io/errors.h"
#include "io/sjis.h"

#include <limits>

#include <gtest/gtest.h>

using namespace kurovane;

// Codes 2, 5 and 32 have a sentence of their own, and the other codes tried here fall back to a
// general text with the number in brackets, so 28 gives "ファイルエラー(28)". The text comes back in
// Shift_JIS, hence the conversion before it is compared with these UTF-8 literals.
TEST(FileErrorText, KnownCodesAndTheRest)
{
    const std::pair<int, const char*> cases[] = {
        {2, "ファイルが見つかりません"}, {5, "ファイルにアクセスできません"},
        {32, "ファイルは他のプロセスで使用されています"}, {3, "ファイルエラー(3)"}, {28, "ファイルエラー(28)"},
    };
    for (auto [code, text] : cases)
        EXPECT_EQ(SjisToUtf8(FileErrorText(code)), text) << code;
}

TEST(MapLinkFormula, RefersToItsOwnLine)
{
    const std::string world = SjisToUtf8(MapLinkFormula(true, 1234));
    // The row number goes into each cell reference: row 1234 gives B1234 for the latitude, A1234
    // for the longitude and C1234 for the name.
    EXPECT_NE(world.find("/maps?q=\"&B1234&\",\"&A1234&\"(\"&C1234&\")&z=15\",\"地図\")"), std::string::npos);
    const std::string tokyo = SjisToUtf8(MapLinkFormula(false, 2));
    EXPECT_NE(tokyo.find("/pl?lat=\"&B2&\"&lon=\"&A2&\"&sc=6&mode=map\",\"地図\")"), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the formula begins with these characters.
    EXPECT_EQ(tokyo.rfind("=HYPERLINK(\"http://", 0), 0u);
    EXPECT_EQ(SjisToUtf8(SheetHeader(false)), "J経度,J緯度,名称,ﾏｰｸ,音声,距離,方向,位置,メモ1,メモ2,リンク");
    // The sheet writes it as comma text quotes it.
    for (const bool worldDatum : {false, true}) {
        std::string joined, quoted;
        // The formula holds both commas and quotes, so the field must be quoted and its inner
        // quotes escaped. The direct writer has to give the same bytes as this general one for
        // either datum.
        AppendCommaField(MapLinkFormula(worldDatum, 65536), ',', '"', joined);
        AppendQuotedMapLinkFormula(worldDatum, 65536, quoted);
        EXPECT_EQ(quoted, joined);
    }
}

TEST(MapLinkAddress, BuildsWhatTheRowsFormulaOpens)
{
    struct Case {
        MapLink link;
        const char* name;
        const char* address;
    };
    const Case cases[] = {
        {MapLink::Tokyo, "any", "http://map.yahoo.co.jp/pl?lat=35.39.29.1&lon=139.45.12.3&sc=6&mode=map"},
        {MapLink::World, "", "http://maps.google.com/maps?q=35.39.29.1,139.45.12.3()&z=15"},
        // A name is one query value: "&", "#", "(" and spaces must not cut or end it.
        {MapLink::World, "a&b #(c)_~", "http://maps.google.com/maps?q=35.39.29.1,139.45.12.3(a%26b%20%23%28c%29_~)&z=15"},
        {MapLink::World, "東京\xe3\x80\x80",
         "http://maps.google.com/maps?q=35.39.29.1,139.45.12.3(%E6%9D%B1%E4%BA%AC%E3%80%80)&z=15"},
    };
    // The link takes longitude before latitude, while the address puts latitude first. The name
    // goes in as Shift_JIS but is percent-encoded from UTF-8, so 東 becomes %E6%9D%B1; the Tokyo
    // address leaves it out.
    for (const Case& c : cases)
        EXPECT_EQ(MapLinkAddress({"139.45.12.3", "35.39.29.1", c.link}, Utf8ToSjis(c.name)), c.address) << c.name;
}

// The sheet's coordinates by the point's datum and the world-datum box; a number is needed only
// where the point is shifted or read as WGS84.
TEST(SheetCoordinates, FollowThePointsDatumAndTheBox)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        Datum datum;
        bool box;
        double longitude;
        const char* text;
        const char* sheet;
        MapLink link;
    } cases[] = {
        {Datum::Tokyo, false, 139.75341666666668, "139.45.12.300", "139.45.12.300", MapLink::Tokyo},
        {Datum::Tokyo, true, 139.75341666666668, "139.45.12.300", "139.750199", MapLink::World},
        {Datum::Tokyo, false, nan, "", "", MapLink::Tokyo},
        {Datum::Wgs84, false, 139.753417, "139.753417", "139.753417", MapLink::World},
        {Datum::Wgs84, true, 139.753417, "139.753417", "139.753417", MapLink::World},
        {Datum::Unknown, true, nan, "139.45.12.300", "139.45.12.300", MapLink::None},
    };
    for (const Case& c : cases) {
        Point point;
        point.datum = c.datum;
        point.longitude = c.longitude;
        point.latitude = c.datum == Datum::Wgs84 ? 35.661323 : 35.65808333333333;
        point.longitudeText = c.text;
        point.latitudeText = c.datum == Datum::Wgs84 ? "35.661323" : "35.39.29.100";
        const SheetCoordinates sheet = SheetCoordinatesOf(point, c.box);
        EXPECT_EQ(sheet.longitude, c.sheet) << c.text << " " << c.box;
        EXPECT_EQ(sheet.link, c.link) << c.text << " " << c.box;
    }
    // The table lets a Tokyo point without a number through while the box is off, since its text
    // is copied. Here the number is needed, for the shift or for WGS84, so NaN must throw.
    Point tokyo;
    tokyo.longitude = nan;
    EXPECT_THROW(SheetCoordinatesOf(tokyo, true), ConvertError);
    tokyo.datum = Datum::Wgs84;
    EXPECT_THROW(SheetCoordinatesOf(tokyo, false), ConvertError);
}
