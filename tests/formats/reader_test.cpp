// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader_support.h"
#include "formats/xls/book_reader.h"
#include "formats/xls/compound_file.h"

#include <gtest/gtest.h>

using namespace xls;
using Lines = std::vector<std::string>;

namespace {

const std::string kData = KUROVANE_TEST_DATA "/xbiff/";
const Bytes kBof8 = Bof(0x0809, 0x0600, 0x0010);

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.add(part);
    return all;
}

} // namespace

TEST(XBiffWorkbooks, ReadsWorkbooksWrittenByOtherTools)
{
    const struct {
        const char* file;
        Lines events;
    } cases[] = {
        {"xlwt_points.xls",
         {"sheet 地点", "sheet Second", "colw 1 2 5000", "cell 1 0 0 0 経度", "cell 1 0 1 0 緯度", "cell 1 0 2 0 名称",
          "cell 1 0 3 0 マーク", "cell 1 1 0 17 139.691706", "cell 1 1 1 17 35.658581", "cell 1 1 2 0 東京タワー①",
          "cell 1 1 3 17 12", "cell 1 2 0 17 -2.5", "cell 1 2 1 17 1E015", "cell 1 2 2 0 Caf? (replaced)", "cell 1 2 3 17 123.45",
          "cell 2 0 0 0 東京タワー①", "cell 2 3 1 17 0.333333333333333"}},
        // BIFF8 with LABEL records holding Unicode strings.
        {"sheetjs_biff8.xls",
         {"sheet Points", "sheet Two", "colw 1 0 3285", "cell 1 0 0 131088 経度", "cell 1 0 1 131088 緯度",
          "cell 1 0 2 131088 名称", "cell 1 0 3 65552 数", "cell 1 1 0 16 139.691706", "cell 1 1 1 16 35.658581",
          "cell 1 1 2 327696 Tokyo", "cell 1 1 3 16 40000", "cell 1 2 0 16 -2.5", "cell 1 2 1 16 1E-005",
          "cell 1 2 2 524304 tab\there", "cell 1 2 3 16 7", "cell 2 0 0 393232 second", "cell 2 0 1 16 2"}},
        // BIFF5 in a small "Book" stream, which lives in the mini stream.
        {"sheetjs_biff5.xls",
         {"sheet Points", "sheet Two", "cell 1 0 0 131088 __", "cell 1 0 1 131088 __", "cell 1 0 2 131088 __",
          "cell 1 0 3 65552 _", "cell 1 1 0 16 139.691706", "cell 1 1 1 16 35.658581", "cell 1 1 2 327696 Tokyo",
          "cell 1 1 3 16 40000", "cell 1 2 0 16 -2.5", "cell 1 2 1 16 1E-005", "cell 1 2 2 524304 tab\there",
          "cell 1 2 3 16 7", "cell 2 0 0 393232 second", "cell 2 0 1 16 2"}},
        // BIFF2 plain record file: INTEGER, BIFF2 NUMBER and LABEL.
        {"sheetjs_biff2.xls",
         {"cell 1 0 0 0 __", "cell 1 0 1 0 __", "cell 1 0 2 0 __", "cell 1 0 3 0 _", "cell 1 1 0 0 139.691706",
          "cell 1 1 1 0 35.658581", "cell 1 1 2 0 Tokyo", "cell 1 1 3 0 40000", "cell 1 2 0 0 -2.5",
          "cell 1 2 1 0 1E-005", "cell 1 2 2 0 tab\there", "cell 1 2 3 0 7"}},
    };
    for (const auto& c : cases) {
        const Events run = ReadEvents(kData + c.file);
        EXPECT_EQ(run.events, c.events) << c.file;
        EXPECT_EQ(run.failure, "") << c.file;
        ASSERT_FALSE(run.progress.empty());
        EXPECT_EQ(run.progress.back(), 0) << c.file;
        EXPECT_EQ(run.progress[run.progress.size() - 2], 100) << c.file;
    }
}

