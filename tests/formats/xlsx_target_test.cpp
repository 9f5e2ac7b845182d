// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook target's limits, written directly and read back from the package's XML.
#include "model/sheet_format.h"
#include "formats/xlsx/xlsx_target.h"
#include "io/errors.h"
#include "io/sjis.h"
#include "xlsx_cells.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kurovane;

namespace {

Point WorldPoint(const std::string& name)
{
    Point point;
    point.datum = Datum::Wgs84;
    point.longitude = 139.25;
    point.latitude = 35.5;
    point.longitudeText = "139.250000";
    point.latitudeText = "35.500000";
    point.name = name;
    return point;
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace

// A worksheet holds 65,530 hyperlinks; the rows after them, and a row whose address would be too
// long, get the formula with 地図 as its cached result: one worksheet, a link in every row.
TEST(XlsxTarget, PastTheHyperlinkLimitRowsCarryTheFormula)
{
    TempDir dir;
    const std::string book = dir.Path("many.xlsx");
    const int32_t lastLine = 65534;
    std::string longName;
    for (int i = 0; i < 300; ++i)
        longName += Utf8ToSjis("あ"); // nine address characters each
    // A name that makes the address exactly as long as a hyperlink's may be.
    const std::string longestName(2079 - MapLinkAddress(SheetCoordinatesOf(WorldPoint(""), false), "").size(), 'x');
    {
        const std::unique_ptr<ExportTarget> target = OpenXlsxTarget(book);
        target->Begin(true);
        for (int32_t line = 2; line <= lastLine; ++line) {
            target->Write(WorldPoint(line == 2 ? longName : line == 3 ? longestName : "p"), line, false);
        }
        target->Close();
    }
    const std::optional<std::string> cells = XlsxCells(book, true);
    if (!cells)
        GTEST_SKIP() << "/usr/bin/python3 has no openpyxl";
    EXPECT_EQ(cells->rfind("sheets 1\n", 0), 0u) << cells->substr(0, 100);
    EXPECT_NE(cells->find("hyperlinks 65530\n"), std::string::npos);
    EXPECT_EQ(Count(*cells, "\tf\t"), 3u);
    // Line 2's name encodes far past the longest address; lines 3 to 65532 take the 65,530 links.
    const std::string formula = "\tf\t=HYPERLINK(\"http://maps.google.com/maps?q=\"&B";
    EXPECT_NE(cells->find("K2" + formula + "2&\",\"&A2&\"(\"&C2&\")&z=15\",\"地図\")\t地図\n"), std::string::npos);
    EXPECT_NE(cells->find("K65533" + formula + "65533&"), std::string::npos);
    EXPECT_NE(cells->find("K65534" + formula + "65534&"), std::string::npos);
}

TEST(XlsxTarget, WhatTheWorkbookCannotHoldIsAFailure)
{
    TempDir dir;
    const std::unique_ptr<ExportTarget> target = OpenXlsxTarget(dir.Path("full.xlsx"));
    target->Begin(true);
    target->Write(WorldPoint("last"), 1048576, false);
    EXPECT_THROW(target->Write(WorldPoint("one too many"), 1048577, false), Failure);
    EXPECT_THROW(target->Write(WorldPoint(std::string(32768, 'x')), 2, false), Failure);
}

// The library writes the file when it closes: a folder gone by then is the file error it gives.
TEST(XlsxTarget, AFileThatCannotBeWrittenAtCloseIsAFileError)
{
    TempDir dir;
    std::filesystem::create_directory(dir.Path("gone"));
    const std::unique_ptr<ExportTarget> target = OpenXlsxTarget(dir.Path("gone/book.xlsx"));
    target->Begin(false);
    std::filesystem::remove_all(dir.Path("gone"));
    try {
        target->Close();
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.code(), 2);
    }
}
