// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/messages.h"
#include "io/sjis.h"

#include <gtest/gtest.h>

using namespace kurovane;

// Each placeholder takes its own argument, once: a "%1" or "%2" an argument brings along (a file
// may be named so) reaches the user as it is. Shift_JIS messages keep their placeholders through
// the conversion and take Shift_JIS arguments byte for byte.
TEST(Messages, FillEachPlaceholderOnceWithItsOwnArgument)
{
    EXPECT_EQ(MessageUtf8(msg::kCauseFileLine, "/d/100%2.csv", "7"), "ファイル: /d/100%2.csv の 7 行目");
    EXPECT_EQ(MessageUtf8(msg::kPasswordPrompt, "%2", "%1"), "%2 のパスワード (%1)");
    EXPECT_EQ(MessageUtf8(msg::kCliMailNeeds, "from", "ADDR"), "mail には --from ADDR を指定してください");

    EXPECT_EQ(Message(msg::kCreationStopped, "12", "3"),
              Utf8ToSjis("12 行から 3 個の位置情報ファイルを作成したところで中止しました"));
    EXPECT_EQ(Message(msg::kCauseFile, Utf8ToSjis("表%1.csv")), Utf8ToSjis("ファイル: 表%1.csv"));
    EXPECT_EQ(Message(msg::kExportDone), Utf8ToSjis("表計算ファイルへの変換を終了しました"));
}
