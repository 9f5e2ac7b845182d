// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/key_rules.h"

#include <gtest/gtest.h>

using namespace kurovane;

// A mail address, a server name and a mark get through; what the navi's mail or the settings
// file cannot carry (full-width forms, spaces, other punctuation) does not, in the mark field
// nothing but digits.
TEST(KeyRules, FieldsKeepOnlyTheirCharacters)
{
    EXPECT_EQ(KeptCharacters(U"navi_1@mail-x.example", false), U"navi_1@mail-x.example");
    EXPECT_EQ(KeptCharacters(U"a b:c+d＠e１\u3042", false), U"abcde");
    EXPECT_EQ(KeptCharacters(U"1a2.3-\b", true), U"123\b");
    EXPECT_EQ(KeptCharacters(U"１２", true), U"");
}

TEST(KeyRules, MarkIsZeroTo255WithoutLeadingZeros)
{
    const std::pair<const char*, MarkText> cases[] = {
        {"", MarkText::Started},   {"0", MarkText::Whole},     {"9", MarkText::Whole},
        {"199", MarkText::Whole},  {"255", MarkText::Whole},   {"256", MarkText::Refused},
        {"300", MarkText::Refused}, {"00", MarkText::Refused}, {"07", MarkText::Refused},
        {"1000", MarkText::Refused}, {"1a", MarkText::Refused}, {" 5", MarkText::Refused},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(CheckMarkText(text), expected) << '"' << text << '"';
}
