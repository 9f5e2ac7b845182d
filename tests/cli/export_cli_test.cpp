// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_cli.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The trailing slash lets file names be appended directly. Failure messages repeat an input's path
// as it was passed, so expected texts are built from this prefix too.
const std::string kData = std::string(KUROVANE_TEST_DATA) + "/export/";
const std::string kDone = "表計算ファイルへの変換を終了しました\n";
// Heads the message for a record that can't be converted; an input that doesn't exist gets a
// different first line.
const std::string kFailed = "変換に失敗しました\n";

// The golden sheets carry the default map hosts of the build.
TEST(ExportCli, WritesTheGoldenSheetAcrossSeveralFiles)
{
    TempDir dir;
    // Both passes write the same out.csv, so the second one depends on --force.
    for (auto [flags, golden] : {std::pair<std::vector<std::string>, std::string>{{}, "expected_tokyo.csv"},
                                 {{"--wgs84"}, "expected_wgs84.csv"}}) {
        std::vector<std::string> args{"export"};
        args.insert(args.end(), flags.begin(), flags.end());
        // The .txt name checks that the extension is replaced: the sheet must land in out.csv,
        // with no out.txt beside it. Each input gives two points, hence the 4 in the message.
        args.insert(args.end(), {"--force", "--output", dir.Path("out.txt"), kData + "points.pmf", kData + "more.pmf"});
        const CliResult result = RunCli(args);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, kDone);
        EXPECT_EQ(result.err, "4 個の地点を書き出しました\n");
        EXPECT_EQ(dir.Read("out.csv"), TempDir::ReadFile(kData + golden)) << golden;
        EXPECT_FALSE(std::filesystem::exists(dir.Path("out.txt")));
    }
}

TEST(ExportCli, FileWithoutRecordsGivesAnEmptySheet)
{
    TempDir dir;
    const std::string input = dir.Write("empty.poix", "no records\r\n\r\n# not first byte? yes it is\x1a");
    const std::string comment = dir.Write("none.pmf", "header only\r\n");
    CliResult result = RunCli({"export", "--output", dir.Path("s"), comment});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, kDone);
    EXPECT_EQ(result.err, "0 個の地点を書き出しました\n地点のないファイル: none.pmf\n");
    // With no points at all the sheet has zero bytes: not even the header row is written.
    EXPECT_EQ(dir.Read("s.csv"), "");
    // Among others, each input that held no point is named, in the order given.
    const std::string empty = dir.Write("empty.pmf", "");
    // s.csv is left from the run above, so --force is needed. The point-less inputs are listed by
    // bare file name, leaving out points.pmf between them.
    result = RunCli({"export", "--force", "--output", dir.Path("s"), comment, kData + "points.pmf", empty});
    EXPECT_EQ(result.err, "2 個の地点を書き出しました\n地点のないファイル: none.pmf, empty.pmf\n");
    // The first filter reads even a .poix file as a navi file: its "#" line is a record with too few fields.
    EXPECT_EQ(RunCli({"export", "--output", dir.Path("p"), input}).err,
              kFailed + "ファイル: " + input + " の 3 行目: 経度が数ではありません\n");
}

