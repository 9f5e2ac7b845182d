// SPDX-License-Identifier: GPL-3.0-or-later
// create --report: what became of each line of a sheet, as a UTF-8 CSV file with a byte-order mark.
#include "run_cli.h"
#include "temp_dir.h"
#include "wrong_sheets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const std::string kCreatedLine = "1,created,data001.poix,a,139.696789,35.603245,tokyo,見出し行より前なので日本測地系で読みました";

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

TEST(CreateReport, AnExistingFileNeedsForceAndAFolderIsNoTarget)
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

    result = RunCli({"create", "--force", "--report", dir.Path(""), sheet}, cli);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "保存するファイルの名前を指定してください\n");
    EXPECT_FALSE(std::filesystem::exists(dir.Path("navdatdr")));

    result = RunCli({"create", "--force", "--report", dir.Path("report.csv"), sheet}, cli);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(dir.Read("report.csv"), ReportOf({kCreatedLine}));
}

// Runs the companion with its standard output a pipe, as `kurovane-cli ... | less` has it.
CliResult RunIntoPipe(const std::vector<std::string>& args, const std::string& program)
{
    TempDir capture;
    std::string command = "{ " + ShellQuote(program);
    for (const std::string& arg : args)
        command += " " + ShellQuote(arg);
    command += " 2>" + ShellQuote(capture.Path("err")) + " </dev/null; echo $? >" + ShellQuote(capture.Path("rc")) +
               "; } | cat >" + ShellQuote(capture.Path("out"));
    std::system(command.c_str());
    return {std::stoi("0" + capture.Read("rc")), capture.Read("out"), capture.Read("err")};
}

// Every entry under the folder, links and nodes as they are: what a refused run leaves untouched.
std::set<std::string> Entries(const TempDir& dir)
{
    std::set<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
        struct stat status {};
        ::lstat(entry.path().c_str(), &status);
        entries.insert(entry.path().string() + " " + std::to_string(status.st_ino) + " " +
                       std::to_string(status.st_mode) + " " + std::to_string(status.st_size));
    }
    return entries;
}

