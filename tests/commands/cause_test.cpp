// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/file_error.h"
#include "io/errors.h"
#include "io/sjis.h"

#include <gtest/gtest.h>

using namespace kurovane;

// The second line names what is known of the cause, in the order a user looks for it.
TEST(Cause, TextNamesWhatIsKnown)
{
    const std::string what = Utf8ToSjis("経度が数ではありません");
    const struct {
        Cause cause;
        std::string expected;
    } cases[] = {
        {{}, ""},
        {{"/d/地点.csv", 0, {}}, "ファイル: /d/地点.csv"},
        {{"/d/地点.csv", 12, {}}, "ファイル: /d/地点.csv の 12 行目"},
        {{{}, 12, {}}, "12 行目"},
        {{{}, 0, what}, "経度が数ではありません"},
        {{{}, 3, what}, "3 行目: 経度が数ではありません"},
        {{"/d/地点.csv", 12, what}, "ファイル: /d/地点.csv の 12 行目: 経度が数ではありません"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SjisToUtf8(CauseText(c.cause)), c.expected) << c.expected;
}

// The code around the fault adds the place to the error in flight; what the thrower knew stays,
// and a place further out does not overwrite a nearer one.
TEST(Cause, PassingErrorKeepsTheNearestParts)
{
    try {
        try {
            try {
                throw ConvertError("not a number");
            } catch (Error& error) {
                error.AddCause({"/d/a.csv", 4, Utf8ToSjis("経度")});
                throw;
            }
        } catch (Error& error) {
            error.AddCause({"/d/b.csv", 9, Utf8ToSjis("緯度")});
            throw;
        }
    } catch (const ConvertError& error) {
        EXPECT_EQ(error.cause().file, "/d/a.csv");
        EXPECT_EQ(error.cause().line, 4);
        EXPECT_EQ(SjisToUtf8(error.cause().what), "経度");
    }
}

// A failure is told as it always was until a cause is attached; then the cause goes under it.
TEST(Cause, FailureShowsItsCauseOnlyWhenThereIsOne)
{
    const Notice notFound = FileErrorNotice(FileError(2, "/d/a.csv"));
    EXPECT_EQ(SjisToUtf8(notFound.message), "ファイルが見つかりません");
    EXPECT_EQ(notFound.cause, "");
    EXPECT_EQ(notFound.path, "/d/a.csv"); // a console names the file, the window shows the message alone
    EXPECT_EQ(FailureNotice(Utf8ToSjis("変換に失敗しました"), Failure("x")).cause, "");

    FileError inRow(5, "/d/a.csv");
    inRow.AddCause({{}, 3, {}});
    EXPECT_EQ(SjisToUtf8(FileErrorNotice(inRow).cause), "ファイル: /d/a.csv の 3 行目");
    Failure failure("x");
    failure.AddCause({"/d/b.csv", 0, {}});
    const Notice told = FailureNotice(Utf8ToSjis("ファイルを開けません"), failure);
    EXPECT_EQ(SjisToUtf8(told.message), "ファイルを開けません");
    EXPECT_EQ(SjisToUtf8(told.cause), "ファイル: /d/b.csv");
}
