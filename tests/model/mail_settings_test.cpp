// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/mail_ranges.h"
#include "formats/poix/poix_file_name.h"
#include "model/mail_settings.h"

#include <gtest/gtest.h>

namespace kurovane {
namespace {

TEST(CountChar, CountsWholeCharactersOfShiftJisText)
{
    // The character is counted wherever it stands, including the last position.
    EXPECT_EQ(CountChar('.', "a.b.c."), 3);
    EXPECT_EQ(CountChar('@', ""), 0);
    // "＠" is 0x81 0x97 and "　" is 0x81 0x40: a trail byte 0x40 is no "@".
    EXPECT_EQ(CountChar('@', "a\x81\x40" "b@c"), 1);
    // A lone lead byte at the end is a character of its own.
    EXPECT_EQ(CountChar('\x81', "ab\x81"), 1);
}

struct FieldCase {
    const char* what;
    MailFields fields;
    bool valid;
};

TEST(MailSettingsValid, ChecksEachField)
{
    const MailFields good{"driver@example.jp", "navi01", "smtp.example.jp"};
    // Changes one field of the valid set through a member pointer. The other two stay valid, so
    // the verdict of a case can only come from the field it names.
    auto with = [&](std::string MailFields::*field, std::string value) {
        MailFields changed = good;
        changed.*field = std::move(value);
        return changed;
    };
    // The first-character cases probe the edges of what is accepted: "[" and "_" lie between "Z"
    // and "a" in ASCII and pass, while "{" comes right after "z" and fails. The shortest valid
    // fields show the minimum: a sender needs one "@" and a ".", a navi name two characters and a
    // server two with a ".". A line break matters most, because in SMTP it ends one command and
    // starts the next.
    const FieldCase cases[] = {
        {"all good", good, true},
        {"shortest fields", {"a@.", "nv", "s."}, true},
        {"sender begins with _", with(&MailFields::from, "_d@example.jp"), true},
        {"server begins with _", with(&MailFields::smtp, "_smtp.example.jp"), true},
        {"sender begins with [", with(&MailFields::from, "[d@example.jp"), true},
        {"sender of one character", with(&MailFields::from, "a"), false},
        {"sender begins with a digit", with(&MailFields::from, "1d@example.jp"), false},
        {"sender begins with -", with(&MailFields::from, "-d@example.jp"), false},
        {"sender begins with {", with(&MailFields::from, "{d@example.jp"), false},
        {"sender without @", with(&MailFields::from, "driver.example.jp"), false},
        {"sender with two @", with(&MailFields::from, "d@r@example.jp"), false},
        {"sender without .", with(&MailFields::from, "driver@example"), false},
        {"navi name of one character", with(&MailFields::to, "n"), false},
        {"navi name begins with a digit", with(&MailFields::to, "01navi"), false},
        {"navi name with @", with(&MailFields::to, "navi@x.jp"), false},
        {"server of one character", with(&MailFields::smtp, "s"), false},
        {"server is a numeric address", with(&MailFields::smtp, "192.168.0.1"), false},
        {"server begins with -", with(&MailFields::smtp, "-smtp.example.jp"), false},
        {"server with @", with(&MailFields::smtp, "u@smtp.example.jp"), false},
        {"server without .", with(&MailFields::smtp, "localhost"), false},
        {"empty sender", with(&MailFields::from, ""), false},
        // Pasted text can carry what the key filter keeps out.
        {"line break in the sender", with(&MailFields::from, "d@example.jp\r\nRCPT TO:<x@y.z>"), false},
        {"space in the navi name", with(&MailFields::to, "navi 01"), false},
        {"tab in the server", with(&MailFields::smtp, "smtp.example.jp\t"), false},
        {"DEL in the navi name", with(&MailFields::to, "navi\x7F"), false},
        {"Shift_JIS in the navi name", with(&MailFields::to, "navi\x83\x69"), false},
    };
    // The loop goes on after a mismatch, and the case's description names the one that failed.
    for (const FieldCase& c : cases)
        EXPECT_EQ(MailSettingsValid(c.fields), c.valid) << c.what;
}

TEST(MailNumberRanges, CoverTheListAndNothingElse)
{
    // Index 0 holds the single number 1, so the blocks of twenty begin at index 1 and index 2
    // starts at 21.
    EXPECT_EQ(MailNumberRangeAt(0)->first, 1);
    EXPECT_EQ(MailNumberRangeAt(0)->last, 1);
    EXPECT_EQ(MailNumberRangeAt(2)->first, 21);
    EXPECT_EQ(MailNumberRangeAt(5)->last, 100);
    // An index just outside 0 to 5 gives an empty result that callers must test before they
    // dereference it.
    EXPECT_FALSE(MailNumberRangeAt(-1));
    EXPECT_FALSE(MailNumberRangeAt(6));
    // The number is padded to three digits, and 100, the end of the last range, fills them
    // exactly.
    EXPECT_EQ(PoixFileName(1), "data001.poix");
    EXPECT_EQ(PoixFileName(100), "data100.poix");
}

} // namespace
} // namespace kurovane
