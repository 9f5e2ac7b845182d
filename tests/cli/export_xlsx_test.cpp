// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook target as a spreadsheet program reads it (openpyxl), through the command line.
#include "model/sheet_format.h"
#include "navi_records.h"
#include "run_cli.h"
#include "temp_dir.h"
#include "xlsx_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string_view>

namespace {

using namespace kurovane;

const std::string kData = std::string(KUROVANE_TEST_DATA) + "/export/";

#define READ_CELLS_OR_SKIP(var, book)                                   \
    const std::optional<std::string> var##Read = XlsxCells(book);       \
    if (!var##Read)                                                     \
        GTEST_SKIP() << "/usr/bin/python3 has no openpyxl";             \
    const std::string& var = *var##Read

// The same rows as the golden sheets, typed: "=cmd" and "+原点" are text with no apostrophe,
// coordinates are their DMS or decimal texts, and each link opens the address its formula builds.
// The golden dumps carry the default map hosts of the build.
TEST(ExportXlsx, WritesTheGoldenRowsAsTypedCells)
{
    TempDir dir;
    for (auto [flags, golden] : {std::pair<std::vector<std::string>, std::string>{{}, "expected_tokyo.xlsx.txt"},
                                 {{"--wgs84"}, "expected_wgs84.xlsx.txt"}}) {
        std::vector<std::string> args{"export"};
        args.insert(args.end(), flags.begin(), flags.end());
        args.insert(args.end(), {"--force", "--output", dir.Path("out.XLSX"), kData + "points.pmf", kData + "more.pmf"});
        const CliResult result = RunCli(args);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, "表計算ファイルへの変換を終了しました\n");
        EXPECT_FALSE(std::filesystem::exists(dir.Path("out.csv")));
        READ_CELLS_OR_SKIP(cells, dir.Path("out.XLSX"));
        EXPECT_EQ(cells, TempDir::ReadFile(kData + golden)) << golden;
    }
}

// Each POIX row keeps the link of its own file's datum; a file of unknown datum has none.
TEST(ExportXlsx, PoixRowsLinkByTheirOwnDatum)
{
    TempDir dir;
    const auto poix = [&](const std::string& name, const std::string& datum) {
        return dir.Write(name, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><poix><format><datum>" + datum +
                                   "</datum></format><poi><point><pos><lat>35.5</lat><lon>139.25</lon></pos></point>"
                                   "<name><nb>A&amp;B</nb></name></poi></poix>");
    };
    const CliResult result = RunCli({"export", "--poix", "--output", dir.Path("p.xlsx"), poix("a.poix", "none"),
                                     poix("b.poix", "wgs84"), poix("c.poix", "tokyo")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    READ_CELLS_OR_SKIP(cells, dir.Path("p.xlsx"));
    EXPECT_NE(cells.find("A1\ts\tJ経度\n"), std::string::npos) << cells;
    EXPECT_EQ(cells.find("K2\t"), std::string::npos) << cells;
    EXPECT_NE(cells.find("K3\ts\t地図\thttp://maps.google.com/maps?q=35.500000,139.250000(A%26B)&z=15\n"),
              std::string::npos) << cells;
    EXPECT_NE(cells.find("K4\ts\t地図\thttp://map.yahoo.co.jp/pl?lat=35.500000&lon=139.250000&sc=6&mode=map\n"),
              std::string::npos) << cells;
}

TEST(ExportXlsx, FailuresGiveTheExportsMessagesAndKeepTheRowsWritten)
{
    TempDir dir;
    CliResult result = RunCli({"export", "--output", dir.Path("missing/out.xlsx"), kData + "points.pmf"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "ファイルが見つかりません\nファイル: " + dir.Path("missing/out.xlsx") + "\n");

    result = RunCli({"export", "--output", dir.Path("s.xlsx"), kData + "points.pmf", kData + "short_record.pmf",
                     kData + "more.pmf"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "変換に失敗しました\nファイル: " + kData + "short_record.pmf の 2 行目: 経度が数ではありません\n");
    READ_CELLS_OR_SKIP(cells, dir.Path("s.xlsx"));
    // points.pmf's two rows, then short_record.pmf's first good one; nothing of more.pmf.
    EXPECT_NE(cells.find("K4\ts\t地図\t"), std::string::npos) << cells;
    EXPECT_EQ(cells.find("A5\t"), std::string::npos) << cells;
}

// libxlsxwriter and libzip are opened only when a workbook is written or a package read: with
// broken copies of them first on the loader's path the companion still starts and writes a CSV
// sheet, and only the kinds that need them fail, with their command's message.
TEST(ExportXlsx, BrokenLibrariesFailOnlyTheKindsThatNeedThem)
{
    TempDir dir;
    std::filesystem::create_directory(dir.Path("lib"));
    dir.Write("lib/libxlsxwriter.so.4", "not a library");
    dir.Write("lib/libzip.so.4", "not a library");
    const auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"LD_LIBRARY_PATH=" + dir.Path("lib"), KUROVANE_CLI});
        return RunCli(args, "/usr/bin/env");
    };
    const CliResult csv = run({"export", "--output", dir.Path("out.csv"), kData + "points.pmf"});
    EXPECT_EQ(csv.exitCode, 0) << csv.err;
    const CliResult xlsx = run({"export", "--output", dir.Path("out.xlsx"), kData + "points.pmf"});
    EXPECT_EQ(xlsx.exitCode, 1);
    // The cause names the library, in the loader's words.
    EXPECT_EQ(xlsx.err.rfind("変換に失敗しました\nファイル: " + dir.Path("out.xlsx") + ": ライブラリを読み込めません (", 0), 0u)
        << xlsx.err;
    EXPECT_NE(xlsx.err.find("libxlsxwriter.so.4"), std::string::npos) << xlsx.err;
    const CliResult rows = run({"rows", std::string(KUROVANE_TEST_DATA) + "/sources/libreoffice.xlsx"});
    EXPECT_EQ(rows.exitCode, 1);
    EXPECT_NE(rows.err.find("ファイルを開けません\nファイル: " + std::string(KUROVANE_TEST_DATA) +
                            "/sources/libreoffice.xlsx: ライブラリを読み込めません ("),
              std::string::npos)
        << rows.err;
    EXPECT_NE(rows.err.find("libzip.so.4"), std::string::npos) << rows.err;
}

// Creation reads a workbook back line for line as it reads the CSV sheet, but for the link
// column (a formula there, 地図 here) and the apostrophes the CSV sheet puts before formula-like
// text, which creation takes off again.
TEST(ExportXlsx, CreationReadsTheWorkbookAsItReadsTheSheet)
{
    TempDir dir;
    for (const char* sheet : {"s.csv", "s.xlsx"})
        ASSERT_EQ(RunCli({"export", "--output", dir.Path(sheet), kData + "points.pmf", kData + "more.pmf"}).exitCode, 0);
    const CliResult csv = RunCli({"rows", dir.Path("s.csv")});
    const CliResult xlsx = RunCli({"rows", dir.Path("s.xlsx")});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    ASSERT_EQ(xlsx.exitCode, 0) << xlsx.err;

    const auto rowsOf = [](const std::string& out) {
        std::vector<PointRow> rows;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            PointRow row;
            SplitCommaText(line, ',', '"', row);
            row.resize(kPointColumns);
            UnguardFormulaText(row);
            row[kMapLink].clear();
            rows.push_back(row);
        }
        return rows;
    };
    const std::vector<PointRow> fromCsv = rowsOf(csv.out);
    EXPECT_EQ(fromCsv.size(), 5u);
    EXPECT_EQ(rowsOf(xlsx.out), fromCsv);
}

} // namespace

