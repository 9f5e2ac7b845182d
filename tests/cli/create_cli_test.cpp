// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_cli.h"
#include "temp_dir.h"
#include "io/sjis.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace {

const std::string kData = std::string(KUROVANE_TEST_DATA) + "/poix/";

TEST(CreateCli, WritesTheFilesAndAsksBeforeOverwriting)
{
    TempDir dir;
    const std::string cli = CopyOfCli(dir);
    const std::string sheets = dir.Path("地図 2");
    std::filesystem::create_directory(sheets);
    const std::string sheet = sheets + "/sheet.csv";
    std::filesystem::copy_file(kData + "sheet.csv", sheet);
    dir.Write("kurovane.ini", "; kept\r\n[Location]\r\nDIR=old\r\n");
    // Named relative to the current folder, the sheet's folder is still recorded in full.
    const std::string relative = std::filesystem::relative(sheet).string();
    CliResult result = RunCli({"create", "--model", "alpine", "--sound", "1", relative}, cli);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "4 個の位置情報ファイルを作成しました\n");
    EXPECT_EQ(dir.Read("地図 2/navdatdr/poix/data004.poix"), TempDir::ReadFile(kData + "created/alpine_4.poix"));
    // The folder record goes to the settings file beside the program, in Shift_JIS.
    EXPECT_EQ(dir.Read("kurovane.ini"), "; kept\r\n[Location]\r\nDIR=" + kurovane::Utf8ToSjis(sheets) + "\r\n");

    dir.Write("地図 2/navdatdr/poix/data001.poix", "mine");
    result = RunCli({"create", sheet}, cli);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "すでにあるファイルを上書き消去してもよろしいですか\n--force を付けると上書きします\n");
    EXPECT_EQ(dir.Read("地図 2/navdatdr/poix/data001.poix"), "mine");
    EXPECT_EQ(RunCli({"create", "--force", sheet}, cli).exitCode, 0);
    EXPECT_NE(dir.Read("地図 2/navdatdr/poix/data001.poix"), "mine");
}

// The report's first line on stdout as ever; the lost folder record on stderr, exit 0.
TEST(CreateCli, ASettingsFileThatCannotBeWrittenStillMakesTheFiles)
{
    TempDir dir;
    const std::string cli = CopyOfCli(dir);
    std::filesystem::create_directory(dir.Path("kurovane.ini"));
    std::filesystem::copy_file(kData + "sheet.csv", dir.Path("sheet.csv"));
    const CliResult result = RunCli({"create", dir.Path("sheet.csv")}, cli);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "4 個の位置情報ファイルを作成しました\n");
    EXPECT_EQ(result.err, "4 行は位置情報にしませんでした\nフォルダーを設定ファイル " + dir.Path("kurovane.ini") + " に記録できませんでした\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.Path("navdatdr/poix/data004.poix")));
}

// Each refusal says what was wrong, before the usage; a value not among an option's choices names
// them.
TEST(CreateCli, RefusesBadOptions)
{
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"create"}, "create には表計算ファイル (SHEET) を一つ指定してください"},
        {{"create", "a.csv", "b.csv"}, "create には表計算ファイル (SHEET) を一つ指定してください"},
        {{"create", "--model", "garmin", "x.csv"}, "車種が違います: garmin"},
        {{"create", "--sound", "2", "--model", "alpine", "x.csv"}, "この車種の音声に 2 番はありません"},
        {{"create", "--sound", "0", "--model", "wgs84", "x.csv"}, "この車種の音声に 0 番はありません"},
        {{"create", "--distance", "200m", "x.csv"}, "--distance には 100m, 300m, 500m のどれかを指定してください"},
        {{"create", "--memo", "3", "x.csv"}, "--memo には 1, 2, 1+2 のどれかを指定してください"},
        {{"create", "--mark", "abc", "x.csv"}, "--mark には 0〜255 の数を指定してください"},
        {{"create", "--mark", "256", "x.csv"}, "--mark には 0〜255 の数を指定してください"},
        {{"create", "--mark", "-1", "x.csv"}, "--mark には 0〜255 の数を指定してください"},
    };
    for (const auto& [args, message] : cases) {
        const CliResult result = RunCli(args);
        EXPECT_EQ(result.exitCode, 2) << args.back();
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), message) << args.back();
    }
}

