/*
 * Checks the texts for file errors and the map link in a sheet row's last column. MapLinkFormula
 * writes a formula that refers to cells of its own line, and MapLinkAddress works out from the
 * row's values the address that formula would open. The two must agree on line and datum, or there
 * is no address. Texts are built in Shift_JIS and turned into UTF-8 for comparison.
 */
#include "ui/file_error.h"
#include "export/sheet_format.h"
#include "text/sjis.h"

#include <gtest/gtest.h>

using namespace kurovane;

TEST(FileErrorText, KnownCodesAndTheRest)
{
    // Codes without a text of their own, such as 3 and 28, show the bare number.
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
    // Latitude comes first in the address but second in the sheet, hence column B before column A.
    EXPECT_NE(world.find("/maps?q=\"&B1234&\",\"&A1234&\"(\"&C1234&\")&z=15\",\"地図\")"), std::string::npos);
    const std::string tokyo = SjisToUtf8(MapLinkFormula(false, 2));
    EXPECT_NE(tokyo.find("/pl?lat=\"&B2&\"&lon=\"&A2&\"&sc=6&mode=map\",\"地図\")"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(tokyo.rfind("=HYPERLINK(\"http://", 0), 0u);
    EXPECT_EQ(SjisToUtf8(SheetHeader(false)), "J経度,J緯度,名称,ﾏｰｸ,音声,距離,方向,位置,メモ1,メモ2,リンク");
}

TEST(MapLinkAddress, BuildsWhatTheRowsFormulaOpens)
{
    struct Case {
        bool worldDatum;
        const char* name;
        const char* address;
    };
    const Case cases[] = {
        {false, "any", "http://map.yahoo.co.jp/pl?lat=35.39.29.1&lon=139.45.12.3&sc=6&mode=map"},
        {true, "", "http://maps.google.com/maps?q=35.39.29.1,139.45.12.3()&z=15"},
        // A name is one query value: "&", "#", "(" and spaces must not cut or end it.
        {true, "a&b #(c)_~", "http://maps.google.com/maps?q=35.39.29.1,139.45.12.3(a%26b%20%23%28c%29_~)&z=15"},
        {true, "東京\xe3\x80\x80", "http://maps.google.com/maps?q=35.39.29.1,139.45.12.3(%E6%9D%B1%E4%BA%AC%E3%80%80)&z=15"},
    };
    for (const Case& c : cases) {
        PointRow row;
        ResetRow(row);
        row[kLongitude] = "139.45.12.3";
        row[kLatitude] = "35.39.29.1";
        row[kName] = Utf8ToSjis(c.name);
        row[kMapLink] = MapLinkFormula(c.worldDatum, 7);
        EXPECT_EQ(MapLinkAddress(row, 7), c.address) << c.name;
        // Another line's formula, or none, is no link of this row.
        EXPECT_EQ(MapLinkAddress(row, 8), std::nullopt);
        row[kMapLink].clear();
        EXPECT_EQ(MapLinkAddress(row, 7), std::nullopt);
    }
}
