// SPDX-License-Identifier: GPL-3.0-or-later
// One sheet saved by other people's tools in every kind creation reads: each gives the lines of
// its legacy workbook twin.
#include "cannot_open.h"
#include "sheet_reading.h"
#include "temp_dir.h"
#include "io/errors.h"
#include "zip_builder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::string kData = std::string(KUROVANE_TEST_DATA) + "/sources/";

TEST(SheetTwins, EveryKindGivesTheLinesOfTheWorkbookTwin)
{
    std::vector<std::string> twin = ReadRows(kData + "twin.xls");
    ASSERT_EQ(twin.size(), 6u);
    EXPECT_EQ(twin[1], "139.691706,35.658581,東京タワー,31,3,300,90,\"港区芝公園\n4丁目\",展望台,夜景");
    // The twin's formula row is left out: its writer stores no text for a text formula's result.
    twin.pop_back();
    for (const char* name : {"libreoffice.xlsx", "libreoffice.ods", "odfpy.ods", "sheetjs.xlsx", "sheetjs_sst.xlsx",
                             "sjis.csv", "utf8.csv", "utf8_bom.csv", "openpyxl.xlsx"}) {
        std::vector<std::string> rows = ReadRows(kData + name);
        // The writers that store formula results (openpyxl stores none, so writes no formulas).
        if (std::string(name) != "openpyxl.xlsx") {
            ASSERT_FALSE(rows.empty()) << name;
            EXPECT_EQ(rows.back(), "3,abc,TRUE") << name;
            rows.pop_back();
        }
        EXPECT_EQ(rows, twin) << name;
    }
}

TEST(SheetTwins, KindIsTakenFromContentAndBinaryFilesAreRefused)
{
    TempDir dir;
    // A workbook package under a text name is still read as a workbook.
    std::filesystem::copy_file(kData + "libreoffice.xlsx", dir.Path("book.csv"));
    EXPECT_EQ(ReadRows(dir.Path("book.csv")).size(), 6u);
    std::filesystem::copy_file(kData + "libreoffice.ods", dir.Path("book.xlsx"));
    EXPECT_EQ(ReadRows(dir.Path("book.xlsx")).size(), 6u);
    // Where two kinds could take a file, their turn decides: a legacy workbook even under a map's
    // name, a package named .kml as the workbook it is, and a .kmz by its name alone.
    std::filesystem::copy_file(kData + "twin.xls", dir.Path("twin.kmz"));
    EXPECT_EQ(ReadRows(dir.Path("twin.kmz")).size(), 6u);
    std::filesystem::copy_file(kData + "libreoffice.xlsx", dir.Path("book.kml"));
    EXPECT_EQ(ReadRows(dir.Path("book.kml")).size(), 6u);
    std::filesystem::copy_file(kData + "libreoffice.xlsx", dir.Path("book.kmz"));
    EXPECT_CANNOT_OPEN(ReadRows(dir.Path("book.kmz")));

    dir.Write("picture.csv", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    dir.Write("utf16.csv", std::string("\xFF\xFE" "1\0,\0" "2\0", 8));
    WriteZip(dir.Path("archive.xlsx"), {{"readme.txt", "hello"}});
    WriteZip(dir.Path("text.odt"), {{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", "<x/>"}});
    for (const char* name : {"picture.csv", "utf16.csv", "archive.xlsx", "text.odt"})
        EXPECT_CANNOT_OPEN(ReadRows(dir.Path(name))) << name;

    // Only a missing file is a file error.
    EXPECT_THROW(ReadRows(dir.Path("missing.xlsx")), kurovane::FileError);
}

} // namespace
