#include "ui/file_error.h"
#include "export/sheet_format.h"
#include "text/sjis.h"

#include <gtest/gtest.h>

using namespace kurovane;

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
    EXPECT_NE(world.find("/maps?q=\"&B1234&\",\"&A1234&\"(\"&C1234&\")&z=15\",\"地図\")"), std::string::npos);
    const std::string tokyo = SjisToUtf8(MapLinkFormula(false, 2));
    EXPECT_NE(tokyo.find("/pl?lat=\"&B2&\"&lon=\"&A2&\"&sc=6&mode=map\",\"地図\")"), std::string::npos);
    EXPECT_EQ(tokyo.rfind("=HYPERLINK(\"http://", 0), 0u);
    EXPECT_EQ(SjisToUtf8(SheetHeader(false)), "J経度,J緯度,名称,ﾏｰｸ,音声,距離,方向,位置,メモ1,メモ2,リンク");
}