TEST(XBiffWorkbooks, JoinsStringsSplitOverContinueRecords)
{
    const Events run = ReadEvents(kData + "xlwt_long_strings.xls");
    ASSERT_EQ(run.events.size(), 13u);
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(run.events[1 + 2 * row], "cell 1 " + std::to_string(row) + " 0 0 " + std::string(3000, 'A' + row));
        std::string kanji;
        for (int i = 0; i < 1500; ++i)
            kanji += "漢字";
        EXPECT_EQ(run.events[2 + 2 * row], "cell 1 " + std::to_string(row) + " 1 0 " + kanji + std::to_string(row));
    }
}

// The first start record chooses how FORMULA and STRING records are laid out; read in the wrong
// layout the values come out garbled.
TEST(XBiffRecords, FirstStartRecordChoosesTheLayout)
{
    enum Layout { B2, B37, B8 };
    auto formula = [](Layout layout, uint16_t id, unsigned row, const Bytes& result) {
        Bytes body;
        body.u16(row).u16(0);
        if (layout == B2)
            body.u8(1).u8(2).u8(3).add(result).u8(0).u8(0);
        else
            body.u16(15).add(result).u16(0).u32(0).u16(0);
        return Record(id, body);
    };
    auto string = [](Layout layout, uint16_t id) {
        if (layout == B2)
            return Record(id, Bytes().u8(3).str("abc"));
        if (layout == B37)
            return Record(id, Bytes().u16(3).str("abc"));
        return Record(id, Bytes().u16(3).u8(0).str("abc"));
    };
    const Bytes textResult = Bytes().u8(0).u8(0).u32(0).u16(0xFFFF);
    const struct {
        const char* name;
        uint16_t bof, version, formulaId, stringId;
        Layout layout;
        bool inStream;
    } cases[] = {
        {"BIFF2", 0x0009, 0x0002, 0x0006, 0x0007, B2, false},
        {"BIFF3", 0x0209, 0x0000, 0x0206, 0x0207, B37, false},
        {"BIFF4", 0x0409, 0x0000, 0x0406, 0x0207, B37, false},
        {"BIFF5 plain", 0x0809, 0x0500, 0x0006, 0x0207, B37, false},
        {"BIFF5 stream", 0x0809, 0x0500, 0x0006, 0x0207, B37, true},
        {"BIFF8 plain", 0x0809, 0x0600, 0x0006, 0x0207, B8, false},
        {"BIFF8 stream", 0x0809, 0x0600, 0x0006, 0x0207, B8, true},
    };
    for (const auto& c : cases) {
        const std::string attr = c.layout == B2 ? "197121" : "15";
        const Bytes records = Concat({Bytes().u32(0x12345678), Bof(c.bof, c.version, 0x0010),
                                      formula(c.layout, c.formulaId, 0, Bytes().f64(2.5)),
                                      formula(c.layout, c.formulaId, 1, textResult), string(c.layout, c.stringId),
                                      Number(2, 0, 7), Eof()});
        const Events run = c.inStream ? ReadStream(records) : ReadBytes(records);
        EXPECT_EQ(run.events, (Lines{"cell 1 0 0 " + attr + " 2.5", "cell 1 1 0 " + attr + " NAN",
                                     "cell 1 1 0 " + attr + " abc", "cell 1 2 0 15 7"}))
            << c.name;
    }
}

TEST(XBiffRecords, FormulaResultIsBooleanOnlyUnderTheNotANumberMark)
{
    auto formula = [](unsigned row, const Bytes& result) {
        return Record(0x0006, Bytes().u16(row).u16(0).u16(15).add(result).u16(0).u32(0).u16(0));
    };
    const Bytes records = Concat({kBof8,
                                  formula(0, Bytes().u8(1).u8(0).u8(1).u8(0).u16(0).u16(0xFFFF)),
                                  formula(1, Bytes().u8(1).u8(0).u8(0).u8(0).u16(0).u16(0xFFFF)),
                                  formula(2, Bytes().f64(1.0000000000000002)), // first byte 1, a number
                                  formula(3, Bytes().u8(2).u8(0).u8(7).u8(0).u16(0).u16(0xFFFF)), // error
                                  Eof()});
    EXPECT_EQ(ReadStream(records).events,
              (Lines{"cell 1 0 0 15 TRUE", "cell 1 1 0 15 FALSE", "cell 1 2 0 15 1", "cell 1 3 0 15 NAN"}));
}

