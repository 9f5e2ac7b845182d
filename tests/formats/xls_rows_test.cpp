// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_reading.h"
#include "formats/xls/xls_rows.h"

#include <gtest/gtest.h>

using namespace kurovane;

// Checks that cells handed over one by one come out as ordered rows of the first sheet, gaps kept
// as empty rows, and that a real workbook's rows with replaced characters are counted.
TEST(FirstSheetCells, GathersCellsOfTheFirstSheetInAnyOrder)
{
    FirstSheetCells rows;
    // The arguments are sheet, row, column and text, all but the sheet counted from zero here.
    rows.XBiffReadCell(1, 2, 1, "b,2");
    rows.XBiffReadCell(0, 5, 0, "globals");
    rows.XBiffReadCell(2, 4, 0, "second sheet");
    rows.XBiffReadCell(1, 0, 0, "a");
    rows.XBiffReadCell(1, 2, 0, "x");
    ASSERT_EQ(rows.Count(), 3u);
    EXPECT_EQ(rows.Fields(0), (std::vector<std::string>{"a"}));
    EXPECT_EQ(rows.Fields(1), (std::vector<std::string>{}));
    EXPECT_EQ(rows.Fields(2), (std::vector<std::string>{"x", "b,2"}));
}

TEST(WorkbookLines, CountsRowsWhoseTextsHadCharactersReplaced)
{
    // Row 2 of this book holds "Café"; Shift_JIS has no "é".
    int replaced = 0;
    const std::vector<ReadRow> rows = ReadFields(KUROVANE_TEST_DATA "/xbiff/xlwt_points.xls", &replaced);
    ASSERT_EQ(rows.size(), 3u);
    // Index 2 is sheet row 3, because ReadRow numbers from one.
    EXPECT_EQ(rows[2], (ReadRow{{"-2.5", "1E015", "Caf?", "123.45"}, 3}));
    EXPECT_EQ(replaced, 1);
}
