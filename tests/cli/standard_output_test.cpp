// SPDX-License-Identifier: GPL-3.0-or-later
// Standard output that cannot be written: a full disk ends every command as a failure with the
// file error, while a reader that closed its end of a pipe only wanted no more.
#include "run_cli.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace {

const std::string kData = KUROVANE_TEST_DATA;

// Runs the companion in the shell with `tail` after its arguments (where its standard output
// goes); its exit status and standard error.
CliResult RunCliThen(const std::vector<std::string>& args, const std::string& tail, const std::string& before = "")
{
    TempDir capture;
    std::string command = ShellQuote(KUROVANE_CLI);
    for (const std::string& arg : args)
        command += " " + ShellQuote(arg);
    const std::string status = capture.Path("status");
    command = before + "{ " + command + " 2>" + ShellQuote(capture.Path("err")) + " </dev/null; echo $? >" +
              ShellQuote(status) + "; } " + tail;
    std::system(command.c_str());
    return {std::stoi(capture.Read("status")), {}, capture.Read("err")};
}

std::string LongSheet(const TempDir& dir)
{
    std::string sheet;
    for (int n = 0; n < 20000; ++n)
        sheet += "139.1,35.1,point" + std::to_string(n) + "\r\n";
    return dir.Write("long.csv", sheet);
}

TEST(StandardOutput, AFullDiskFailsEveryCommandWithTheFileError)
{
    TempDir dir;
    dir.Write("s.csv", "139.1,35.1,a\r\n");
    const std::vector<std::vector<std::string>> commands{
        {"rows", kData + "/sources/twin.xls"},
        {"rows", LongSheet(dir)}, // fails while the sheet is still being read
        {"cells", kData + "/sources/twin.xls"},
        {"export", "--output", dir.Path("out.csv"), kData + "/export/points.pmf"},
        {"create", dir.Path("s.csv")},
        {"--version"},
        {"--help"},
    };
    for (const std::vector<std::string>& args : commands) {
        const CliResult result = RunCliThen(args, ">/dev/full");
        EXPECT_EQ(result.exitCode, 1) << args[0] << " " << args.back();
        // (A report's later lines, on stderr, may come before it.)
        EXPECT_TRUE(result.err.ends_with("ファイルエラー(28)\n標準出力に書き込めません\n")) << args[0] << " " << result.err;
    }
}

TEST(StandardOutput, AClosedPipeEndsQuietly)
{
    TempDir dir;
    const std::string sheet = LongSheet(dir);
    // As a shell gives it, the pipe's signal ends the program; where it is ignored, the write
    // fails instead and the command ends as done.
    const CliResult killed = RunCliThen({"rows", sheet}, "| head -c 1 >/dev/null");
    EXPECT_EQ(killed.err, "");
    const CliResult ignored = RunCliThen({"rows", sheet}, "| head -c 1 >/dev/null", "trap '' PIPE; ");
    EXPECT_EQ(ignored.exitCode, 0);
    EXPECT_EQ(ignored.err, "");
}

} // namespace
