// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_reading.h"
#include "formats/csv/csv_encoding.h"
#include "formats/csv/csv_rows.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace {

using kurovane::CsvEncoding;

TEST(CsvEncoding, DecidedOnTheWholeText)
{
    // A byte order mark settles it as UTF-8. Without one the text must be valid UTF-8 throughout
    // and hold something beyond ASCII, otherwise it is Shift_JIS. The 70,000 letters put the first
    // invalid byte far in, so a look at the beginning is not enough; bytes after the end-of-text
    // byte don't count.
    const struct {
        const char* what;
        std::string bytes;
        CsvEncoding decision;
    } cases[] = {
        {"mark, then UTF-8", "\xEF\xBB\xBF\xE6\x9D\xB1,1", CsvEncoding::Utf8},
        {"mark, then ASCII only", "\xEF\xBB\xBF" "139,35", CsvEncoding::Utf8},
        {"no mark, valid UTF-8 with kanji", "139,35,\xE6\x9D\xB1\xE4\xBA\xAC", CsvEncoding::Utf8},
        {"ASCII only", "139,35,Tokyo\r\n", CsvEncoding::ShiftJis},
        {"empty", "", CsvEncoding::ShiftJis},
        {"Shift_JIS kanji", "139,35,\x93\x8C\x8B\x9E", CsvEncoding::ShiftJis},
        {"Shift_JIS half-width kana in UTF-8 shape (ﾃｽ read as U+00FD)", "139,35,\xC3\xBD", CsvEncoding::Utf8},
        {"UTF-8 first, Shift_JIS further on", "\xE6\x9D\xB1\r\n" + std::string(70000, 'a') + "\x93\x8C",
         CsvEncoding::ShiftJis},
        {"UTF-8 cut off at the end", "139,\xE6\x9D", CsvEncoding::ShiftJis},
        {"overlong form", "\xC0\xAF", CsvEncoding::ShiftJis},
        {"surrogate", "\xED\xA0\x80", CsvEncoding::ShiftJis},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", CsvEncoding::ShiftJis},
        {"emoji", "\xF0\x9F\x97\xBC", CsvEncoding::Utf8},
        {"Shift_JIS after the end-of-text byte", "\xE6\x9D\xB1\x1A\x93\x8C", CsvEncoding::Utf8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kurovane::DecideCsvEncoding(c.bytes), c.decision) << c.what;
}

TEST(CsvLines, ConvertsUtf8AndCountsLinesWithCharactersShiftJisLacks)
{
    TempDir dir;
    dir.Write("u.csv", "139,35,東京タワー\r\n139,35,🗼塔\n139,35,①㈱～\n");
    int replaced = 0;
    EXPECT_EQ(ReadRows(dir.Path("u.csv"), &replaced),
              (std::vector<std::string>{"139,35,東京タワー", "139,35,?塔", "139,35,①㈱～"}));
    // The emoji became "?" on one line. The signs in the third line do have a Shift_JIS form, so
    // that line is not counted.
    EXPECT_EQ(replaced, 1);
}

// A record's line is its number among the records: one spanning lines counts once.
TEST(CsvLines, QuotedFieldsReadOnAcrossLineBreaks)
{
    TempDir dir;
    const struct {
        const char* what;
        std::string text;
        // Each expected row pairs its fields with its record number. A CR LF inside quotes is kept
        // as a single line feed, and text right after a closing quote becomes a field of its own,
        // as "b" does in the last case.
        std::vector<ReadRow> rows;
    } cases[] = {
        {"a field over two lines", "1,2,\"港区\r\n芝公園\",x\r\n3,4\r\n", {{{"1", "2", "港区\n芝公園", "x"}, 1}, {{"3", "4"}, 2}}},
        {"doubled quotes stay inside", "1,\"a\"\"\nb\"\"\"\n", {{{"1", "a\"\nb\""}, 1}}},
        {"a quote inside an unquoted field opens nothing", "1,a\"b\n2,c\n", {{{"1", "a\"b"}, 1}, {{"2", "c"}, 2}}},
        {"a quote that never closes leaves the line as it stands", "1,\"open\n2,b\n3,c\n",
         {{{"1", "open"}, 1}, {{"2", "b"}, 2}, {{"3", "c"}, 3}}},
        {"the next quote closes a field that opened by mistake", "1,\"a\n2,\"b\n", {{{"1", "a\n2,", "b"}, 1}}},
    };
    for (const auto& c : cases) {
        dir.Write("q.csv", c.text);
        EXPECT_EQ(ReadFields(dir.Path("q.csv")), c.rows) << c.what;
    }

    // A quote left open spans at most a bounded number of lines, then reads as it stands.
    std::string many = "1,\"open\n";
    // Puts the closing quote a few lines past the bound, where it must no longer be found.
    for (size_t i = 0; i < kurovane::kMaxFieldLines + 5; ++i)
        many += "2,b\n";
    many += "\"\n";
    dir.Write("many.csv", many);
    const std::vector<ReadRow> rows = ReadFields(dir.Path("many.csv"));
    // One opening line, kMaxFieldLines + 5 middle lines and the lone quote make kMaxFieldLines + 7
    // rows; had the quote been honoured, there would be a single row. The check must hold before
    // front and back are used.
    ASSERT_EQ(rows.size(), kurovane::kMaxFieldLines + 7);
    EXPECT_EQ(rows.front(), (ReadRow{{"1", "open"}, 1}));
    // After giving up on the quote the reader goes back to the lines it had looked at, so
    // numbering runs on without a gap.
    EXPECT_EQ(rows.back().line, static_cast<int64_t>(rows.size()));
}

} // namespace
