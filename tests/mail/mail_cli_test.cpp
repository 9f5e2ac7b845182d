/*
 * Runs the real command-line program through the shell and checks its mail command from arguments
 * to delivered messages. A table of cases drives one test: each case starts with the settings file
 * reset and a fresh SMTP test server, gets the server's port and the sheet folder filled into its
 * arguments, and is judged by exit code, the first line of each output stream and the number of
 * messages the server received. The output streams are redirected to files and read back once the
 * program has ended.
 */
#include "smtp_test_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kurovane {
namespace {

namespace fs = std::filesystem;

struct CliCase {
    const char* what;
    std::string arguments; // after "mail"; PORT and DIR are filled in
    // In the table, 0 is a run that sent its mail, 1 a run that sent none because of the mail
    // fields or an absent sheet file, and 2 a wrong or incomplete command line.
    int exitCode;
    std::string out, err;   // first line of each
    int received;
    bool folderRecorded = false; // the settings file beside the program names the sheets' folder
};

std::string Fill(std::string text, const std::string& key, const std::string& value)
{
    // The search resumes behind the inserted value, so a value that contains the key is not
    // replaced again and the loop ends.
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// A file that is empty or cannot be opened gives an empty string, which is what a case expects of
// a silent stream.
std::string FirstLine(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

TEST(MailCli, RunsTheMailCommandFromItsArguments)
{
    char pattern[] = "/tmp/kurovane-mail-cli-XXXXXX";
    const fs::path root = mkdtemp(pattern);
    // A copy of the program, so the settings file beside it is this test's own.
    const fs::path cli = root / "kurovane-cli";
    fs::copy_file(KUROVANE_CLI, cli);
    // Cases with --folder name this innermost folder, while the settings file records "sheets" two
    // levels up; the program has to find navdatdr/poix below the recorded one.
    const fs::path poix = root / "sheets" / "navdatdr" / "poix";
    fs::create_directories(poix);
    std::ofstream(poix / "data021.poix") << "<poix/>";
    std::ofstream(poix / "data022.poix") << "<poix/>";
    const std::string base = "--from driver@example.jp --to navi01 --smtp mail.localhost --folder DIR";
    const CliCase cases[] = {
        {"a run", base + " --port PORT --range 21-40", 0, "2 個のメールを送信しました", "", 2},
        {"the default range has no file 1", base + " --port PORT", 1, "0 個のメールを送信しました",
         "メールを送信できません", 0},
        {"a bad field", Fill(base, "navi01", "01navi") + " --port PORT --range 21-40", 1, "",
         "メールの設定が正しくありません", 0},
        {"a bad port", base + " --port 70000", 2, "", "--port must be a number from 1 to 65535", 0},
        {"a bad range", base + " --port PORT --range 2-20", 2, "",
         "--range must be 1, 1-20, 21-40, 41-60, 61-80 or 81-100", 0},
        {"no folder and none recorded", "--from driver@example.jp --to navi01 --smtp mail.localhost", 2, "",
         "mail needs --folder DIR: no creation run has recorded a sheet's folder yet", 0},
        {"the recorded folder", "--from driver@example.jp --to navi01 --smtp mail.localhost --port PORT --range 21-40",
         0, "2 個のメールを送信しました", "", 2, true},
    };
    for (const CliCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(root / "kurovane.ini");
        if (c.folderRecorded)
            std::ofstream(root / "kurovane.ini") << "[Location]\r\nDIR=" << (root / "sheets").string() << "\r\n";
        fs::remove_all(root / "server");
        test::SmtpTestServer server(root / "server");
        // PORT is filled first and the path last, so a folder name that happens to contain PORT
        // stays as it is.
        const std::string arguments =
            Fill(Fill(c.arguments, "PORT", std::to_string(server.Port())), "DIR", poix.string());
        const std::string command = cli.string() + " mail " + arguments + " >" +
                                    (root / "out").string() + " 2>" + (root / "err").string();
        // The result is a wait status, not the exit code: a normal exit has to be confirmed before
        // WEXITSTATUS means anything.
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
        EXPECT_EQ(FirstLine(root / "out"), c.out);
        EXPECT_EQ(FirstLine(root / "err"), c.err);
        EXPECT_EQ(server.MessageCount(), c.received);
    }
    fs::remove_all(root);
}

} // namespace
} // namespace kurovane
