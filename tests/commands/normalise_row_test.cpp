// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/create/normalise_row.h"
#include "io/errors.h"
#include "io/sjis.h"
#include "model/point_row.h"

#include <gtest/gtest.h>

using namespace kurovane;

namespace {

// The window's creation options at start.
CreationChoices WindowChoices()
{
    // Mark 0, sound 1 and distance 500 are what empty fields turn into, as "00", "1" and "500".
    // FillsEmptyFields spells these out, so a change here must be made there too.
    return {FindModel("インターナビA"), {0}, 1, 500, MemoChoice::Memo1, Utf8ToSjis("おーびすせっきん")};
}

// The row's texts as a point's, normalised, and back in the row's order.
PointRow Normalised(const PointRow& row, const CreationChoices& choices)
{
    Point point;
    // Stops at the shorter of the two lists, so a row of two fields sets two members and leaves
    // the rest of the point as constructed.
    for (size_t i = 0; i < kPointSheetTexts.size() && i < row.size(); ++i)
        point.*kPointSheetTexts[i] = row[i];
    NormaliseRow(point, choices);
    PointRow result;
    // Walks the full list of texts, not the given row, so the result has every column and can be
    // indexed by kMemo2 even when two fields went in.
    for (std::string Point::*text : kPointSheetTexts)
        result.push_back(point.*text);
    return result;
}

} // namespace

TEST(NormaliseRow, TakesValidValuesAndTheWindowsOptionsOtherwise)
{
    CreationChoices window = WindowChoices();
    // Mark 10 comes back as "0A", so a fallback to the window shows in the result as two
    // hexadecimal digits.
    window.mark.number = 10;
    window.sound = 3;
    window.distance = 300;
    struct Case {
        size_t column;
        std::string given, expected;
    };
    // A mark is read as decimal or 0x text and written as two hexadecimal digits: 31 is 1 * 16 +
    // 15, hence "1F", while 256 is out of range and gives the window's "0A". A direction has no
    // window option behind it, so a bad one becomes empty; "$1E" is hexadecimal too, 16 + 14 = 30.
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
        // One column at a time is replaced in an otherwise filled row, and only that column is
        // compared.
        row[c.column] = c.given;
        EXPECT_EQ(Normalised(row, window)[c.column], c.expected) << c.column << " " << c.given;
    }
}

TEST(NormaliseRow, FillsEmptyFields)
{
    const PointRow padded = Normalised({"1", "2"}, WindowChoices());
    EXPECT_EQ(padded, (PointRow{"1", "2", "", "00", "1", "500", "", "", "", ""}));
}

TEST(NormaliseRow, MemoChoice)
{
    CreationChoices window = WindowChoices();
    // Both memos are filled, so an empty one in the result was dropped by the choice.
    const PointRow row{"1", "2", "", "", "", "", "", "", "one", "two"};
    const std::pair<MemoChoice, std::pair<const char*, const char*>> cases[] = {
        {MemoChoice::Memo1, {"one", ""}}, {MemoChoice::Memo2, {"", "two"}}, {MemoChoice::Both, {"one", "two"}},
    };
    for (auto [memo, memos] : cases) {
        window.memo = memo;
        const PointRow result = Normalised(row, window);
        EXPECT_EQ(result[kMemo1], memos.first) << static_cast<int>(memo);
        EXPECT_EQ(result[kMemo2], memos.second) << static_cast<int>(memo);
    }
}

TEST(NormaliseRow, WindowMarkThatIsNoNumberFailsOnlyWhenUsed)
{
    CreationChoices window = WindowChoices();
    // The mark now has no number. A row with its own valid mark must still pass, which shows that
    // the window's mark is read only as a fallback.
    window.mark = {std::nullopt, ""};
    EXPECT_EQ(Normalised({"1", "2", "", "5"}, window)[kMark], "05");
    try {
        Normalised({"1", "2", "", "x"}, window);
        // Reached only if nothing was thrown; it records the failure without throwing, so the
        // handler below stays out of it.
        ADD_FAILURE() << "no error";
    } catch (const ConvertError& error) {
        EXPECT_STREQ(error.what(), "'' is not a valid integer value");
    }
}

// With nothing selected in the sound list a row gets the first sound of the model's list (the
// default model's for a model without one), and with no distance an empty one.
TEST(NormaliseRow, NothingSelected)
{
    CreationChoices window = WindowChoices();
    window.sound.reset();
    window.distance.reset();
    const std::pair<const char*, const char*> cases[] = {
        {"インターナビB", "1"}, {"アルパイン", "0"}, {"ＷＧＳ８４", "1"}, {"", "1"}};
    for (auto [model, sound] : cases) {
        window.model = FindModel(model);
        // The row leaves sound and distance out, so with both options reset the sound can come
        // only from the model and the distance has no source at all.
        const PointRow row = Normalised({"1", "2"}, window);
        EXPECT_EQ(row[kSound], sound) << model;
        EXPECT_EQ(row[kDistance], "") << model;
    }
}
