// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_fields.h"

#include "io/sjis.h"
#include "kurovane_config.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

using namespace kurovane;

// A missing ini file is no error: each field falls back to its own default, and the domain to the
// one set at build time.
TEST(WindowFields, MissingFileGivesTheDefaults)
{
    TempDir dir;
    const WindowFields fields = ReadWindowFields(IniFile(dir.Path("kurovane.ini")));
    EXPECT_FALSE(fields.worldDatum);
    EXPECT_EQ(fields.model, "インターナビA");
    EXPECT_EQ(fields.mark, "0");
    EXPECT_EQ(fields.distance, "500m");
    EXPECT_EQ(fields.sound, 0);
    EXPECT_EQ(fields.reading, "おーびすせっきん");
    EXPECT_EQ(fields.mailPort, 25);
    EXPECT_EQ(fields.mailSecurity, "none");
    EXPECT_EQ(fields.mailDomain, KUROVANE_NAVI_MAIL_DOMAIN);
}

// Every field comes back as it went in, its texts stored in Shift_JIS; the old layout's section
// goes, and the mail keys beyond the three fields are written only once they leave their
// defaults or were in the file already.
TEST(WindowFields, WrittenFieldsReadBackAndDefaultsStayOut)
{
    TempDir dir;
    // Form is the section that must go; USER is the one mail key beyond the three fields that is
    // there beforehand, so it must stay.
    const std::string path = dir.Write("kurovane.ini", "[Form]\nLeft=10\n[Mail]\nUSER=old\n");
    WindowFields written;
    written.worldDatum = true;
    written.model = "アルパイン";
    // Empty texts and -1 differ from the defaults "0", "500m" and 0, so reading must tell a stored
    // empty value from a missing key.
    written.mark = "";
    written.distance = "";
    written.sound = -1;
    written.memo = 2;
    written.reading = "かめら";
    written.from = "me@example.jp";
    written.smtp = "smtp.example.jp";
    // Set to the default by hand, so that DOMAIN counts as unchanged and stays out of the file.
    written.mailDomain = KUROVANE_NAVI_MAIL_DOMAIN;
    IniFile ini(path);
    ini.Update([&](IniText& text) { WriteWindowFields(text, written); });

    const WindowFields read = ReadWindowFields(ini);
    EXPECT_TRUE(read.worldDatum);
    EXPECT_EQ(read.model, written.model);
    EXPECT_EQ(read.mark, "");
    EXPECT_EQ(read.distance, "");
    EXPECT_EQ(read.sound, -1);
    EXPECT_EQ(read.memo, 2);
    EXPECT_EQ(read.reading, "かめら");
    EXPECT_EQ(read.from, written.from);
    EXPECT_EQ(read.to, "");
    EXPECT_EQ(read.smtp, written.smtp);
    // USER is written although empty, since the key was in the file; left alone, it would read
    // back as "old".
    EXPECT_EQ(read.mailUser, "");

    EXPECT_EQ(ini.Read("Navi", "TYPE"), Utf8ToSjis("アルパイン"));
    EXPECT_FALSE(ini.HasKey("Form", "Left"));
    EXPECT_TRUE(ini.HasKey("Mail", "USER"));
    for (const char* key : {"PORT", "SECURITY", "DOMAIN"})
        EXPECT_FALSE(ini.HasKey("Mail", key)) << key;
}

TEST(WindowFields, StoredMarkIsTakenIntoTheMarks)
{
    // Numbers are brought to the nearest end of 0 to 255, so "300" shows as 255 and "-4" as 0; a
    // text without a number shows as 0.
    const std::pair<const char*, int> cases[] = {{"17", 17}, {"255", 255}, {"300", 255}, {"-4", 0}, {"", 0}, {"x", 0}};
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(MarkToShow(stored), shown) << '"' << stored << '"';
}
