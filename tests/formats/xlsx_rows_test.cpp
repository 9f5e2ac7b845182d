// SPDX-License-Identifier: GPL-3.0-or-later
#include "cannot_open.h"
#include "sheet_reading.h"
#include "formats/grid_rows.h"
#include "formats/xlsx/xlsx_parts.h"
#include "temp_dir.h"
#include "io/errors.h"
#include "zip_builder.h"

#include <gtest/gtest.h>

namespace {

// Builds small workbook packages in memory and checks the lines, row numbers and failures that
// reading them gives. A test changes fields of a Book, Entries turns it into the package's parts,
// and WriteZip stores these in a temporary directory for ReadRows or ReadFields; Rows does the
// whole trip. Tests of failures often read the same book twice, once to see it refused and once
// for the cause. The last checks call SharedStringTable and ResolvePartTarget directly, without a
// package.
const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The defaults describe a sound workbook with one listed, empty sheet, so a test sets only what it
// is about. Strings go into the XML as they stand, so markup characters in a text must already be
// escaped.
struct Book {
    std::string sheetData;
    std::string sharedStrings;
    // Sheets are tied to relationships by r:id; Entries also writes rId2, a second worksheet, and
    // rId3, a chart sheet, which stay unlisted unless a test names them.
    std::string workbookSheets = "<sheet name=\"a\" sheetId=\"1\" r:id=\"rId1\"/>";
    // Relative to xl/, the workbook's directory. Changing it moves only the reference: the part
    // itself stays at xl/worksheets/sheet1.xml.
    std::string sheetTarget = "worksheets/sheet1.xml";
    std::string sheetTargetMode; // " TargetMode=..." on the first worksheet's relationship
    // Placed before the root element, where a document type declaration has to stand.
    std::string sheetPrologue;
    bool sharedStringsPart = true; // false: the relationship names a part the package lacks
};

// The relationships are the same for every book apart from the first worksheet's target and mode.
// The shared strings relationship is written even when its part is left out, which is how a
// dangling reference is made.
ZipEntries Entries(const Book& book)
{
    ZipEntries entries = {
        {"[Content_Types].xml",
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Override "
         "PartName=\"/xl/workbook.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/></Types>"},
        {"xl/workbook.xml", "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRel + "\"><sheets>" + book.workbookSheets +
                                "</sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" + kRel + "/worksheet\" Target=\"" + book.sheetTarget + "\"" + book.sheetTargetMode + "/>"
         "<Relationship Id=\"rId2\" Type=\"" + kRel + "/worksheet\" Target=\"worksheets/sheet2.xml\"/>"
         "<Relationship Id=\"rId3\" Type=\"" + kRel + "/chartsheet\" Target=\"chartsheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId9\" Type=\"" + kRel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
         "</Relationships>"},
        {"xl/worksheets/sheet1.xml", book.sheetPrologue + "<worksheet xmlns=\"" + kMain + "\"><sheetData>" +
                                         book.sheetData + "</sheetData></worksheet>"},
        {"xl/worksheets/sheet2.xml",
         "<worksheet xmlns=\"" + kMain + "\"><sheetData><row><c t=\"inlineStr\"><is><t>second</t></is></c></row>"
         "</sheetData></worksheet>"},
        {"xl/chartsheets/sheet1.xml", "<chartsheet xmlns=\"" + kMain + "\"/>"},
    };
    if (book.sharedStringsPart)
        entries.push_back({"xl/sharedStrings.xml", "<sst xmlns=\"" + kMain + "\">" + book.sharedStrings + "</sst>"});
    return entries;
}

std::vector<std::string> Rows(const Book& book)
{
    TempDir dir;
    WriteZip(dir.Path("b.xlsx"), Entries(book));
    return ReadRows(dir.Path("b.xlsx"));
}

using Lines = std::vector<std::string>;

TEST(XlsxLines, CellsBecomeTheTextsOfALegacyWorkbook)
{
    // Some expected values worked out: noon on 2024-01-02 is day 45293 and a half, and "soon" is
    // no date and leaves no text. XFD is column 16384, so 16383 commas stand before its value. The
    // escapes D83D and DE00 form one surrogate pair and so one character, which becomes a single
    // "?", as does the lone DC00.
    const struct {
        const char* what;
        std::string sheetData;
        Lines lines;
    } cases[] = {
        {"cells placed by reference, rows and columns skipped", "<row r=\"2\"><c r=\"C2\"><v>1</v></c></row>",
         {"", ",,1"}},
        {"cells and rows without references follow the one before",
         "<row r=\"1\"><c r=\"B1\"><v>1</v></c><c><v>2</v></c></row><row><c><v>3</v></c></row>", {",1,2", "3"}},
        {"numbers in the general format", "<row><c><v>1E-5</v></c><c><v>1000000000000000</v></c><c><v>-2.50</v></c>"
                                          "<c><v>0.33333333333333331</v></c></row>",
         {"1E-005,1E015,-2.5,0.333333333333333"}},
        {"ISO-dated cells as day numbers", "<row><c t=\"d\"><v>2024-01-02T12:00:00</v></c><c t=\"d\"><v>soon</v></c></row>",
         {"45293.5"}},
        {"constant booleans and errors give no text, formula results do",
         "<row><c t=\"b\"><v>1</v></c><c t=\"b\"><f>1&gt;2</f><v>0</v></c><c t=\"e\"><v>#N/A</v></c>"
         "<c t=\"e\"><f>1/0</f><v>#DIV/0!</v></c><c t=\"str\"><f>A1</f><v>x</v></c></row>",
         {",FALSE,,NAN,x"}},
        {"inline rich text joined, phonetic runs left out",
         "<row><c t=\"inlineStr\"><is><r><t>東京</t></r><r><t xml:space=\"preserve\"> タワー</t></r>"
         "<rPh sb=\"0\" eb=\"2\"><t>トウキョウ</t></rPh></is></c></row>",
         {"\"東京 タワー\""}},
        {"shared strings by index", "<row><c t=\"s\"><v>1</v></c><c t=\"s\"><v>0</v></c></row>", {"b,a"}},
        {"cells past the grid are left out",
         "<row r=\"1\"><c r=\"XFD1\"><v>1</v></c><c r=\"XFE1\"><v>2</v></c></row><row r=\"1048577\"><c><v>3</v></c></row>",
         {std::string(16383, ',') + "1"}},
        {"characters XML cannot carry, written as _xHHHH_ escapes; an escaped underscore keeps one literal",
         "<row><c t=\"inlineStr\"><is><t>a_x0009_b</t></is></c><c t=\"s\"><v>2</v></c>"
         "<c t=\"str\"><f>A1</f><v>_x005F_x0041_</v></c><c t=\"inlineStr\"><is><t>_xD83D__xDE00_ _x12_ _xZZZZ_ _xDC00_</t></is></c></row>",
         {"\"a\tb\",c_d,_x0041_,\"? _x12_ _xZZZZ_ ?\""}},
        {"styled empty cells and empty rows make no line", "<row r=\"1\"><c r=\"A1\" s=\"1\"/></row><row r=\"5\"/>", {}},
    };
    for (const auto& c : cases) {
        Book book;
        book.sheetData = c.sheetData;
        // One table serves all cases, so the indexes are fixed: 0 is "a", 1 is "b" without its
        // phonetic run, and 2 decodes to "c_d", its escape written with a lower-case hex digit.
        book.sharedStrings = "<si><t>a</t></si><si><r><t>b</t></r><rPh><t>ビー</t></rPh></si><si><t>c_x005f_d</t></si>";
        EXPECT_EQ(Rows(book), c.lines) << c.what;
    }
}

// Each row carries its sheet row number, the rows a sheet skips given empty in between.
TEST(XlsxLines, RowsCarryTheirSheetRowNumbers)
{
    TempDir dir;
    Book book;
    // The last row has no reference and takes number 6, one past the row before it.
    book.sheetData = "<row r=\"2\"><c r=\"C2\"><v>1</v></c></row><row r=\"5\"><c r=\"A5\"><v>5</v></c></row>"
                     "<row><c><v>6</v></c></row>";
    WriteZip(dir.Path("b.xlsx"), Entries(book));
    EXPECT_EQ(ReadFields(dir.Path("b.xlsx")),
              (std::vector<ReadRow>{{{}, 1}, {{"", "", "1"}, 2}, {{}, 3}, {{}, 4}, {{"5"}, 5}, {{"6"}, 6}}));
}

TEST(XlsxLines, TheFirstWorksheetIsTheWorkbooksFirst)
{
    Book book;
    book.sheetData = "<row><c t=\"inlineStr\"><is><t>first</t></is></c></row>";
    // A chart sheet listed first does not count; the order is the workbook's, not the part names'.
    book.workbookSheets = "<sheet name=\"c\" sheetId=\"3\" r:id=\"rId3\"/><sheet name=\"b\" sheetId=\"2\" r:id=\"rId2\"/>"
                          "<sheet name=\"a\" sheetId=\"1\" r:id=\"rId1\"/>";
    // sheet1.xml holds "first", so a reader that went by part names or sheet ids would give that
    // instead.
    EXPECT_EQ(Rows(book), Lines{"second"});
}

TEST(XlsxLines, DamagedPackagesCannotBeOpened)
{
    // Each book below differs from a sound one in a single respect, so a refusal can be put down
    // to that.
    const auto fails = [](const Book& book) {
        EXPECT_CANNOT_OPEN(Rows(book));
    };
    Book outside;
    // Two steps up from xl/ leave the package, while the case after it points to a proper place
    // that holds no part.
    outside.sheetTarget = "../../outside.xml";
    fails(outside);
    Book missing;
    missing.sheetTarget = "worksheets/none.xml";
    fails(missing);
    Book noSheet;
    noSheet.workbookSheets = "";
    fails(noSheet);
    // Entities are never expanded: a document type declaration is refused before any is used.
    Book entities;
    // Fully expanded, b would be just 60 characters, so no limit on text size could explain the
    // refusal; the declaration alone has to cause it.
    entities.sheetPrologue = "<!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>";
    entities.sheetData = "<row><c t=\"inlineStr\"><is><t>&b;</t></is></c></row>";
    fails(entities);
    Book external;
    // Were this entity resolved, the text of a local file would end up in a cell.
    external.sheetPrologue = "<!DOCTYPE worksheet [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>";
    external.sheetData = "<row><c t=\"inlineStr\"><is><t>&e;</t></is></c></row>";
    fails(external);
    Book badUtf8;
    // The first two bytes of a three-byte UTF-8 sequence; the markup follows where the third
    // belongs.
    badUtf8.sheetData = "<row><c t=\"inlineStr\"><is><t>\xE6\x9D</t></is></c></row>";
    fails(badUtf8);

    TempDir dir;
    Book good;
    good.sheetData = "<row><c><v>1</v></c></row>";
    WriteZip(dir.Path("b.xlsx"), Entries(good));
    const std::string bytes = dir.Read("b.xlsx");
    // A ZIP ends with the record that leads to its directory, at least 22 bytes long, so cutting
    // 40 bytes always damages it. The uncut book is a sound one.
    dir.Write("cut.xlsx", bytes.substr(0, bytes.size() - 40));
    EXPECT_CANNOT_OPEN(ReadRows(dir.Path("cut.xlsx")));
}

// A first sheet that cannot be found is damage, never a reason to read the sheet after it.
TEST(XlsxLines, AFirstSheetNotFoundFailsRatherThanReadingTheNext)
{
    // A readable sheet stands second in every book here, so a reader that skipped the bad first
    // one would succeed and the test would notice.
    const auto second = "<sheet name=\"b\" sheetId=\"2\" r:id=\"rId2\"/>";
    Book unknownId;
    // The std::string is needed because two character pointers cannot be added. No relationship
    // has the id rId7.
    unknownId.workbookSheets = std::string("<sheet name=\"a\" sheetId=\"1\" r:id=\"rId7\"/>") + second;
    Book outside;
    outside.sheetTarget = "../../outside.xml";
    Book external;
    external.sheetTarget = "file:///tmp/sheet1.xml";
    external.sheetTargetMode = " TargetMode=\"External\"";
    Book missing;
    missing.sheetTarget = "worksheets/none.xml";
    // Goes through pointers so that the books themselves change; the list of the next loop copies
    // them and must come after this.
    for (Book* book : {&outside, &external, &missing})
        book->workbookSheets += second;

    for (const Book& book : {unknownId, outside, external, missing}) {
        SCOPED_TRACE(book.sheetTarget);
        EXPECT_CANNOT_OPEN(Rows(book));
        TempDir dir;
        WriteZip(dir.Path("b.xlsx"), Entries(book));
        const kurovane::Cause cause = FailureCause([&] { ReadRows(dir.Path("b.xlsx")); });
        // The cause names the workbook file, not the part inside it.
        EXPECT_EQ(cause.file, dir.Path("b.xlsx"));
        EXPECT_EQ(cause.what, "最初のシートが見つかりません");
    }
}

// A cell's shared string that the workbook lacks is lost text: the book is damaged, and the cause
// names the row and the string.
TEST(XlsxLines, MissingSharedStringsAreDamage)
{
    // A line of 0 means the failure belongs to no row: the table as a whole is missing. The cause
    // quotes the index only where it is a number.
    const struct {
        const char* what;
        bool part;
        const char* index; // the second row's
        int64_t line;
        const char* cause;
    } cases[] = {
        {"the part the relationship names is missing", false, "0", 0, "共有文字列がありません"},
        {"an index past the table", true, "1", 2, "共有文字列 1 がありません"},
        {"an index that is no number", true, "x", 2, "共有文字列がありません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Book book;
        book.sharedStringsPart = c.part;
        book.sharedStrings = "<si><t>a</t></si>";
        // The first row's index 0 is valid whenever the table exists, so a line of 2 shows that
        // the failing row is named and not just the first.
        book.sheetData = "<row r=\"1\"><c t=\"s\"><v>0</v></c></row><row r=\"2\"><c t=\"s\"><v>" +
                         std::string(c.index) + "</v></c></row>";
        EXPECT_CANNOT_OPEN(Rows(book));
        TempDir dir;
        WriteZip(dir.Path("b.xlsx"), Entries(book));
        const kurovane::Cause cause = FailureCause([&] { ReadRows(dir.Path("b.xlsx")); });
        EXPECT_EQ(cause.file, dir.Path("b.xlsx"));
        EXPECT_EQ(cause.line, c.line);
        EXPECT_EQ(cause.what, c.cause);
    }
}

// The shared strings held are bounded by count and by text, whatever the package inflates to:
// a table at each bound is read, one past it refused.
TEST(XlsxLines, SharedStringsHeldAreBounded)
{
    using kurovane::SharedStringTable;
    // An empty string adds to the count but brings no text, so this one tests the count limit
    // alone, and the one below reaches the text limit with few strings.
    const std::string tiny = "<si/>";
    const std::string full = "<si><t>" + std::string(kurovane::kMaxCellTextBytes, 'a') + "</t></si>";
    // The text cases meet the limit exactly only while kMaxTextBytes is a multiple of
    // kMaxCellTextBytes; with a remainder, one more byte would still fit. This number must also
    // stay below kMaxStrings, or the count would refuse first.
    const size_t fullStrings = SharedStringTable::kMaxTextBytes / kurovane::kMaxCellTextBytes;
    std::string manyTiny, manyFull;
    for (size_t i = 0; i < SharedStringTable::kMaxStrings; ++i)
        manyTiny += tiny;
    for (size_t i = 0; i < fullStrings; ++i)
        manyFull += full;
    const struct {
        const char* what;
        std::string strings;
        bool refused;
    } cases[] = {
        {"as many strings as held", manyTiny, false},
        {"one string more", manyTiny + tiny, true},
        {"as much text as held", manyFull, false},
        {"one byte more", manyFull + "<si><t>a</t></si>", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Book book;
        book.sharedStrings = c.strings;
        // Index 0 exists in all four tables, so a refusal cannot come from a missing string.
        book.sheetData = "<row><c t=\"s\"><v>0</v></c></row>";
        TempDir dir;
        WriteZip(dir.Path("b.xlsx"), Entries(book), false); // stored: the ZIP bounds stay out of it
        if (c.refused) {
            EXPECT_CANNOT_OPEN(ReadRows(dir.Path("b.xlsx")));
            // Compares the message too, so that a package refused for some other damage does not
            // pass.
            EXPECT_EQ(FailureCause([&] { ReadRows(dir.Path("b.xlsx")); }).what, "共有文字列が多すぎます");
        } else {
            EXPECT_EQ(ReadRows(dir.Path("b.xlsx")).size(), 1u);
        }
    }
    // Filled directly to check that texts and their replaced flags come back by index, an empty
    // text included.
    SharedStringTable table;
    table.Add("ab", true);
    table.Add("", false);
    // Each string repeats a letter of its own, "a" to "j", so a text read from a wrong position
    // shows up. With the two above this makes 12.
    for (char c = 'a'; c < 'k'; ++c)
        table.Add(std::string(kurovane::kMaxCellTextBytes, c), false); // ten: past the first block
    ASSERT_EQ(table.Size(), 12u);
    EXPECT_EQ(table.Text(0), "ab");
    EXPECT_TRUE(table.Replaced(0));
    EXPECT_EQ(table.Text(1), "");
    EXPECT_FALSE(table.Replaced(1));
    // Undoes the shift of the two short strings: index 2 holds "a" and index 11 holds "j".
    for (size_t i = 2; i < table.Size(); ++i)
        EXPECT_EQ(table.Text(i), std::string(kurovane::kMaxCellTextBytes, static_cast<char>('a' + i - 2))) << i;
}

TEST(XlsxLines, RelationshipTargetsStayInsideThePackage)
{
    using kurovane::ResolvePartTarget;
    // A target is resolved against the directory of the part that refers to it, here xl/, while a
    // leading slash starts at the package root.
    EXPECT_EQ(ResolvePartTarget("xl/workbook.xml", "worksheets/sheet1.xml"), "xl/worksheets/sheet1.xml");
    EXPECT_EQ(ResolvePartTarget("xl/workbook.xml", "/xl/worksheets/./sheet1.xml"), "xl/worksheets/sheet1.xml");
    EXPECT_EQ(ResolvePartTarget("xl/workbook.xml", "../docProps/app.xml"), "docProps/app.xml");
    // The first ".." reaches the package root and the second would leave it, so no part name is
    // given; a target with a scheme, or an empty one, ends the same way.
    EXPECT_EQ(ResolvePartTarget("xl/workbook.xml", "../../etc/passwd"), "");
    EXPECT_EQ(ResolvePartTarget("xl/workbook.xml", "http://example.com/x.xml"), "");
    EXPECT_EQ(ResolvePartTarget("xl/workbook.xml", ""), "");
}

} // namespace