TEST(XBiffRecords, ChartsReportNoCellsAndDoNotCountAsSheets)
{
    auto boundSheet = [](uint8_t type, const std::string& name) {
        return Record(0x0085, Bytes().u32(0).u8(0).u8(type).u8(static_cast<unsigned>(name.size())).u8(0).str(name));
    };
    auto colInfo = [](unsigned first, unsigned last) {
        return Record(0x007D, Bytes().u16(first).u16(last).u16(2560).u16(15).u16(0).u16(0));
    };
    const Bytes records = Concat({
        Bof(0x0809, 0x0600, 0x0005), boundSheet(0, "Data"), boundSheet(2, "Chart1"), boundSheet(0, "Next"),
        colInfo(2, 3), colInfo(5, 4), Eof(),
        kBof8, Number(0, 0, 1),
        // An embedded chart keeps its cached series values as cells of its own.
        Bof(0x0809, 0x0600, 0x0020), Number(0, 0, 99), Label8(0, 1, u"series"), Eof(),
        Number(1, 0, 2), Eof(),
        Bof(0x0809, 0x0600, 0x0020), Number(0, 0, 98), Eof(), // a chart sheet
        kBof8, Number(0, 0, 3), colInfo(0, 0), Eof(),
    });
    EXPECT_EQ(ReadStream(records).events,
              (Lines{"sheet Data", "sheet Next", "colw 0 2 2560", "colw 0 3 2560", "cell 1 0 0 15 1",
                     "cell 1 1 0 15 2", "cell 2 0 0 15 3", "colw 2 0 2560"}));
}

TEST(XBiffRecords, SharedStringTableAcrossPiecesWithRunsAndExtensions)
{
    const Bytes sst = Bytes().u32(5).u32(5)
                          .u16(3).u8(0).str("ABC")
                          .u16(2).u8(0x0C).u16(1).u32(3).str("XY").u32(0x00010002).u8(1).u8(2).u8(3)
                          .u16(4).u8(0).str("ab"); // the rest follows in the CONTINUE record, as UTF-16
    const Bytes more = Bytes().u8(1).utf16(u"東京").u16(1).u8(0).str("Z").u16(1).u8(0).u8(0xE9);
    Bytes records = Concat({Bof(0x0809, 0x0600, 0x0005), Record(0x00FC, sst), Record(0x003C, more), Eof(), kBof8});
    for (unsigned i = 0; i <= 5; ++i)
        records.add(LabelSst(i, 0, i));
    records.add(Eof()).add(kBof8).add(LabelSst(0, 0, 2)).add(Eof());
    EXPECT_EQ(ReadStream(records).events,
              (Lines{"cell 1 0 0 0 ABC", "cell 1 1 0 0 XY", "cell 1 2 0 0 ab東京", "cell 1 3 0 0 Z", "cell 1 4 0 0 ? (replaced)",
                     "cell 2 0 0 0 ab東京"}));
}

TEST(XBiffRecords, BrokenStringTables)
{
    // A table that runs short keeps the strings before the break, quietly.
    const Bytes shortTable = Bytes().u32(2).u32(2).u16(3).u8(0).str("ABC").u16(50).u8(0).str("abc");
    Events run = ReadStream(Concat({kBof8, Record(0x00FC, shortTable), LabelSst(0, 0, 0), LabelSst(1, 0, 1),
                                 Number(2, 0, 5), Eof()}));
    EXPECT_EQ(run.events, (Lines{"cell 1 0 0 0 ABC", "cell 1 2 0 15 5"}));
    EXPECT_EQ(run.failure, "");

    // A piece over 8224 bytes is no workbook we know; what was reported before stands.
    Bytes huge;
    huge.resize(8225);
    run = ReadStream(Concat({kBof8, Number(0, 0, 1), Record(0x00FC, huge), Number(1, 0, 2)}));
    EXPECT_EQ(run.failure, "未知のフォーマット.");
    EXPECT_EQ(run.events, (Lines{"cell 1 0 0 15 1"}));
    EXPECT_EQ(run.progress.size(), 1u); // the NUMBER record's; no final event after a failure
}

