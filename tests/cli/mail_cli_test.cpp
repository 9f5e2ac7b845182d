// SPDX-License-Identifier: GPL-3.0-or-later
#include "kurovane_config.h"
#include "smtp_test_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kurovane {
namespace {

namespace fs = std::filesystem;

// Runs a private copy of the companion's mail command through the shell against a local SMTP test
// server. Tables of cases supply the arguments; the fixture builds the folder, starts the command
// and captures its two output streams in files. Each test then compares the exit code, the
// messages and the number of mails that reached the server. The server must be up before the
// arguments are completed, because its port is part of them.
struct CliCase {
    const char* what;
    std::string arguments; // after "mail"; PORT and DIR are filled in
    int exitCode;
    std::string out, err;   // first line of each
    int received;
};

// Replaces every occurrence of key. The search resumes behind the inserted value, so a value that
// contains the key is not expanded again.
std::string Fill(std::string text, const std::string& key, const std::string& value)
{
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// Gives an empty string for an empty file, so an expected "" means that nothing was printed there.
// Later lines are ignored.
std::string FirstLine(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// A folder of POIX files and the companion run with its output kept in files.
class MailCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // string literal.
        char pattern[] = "/tmp/kurovane-mail-cli-XXXXXX";
        root = mkdtemp(pattern);
        poix = root / "poix";
        fs::create_directories(poix);
        // A copy of the program, so the settings file beside it is this test's own.
        cli = root / "kurovane-cli";
        fs::copy_file(KUROVANE_CLI, cli);
    }
    void TearDown() override { fs::remove_all(root); }

    void WriteFiles(std::initializer_list<const char*> names)
    {
        // Each temporary stream closes at the end of its statement, so the files are complete
        // before the command reads them.
        for (const char* name : names)
            std::ofstream(poix / name) << "<poix/>";
    }

    // The exit code of "before kurovane-cli mail arguments"; -1 when it did not exit.
    int RunMail(const std::string& before, const std::string& arguments)
    {
        // The text in before is joined on as it stands and must bring its own trailing space or
        // pipe. The arguments are not quoted either: the shell splits them. Both redirections
        // truncate, so out and err hold the latest run only.
        const std::string command = before + cli.string() + " mail " + arguments + " >" +
                                    (root / "out").string() + " 2>" + (root / "err").string();
        // With a pipe in front, the shell reports the status of the last command, which is the
        // companion.
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path root, poix, cli;
};

TEST_F(MailCli, RunsTheMailCommandFromItsArguments)
{
    WriteFiles({"data021.poix", "data022.poix"});
    const std::string base = "--from driver@example.jp --to navi01 --smtp mail.localhost --domain navi.example.jp "
                             "--folder DIR";
    // Exit code 2 stands for arguments refused on the command line, 1 for settings refused later
    // or a run that failed, and 0 for success. Only runs that got as far as sending print a count,
    // even when it is 0.
    const CliCase cases[] = {
        {"a run", base + " --port PORT --range 21-40", 0, "2 個のメールを送信しました", "", 2},
        {"the default range has no file 1", base + " --port PORT", 1, "0 個のメールを送信しました",
         "メールを送信できません", 0},
        {"a bad field", Fill(base, "navi01", "01navi") + " --port PORT --range 21-40", 1, "",
         "メールの設定が正しくありません", 0},
        {"a bad port", base + " --port 70000", 2, "", "--port には 1〜65535 の数を指定してください", 0},
        {"a bad range", base + " --port PORT --range 2-20", 2, "",
         "--range には 1, 1-20, 21-40, 41-60, 61-80, 81-100 のどれかを指定してください", 0},
        {"no folder", "--from driver@example.jp --to navi01 --smtp mail.localhost --domain navi.example.jp", 2, "",
         "mail には --folder DIR を指定してください: 作成した表計算ファイルのフォルダーがまだ記録されていません", 0},
    };
    for (const CliCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts its own server on an emptied folder, so the count at the end belongs
        // to that case alone.
        fs::remove_all(root / "server");
        test::SmtpTestServer server(root / "server");
        const std::string arguments =
            Fill(Fill(c.arguments, "PORT", std::to_string(server.Port())), "DIR", poix.string());
        EXPECT_EQ(RunMail("", arguments), c.exitCode);
        EXPECT_EQ(FirstLine(root / "out"), c.out);
        EXPECT_EQ(FirstLine(root / "err"), c.err);
        EXPECT_EQ(server.MessageCount(), c.received);
    }
}

// Without --domain the built-in example domain is in force, and nothing is sent to it.
TEST_F(MailCli, RefusesAReservedDomainAndNamesTheOption)
{
    WriteFiles({"data001.poix"});
    // One server serves both runs, so the single count after the loop covers them together.
    test::SmtpTestServer server(root / "server");
    const std::string arguments = "--from driver@example.jp --to navi01 --smtp mail.localhost --range 1 --port " +
                                  std::to_string(server.Port()) + " --folder " + poix.string();
    // The second spelling has capitals and a final dot and must still be recognised as the
    // reserved domain. The message repeats it exactly as typed.
    for (const std::string domain : {"", " --domain mail.EXAMPLE.com."}) {
        SCOPED_TRACE(domain);
        EXPECT_EQ(RunMail("", arguments + domain), 1);
        EXPECT_EQ(test::ReadWholeFile(root / "out"), "");
        EXPECT_EQ(test::ReadWholeFile(root / "err"),
                  "メールの設定が正しくありません\nナビのメールドメイン " +
                      std::string(domain.empty() ? KUROVANE_NAVI_MAIL_DOMAIN : "mail.EXAMPLE.com.") +
                      " は例示用で、メールは届きません\n--domain で指定してください\n");
    }
    EXPECT_EQ(server.MessageCount(), 0);
}

// A broken libcurl on the loader's path: the program still starts (it opens the library only to
// send), and the run ends on the message that names what to check.
TEST_F(MailCli, EndsTheRunWithAMessageWhenLibcurlCannotBeLoaded)
{
    WriteFiles({"data001.poix"});
    fs::create_directories(root / "lib");
    // The loader searches LD_LIBRARY_PATH before the system folders, so it meets this file first
    // and fails on its contents.
    std::ofstream(root / "lib" / "libcurl.so.4") << "not a library";
    test::SmtpTestServer server(root / "server");
    const std::string arguments = "--from driver@example.jp --to navi01 --smtp mail.localhost --domain navi.example.jp "
                                  "--range 1 --port " +
                                  std::to_string(server.Port()) + " --folder " + poix.string();
    EXPECT_EQ(RunMail("LD_LIBRARY_PATH=" + (root / "lib").string() + " ", arguments), 1);
    // The count is still printed, which shows that the settings were accepted and the failure came
    // at sending.
    EXPECT_EQ(FirstLine(root / "out"), "0 個のメールを送信しました");
    EXPECT_EQ(test::ReadWholeFile(root / "err"), "メールを送信できません\n送信に使うライブラリ libcurl.so.4 を読み込めません "
                                                 "(libcurl4 パッケージを確かめてください)\n");
    EXPECT_EQ(server.MessageCount(), 0);
}

// For exit code 2 the err field is left empty and not compared; only the code and the count matter
// there.
struct LoginCase {
    const char* what;
    std::string before;    // shell text before the command: a pipe into it, or the environment
    std::string arguments; // after the base arguments
    int exitCode;
    std::string err;       // all of it
    int received;
};

TEST_F(MailCli, LogsInWithThePasswordFromStandardInputOrTheEnvironmentOnly)
{
    WriteFiles({"data001.poix", "data002.poix"});
    const std::string base = "--from driver@example.jp --to navi01 --smtp mail.localhost --domain navi.example.jp "
                             "--folder DIR --port PORT --security starttls --cacert CERT";
    // Removes a password that the test runner's own environment might hold, which would otherwise
    // let the case without one log in.
    const std::string unset = "env -u KUROVANE_SMTP_PASSWORD ";
    // The piped password ends before its CR LF: from "pass word!", CR LF, "next line" only "pass
    // word!" may be used, or the login fails. Options in a case follow the base ones and override
    // them, as --security none does with starttls.
    const LoginCase cases[] = {
        {"from standard input", "printf 'pass word!\\r\\nnext line' | " + unset, "--user driver --password-stdin", 0,
         "", 2},
        {"from the environment", "KUROVANE_SMTP_PASSWORD='pass word!' ", "--user driver", 0, "", 2},
        {"a wrong one", "KUROVANE_SMTP_PASSWORD='pass' ", "--user driver", 1,
         "メールを送信できません\nログインが拒否されました (ユーザー名とパスワードを確かめてください)\n", 0},
        {"none given", unset, "--user driver", 2, "", 0},
        {"standard input without a user", "echo x | ", "--password-stdin", 2, "", 0},
        {"login without encryption", "KUROVANE_SMTP_PASSWORD='pass word!' ", "--user driver --security none", 1,
         "メールの設定が正しくありません\nログインには暗号化 (STARTTLS または TLS) が必要です\n", 0},
        {"unknown security", "", "--security ssl", 2, "", 0},
        {"sender outside ASCII", "", "--from mé@example.jp", 1, "メールの設定が正しくありません\n", 0},
    };
    for (const LoginCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root / "server");
        test::SmtpTestServer server(root / "server", "normal", 1, {"--tls", "--login", "driver:pass word!"});
        std::string arguments = Fill(Fill(base + " " + c.arguments, "PORT", std::to_string(server.Port())), "DIR",
                                     poix.string());
        // The certificate's path is known only once the server exists, so it is filled in here and
        // not in the table.
        arguments = Fill(arguments, "CERT", server.CertificateFile());
        EXPECT_EQ(RunMail(c.before, arguments), c.exitCode);
        const std::string err = test::ReadWholeFile(root / "err");
        // The wording of command line refusals is left open, so changing it does not break this
        // test.
        if (c.exitCode != 2) {
            EXPECT_EQ(err, c.err);
        }
        EXPECT_EQ(server.MessageCount(), c.received);
        // Checked for every case, exit code 2 included: no error text may show the password.
        EXPECT_EQ(err.find("pass word"), std::string::npos);
    }
}

} // namespace
} // namespace kurovane
