// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/comma_text.h"

#include <gtest/gtest.h>

#include <random>

using kurovane::Fields;
using kurovane::JoinCommaText;
using kurovane::SplitCommaText;

TEST(SplitCommaText, CommaAndQuote)
{
    struct Case {
        std::string text;
        Fields expected;
    };
    const Case cases[] = {
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"a, ", {"a"}},
        {" a , b ", {"a", "b"}},
        {"a b", {"a", "b"}},
        {"", {}},
        {" \t\r\n", {}},
        {",,,,,,,,,,", Fields(11)},
        {"\"a\"\"b\"", {"a\"b"}},
        {"\"\",x", {"", "x"}},
        {"\"ab\"cd,e", {"ab", "cd", "e"}},
        {"\"a,b c\",d", {"a,b c", "d"}},
        {"\"open", {"open"}},
        {"x\"y", {"x\"y"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitCommaText(c.text, ',', '"'), c.expected) << c.text;
}

TEST(SplitCommaText, TabWithoutQuote)
{
    EXPECT_EQ(SplitCommaText("#a\t\t#b \t#c\t", '\t', std::nullopt), (Fields{"#a", "#b", "#c"}));
    EXPECT_EQ(SplitCommaText("\"a\tb\"", '\t', std::nullopt), (Fields{"\"a", "b\""}));
    // A full-width space (0x81 0x40) is no blank.
    EXPECT_EQ(SplitCommaText("#\x81\x40x\t#y", '\t', std::nullopt), (Fields{"#\x81\x40x", "#y"}));
}

TEST(SplitCommaText, TabWithoutQuoteTakesRunsOfNonBlanks)
{
    // Lines of every length around the 64-byte blocks the split reads: the fields are exactly the
    // runs of bytes other than blanks (0x01-0x20), whatever the mix.
    std::mt19937 random(20261215);
    const std::string bytes("\t \r#a0,\"\x81\x40\0", 11);
    for (int line = 0; line < 3000; ++line) {
        std::string text(random() % 200, ' ');
        for (char& c : text)
            c = bytes[random() % bytes.size()];
        Fields runs;
        for (size_t i = 0; i < text.size();) {
            size_t end = i;
            while (end < text.size() && !(text[end] >= 0x01 && text[end] <= 0x20))
                ++end;
            if (end > i)
                runs.push_back(text.substr(i, end - i));
            i = end + 1;
        }
        ASSERT_EQ(SplitCommaText(text, '\t', std::nullopt), runs) << line;
    }
}

TEST(JoinCommaText, QuotesOnlyWhatNeedsIt)
{
    EXPECT_EQ(JoinCommaText({""}, ',', '"'), "\"\"");
    EXPECT_EQ(JoinCommaText({}, ',', '"'), "");
    EXPECT_EQ(JoinCommaText({"a", "", "b"}, ',', '"'), "a,,b");
    EXPECT_EQ(JoinCommaText({"a,b", "say \"hi\"", "tab\there", "\x81\x40"}, ',', '"'),
              "\"a,b\",\"say \"\"hi\"\"\",\"tab\there\",\x81\x40");
    EXPECT_EQ(JoinCommaText(Fields(11), ',', '"'), ",,,,,,,,,,");
}

TEST(JoinCommaText, DoublesEveryQuoteOfLongFields)
{
    // Long fields go sixteen bytes at a time: quotes at either edge of a block, quotes in a row,
    // a block of nothing but quotes, a quote as the last byte after whole blocks.
    const std::string block = "0123456789abcdef";
    for (const std::string& field : std::vector<std::string>{
             "\"" + block + "\"", block.substr(0, 15) + "\"" + block, block + "\"" + block.substr(1), std::string(16, '"'),
             std::string(40, '"'), block + block + "\"", "=HYPERLINK(\"\"http://maps.google.com/maps?q=\"\"&B2&\"\",\"\")",
             "a \"b\" " + block + "\"\"" + block + "\x81\x40"}) {
        std::string doubled;
        for (const char c : field)
            doubled += c == '"' ? std::string("\"\"") : std::string(1, c);
        EXPECT_EQ(JoinCommaText({field, "x"}, ',', '"'), "\"" + doubled + "\",x") << field;
    }
}

TEST(CommaText, JoinThenSplitGivesTheFieldsBack)
{
    const Fields fields{"x", "", "a \"q\", b", "\x93\x8c\x8b\x9e", "\x01", ""};
    EXPECT_EQ(SplitCommaText(JoinCommaText(fields, ',', '"'), ',', '"'), fields);
}