mode_t NodeKind(const std::string& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// Where --report may point: the files the run writes and the files it reads are refused (exit 2)
// by any name or link before anything is made; a pipe, a character device or a terminal is written
// through without --force; a link is followed and never replaced, nor is any node.
TEST(CreateReport, EachKindOfTarget)
{
    const std::string kPoix = "作成先フォルダーの位置情報ファイル (dataNNN.poix) です";
    const std::string kSettings = "設定ファイルです";
    const std::string kSheet = "作成に使う表計算ファイルです";
    const std::string kNoFile = "ファイルでもパイプでも端末でもありません";
    const auto made = [](const TempDir& dir) {
        ASSERT_EQ(RunCli({"create", dir.Path("sheet.csv")}, dir.Path("kurovane-cli")).exitCode, 0);
    };
    const auto link = [](const std::string& to, const std::string& at) {
        EXPECT_EQ(::symlink(to.c_str(), at.c_str()), 0) << at;
        return at;
    };
    const auto node = [](const std::string& at, mode_t kind, dev_t device) {
        return ::mknod(at.c_str(), kind | 0600, device) == 0 ? at : std::string();
    };
    // Opened for reading and writing before the run: the run's open does not wait for a reader,
    // and what it writes waits in the pipe.
    int fifo = -1;
    const auto fromFifo = [&](const TempDir&, const std::string&) {
        std::string got(4096, '\0');
        const ssize_t count = ::read(fifo, got.data(), got.size());
        ::close(fifo);
        got.resize(count > 0 ? static_cast<size_t>(count) : 0);
        return got;
    };
    const auto fromFile = [](const std::string& name) {
        return [name](const TempDir& dir, const std::string&) { return dir.Read(name); };
    };
    const auto fromOut = [](const TempDir&, const std::string& out) { return out.substr(0, out.rfind("\r\n") + 2); };

    const struct {
        const char* what;
        std::function<std::string(const TempDir&)> make; // what stands there; the --report argument
        std::string cause; // why it is refused; empty: written
        // What reached the target, where it can be read back; the run's standard output given.
        std::function<std::string(const TempDir&, const std::string& out)> received = nullptr;
        bool force = false;
    } targets[] = {
        {"a data file of the folder", [&](auto& dir) { made(dir); return dir.Path("navdatdr/poix/data001.poix"); }, kPoix},
        {"a data file not made yet, by another spelling",
         [&](auto& dir) { std::filesystem::create_directory(dir.Path("x")); return dir.Path("x/../navdatdr/poix/data007.poix"); },
         kPoix},
        {"a data file through a linked folder, in capitals",
         [&](auto& dir) { made(dir); return link(dir.Path(), dir.Path("same")) + "/navdatdr/poix/DATA002.POIX"; }, kPoix},
        {"a link to a data file",
         [&](auto& dir) { made(dir); return link("navdatdr/poix/data001.poix", dir.Path("r.csv")); }, kPoix},
        {"a link to a data file not made yet", [&](auto& dir) { return link("navdatdr/poix/data003.poix", dir.Path("r.csv")); }, kPoix},
        {"a hard link to a data file",
         [&](auto& dir) {
             made(dir);
             std::filesystem::create_hard_link(dir.Path("navdatdr/poix/data001.poix"), dir.Path("h.csv"));
             return dir.Path("h.csv");
         },
         kPoix},
        {"the settings file", [&](auto& dir) { made(dir); return dir.Path("kurovane.ini"); }, kSettings},
        {"the settings file not made yet, by another spelling", [&](auto& dir) { return dir.Path("./kurovane.ini"); }, kSettings},
        {"the sheet", [&](auto& dir) { return dir.Path("sheet.csv"); }, kSheet},
        {"the sheet by another name", [&](auto& dir) { return link("sheet.csv", dir.Path("r.csv")); }, kSheet},
        {"a block device", [&](auto& dir) { return node(dir.Path("disk"), S_IFBLK, makedev(7, 200)); }, kNoFile},
        {"a FIFO",
         [&](auto& dir) {
             EXPECT_EQ(::mkfifo(dir.Path("fifo").c_str(), 0600), 0);
             fifo = ::open(dir.Path("fifo").c_str(), O_RDWR | O_NONBLOCK);
             return dir.Path("fifo");
         },
         "", fromFifo},
        {"standard output, a pipe, through a link", [&](auto& dir) { return link("/proc/self/fd/1", dir.Path("out")); }, "",
         fromOut},
        {"a character device", [&](auto& dir) { return node(dir.Path("null"), S_IFCHR, makedev(1, 3)); }, ""},
        {"a link to a file not made yet", [&](auto& dir) { return link("new.csv", dir.Path("r.csv")); }, "", fromFile("new.csv")},
        {"a link to a file, with --force",
         [&](auto& dir) { dir.Write("old.csv", "mine"); return link("old.csv", dir.Path("r.csv")); }, "", fromFile("old.csv"),
         true},
    };
    for (const auto& target : targets) {
        SCOPED_TRACE(target.what);
        TempDir dir;
        const std::string cli = CopyOfCli(dir);
        const std::string sheet = dir.Write("sheet.csv", "139.7,35.6,a\r\n");
        const std::string report = target.make(dir);
        if (report.empty()) {
            std::printf("skipped (making a device needs root): %s\n", target.what);
            continue;
        }
        const std::set<std::string> before = Entries(dir);
        const mode_t kind = NodeKind(report);
        std::vector<std::string> args{"create", "--report", report, sheet};
        if (target.force)
            args.insert(args.begin() + 1, "--force");
        const CliResult result = RunIntoPipe(args, cli);
        EXPECT_EQ(NodeKind(report), kind);
        if (!target.cause.empty()) {
            EXPECT_EQ(result.exitCode, 2);
            EXPECT_EQ(result.err, "ここには報告を保存できません\n" + target.cause + "\nファイル: " + report + "\n");
            EXPECT_EQ(Entries(dir), before);
            continue;
        }
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_TRUE(result.out.ends_with("1 個の位置情報ファイルを作成しました\n")) << result.out;
        if (target.received) {
            EXPECT_EQ(target.received(dir, result.out), ReportOf({kCreatedLine}));
        }
    }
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
