// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/create/normalise_row.h"
#include "io/errors.h"
#include "io/sjis.h"
#include "model/point_row.h"

#include <gtest/gtest.h>

using namespace kurovane;

namespace {

// The window's creation options as plain fields (UTF-8).
struct WindowOptions {
    std::string naviType = "インターナビA";
    std::string markText = "0";
    std::string soundText = "1:「マーク周辺です」";
    std::string distanceText = "500m";
    int memoIndex = 0;

    CreationChoices CreationChoicesNow() const
    {
        return {Utf8ToSjis(naviType), Utf8ToSjis(markText), Utf8ToSjis(soundText), Utf8ToSjis(distanceText),
                memoIndex, Utf8ToSjis("おーびすせっきん")};
    }
};

// The row's texts as a point's, normalised, and back in the row's order.
PointRow Normalised(const PointRow& row, const WindowOptions& window)
{
    Point point;
    for (size_t i = 0; i < kPointSheetTexts.size() && i < row.size(); ++i)
        point.*kPointSheetTexts[i] = row[i];
    NormaliseRow(point, window.CreationChoicesNow());
    PointRow result;
    for (std::string Point::*text : kPointSheetTexts)
        result.push_back(point.*text);
    return result;
}

} // namespace

TEST(NormaliseRow, TakesValidValuesAndTheWindowsOptionsOtherwise)
{
    WindowOptions window;
    window.markText = "10";
    window.soundText = "3:ベル音";
    window.distanceText = "300m";
    struct Case {
        size_t column;
        std::string given, expected;
    };
    const Case cases[] = {
        {kMark, "31", "1F"}, {kMark, "0", "00"}, {kMark, "255", "FF"}, {kMark, "0x1F", "1F"},
        {kMark, "256", "0A"}, {kMark, "-1", "0A"}, {kMark, "abc", "0A"}, {kMark, "", "0A"},
        {kSound, "0", "0"}, {kSound, "6", "6"}, {kSound, "+2", "2"}, {kSound, "0x3", "3"}, {kSound, "7", "3"},
        {kSound, "-1", "3"}, {kSound, "", "3"},
        {kDistance, "300", "300"}, {kDistance, "0300", "300"}, {kDistance, "0x64", "100"},
        {kDistance, "200", "300"}, {kDistance, "", "300"},
        {kDirection, "0", "0"}, {kDirection, "359", "359"}, {kDirection, "360", ""}, {kDirection, "-5", ""},
        {kDirection, "abc", ""}, {kDirection, "+90", "90"}, {kDirection, "$1E", "30"},
    };
    for (const Case& c : cases) {
        PointRow row{"139.45.12.3", "35.39.29.1", "n", "", "", "", "", "p", "m1", "m2"};
        row[c.column] = c.given;
        EXPECT_EQ(Normalised(row, window)[c.column], c.expected) << c.column << " " << c.given;
    }
}

TEST(NormaliseRow, FillsEmptyFields)
{
    WindowOptions window;
    const PointRow padded = Normalised({"1", "2"}, window);
    EXPECT_EQ(padded, (PointRow{"1", "2", "", "00", "1", "500", "", "", "", ""}));
}

TEST(NormaliseRow, MemoChoice)
{
    WindowOptions window;
    const PointRow row{"1", "2", "", "", "", "", "", "", "one", "two"};
    const std::pair<int, std::pair<const char*, const char*>> cases[] = {
        {0, {"one", ""}}, {1, {"", "two"}}, {2, {"one", "two"}}, {-1, {"one", "two"}},
    };
    for (auto [index, memos] : cases) {
        window.memoIndex = index;
        const PointRow result = Normalised(row, window);
        EXPECT_EQ(result[kMemo1], memos.first) << index;
        EXPECT_EQ(result[kMemo2], memos.second) << index;
    }
}

TEST(NormaliseRow, WindowMarkThatIsNoNumberFailsOnlyWhenUsed)
{
    WindowOptions window;
    window.markText = "";
    EXPECT_EQ(Normalised({"1", "2", "", "5"}, window)[kMark], "05");
    EXPECT_THROW(Normalised({"1", "2", "", "x"}, window), ConvertError);
}

TEST(NormaliseRow, NoSoundSelectedGivesTheListsFirstNumber)
{
    WindowOptions window;
    window.soundText = "";
    EXPECT_EQ(Normalised({"1", "2"}, window)[kSound], "1");
    window.naviType = "アルパイン";
    EXPECT_EQ(Normalised({"1", "2"}, window)[kSound], "0");
}