// A workbook that does not fit on its disk (a small file system of its own, where the test may
// mount one): the file error, no completion message and none of the library's own diagnostics;
// the sheet that was there before stays as it was, and no part of the new one is left.
TEST(ExportXlsxFullDisk, FailsWithTheFileErrorAndKeepsTheOldSheet)
{
    TempDir dir;
    const std::string navi = dir.Write("in.pmf", NaviRecords(5000));
    std::filesystem::create_directory(dir.Path("disk"));
    const std::string sheet = dir.Path("disk/out.xlsx");
    // The mount lives only in the command's own namespace: what it leaves is listed from inside.
    const std::string script = "mount -t tmpfs -o size=64k tmpfs " + ShellQuote(dir.Path("disk")) + " || exit 77\n" +
                               "printf old >" + ShellQuote(sheet) + "\n" + ShellQuote(KUROVANE_CLI) +
                               " export --force --output " + ShellQuote(sheet) + " " + ShellQuote(navi) + "\n" +
                               "echo $? >" + ShellQuote(dir.Path("status")) + "\n" +
                               "ls -A " + ShellQuote(dir.Path("disk")) + " >" + ShellQuote(dir.Path("left")) + "\n" +
                               "cat " + ShellQuote(sheet) + " >" + ShellQuote(dir.Path("old")) + "\nexit 0\n";
    const CliResult result = RunCli({"-m", "sh", "-c", script}, "/usr/bin/unshare");
    if (result.exitCode != 0)
        GTEST_SKIP() << "no file system of its own can be mounted here: " << result.err;
    EXPECT_EQ(dir.Read("status"), "1\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "ファイルエラー(28)\nファイル: " + sheet + "\n");
    EXPECT_EQ(dir.Read("left"), "out.xlsx\n");
    EXPECT_EQ(dir.Read("old"), "old");
}

// With /tmp full (a file system of its own, where the test may mount one), the workbook is still
// written whole: the library keeps its temporary files beside the workbook, not in /tmp.
TEST(ExportXlsxFullDisk, AFullTmpFolderChangesNothing)
{
    if (std::string_view(KUROVANE_CLI).starts_with("/tmp/"))
        GTEST_SKIP() << "the program is under /tmp, which the test mounts over";
    TempDir dir;
    dir.Write("in.pmf", NaviRecords(5000));
    // The shell stays in the test's folder, which the mount over /tmp would hide by its name.
    const std::string script = "cd " + ShellQuote(dir.Path()) + " || exit 1\n" +
                               "mount -t tmpfs -o size=64k tmpfs /tmp || exit 77\n" +
                               "cat /dev/zero >/tmp/fill 2>/dev/null\n" + ShellQuote(KUROVANE_CLI) +
                               " export --output out.xlsx in.pmf\n";
    const CliResult result = RunCli({"-m", "sh", "-c", script}, "/usr/bin/unshare");
    if (result.exitCode == 77 || result.err.rfind("unshare:", 0) == 0)
        GTEST_SKIP() << "no file system of its own can be mounted here: " << result.err;
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const CliResult rows = RunCli({"rows", dir.Path("out.xlsx")});
    ASSERT_EQ(rows.exitCode, 0) << rows.err;
    EXPECT_EQ(std::count(rows.out.begin(), rows.out.end(), '\n'), 5001); // the header and every record
}
