// SPDX-License-Identifier: GPL-3.0-or-later
// SIGINT or SIGTERM in the middle of a long run: the companion stops between files or rows, leaves
// only whole lines and whole files, reports how far it came, and ends by the signal it got.
#include "navi_records.h"
#include "run_cli.h"
#include "temp_dir.h"
#include "io/sjis.h"

#include "deadline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Starts the companion with its output in files of dir; returns its process id.
pid_t StartCli(const TempDir& dir, std::vector<std::string> args)
{
    args.insert(args.begin(), KUROVANE_CLI);
    const pid_t pid = fork();
    if (pid == 0) {
        // Whatever the test runner ignores, the program meets the signals as a shell would give them.
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        dup2(open(dir.Path("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        dup2(open(dir.Path("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// The bytes written so far into the sheet the process has open, without a name (dir/#inode) or
// under a temporary one (sheet.csv.XXXXXX): the sheet takes its own name only once closed. (The
// process's write count would not do: a sanitizer's runtime writes before the run starts.)
long long SheetBytes(pid_t pid, const std::string& sheet)
{
    const std::string unnamed = fs::path(sheet).parent_path().string() + "/#";
    const fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
    std::error_code error;
    for (const fs::directory_entry& fd : fs::directory_iterator(fds, error)) {
        const std::string target = fs::read_symlink(fd.path(), error).string();
        if (error || (target.rfind(unnamed, 0) != 0 && target.rfind(sheet, 0) != 0))
            continue;
        if (const auto size = fs::file_size(fd.path(), error); !error && size > 0) // through the link
            return static_cast<long long>(size);
    }
    return 0;
}

// Waits until ready() holds, then sends the signal; the process's wait status.
int SignalWhen(pid_t pid, int signal, const std::function<bool()>& ready)
{
    const Deadline bound(120, "kurovane-cli to start writing and then to end on the signal");
    int status = 0;
    while (!ready()) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return status; // ended before it could be interrupted: the test's input is too small
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(pid, signal);
    waitpid(pid, &status, 0);
    return status;
}

} // namespace

TEST(InterruptedCli, ExportEndsBetweenFilesWithWholeLines)
{
    TempDir dir;
    constexpr int kFiles = 1500, kRecords = 60;
    std::vector<std::string> args{"export", "--output", dir.Path("sheet.csv")};
    const std::string records = NaviRecords(kRecords);
    for (int i = 0; i < kFiles; ++i)
        args.push_back(dir.Write("in" + std::to_string(i) + ".pmf", records));

    const pid_t pid = StartCli(dir, args);
    const int status = SignalWhen(pid, SIGTERM, [&] { return SheetBytes(pid, dir.Path("sheet.csv")) > 0; });
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status) << ": " << dir.Read("err");
    EXPECT_EQ(WTERMSIG(status), SIGTERM);

    // The header, then whole rows: each ends with its map link's closing text and CR LF.
    const std::string sheet = dir.Read("sheet.csv");
    const std::string rowEnd = kurovane::Utf8ToSjis("地図\"\")\"\r\n");
    size_t rows = 0;
    size_t at = sheet.find("\r\n");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(sheet.rfind(kurovane::Utf8ToSjis("J経度,J緯度,"), 0), 0u);
    for (at += 2; at < sheet.size(); ++rows) {
        const size_t end = sheet.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "row " << rows << " cut short";
        ASSERT_EQ(sheet.compare(end + 2 - rowEnd.size(), rowEnd.size(), rowEnd), 0) << "row " << rows;
        at = end + 2;
    }

    const std::string out = dir.Read("out");
    std::smatch report;
    ASSERT_TRUE(std::regex_match(out, report, std::regex("(\\d+) 個のファイル（(\\d+) 行）を変換したところで中止しました\n")))
        << out;
    const int files = std::stoi(report[1]);
    EXPECT_GT(files, 0);
    EXPECT_LT(files, kFiles);
    EXPECT_EQ(std::stoi(report[2]), files * kRecords);
    EXPECT_EQ(rows, static_cast<size_t>(files * kRecords));
}

TEST(InterruptedCli, CreateEndsBetweenRowsWithWholeFiles)
{
    TempDir dir;
    constexpr int kRows = 30000;
    std::string sheet = kurovane::Utf8ToSjis("J経度,J緯度,名称\r\n");
    for (int n = 0; n < kRows; ++n)
        sheet += "139.45.12.3,35.39.29.1,point" + std::to_string(n) + "\r\n";
    dir.Write("sheet.csv", sheet);

    const pid_t pid = StartCli(dir, {"create", dir.Path("sheet.csv")});
    const int status = SignalWhen(pid, SIGINT, [&] { return fs::exists(dir.Path("navdatdr/poix/data010.poix")); });
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status) << ": " << dir.Read("err");
    EXPECT_EQ(WTERMSIG(status), SIGINT);

    const std::string out = dir.Read("out");
    std::smatch report;
    ASSERT_TRUE(std::regex_match(out, report, std::regex("(\\d+) 行から (\\d+) 個の位置情報ファイルを作成したところで中止しました\n")))
        << out;
    const int files = std::stoi(report[2]);
    EXPECT_EQ(std::stoi(report[1]), files + 1); // the header row makes no file
    EXPECT_GE(files, 10);
    EXPECT_LT(files, kRows);

    // Exactly the files the report counts, each whole; no temporary file left behind.
    size_t entries = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path("navdatdr/poix"))) {
        ++entries;
        const std::string name = entry.path().filename().string();
        ASSERT_TRUE(std::regex_match(name, std::regex("data\\d{3,}\\.poix"))) << name;
        EXPECT_LE(std::stoi(name.substr(4)), files) << name;
        const std::string text = TempDir::ReadFile(entry.path().string());
        EXPECT_TRUE(text.size() > 8 && text.compare(text.size() - 8, 8, "</poix>\n") == 0) << name << " cut short";
    }
    EXPECT_EQ(entries, static_cast<size_t>(files));
}

// A signal that comes once the last row is written, while the workbook is being put together,
// stops nothing: the workbook is finished, the completion message printed, and the program ends
// as done rather than by the signal.
TEST(InterruptedCli, SignalAfterTheLastRowCountsAsDone)
{
    TempDir dir;
    const std::string navi = dir.Write("in.pmf", NaviRecords(30000));
    const pid_t pid = StartCli(dir, {"export", "--output", dir.Path("out.xlsx"), navi});
    // The library writes the workbook, under its temporary name, only once every row is in.
    bool signalled = false;
    const int status = SignalWhen(pid, SIGTERM, [&] {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path(), error))
            if (entry.path().filename().string().rfind("out.xlsx.", 0) == 0 && entry.file_size(error) > 0)
                return signalled = true;
        return false;
    });
    ASSERT_TRUE(signalled) << "the workbook was written before it could be seen: the input is too small";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << ": " << dir.Read("err");
    EXPECT_EQ(WEXITSTATUS(status), 0) << dir.Read("err");
    EXPECT_EQ(dir.Read("out"), "表計算ファイルへの変換を終了しました\n");
    // Whole: a ZIP package ends with its directory's end record. Beside it only the input and
    // the captured output, no temporary file.
    const std::string book = dir.Read("out.xlsx");
    ASSERT_GT(book.size(), 22u);
    EXPECT_EQ(book.substr(book.size() - 22, 4), "PK\x05\x06");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 4);
}