TEST(ExportCli, AsksBeforeOverwriting)
{
    TempDir dir;
    dir.Write("keep.csv", "mine");
    CliResult result = RunCli({"export", "--output", dir.Path("keep.csv"), kData + "points.pmf"});
    // Exit code 2 marks a run refused before writing; a conversion that starts and then fails
    // gives 1.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "同じ名前のファイルを上書き消去してもよろしいですか\n--force を付けると上書きします\n");
    EXPECT_EQ(dir.Read("keep.csv"), "mine");
    result = RunCli({"export", "--force", "--output", dir.Path("keep.csv"), kData + "points.pmf"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(dir.Read("keep.csv"), "mine");
}

TEST(ExportCli, FailureKeepsTheRowsWrittenAndStopsTheRun)
{
    TempDir dir;
    const std::string golden = TempDir::ReadFile(kData + "expected_tokyo.csv");
    // The header row is taken with its line end, so the prefix check below covers the complete
    // row.
    const std::string header = golden.substr(0, golden.find("\r\n") + 2);
    struct Case {
        std::vector<std::string> inputs;
        std::string message;
        size_t rowsKept; // point rows before the failure
    };
    const Case cases[] = {
        {{kData + "short_record.pmf", kData + "points.pmf"},
         kFailed + "ファイル: " + kData + "short_record.pmf の 2 行目: 経度が数ではありません\n", 1},
        {{kData + "bad_coordinate.pmf"}, kFailed + "ファイル: " + kData + "bad_coordinate.pmf の 1 行目: 経度が数ではありません\n", 0},
        {{kData + "points.pmf", dir.Path("missing.pmf"), kData + "more.pmf"},
         "ファイルが見つかりません\nファイル: " + dir.Path("missing.pmf") + "\n", 2},
    };
    for (const Case& c : cases) {
        // All cases share s.csv, so the exact line count also shows that rows of the preceding
        // case are gone.
        std::vector<std::string> args{"export", "--force", "--output", dir.Path("s.csv")};
        args.insert(args.end(), c.inputs.begin(), c.inputs.end());
        const CliResult result = RunCli(args);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, c.message);
        EXPECT_EQ(result.out, "");
        const std::string sheet = dir.Read("s.csv");
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(sheet.rfind(header, 0), 0u) << sheet;
        size_t lines = 0;
        // Steps past each two-byte line end. A header and two kept rows count as 3; a line break
        // inside a quoted cell would be counted as well.
        for (size_t at = sheet.find("\r\n"); at != std::string::npos; at = sheet.find("\r\n", at + 2))
            ++lines;
        EXPECT_EQ(lines, 1 + c.rowsKept) << c.message;
    }
}

TEST(ExportCli, UnwritableSheet)
{
    TempDir dir;
    // A folder occupying the sheet's final name can't be opened for writing by any user, root
    // included, so the failure doesn't depend on permissions.
    std::filesystem::create_directory(dir.Path("taken.csv"));
    CliResult result = RunCli({"export", "--force", "--output", dir.Path("taken"), kData + "points.pmf"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "ファイルにアクセスできません\nファイル: " + dir.Path("taken.csv") + "\n");
    // Missing parent folders are not created; the message names the sheet, not the folder.
    result = RunCli({"export", "--output", dir.Path("no/folder/s.csv"), kData + "points.pmf"});
    EXPECT_EQ(result.err, "ファイルが見つかりません\nファイル: " + dir.Path("no/folder/s.csv") + "\n");
}

TEST(ExportCli, RefusesAnOutputThatIsAnInputOrAFolder)
{
    TempDir dir;
    const std::string navi = TempDir::ReadFile(kData + "points.pmf");
    const std::string input = dir.Write("pts.csv", navi);
    std::filesystem::create_symlink(input, dir.Path("link.csv"));
    // Three ways to reach the input: its own name, the name that becomes it once .csv is added,
    // and a symbolic link. --force doesn't override this refusal.
    for (const std::string& output : {input, dir.Path("pts"), dir.Path("link.csv")}) {
        const CliResult result = RunCli({"export", "--force", "--output", output, input});
        EXPECT_EQ(result.exitCode, 1) << output;
        EXPECT_EQ(result.err, "変換するファイルと同じファイルには保存できません\n");
        // Opening the sheet for writing would empty the input before it was read, so its content
        // is compared after each attempt.
        EXPECT_EQ(dir.Read("pts.csv"), navi);
    }
    std::filesystem::create_directory(dir.Path("sub"));
    // An existing folder is refused with or without the slash. Unlike taken.csv above, the folder
    // here has the name as typed, before any extension is added.
    for (const std::string& output : {dir.Path("sub") + "/", dir.Path("sub")}) {
        const CliResult result = RunCli({"export", "--force", "--output", output, kData + "points.pmf"});
        EXPECT_EQ(result.exitCode, 1) << output;
        EXPECT_EQ(result.err, "保存するファイルの名前を指定してください\n");
    }
    // Adding the extension to an empty file name would have produced this hidden file.
    EXPECT_FALSE(std::filesystem::exists(dir.Path("sub/.csv")));
}

TEST(ExportCli, ArgumentsAndHelp)
{
    EXPECT_EQ(RunCli({"export", kData + "points.pmf"}).exitCode, 2);
    EXPECT_EQ(RunCli({"export", "--output"}).exitCode, 2);
    // An output and an input are both given, so the unknown option alone causes the refusal.
    EXPECT_EQ(RunCli({"export", "--bogus", "--output", "x", "y"}).exitCode, 2);
    EXPECT_EQ(RunCli({"nothing"}).exitCode, 2);
    const CliResult help = RunCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // Only the usage line of export is searched for, leaving the rest of the help free to change.
    EXPECT_NE(help.out.find("export [--wgs84] [--poix] [--force] --output SHEET INPUT..."), std::string::npos);
    // Compared as the complete output, so this text has to change together with the program's
    // version.
    EXPECT_EQ(RunCli({"--version"}).out, "kurovane-cli 1.3.3.0\n");
}

} // namespace
