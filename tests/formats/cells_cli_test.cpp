// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

// An exit code of -1 stands for a run that did not exit by itself; no test expects it.
struct Result {
    int exitCode = -1;
    std::string out;
};

// Runs the companion with stderr joined to stdout.
Result RunCli(const std::string& arguments)
{
    Result result;
    // The command goes through the shell. The program's path is quoted here, but the arguments are
    // passed as they are, so callers must quote paths themselves.
    FILE* pipe = popen((std::string("'") + KUROVANE_CLI + "' " + arguments + " 2>&1").c_str(), "r");
    char buffer[4096];
    size_t got;
    // Reads to the end before closing, so the program can write all its output; pclose then waits
    // for it and returns its status.
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.out.append(buffer, got);
    const int status = pclose(pipe);
    // The exit code can be taken from the status only after a normal exit, not after a signal.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

const std::string kData = KUROVANE_TEST_DATA "/xbiff/";

} // namespace

TEST(CellsCommand, PrintsEveryEventAsOneLine)
{
    const Result result = RunCli("cells '" + kData + "sheetjs_biff8.xls'");
    EXPECT_EQ(result.exitCode, 0);
    // Sheet names come before the cells. A cell line has the sheet counted from 1, then row and
    // column counted from 0, a number and the text. In "tab\\there" the output holds a backslash
    // and a t, not a real tab, so the line keeps its six fields.
    EXPECT_EQ(result.out,
              "sheet\tPoints\nsheet\tTwo\ncolw\t1\t0\t3285\n"
              "cell\t1\t0\t0\t131088\t経度\ncell\t1\t0\t1\t131088\t緯度\ncell\t1\t0\t2\t131088\t名称\n"
              "cell\t1\t0\t3\t65552\t数\ncell\t1\t1\t0\t16\t139.691706\ncell\t1\t1\t1\t16\t35.658581\n"
              "cell\t1\t1\t2\t327696\tTokyo\ncell\t1\t1\t3\t16\t40000\ncell\t1\t2\t0\t16\t-2.5\n"
              "cell\t1\t2\t1\t16\t1E-005\ncell\t1\t2\t2\t524304\ttab\\there\ncell\t1\t2\t3\t16\t7\n"
              "cell\t2\t0\t0\t393232\tsecond\ncell\t2\t0\t1\t16\t2\n");
}

TEST(CellsCommand, FailuresAndBadArguments)
{
    Result result = RunCli("cells '" + kData + "missing.xls'");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "ﾌｧｲﾙを開くことに失敗しました\n");

    // The book is a start, one record and an end, so the refusal can rest only on that record.
    const xls::Bytes locked = xls::Bytes()
                                  .add(xls::Bof(0x0809, 0x0600, 0x0005))
                                  .add(xls::Record(0x002F, xls::Bytes().u16(0).u16(0x1234).u16(0x5678)))
                                  .add(xls::Eof());
    const std::string lockedBook = xls::WriteTemp(xls::CompoundFile().Stream(u"Workbook", locked).Build());
    result = RunCli("cells '" + lockedBook + "'");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "パスワードで保護されたブックは開けません\n");
    // Creation says the same, instead of making nothing from garbage.
    result = RunCli("create '" + lockedBook + "'");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "パスワードで保護されたブックは開けません\n");

    // A missing argument exits with 2, apart from the 1 of a book that can't be read, and the
    // output names the command's usage.
    result = RunCli("cells");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.out.find("cells BOOK"), std::string::npos);
}