TEST(XBiffRecords, TextRules)
{
    const std::string tokyo = Sjis("東京");
    const Bytes biff8 = Concat({
        Bof(0x0809, 0x0600, 0x0005),
        Record(0x0085, Bytes().u32(0).u8(0).u8(0).u8(2).u8(1).utf16(u"地点")),
        Record(0x0085, Bytes().u32(0).u8(0).u8(0).u8(4).u8(0).str(tokyo)), // 8-bit name: Shift_JIS bytes
        Eof(), kBof8,
        Label8(0, 0, u"東京①"),
        Record(0x0204, Bytes().u16(1).u16(0).u16(15).u16(4).u8(0).str("Caf\xE9")), // 8-bit: one character per byte
        Record(0x0006, Bytes().u16(2).u16(0).u16(15).u8(0).u8(0).u32(0).u16(0xFFFF).u16(0).u32(0).u16(0)),
        Record(0x0207, Bytes().u16(10).u8(0).str("N35\xB0" "39'31\"")), // 8-bit: Latin-1, as in LABEL
        Record(0x0207, Bytes().u16(2).u8(1).utf16(u"東京")),
        Eof()});
    EXPECT_EQ(ReadStream(biff8).events,
              (Lines{"sheet 地点", "sheet 東京", "cell 1 0 0 196623 東京①", "cell 1 1 0 262159 Caf? (replaced)",
                     "cell 1 2 0 15 NAN", "cell 1 2 0 15 N35°39'31\"", "cell 1 2 0 15 東京"}));

    const std::string longText(3000, 'x');
    const Bytes biff5 = Concat({
        Bof(0x0809, 0x0500, 0x0010),
        Record(0x0204, Bytes().u16(0).u16(0).u16(15).u16(4).str(tokyo)),
        Record(0x00D6, Bytes().u16(1).u16(0).u16(15).u16(4).str(tokyo).u8(1).u8(0).u8(5)),
        Record(0x0204, Bytes().u16(2).u16(0).u16(15).u16(3000).str(longText)), // over 2045 bytes: reported whole
        Record(0x0204, Bytes().u16(3).u16(0).u16(15).u16(4).str("ab").u8(0).str("c")), // ends at the NUL
        Number(4, 0, 6), Eof()});
    EXPECT_EQ(ReadStream(biff5).events,
              (Lines{"cell 1 0 0 262159 東京", "cell 1 1 0 15 東京", "cell 1 2 0 12058639 " + longText,
                     "cell 1 3 0 262159 ab", "cell 1 4 0 15 6"}));
}

// A text result longer than one record goes on in CONTINUE records, each with an option byte of its own.
TEST(XBiffRecords, FormulaTextLongerThanOneRecord)
{
    const std::u16string text = std::u16string(5000, u'あ');
    const size_t first = (8224 - 3) / 2;
    const Bytes records = Concat({
        kBof8, Record(0x0006, Bytes().u16(0).u16(0).u16(15).u8(0).u8(0).u32(0).u16(0xFFFF).u16(0).u32(0).u16(0)),
        Record(0x0207, Bytes().u16(5000).u8(1).utf16(text.substr(0, first))),
        Record(0x003C, Bytes().u8(1).utf16(text.substr(first, 100))),
        Record(0x003C, Bytes().u8(0).str(std::string(5000 - first - 100 - 1, 'x')).u8(0xB0)), // 8-bit from here
        Number(1, 0, 5), Eof()});
    std::string expected;
    for (size_t i = 0; i < first + 100; ++i)
        expected += "あ";
    expected += std::string(5000 - first - 100 - 1, 'x') + "°";
    EXPECT_EQ(ReadStream(records).events, (Lines{"cell 1 0 0 15 NAN", "cell 1 0 0 15 " + expected, "cell 1 1 0 15 5"}));
}

