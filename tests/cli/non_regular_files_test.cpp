// SPDX-License-Identifier: GPL-3.0-or-later
// Inputs that are no regular files (a FIFO, a link to an endless device) are refused at once by
// every command, with the command's message for a file it cannot open.
#include "run_cli.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(NonRegularFiles, EveryCommandRefusesThemAtOnce)
{
    TempDir dir;
    const std::string kDenied = "ファイルにアクセスできません\nファイル: ";
    ASSERT_EQ(::mkfifo(dir.Path("fifo.pmf").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", dir.Path("zero.csv").c_str()), 0);
    ASSERT_EQ(::mkfifo(dir.Path("fifo.xls").c_str(), 0600), 0);
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"export", "--output", dir.Path("a"), dir.Path("fifo.pmf")}, kDenied + dir.Path("fifo.pmf") + "\n"},
        {{"export", "--output", dir.Path("b"), dir.Path("zero.csv")}, kDenied + dir.Path("zero.csv") + "\n"},
        {{"export", "--poix", "--output", dir.Path("c"), dir.Path("zero.csv")},
         "POIXの形式が不正です\ncannot read \"" + dir.Path("zero.csv") + "\": Permission denied\n"},
        {{"export", "--poix", "--output", dir.Path("d"), dir.Path("fifo.pmf")},
         "POIXの形式が不正です\ncannot read \"" + dir.Path("fifo.pmf") + "\": Permission denied\n"},
        {{"create", dir.Path("zero.csv")}, kDenied + dir.Path("zero.csv") + "\n"},
        {{"create", dir.Path("fifo.xls")},
         "ファイルを開けません\nファイル: " + dir.Path("fifo.xls") + ": エクセルファイルとして読めません\n"},
        {{"cells", dir.Path("fifo.xls")}, "ﾌｧｲﾙを開くことに失敗しました\n"},
    };
    for (const auto& c : cases) {
        const CliResult result = RunCli(c.args);
        EXPECT_EQ(result.exitCode, 1) << c.args[0] << " " << c.args.back();
        EXPECT_EQ(result.err, c.err) << c.args[0] << " " << c.args.back();
    }
}

} // namespace
