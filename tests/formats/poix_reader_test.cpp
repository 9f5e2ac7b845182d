// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/poix/poix_reader.h"

#include "formats/export_run.h"
#include "formats/csv/csv_target.h"
#include "model/sheet_format.h"
#include "formats/poix/poix_writer.h"
#include "formats/sheet_points.h"
#include "io/errors.h"
#include "io/sjis.h"
#include "io/text_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace kurovane {
namespace {

namespace fs = std::filesystem;

// A POIX document around the given elements (UTF-8 source text, saved as Shift_JIS).
std::string Poix(const std::string& body)
{
    // The whole text is converted, body included, so that the bytes match the encoding the
    // declaration names.
    return Utf8ToSjis("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><poix version=\"2.0\">" + body + "</poix>");
}

// The writer's document for a row of a Tokyo-datum sheet.
std::string WrittenDocument(PointRow row, const NaviModelInfo* model)
{
    Point point;
    // The row goes through the sheet's own parsing, so the round trip starts from the texts a user
    // would have in the sheet.
    TakeSheetPoint(row, point);
    return BuildPoixDocument(point, model, "rt");
}

std::string TokyoPoint()
{
    return Poix("<format><datum>tokyo</datum></format><poi><point><pos><lat>35,39,29.1</lat>"
                "<lon>139,45,12.3</lon></pos></point></poi>");
}

// Runs POIX documents through the reader into a real CSV file and reads that file back. Export
// saves the documents as files, ExportPaths feeds them to one run, and ReadSheet leaves the
// resulting lines in lines_, where Row splits them into fields. After a failed export the lines
// written so far are still loaded, so a test can check both the error and the rows.
class PoixReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A directory named after the test keeps tests that run at the same time in separate
        // processes out of each other's files.
        dir_ = fs::temp_directory_path() /
               ("kurovane_poix_reader_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed never reached TearDown, so its leftovers are cleared here.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string WriteFile(const std::string& name, const std::string& bytes)
    {
        const std::string path = (dir_ / name).string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Reads the documents in order into one sheet; the sheet's lines (Shift_JIS) are left in lines_.
    void Export(const std::vector<std::string>& documents, bool worldDatum = false)
    {
        std::vector<std::string> paths;
        for (size_t i = 0; i < documents.size(); ++i)
            paths.push_back(WriteFile("in" + std::to_string(i) + ".poix", documents[i]));
        ExportPaths(paths, worldDatum);
    }

    void ExportPaths(const std::vector<std::string>& paths, bool worldDatum)
    {
        const std::string sheetPath = (dir_ / "sheet.csv").string();
        lines_.clear();
        {
            const std::unique_ptr<ExportTarget> sheet = OpenCsvTarget(sheetPath);
            // One run takes all the files, which is what lets the header appear once and the row
            // numbers count on from file to file.
            ExportRun run(*sheet, worldDatum);
            try {
                for (const std::string& path : paths)
                    ReadPoixFile(path, run);
            } catch (...) {
                // The sheet is closed before it is read, so that the rows written ahead of the
                // failure can be checked; the error then goes on to the test.
                sheet->Close();
                ReadSheet(sheetPath);
                throw;
            }
            sheet->Close();
        }
        ReadSheet(sheetPath);
    }

    void ReadSheet(const std::string& path)
    {
        // Binary mode keeps CR LF as it stands in the file, since the line ends are checked too.
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Lines are added to lines_ without clearing it, so a caller that reads a second sheet
        // clears it first. An empty file gives no lines.
        for (size_t start = 0; start < text.size();) {
            const size_t end = text.find("\r\n", start);
            ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
            lines_.push_back(text.substr(start, end - start));
            start = end + 2;
        }
    }

    // The fields of sheet line n (1 is the header).
    Fields Row(size_t n) const { return SplitCommaText(lines_.at(n - 1), ',', '"'); }

    fs::path dir_;
    // Row reads this through at(), so asking for a line the sheet lacks throws instead of reading
    // past the end.
    std::vector<std::string> lines_;
};

TEST_F(PoixReaderTest, WhatTheWriterWritesComesBackForEveryModel)
{
    const char* models[] = {"インターナビA", "インターナビB", "インターナビC", "アルパイン"};
    for (const char* model : models) {
        // 0 and 359 are the ends of the range, and an empty direction must come back empty rather
        // than as 0.
        for (const char* direction : {"0", "90", "359", ""}) {
            // The position holds a comma and quotes to exercise the CSV quoting. The mark FF is
            // hexadecimal here and returns as decimal 255, and the two memos return joined in the
            // first memo field.
            const PointRow written = {"139.45.12.3", "35.39.29.1", Utf8ToSjis("東京①㈱"), "FF", "6", "300", direction,
                                Utf8ToSjis("港区～－,\"x\""), Utf8ToSjis("メモ1"), "M2"};
            Export({WrittenDocument(written, FindModel(model))});
            ASSERT_EQ(lines_.size(), 2u);
            EXPECT_EQ(lines_[0], SheetHeader(false));
            const Fields expected = {"139.45.12.300", "35.39.29.100", Utf8ToSjis("東京①㈱"), "255", "6", "300",
                                     direction, Utf8ToSjis("港区～－,\"x\""), Utf8ToSjis("メモ1") + "M2", "",
                                     MapLinkFormula(false, 2)};
            EXPECT_EQ(Row(2), expected) << model << " direction " << direction;
        }
    }

    // The world-datum model keeps only position, name and memo; its coordinates are WGS84 degrees.
    const PointRow written = {"139.45.12.3", "35.39.29.1", "N", "1F", "3", "500", "90", "P", "A", "B"};
    Export({WrittenDocument(written, FindModel("ＷＧＳ８４"))});
    EXPECT_EQ(lines_[0], SheetHeader(true));
    EXPECT_EQ(Row(2), (Fields{"139.750199", "35.661323", "N", "", "", "", "", "", "AB", "", MapLinkFormula(true, 2)}));
}

TEST_F(PoixReaderTest, TokyoPointsAreShiftedWhenTheWorldDatumBoxIsChecked)
{
    Export({TokyoPoint()}, true);
    EXPECT_EQ(lines_[0], SheetHeader(true));
    const Fields row = Row(2);
    // The same figures as the world-datum model gives in the test above, so the reader's shift and
    // the writer's agree.
    EXPECT_EQ(row[0], "139.750199");
    EXPECT_EQ(row[1], "35.661323");
    EXPECT_EQ(row[10], MapLinkFormula(true, 2));
}

TEST_F(PoixReaderTest, NumbersTakeTheirRemainderAndBadOnesLeaveTheFieldToTheNextSource)
{
    // Directions keep their remainder by 360, distances by 10000 and marks by 256, with the sign
    // kept: 400 gives 40, -30 stays -30, 12345 gives 2345 and 0x100 gives 0. An announcement adds
    // half its angle, cut toward zero, to its direction: 10 with -61 is 10 - 30 = -20. For
    // 2147483647 with 60 the sum must not wrap in 32 bits: the remainder 127 plus 30 is 157.
    struct Case {
        // Marks need a 0x or $ prefix, with leading blanks allowed, so $1F is 31 while a bare 1F
        // leaves the field empty.
        const char* elements;
        size_t field;
        const char* expected;
    } cases[] = {
        {"<linkfile><optional-media><active-condition><active-direction><dcenter>400</dcenter>"
         "</active-direction></active-condition></optional-media></linkfile>",
         kDirection, "40"},
        {"<linkfile><optional-media><activate-condition><activate-direction><dcenter>-30</dcenter>"
         "</activate-direction></activate-condition></optional-media></linkfile>",
         kDirection, "-30"},
        {"<linkfile><optional-media><active-condition><active-radius><outmost>12345</outmost>"
         "</active-radius></active-condition></optional-media></linkfile>",
         kDistance, "2345"},
        {"<linkfile><icon id=\"0x100\"/></linkfile>", kMark, "0"},
        {"<linkfile><icon id=\" $1F\"/></linkfile>", kMark, "31"},
        {"<linkfile><icon id=\"1F\"/></linkfile>", kMark, ""},
        {"<expansion-a><action><announce><direction>330</direction><angle>60</angle></announce></action>"
         "</expansion-a>",
         kDirection, "0"},
        {"<expansion-a><action><announce><direction>10</direction><angle>-61</angle></announce></action>"
         "</expansion-a>",
         kDirection, "-20"},
        {"<expansion-a><action><announce><direction>10</direction><angle>x</angle></announce></action>"
         "</expansion-a>",
         kDirection, "10"},
        {"<expansion-a><action><announce><direction>2147483647</direction><angle>60</angle></announce>"
         "</action></expansion-a>",
         kDirection, "157"},
        // First non-empty source wins; an unreadable first source passes on to the next.
        {"<linkfile><icon id=\"0x1F\"/></linkfile><expansion-a><attribute><iconid>0x0002</iconid></attribute>"
         "</expansion-a>",
         kMark, "31"},
        {"<linkfile><icon id=\"zz\"/></linkfile><expansion-a><attribute><iconid>0x0002</iconid></attribute>"
         "</expansion-a>",
         kMark, "2"},
        {"<linkfile><optional-media id=\"\"><active-condition><active-radius><outmost>100</outmost>"
         "</active-radius></active-condition><activate-condition><activate-radius><outmost>300</outmost>"
         "</activate-radius></activate-condition></optional-media></linkfile>",
         kDistance, "100"},
        {"<poi><note>N</note></poi><linkfile><icon><comment>C</comment></icon></linkfile>", kMemo1, "N"},
        {"<linkfile><icon><comment>C</comment></icon></linkfile><expansion-a><attribute><memo>M</memo>"
         "</attribute></expansion-a>",
         kMemo1, "C"},
        {"<address><address-text></address-text></address><expansion-a><attribute><address><name><nb>Q</nb>"
         "</name></address></attribute></expansion-a>",
         kPosition, "Q"},
    };
    // Where several elements can fill a field, linkfile comes before expansion-a, active-condition
    // before activate-condition, and a note before an icon comment. An empty address-text counts
    // as missing, so the position falls back to the address name.
    for (const Case& c : cases) {
        // These documents hold no coordinates; a Tokyo datum with the box unchecked needs no
        // conversion, so the export still succeeds.
        Export({Poix(std::string("<format><datum>tokyo</datum></format>") + c.elements)});
        EXPECT_EQ(Row(2)[c.field], c.expected) << c.elements;
        EXPECT_EQ(Row(2)[kMemo2], "");
    }
}

TEST_F(PoixReaderTest, TheDatumDecidesHeaderCoordinatesAndLink)
{
    // The datum name is matched without regard to case: TOKYO and wgs84 here, tokyo and WGS84
    // elsewhere.
    struct Case {
        const char* datum;
        bool worldDatumBox;
        // An unknown or empty datum keeps the Tokyo header even with the box checked, because
        // there is no known datum to shift from.
        bool worldHeader;
        // All cases use the input 139,45,12.3, which is 139 + 45/60 + 12.3/3600 = 139.753417 in
        // degrees.
        const char* longitude;
        int link; // 0 none, 1 Tokyo form, 2 WGS84 form
    } cases[] = {
        {"TOKYO", false, false, "139.45.12.300", 1},
        {"wgs84", false, true, "139.753417", 2},
        {"ITRF", true, true, "139.753417", 2}, // no shift for a world datum
        {"", true, false, "139.45.12.300", 0},
        {"bessel", false, false, "139.45.12.300", 0},
    };
    for (const Case& c : cases) {
        Export({Poix(std::string("<format><datum>") + c.datum + "</datum></format><poi><point><pos>"
                     "<lat>35,39,29.1</lat><lon>139,45,12.3</lon></pos></point></poi>")},
               c.worldDatumBox);
        EXPECT_EQ(lines_[0], SheetHeader(c.worldHeader)) << c.datum;
        EXPECT_EQ(Row(2)[kLongitude], c.longitude) << c.datum;
        EXPECT_EQ(Row(2)[kMapLink], c.link == 0 ? "" : MapLinkFormula(c.link == 2, 2)) << c.datum;
    }
}

TEST_F(PoixReaderTest, TheFirstFileChoosesTheOnlyHeaderAndRowsCountOn)
{
    const std::string wgs84 = Poix("<format><datum>wgs84</datum></format><poi><point><pos><lat>35.5</lat>"
                                   "<lon>139.5</lon></pos></point></poi>");
    // The first file names no datum and so settles on the Tokyo header; the WGS84 file after it
    // can't change that.
    Export({Poix("<poi><name><nb>first</nb></name></poi>"), wgs84, TokyoPoint()});
    ASSERT_EQ(lines_.size(), 4u);
    EXPECT_EQ(lines_[0], SheetHeader(false));
    EXPECT_EQ(Row(2)[kName], "first");
    EXPECT_EQ(Row(3)[kLatitude], "35.500000");
    // The link follows the datum of the point's own file, not the header, and takes the number of
    // the row it stands in.
    EXPECT_EQ(Row(3)[kMapLink], MapLinkFormula(true, 3));
    EXPECT_EQ(Row(4)[kMapLink], MapLinkFormula(false, 4));
}

TEST_F(PoixReaderTest, AMissingLatitudeIsEmptyUnlessItMustBeConverted)
{
    const auto document = [](const char* datum) {
        return Poix(std::string("<format><datum>") + datum +
                    "</datum></format><poi><point><pos><lon>139,45,12.3</lon></pos></point></poi>");
    };
    // A Tokyo point in a Tokyo sheet only has its text rewritten, so a missing latitude passes
    // through as an empty field.
    Export({document("tokyo")});
    EXPECT_EQ(Row(2)[kLatitude], "");
    EXPECT_EQ(Row(2)[kLongitude], "139.45.12.300");
    // The box is checked, but a point of unknown datum is not shifted, so the gap does no harm
    // here either.
    Export({document("other")}, true);
    EXPECT_EQ(Row(2)[kLatitude], "");

    // A WGS84 point must become degrees, and a Tokyo point with the box checked must be shifted;
    // neither can be done without a latitude.
    EXPECT_THROW(Export({document("wgs84")}), ConvertError);
    EXPECT_THROW(Export({document("tokyo")}, true), ConvertError);
    // The header was already written when the conversion failed.
    EXPECT_EQ(lines_, std::vector<std::string>{SheetHeader(true)});
}

TEST_F(PoixReaderTest, BadDocumentsRaiseTheirKindOfError)
{
    EXPECT_THROW(Export({TokyoPoint(), "<poix><poi></poix>"}), XmlParseError);
    // The header and the row of the first file.
    EXPECT_EQ(lines_.size(), 2u) << "the rows before the failure stay";
    // A file that does not exist raises the same error as one that does not parse.
    EXPECT_THROW(ExportPaths({(dir_ / "missing.poix").string()}, false), XmlParseError);
    // A text element may hold nothing but text: a child element here, or a comment in the next
    // case, is refused rather than skipped.
    EXPECT_THROW(Export({Poix("<poi><name><nb>a<b/></nb></name></poi>")}), Failure);
    EXPECT_THROW(Export({Poix("<poi><note><!-- c --></note></poi>")}), Failure);
    // A single part is taken as plain degrees, so it has to be a number.
    EXPECT_THROW(Export({Poix("<poi><point><pos><lon>east</lon></pos></point></poi>")}), ConvertError);
    // Two or more than three parts are no POIX coordinate: an empty field, no error.
    Export({Poix("<poi><point><pos><lon>35,39</lon><lat>1,2,3,4</lat></pos></point></poi>")});
    EXPECT_EQ(Row(2)[kLongitude], "");
    EXPECT_EQ(Row(2)[kLatitude], "");
}

TEST_F(PoixReaderTest, AnExternalEntityIsNeverRead)
{
    // The file exists and can be read, so the error below can't come from a missing file.
    const std::string secret = WriteFile("secret.txt", "SECRET");
    const std::string hostile = "<?xml version=\"1.0\"?><!DOCTYPE poix [<!ENTITY x SYSTEM \"file://" + secret +
                                "\">]><poix><poi><name><nb>&x;</nb></name></poi></poix>";
    EXPECT_THROW(Export({hostile}), Failure);
    // Whatever reached the sheet before the error is searched as well, since the exception alone
    // would not show that the text stayed out.
    for (const std::string& line : lines_)
        EXPECT_EQ(line.find("SECRET"), std::string::npos);
}

TEST_F(PoixReaderTest, UnicodeDocumentsReachTheSheetAsShiftJis)
{
    // UTF-8 by default: the emoji has no Shift_JIS form.
    Export({"<poix><poi><name><nb>\xE2\x91\xA0\xEF\xBD\x9E\xF0\x9F\x98\x80</nb></name></poi></poix>"});
    // The emoji is four bytes in UTF-8 but gives a single question mark.
    EXPECT_EQ(Row(2)[kName], Utf8ToSjis("①～?"));
}

// The command-line companion runs the same export with --poix.
TEST_F(PoixReaderTest, CommandLineExportReadsPoixFilesAndReportsParseErrors)
{
    const PointRow written = {"139.45.12.3", "35.39.29.1", "N", "1F", "3", "500", "90", "P", "A", ""};
    const std::string good = WriteFile("a.poix", WrittenDocument(written, FindModel("アルパイン")));
    const std::string bad = WriteFile("b.poix", "<poix>\n<poi></point>\n</poix>");
    const std::string sheet = (dir_ / "out.csv").string();
    const std::string errors = (dir_ / "stderr.txt").string();
    const std::string command = std::string(KUROVANE_CLI) + " export --poix --output " + sheet + " " + good;

    // Standard error goes to a file so that its exact text can be compared later.
    ASSERT_EQ(std::system((command + " >/dev/null 2>" + errors).c_str()), 0);
    ReadSheet(sheet);
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_EQ(Row(2)[kDirection], "90");

    // ReadSheet adds to the lines already held, so those of the first run are dropped before the
    // sheet is read again.
    lines_.clear();
    const int status = std::system((command + " " + bad + " --force >/dev/null 2>" + errors).c_str());
    // The value from std::system is a wait status, from which the exit code has to be extracted.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(errors);
    const std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The program's own message comes first, followed by the line number and the XML parser's
    // wording. The redirection emptied the file, so nothing from the first run is left in it.
    EXPECT_EQ(message, "POIXの形式が不正です\nline 2: Opening and ending tag mismatch: poi line 2 and point\n");
    ReadSheet(sheet);
    // The header and the row from the good file stay in the sheet although the second file failed.
    EXPECT_EQ(lines_.size(), 2u);
}

} // namespace
} // namespace kurovane