// Columns from 256 and, before BIFF8, rows from 16384 are outside every sheet: a record that puts a
// cell there reports nothing, however many such cells it holds.
TEST(XBiffRecords, CellsOutsideTheGridAreIgnored)
{
    auto mulrk = [](unsigned row, unsigned first, unsigned count) {
        Bytes body = Bytes().u16(row).u16(first);
        for (unsigned i = 0; i < count; ++i)
            body.u16(15).u32((i + 1) << 2 | 2);
        return Record(0x00BD, body.u16(first + count - 1));
    };
    const Bytes formula =
        Record(0x0006, Bytes().u16(0).u16(300).u16(15).u8(0).u8(0).u32(0).u16(0xFFFF).u16(0).u32(0).u16(0));
    const Bytes biff8 = Concat({kBof8, Number(0, 255, 1), Number(0, 256, 2), Number(65535, 0, 3),
                                Label8(1, 65535, u"far"), formula, Record(0x0207, Bytes().u16(1).u8(0).str("s")),
                                mulrk(2, 254, 4), mulrk(3, 65535, 3), Number(4, 0, 4), Eof()});
    EXPECT_EQ(ReadStream(biff8).events, (Lines{"cell 1 0 255 15 1", "cell 1 65535 0 15 3", "cell 1 2 254 15 1",
                                               "cell 1 2 255 15 2", "cell 1 4 0 15 4"}));

    const Bytes biff5 = Concat({Bof(0x0809, 0x0500, 0x0010), Number(16383, 0, 1), Number(16384, 0, 2),
                                mulrk(65535, 0, 1), Number(0, 1, 3), Eof()});
    EXPECT_EQ(ReadStream(biff5).events, (Lines{"cell 1 16383 0 15 1", "cell 1 0 1 15 3"}));
}

TEST(XBiffRecords, CancelInsideMulRkStillReportsTheWholeRecord)
{
    const Bytes mulrk = Bytes().u16(0).u16(2).u16(15).u32(1u << 2 | 2).u16(15).u32(2u << 2 | 2).u16(15)
                            .u32(12345u << 2 | 3).u16(4);
    const Bytes records = Concat({kBof8, Record(0x00BD, mulrk), Number(1, 0, 9), Eof()});
    const Events run = ReadBytes(records, [](const std::string&) { return true; });
    EXPECT_EQ(run.events, (Lines{"cell 1 0 2 15 1", "cell 1 0 3 15 2", "cell 1 0 4 15 123.45"}));
    ASSERT_EQ(run.progress.size(), 2u);
    EXPECT_GT(run.progress[0], 0);
    EXPECT_EQ(run.progress[1], 0);
}

TEST(XBiffFiles, EmptyMissingAndDamagedFiles)
{
    Events run = ReadBytes({});
    EXPECT_EQ(run.events, Lines{});
    EXPECT_EQ(run.progress, std::vector<int>{0});

    run = ReadEvents(kData + "no such file.xls");
    EXPECT_EQ(run.failure, "ﾌｧｲﾙを開くことに失敗しました");
    EXPECT_TRUE(run.progress.empty());

    std::vector<uint8_t> damaged = CompoundFile().Stream(u"Workbook", Concat({kBof8, Number(0, 0, 1)})).Build();
    damaged.resize(1000);
    EXPECT_EQ(ReadBytes(damaged).failure, "ﾌｧｲﾙを開くことに失敗しました");

    // Neither stream: the file's own bytes are read as records.
    run = ReadBytes(CompoundFile().Stream(u"Other", Concat({kBof8, Number(0, 0, 1)})).Build());
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(run.progress.back(), 0);
}

// A workbook saved with a password to open has its record bodies encrypted after FILEPASS.
TEST(XBiffFiles, PasswordProtectedWorkbookIsRefused)
{
    const Bytes encrypted = Concat({Bof(0x0809, 0x0600, 0x0005),
                                    Record(0x002F, Bytes().u16(1).u16(1).u16(1).str(std::string(48, '\x5A'))),
                                    Record(0x0085, Bytes().str("\x91\x12\x7F\x03\xE0\x44\x19\x2A\x3C")), Eof(),
                                    kBof8, Number(0, 0, 1), Eof()});
    const std::string path = WriteTemp(CompoundFile().Stream(u"Workbook", encrypted).Build());
    const Events run = ReadEvents(path);
    EXPECT_EQ(run.failure, "パスワードで保護されたブックは開けません");
    EXPECT_EQ(run.events, Lines{});
    kurovane::TXBiff book;
    EXPECT_THROW(book.ReadBook(path), kurovane::MessageFailure);

    // An .xlsx saved with a password is a compound file holding the encrypted package instead.
    const std::string package = WriteTemp(CompoundFile()
                                              .Stream(u"EncryptionInfo", Bytes().u16(4).u16(4).u32(0x40))
                                              .Stream(u"EncryptedPackage", Bytes().u32(100).u32(0).str(std::string(5000, 'p')))
                                              .Build());
    const Events protectedPackage = ReadEvents(package);
    EXPECT_EQ(protectedPackage.failure, "パスワードで保護されたブックは開けません");
    EXPECT_EQ(protectedPackage.events, Lines{});
}