TEST(CreateCli, FailureIsExitOne)
{
    TempDir dir;
    dir.Write("bad.csv", "139x,35.0,name,,,,,,,\r\n");
    const CliResult result = RunCli({"create", dir.Path("bad.csv")}, CopyOfCli(dir));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "データの形式が異常です\n'139x' is not a valid floating point value\nファイル: " +
                              dir.Path("bad.csv") + " の 1 行目: 経度が数ではありません\n");
}

// A full disk part-way: the report says created only for the files whole on the disk, its failed
// line is the row whose file failed, and the message names the files made and where.
TEST(CreateCli, AFullDiskReportsOnlyTheFilesWritten)
{
    TempDir dir;
    const std::string cli = CopyOfCli(dir);
    std::string rows = "W,W\r\n";
    for (int n = 0; n < 200; ++n)
        rows += "139.767125,35.681236,p" + std::to_string(n) + "\r\n";
    const std::string sheet = dir.Write("sheet.csv", rows);
    const std::string folder = dir.Path("navdatdr/poix");
    std::filesystem::create_directories(folder);
    // The mount lives only in the command's own namespace: what it leaves is listed from inside.
    const std::string script = "mount -t tmpfs -o size=64k tmpfs " + ShellQuote(folder) + " || exit 77\n" +
                               ShellQuote(cli) + " create --force --report " + ShellQuote(dir.Path("report.csv")) +
                               " " + ShellQuote(sheet) + " 2>" + ShellQuote(dir.Path("err")) + "\n" + "echo $? >" +
                               ShellQuote(dir.Path("status")) + "\nls " + ShellQuote(folder) + " >" +
                               ShellQuote(dir.Path("left")) + "\nexit 0\n";
    const CliResult result = RunCli({"-m", "sh", "-c", script}, "/usr/bin/unshare");
    if (result.exitCode != 0)
        GTEST_SKIP() << "no file system of its own can be mounted here: " << result.err;
    EXPECT_EQ(dir.Read("status"), "1\n");

    std::vector<std::string> left, report;
    std::istringstream leftLines(dir.Read("left")), reportLines(dir.Read("report.csv"));
    for (std::string line; std::getline(leftLines, line);)
        left.push_back(line);
    for (std::string line; std::getline(reportLines, line);)
        report.push_back(line);
    const size_t made = left.size();
    ASSERT_GT(made, 0u);
    ASSERT_LT(made, 200u);
    ASSERT_EQ(report.size(), made + 3); // the column names, the header row, the files, the failed row
    for (size_t n = 1; n <= made; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "data%.3zu.poix", n);
        EXPECT_EQ(left[n - 1], name);
        EXPECT_EQ(report[n + 1].substr(0, report[n + 1].find(",p")), std::to_string(n + 1) + ",created," + name);
    }
    char failed[32];
    std::snprintf(failed, sizeof failed, "data%.3zu.poix", made + 1);
    EXPECT_EQ(report.back(), std::to_string(made + 2) + ",failed,,p" + std::to_string(made) + ",,,wgs84,ファイルエラー(28)\r");
    EXPECT_EQ(dir.Read("err"), "ファイルエラー(28)\n失敗するまでに " + std::to_string(made) + " 個の位置情報ファイルを " +
                                   folder + " に作成しました\nファイル: " + folder + "/" + failed + "\n");
}

// Another creation writing into the folder (here flock(1) holds it, as a run of the window
// would): this one fails before it writes anything.
TEST(CreateCli, AnotherCreationInTheFolderIsExitOne)
{
    TempDir dir;
    const std::string cli = CopyOfCli(dir);
    const std::string folder = dir.Path("navdatdr/poix");
    std::filesystem::create_directories(folder);
    const CliResult result = RunCli({folder, cli, "create", dir.Write("sheet.csv", "139.7,35.6,a\r\n")}, "/usr/bin/flock");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "別の作成がこのフォルダーに書き込んでいます (終わってからやり直してください)\nフォルダー: " + folder + "\n");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("kurovane.ini")));
}

} // namespace
