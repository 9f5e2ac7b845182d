// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_cli.h"
#include "temp_dir.h"
#include "io/sjis.h"

#include <gtest/gtest.h>

#include <filesystem>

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

TEST(CreateCli, RefusesBadOptions)
{
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"create"}, {"create", "--model", "garmin", "x.csv"}, {"create", "--sound", "2", "--model", "alpine", "x.csv"},
             {"create", "--distance", "200m", "x.csv"}, {"create", "--memo", "3", "x.csv"}, {"create", "a.csv", "b.csv"},
             {"create", "--mark", "abc", "x.csv"}, {"create", "--mark", "256", "x.csv"}, {"create", "--mark", "-1", "x.csv"}})
        EXPECT_EQ(RunCli(args).exitCode, 2) << args.back();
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

} // namespace
