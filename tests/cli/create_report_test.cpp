// SPDX-License-Identifier: GPL-3.0-or-later
// create --report: what became of each line of a sheet, as a UTF-8 CSV file with a byte-order mark.
#include "run_cli.h"
#include "temp_dir.h"
#include "wrong_sheets.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::string ReportOf(const std::vector<std::string>& lines)
{
    // The byte-order mark tells a Japanese Excel the file is UTF-8, not Shift_JIS.
    std::string report = "\xEF\xBB\xBFline,result,file,name,lon,lat,datum,reason\r\n";
    for (const std::string& line : lines)
        report += line + "\r\n";
    return report;
}

TEST(CreateReport, EachLineOfASheetAUserGotWrong)
{
    for (const WrongSheet& sheet : WrongSheets()) {
        SCOPED_TRACE(sheet.what);
        TempDir dir;
        const std::string cli = CopyOfCli(dir);
        const CliResult result =
            RunCli({"create", "--report", dir.Path("report.csv"), dir.Write("sheet.csv", sheet.csv)}, cli);
        EXPECT_EQ(result.exitCode, sheet.exitCode) << result.err;
        EXPECT_EQ(dir.Read("report.csv"), ReportOf(sheet.report));
    }
}

// The count on stderr has no pointer to a list the console does not have.
TEST(CreateReport, SkippedLinesAreCountedOnStderr)
{
    TempDir dir;
    const std::string cli = CopyOfCli(dir);
    const std::string sheet = dir.Write("sheet.csv", "W,W\r\n-139.7,35.6,a\r\n\r\n139.7,35.6,b\r\nx\r\n");
    for (const bool report : {false, true}) {
        std::vector<std::string> args{"create", "--force", sheet};
        if (report)
            args.insert(args.begin() + 1, {"--report", dir.Path("report.csv")});
        const CliResult result = RunCli(args, cli);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out, "1 個の位置情報ファイルを作成しました\n");
        EXPECT_EQ(result.err, "2 行は位置情報にしませんでした\n") << "with --report: " << report;
    }
}

TEST(CreateReport, AnExistingFileNeedsForceAndTheSheetIsNeverItsTarget)
{
    TempDir dir;
    const std::string cli = CopyOfCli(dir);
    const std::string sheet = dir.Write("sheet.csv", "139.7,35.6,a\r\n");
    dir.Write("report.csv", "mine");
    CliResult result = RunCli({"create", "--report", dir.Path("report.csv"), sheet}, cli);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "同じ名前のファイルを上書き消去してもよろしいですか\n--force を付けると上書きします\n");
    EXPECT_EQ(dir.Read("report.csv"), "mine");
    EXPECT_FALSE(std::filesystem::exists(dir.Path("navdatdr")));

    for (const std::string& target : {sheet, dir.Path("./sheet.csv"), dir.Path("")}) {
        result = RunCli({"create", "--force", "--report", target, sheet}, cli);
        EXPECT_EQ(result.exitCode, 1) << target;
        EXPECT_EQ(dir.Read("sheet.csv"), "139.7,35.6,a\r\n");
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path("navdatdr")));

    result = RunCli({"create", "--force", "--report", dir.Path("report.csv"), sheet}, cli);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(dir.Read("report.csv"),
              ReportOf({"1,created,data001.poix,a,139.696789,35.603245,tokyo,見出し行より前なので日本測地系で読みました"}));
}

// A sheet that cannot be read still gets its report: the failure, at no line.
TEST(CreateReport, WrittenWhenTheSheetCannotBeRead)
{
    TempDir dir;
    const std::string cli = CopyOfCli(dir);
    const CliResult result = RunCli({"create", "--report", dir.Path("report.csv"), dir.Path("missing.csv")}, cli);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(dir.Read("report.csv"), ReportOf({",failed,,,,,tokyo,ファイルが見つかりません"}));
}

} // namespace