// Data that ends inside any record, of any kind, ends the reading quietly; each cut copy is a buffer
// of its own size, so that a read past its end shows under the address sanitizer.
TEST(XBiffFiles, EveryTruncationEndsQuietly)
{
    std::ifstream in(kData + "xlwt_points.xls", std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    kurovane::xbiff::ByteSource source;
    source.size = file.size();
    source.readAt = [&](uint64_t offset, void* target, size_t count) {
        std::memcpy(target, file.data() + offset, count);
        return true;
    };
    const auto xlwt = *kurovane::xbiff::ReadCompoundStream(source, {u"Workbook"});
    const Bytes sst = Bytes().u32(2).u32(2).u16(3).u8(0x0C).u16(1).u32(2).str("ab").u32(0).u16(0).u16(2).u8(0).str("c");
    const Bytes everyKind = Concat({
        Bof(0x0809, 0x0600, 0x0005), Record(0x0085, Bytes().u32(0).u8(0).u8(0).u8(2).u8(1).utf16(u"地点")),
        Record(0x007D, Bytes().u16(1).u16(2).u16(300).u16(0)), Record(0x00FC, sst), Record(0x003C, Bytes().u8(0).str("d")),
        Eof(), kBof8, Record(0x0002, Bytes().u16(0).u16(0).u8(0).u8(0).u8(0).u16(5)),
        Record(0x0003, Bytes().u16(0).u16(1).u8(0).u8(0).u8(0).f64(1.5)), Number(0, 2, 2.5),
        Record(0x0004, Bytes().u16(0).u16(3).u8(0).u8(0).u8(0).u8(2).str("xy")), Label8(0, 4, u"東京"),
        Record(0x00D6, Bytes().u16(0).u16(5).u16(0).u16(2).str("rs").u16(0)),
        Record(0x027E, Bytes().u16(0).u16(6).u16(0).u32(7 << 2 | 2)),
        Record(0x00BD, Bytes().u16(0).u16(7).u16(0).u32(1 << 2 | 2).u16(0).u32(2 << 2 | 2).u16(8)), LabelSst(0, 9, 1),
        Record(0x0006, Bytes().u16(0).u16(10).u16(0).u8(0).u8(0).u32(0).u16(0xFFFF).u16(0).u32(0).u16(0)),
        Record(0x0207, Bytes().u16(2).u8(1).utf16(u"東京")), Eof()});
    for (const std::vector<uint8_t>& whole : {std::vector<uint8_t>(xlwt.begin(), xlwt.end()),
                                              static_cast<const std::vector<uint8_t>&>(everyKind)})
        for (auto from : {kurovane::xbiff::DataSource::Stream, kurovane::xbiff::DataSource::PlainFile})
            for (size_t size = 0; size <= whole.size(); ++size) {
                const std::vector<uint8_t> part(whole.begin(), whole.begin() + size);
                kurovane::TXBiff book;
                int last = -1;
                book.OnProgress = [&](kurovane::TXBiff&, int progress) { last = progress; };
                book.OnReadCell = [](kurovane::TXBiff&, int, int, int, const uint8_t*, const std::string&, bool&) {};
                book.OnReadColW = [](kurovane::TXBiff&, int, int, int) {};
                book.OnReadSheetName = [](kurovane::TXBiff&, const std::string&) {};
                kurovane::xbiff::BookReader(book, part.data(), part.size(), from).Run();
                EXPECT_EQ(last, 0) << size;
            }
}
