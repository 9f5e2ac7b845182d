// SPDX-License-Identifier: GPL-3.0-or-later
#include "cannot_open.h"
#include "sheet_reading.h"
#include "formats/date_values.h"
#include "formats/grid_rows.h"
#include "temp_dir.h"
#include "io/errors.h"
#include "zip_builder.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// Zips small ODS workbooks, reads them back through the row reader and checks the lines, row
// numbers and errors that come out. Row and Cell build table markup, Content wraps it into a whole
// document, and Rows writes that to a temporary file and returns its lines. Content also adds a
// second table holding the word second, which no expected result contains, so a reader that ran on
// past the first table would fail. The last test checks the date and duration conversions without
// a workbook.
std::string Content(const std::string& firstTable)
{
    return "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
           "<table:table table:name=\"a\">" +
           firstTable +
           "</table:table><table:table table:name=\"b\"><table:table-row><table:table-cell "
           "office:value-type=\"string\"><text:p>second</text:p></table:table-cell></table:table-row></table:table>"
           "</office:spreadsheet></office:body></office:document-content>";
}

Lines Rows(const std::string& firstTable)
{
    TempDir dir;
    WriteZip(dir.Path("s.ods"),
             {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", Content(firstTable)}},
             true);
    // The rows come back as comma-separated text, so an empty cell shows only by its commas and a
    // field with a line feed is quoted.
    return ReadRows(dir.Path("s.ods"));
}

std::string Cell(const std::string& attributes, const std::string& inside = "")
{
    // Both arguments go into the markup as they are, so callers escape XML characters themselves
    // and can nest elements.
    return "<table:table-cell " + attributes + ">" + inside + "</table:table-cell>";
}

std::string Row(const std::string& cells, const std::string& attributes = "")
{
    return "<table:table-row " + attributes + ">" + cells + "</table:table-row>";
}

// Placed first in a table, it moves the row under test down to sheet row 2, so a row number stuck
// at 1 is noticed.
const std::string kEmptyRow = Row("<table:table-cell/>");

TEST(OdsLines, CellsBecomeTheTextsOfALegacyWorkbook)
{
    // Dates count days with the time as a fraction: noon on 2 January 2024 is 45293.5, and six
    // hours are 0.25. The covered cell holds a 9 that must not show, so two 7s, the covered cell
    // and the 8 give 7,7,,8. The three blank rows of 1024 cells come out as empty lines without
    // commas, because empty cells at the end of a row are dropped too.
    const struct {
        const char* what;
        std::string table;
        Lines lines;
    } cases[] = {
        {"numbers of every value type in the general format",
         Row(Cell("office:value-type=\"float\" office:value=\"0.00001\"") +
             Cell("office:value-type=\"percentage\" office:value=\"0.15\"") +
             Cell("office:value-type=\"currency\" office:value=\"1E15\"") +
             Cell("office:value-type=\"date\" office:date-value=\"2024-01-02T12:00:00\"") +
             Cell("office:value-type=\"time\" office:time-value=\"PT06H00M00S\"")),
         {"1E-005,0.15,1E015,45293.5,0.25"}},
        {"paragraphs joined by LF, spaces and tabs kept, notes left out",
         Row(Cell("office:value-type=\"string\"",
                  "<office:annotation><text:p>note</text:p></office:annotation><text:p>港区<text:s "
                  "text:c=\"2\"/>芝<text:span>公園</text:span></text:p><text:p>4<text:tab/>丁目</text:p>")),
         {"\"港区  芝公園\n4\t丁目\""}},
        {"constant booleans give no text, formula results do",
         Row(Cell("office:value-type=\"boolean\" office:boolean-value=\"true\"") +
             Cell("table:formula=\"of:=1&gt;2\" office:value-type=\"boolean\" office:boolean-value=\"false\"")),
         {",FALSE"}},
        {"repeated columns and rows expanded, covered cells empty",
         Row(Cell("table:number-columns-repeated=\"2\" office:value-type=\"float\" office:value=\"7\"") +
                 "<table:covered-table-cell office:value-type=\"float\" office:value=\"9\"/>" +
                 Cell("office:value-type=\"float\" office:value=\"8\""),
             "table:number-rows-repeated=\"2\""),
         {"7,7,,8", "7,7,,8"}},
        {"empty rows in the middle stay, trailing ones cost nothing",
         Row(Cell("office:value-type=\"float\" office:value=\"1\"")) +
             Row("<table:table-cell table:number-columns-repeated=\"1024\"/>", "table:number-rows-repeated=\"3\"") +
             Row(Cell("office:value-type=\"float\" office:value=\"2\"")) +
             Row("<table:table-cell table:number-columns-repeated=\"16384\"/>",
                 "table:number-rows-repeated=\"1048000\""),
         {"1", "", "", "", "2"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rows(c.table), c.lines) << c.what;
}

// Each row carries its sheet row number, empty and repeated rows counted as the sheet shows them.
TEST(OdsLines, RowsCarryTheirSheetRowNumbers)
{
    TempDir dir;
    // The 1 stands in row 1, the blank element fills rows 2 and 3, and the 2 fills rows 4 and 5,
    // which puts the 3 in row 6.
    const std::string table = Row(Cell("office:value-type=\"float\" office:value=\"1\"")) +
                              Row("<table:table-cell/>", "table:number-rows-repeated=\"2\"") +
                              Row(Cell("office:value-type=\"float\" office:value=\"2\""), "table:number-rows-repeated=\"2\"") +
                              Row(Cell("office:value-type=\"float\" office:value=\"3\""));
    WriteZip(dir.Path("s.ods"),
             {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", Content(table)}}, true);
    EXPECT_EQ(ReadFields(dir.Path("s.ods")),
              (std::vector<ReadRow>{{{"1"}, 1}, {{}, 2}, {{}, 3}, {{"2"}, 4}, {{"2"}, 5}, {{"3"}, 6}}));
}

TEST(OdsLines, RepeatsStopAtTheGridsEdge)
{
    // This count does not fit in 64 bits, so it must be cut to the grid's width rather than wrap
    // round or fail.
    Lines rows = Rows(Row(Cell("table:number-columns-repeated=\"99999999999999999999\" office:value-type=\"float\" "
                               "office:value=\"1\"") +
                          Cell("office:value-type=\"float\" office:value=\"2\"")));
    ASSERT_EQ(rows.size(), 1u);
    // 16384 ones and the 16383 commas between them make 32767 characters; the cell with 2 would
    // lie past the last column and is dropped.
    EXPECT_EQ(rows[0].size(), 16384u * 2 - 1);
    EXPECT_EQ(rows[0].substr(rows[0].size() - 2), ",1");

    // A content row repeated past the last row stands only up to it.
    rows = Rows(kEmptyRow + Row("<table:table-cell/>", "table:number-rows-repeated=\"1048574\"") +
                            Row(Cell("office:value-type=\"float\" office:value=\"5\""),
                                "table:number-rows-repeated=\"1000\"") +
                            Row(Cell("office:value-type=\"float\" office:value=\"6\"")));
    // Row 1 is blank and the next element fills rows 2 to 1048575, so only one of the thousand 5s
    // fits, in row 1048576, and the 6 has no row left.
    ASSERT_EQ(rows.size(), 1048576u);
    EXPECT_EQ(rows.back(), "5");
}

// What repetition makes, cells and their text past the first of each, is bounded: a sheet at
// the bound is read whole, one cell or byte past it refused, naming the row.
TEST(OdsLines, RepetitionIsBounded)
{
    using kurovane::GridRows;
    using kurovane::kMaxCellTextBytes;
    const auto repeated = [](const std::string& cells, uint64_t copies) {
        return Row(cells, "table:number-rows-repeated=\"" + std::to_string(copies) + "\"");
    };
    // Each copy as wide as the grid: its last cell in the last column.
    const std::string wide = Cell("table:number-columns-repeated=\"16383\"") +
                             Cell("office:value-type=\"float\" office:value=\"1\"");
    // The first row is not a repetition, so it comes on top of the full-width copies that the
    // bound allows.
    const uint64_t wideCopies = GridRows::kMaxRepeatedCells / GridRows::kColumns + 1;
    const std::string longText = Cell("office:value-type=\"string\"", "<text:p>" + std::string(kMaxCellTextBytes, 'a') +
                                                                          "</text:p>");
    // The same sum in bytes: each copy past the first adds one text of the greatest length a cell
    // may have.
    const uint64_t longCopies = GridRows::kMaxRepeatedBytes / kMaxCellTextBytes + 1;
    // A cell repeated across the row counts as well as the row's copies.
    const std::string across = Cell("table:number-columns-repeated=\"16384\" office:value-type=\"float\" office:value=\"1\"");
    // The first row of across already holds 16383 repeated cells, one short of a full copy, so it
    // reaches the bound with one row fewer than wide. The blanks in the first row of wide do not
    // count, or wideCopies rows of it would be refused as well.
    const struct {
        const char* what;
        std::string table;
        uint64_t rows; // 0: refused at row 2
    } cases[] = {
        {"wide copies up to the bound", repeated(wide, wideCopies), wideCopies},
        {"one wide copy more", kEmptyRow + repeated(wide, wideCopies + 1), 0},
        {"long texts up to the bound", repeated(longText, longCopies), longCopies},
        {"one long text more", kEmptyRow + repeated(longText, longCopies + 1), 0},
        {"cells across a row and its copies", repeated(across, wideCopies - 1), wideCopies - 1},
        {"one copy more of those", kEmptyRow + repeated(across, wideCopies), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        WriteZip(dir.Path("s.ods"),
                 {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", Content(c.table)}});
        // At the bound nothing may be lost, so each copy has to come out as a line of its own.
        if (c.rows > 0) {
            EXPECT_EQ(ReadRows(dir.Path("s.ods")).size(), c.rows);
            continue;
        }
        EXPECT_CANNOT_OPEN(ReadRows(dir.Path("s.ods")));
        // The file is read a second time to get hold of the cause, whose file, row and message are
        // compared below.
        const kurovane::Cause cause = FailureCause([&] { ReadRows(dir.Path("s.ods")); });
        EXPECT_EQ(cause.file, dir.Path("s.ods"));
        // The row where the repeated element starts, after the blank row 1, and not the far later
        // copy that passes the bound.
        EXPECT_EQ(cause.line, 2);
        EXPECT_EQ(cause.what, "繰り返されたセルが多すぎます");
    }
}

TEST(OdsLines, DamagedContentCannotBeRead)
{
    TempDir dir;
    const std::string mimetype = "application/vnd.oasis.opendocument.spreadsheet";
    WriteZip(dir.Path("nocontent.ods"), {{"mimetype", mimetype}});
    // The document is well formed, but its cell text comes from an external entity, and that alone
    // must make the read fail.
    WriteZip(dir.Path("doctype.ods"), {{"mimetype", mimetype},
                                       {"content.xml", "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>" +
                                                           Content(Row(Cell("", "<text:p>&e;</text:p>")))}});
    // 300 bytes end inside the tag of the first cell, so the XML breaks off with all its outer
    // elements still open.
    WriteZip(dir.Path("cut.ods"), {{"mimetype", mimetype}, {"content.xml", Content(kEmptyRow).substr(0, 300)}});
    for (const char* name : {"nocontent.ods", "doctype.ods", "cut.ods"})
        EXPECT_CANNOT_OPEN(ReadRows(dir.Path(name))) << name;
}

TEST(DateValues, DatesAndTimesAsDayNumbers)
{
    // Day 0 is 30 December 1899. Counting real days from there makes 1 March 1900 day 61, and from
    // that date on the numbers match those of Excel's 1900 date system.
    EXPECT_EQ(kurovane::DateSerial("1899-12-30"), 0.0);
    EXPECT_EQ(kurovane::DateSerial("1900-03-01"), 61.0);
    // 29 February 2024 is day 45351, and 18 of 24 hours add 0.75.
    EXPECT_EQ(kurovane::DateSerial("2024-02-29T18:00:00"), 45351.75);
    EXPECT_EQ(kurovane::DateSerial("2024-13-01"), std::nullopt);
    EXPECT_EQ(kurovane::DurationDays("PT36H"), 1.5);
    EXPECT_EQ(kurovane::DurationDays("-PT12H"), -0.5);
    // A year has no fixed number of days, so there is no value to give, whereas hours convert
    // exactly: 36 hours are 1.5 days.
    EXPECT_EQ(kurovane::DurationDays("P1Y"), std::nullopt);
}

} // namespace
