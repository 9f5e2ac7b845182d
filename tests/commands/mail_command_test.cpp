// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/mail/mail_command.h"
#include "commands/mail/mail_job.h"
#include "model/mail_transport.h"
#include "smtp_test_server.h"
#include "told.h"

#include "kurovane_config.h"
#include "formats/poix/poix_file_name.h"
#include "settings/sheet_folder_record.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <netinet/in.h>
#include <sys/socket.h>

namespace kurovane {
namespace {

namespace fs = std::filesystem;
using test::SmtpTestServer;

// Bytes that show a broken encoder: NUL, CR LF, high bytes, Shift_JIS, and more than one base64
// line; each file differs by its number.
std::string PoixBytes(int number)
{
    // The header holds the CR LF pairs and the Shift_JIS bytes; the loop below adds the rest of
    // the byte range.
    std::string bytes = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<poix>\x83\x7c\x83\x43</poix>\r\n";
    // The step of 7 shares no factor with 256, so 300 rounds pass through all 256 byte values, NUL
    // included. For number 1 the run starts 1, 8, 15.
    for (int i = 0; i < 300; ++i)
        bytes += static_cast<char>((i * 7 + number) & 0xFF);
    // The digits at the end change the length as well: one byte for 1, two for 81, three for 100.
    // So numbers of one, two and three digits end in the three different base64 paddings.
    return bytes + std::to_string(number);
}

// A port where nothing listens.
int ClosedPort()
{
    // The socket is bound but never listens. Binding it makes the kernel pick a free port, and
    // closing it gives the port back, so a later connection there is refused.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing the address leaves sin_port at 0, which asks bind for a free port.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    // Only after bind is the chosen port known; getsockname writes it over the 0 in the same
    // structure.
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    // The port is held in network byte order, whereas the transport takes a plain number.
    return ntohs(address.sin_port);
}

// A navi mail domain of the test's own: the built-in one is refused.
constexpr const char* kNaviDomain = "navi.example.jp";

// Sets the domain alone and leaves the other settings at their defaults. The settings test also
// starts each of its cases from here.
MailTransport TransportWithDomain()
{
    MailTransport transport;
    transport.domain = kNaviDomain;
    return transport;
}

// The command as the window gives it: the checks, the folder chooser (answered by `folder`), then
// the run, told in UTF-8.
struct MailWindow {
    // Sender, recipient and server. The recipient is only the part before the @, as the
    // transport's domain supplies the rest; SetUp puts a loopback name in place of this server.
    MailFields fields{"driver@example.jp", "navi01", "smtp.example.jp"};
    MailTransport transport = TransportWithDomain();
    // Shared with the job rather than copied into it, so that a change made here while the run
    // goes on reaches the job. Index 0 means number 1 alone, 1 means 1 to 20, 2 means 21 to 40 and
    // 5 means 81 to 100.
    std::shared_ptr<LiveValue<int>> rangeIndex = std::make_shared<LiveValue<int>>(1);
    std::string settingsFile;
    // Without a value the user has cancelled the chooser.
    std::optional<std::string> folder;
    // One entry for each time the chooser opens, so an empty list proves that the checks stopped
    // the command before it.
    std::vector<std::string> folderPresets;
    ToldTexts told;

    // Runs the three stages in order: checks, chooser, job. Each stage can end the command, and
    // what was told piles up in `told` over several clicks until a test clears it.
    void Click(ProgressSink& progress, const StopFlag& stop)
    {
        // The checks see the range index as it is at the click; the job gets the live value itself
        // and can see later changes.
        if (const std::optional<Notice> problem =
                MailSettingsProblem(fields, transport, rangeIndex->Get(), DomainSetIn::MailSettingsDialog)) {
            told.Add({*problem});
            return;
        }
        // Noted before the answer is looked at, so a cancelled chooser still leaves its entry.
        folderPresets.push_back(MailFolderToOffer(settingsFile));
        if (!folder)
            return;
        // The job gets the folder the chooser answered with, not the one that was offered.
        told.Add(RunAndTell(MailJob{fields, transport, *folder, rangeIndex}, progress, stop));
    }
    void Click()
    {
        // For tests that neither watch the progress nor stop the run.
        ProgressSink quiet;
        const StopFlag stop{false};
        Click(quiet, stop);
    }
};

// Calls back before each message with its number.
struct BeforeEachMessage : ProgressSink {
    // Must be set before the run starts: calling an empty std::function throws.
    std::function<void(int64_t)> call;
    void Units(int64_t number, int64_t) override { call(number); }
};

// Gives each test a temporary tree of its own, with an empty folder for the files, a settings file
// and a window that answers the chooser with that folder. No server runs until a test calls
// StartServer.
class MailCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // string literal.
        char pattern[] = "/tmp/kurovane-mail-XXXXXX";
        root_ = mkdtemp(pattern);
        poix_ = root_ / "navdatdr" / "poix";
        fs::create_directories(poix_);
        window_.folder = poix_.string();
        window_.fields.smtp = "mail.localhost"; // libcurl resolves *.localhost to the loopback
        window_.settingsFile = (root_ / "kurovane.ini").string();
        // Recorded so that the offered folder differs from the one answered. A test can then tell
        // the preset, /home/driver/sheets/navdatdr/poix, from the folder really read.
        WriteSheetFolderRecord(window_.settingsFile, "/home/driver/sheets");
    }
    void TearDown() override
    {
        fs::remove_all(root_);
    }

    // Writes one file for each number, named as the job looks it up. The stream is a temporary,
    // closed at the end of its statement, so the file is complete before any run reads it.
    void WriteFiles(std::initializer_list<int> numbers)
    {
        for (int n : numbers)
            std::ofstream(poix_ / PoixFileName(n), std::ios::binary) << PoixBytes(n);
    }

    // `failFrom` is the number of the first message the mode spoils. The reference returned points
    // into `server_`, so the next call, which destroys the server held there, leaves it dangling.
    SmtpTestServer& StartServer(const std::string& mode = "normal", int failFrom = 1,
                                const std::vector<std::string>& more = {})
    {
        server_.emplace(root_ / "server", mode, failFrom, more);
        // Overwrites whatever port the test had set. A test that wants another port, such as the
        // implicit-TLS one, must set it after this call.
        window_.transport.port = server_->Port();
        return *server_;
    }

    // The log a run should leave: the error first if there was one, then the report, which comes
    // with the count after a failure too.
    static std::vector<std::string> Expect(bool error, int count)
    {
        std::vector<std::string> log;
        if (error)
            log.push_back("error: メールを送信できません");
        log.push_back("report: " + std::to_string(count) + " 個のメールを送信しました");
        return log;
    }

    fs::path root_, poix_;
    MailWindow window_;
    // Optional because some tests start no server, and others replace theirs for each case.
    std::optional<SmtpTestServer> server_;
};

TEST_F(MailCommand, SendsOneMessageOfTheRightShape)
{
    WriteFiles({1});
    SmtpTestServer& server = StartServer();
    // Index 0 limits the run to number 1.
    window_.rangeIndex->Set(0);
    window_.Click();

    EXPECT_EQ(window_.folderPresets, std::vector<std::string>{"/home/driver/sheets/navdatdr/poix"});
    EXPECT_EQ(window_.told.log, Expect(false, 1));
    ASSERT_EQ(server.MessageCount(), 1);
    test::ReceivedMail mail = server.Message(1);
    const std::string recipient = std::string("navi01@") + kNaviDomain;
    EXPECT_EQ(mail.mailFrom, "driver@example.jp");
    // The envelope recipient, which decides delivery, is checked apart from the To header below;
    // the two are separate in SMTP and could differ.
    EXPECT_EQ(mail.rcptTo, std::vector<std::string>{recipient});
    EXPECT_EQ(mail.facts["content-type"], "multipart/mixed");
    EXPECT_EQ(mail.facts["mime-version"], "1.0");
    EXPECT_EQ(mail.facts["from"], "driver@example.jp");
    EXPECT_EQ(mail.facts["to"], recipient);
    EXPECT_EQ(mail.facts["cc"], "");
    EXPECT_EQ(mail.facts["subject"], "POIX DATA 001");
    EXPECT_EQ(mail.facts["date-parsed"], "yes");
    // The @ directly before the name matters: it matches the sender's domain example.jp but not
    // the recipient's navi.example.jp.
    EXPECT_NE(mail.facts["message-id"].find("@example.jp>"), std::string::npos);
    EXPECT_EQ(mail.facts["part-count"], "2");
    EXPECT_EQ(mail.facts["part1.content-type"], "text/plain");
    EXPECT_EQ(mail.facts["part1.encoding"], "7bit");
    EXPECT_EQ(mail.facts["part1.charset"], "");
    EXPECT_EQ(mail.facts["part1.disposition"], "");
    // The blank line in front ties the text to the start of a part's body, so a match in a header
    // does not count.
    EXPECT_NE(mail.raw.find("\r\n\r\ninternavi POIX DATA 001\r\n"), std::string::npos);
    EXPECT_EQ(mail.facts["part2.content-type"], "application/octet-stream");
    EXPECT_EQ(mail.facts["part2.encoding"], "base64");
    EXPECT_EQ(mail.facts["part2.disposition"], "attachment");
    EXPECT_EQ(mail.facts["part2.name"], "data001.poix");
    EXPECT_EQ(mail.facts["part2.filename"], "data001.poix");
    // The received attachment must equal the file byte for byte, which a fault in the base64
    // coding or the line ends would break.
    EXPECT_EQ(mail.attachment, PoixBytes(1));
    EXPECT_EQ(server.ConnectionCount(), 1);
}

// `subjects` gives the messages expected and their order; its size is also the count the report
// must name.
struct RangeCase {
    const char* what;
    int rangeIndex;
    std::vector<int> files;
    std::vector<std::string> subjects;
    bool error;
};

TEST_F(MailCommand, WalksTheRangeAndSkipsMissingFiles)
{
    // The first number's file must exist: with 21 missing, the run fails although 22 and 23 are
    // there. A later gap is passed over without an error, as 2 is between 1 and 3, and 101 lies
    // beyond the range ending at 100.
    const RangeCase cases[] = {
        {"range  1 with more files", 0, {1, 2, 3}, {"POIX DATA 001"}, false},
        {"files 1 to 5 in 1-20", 1, {1, 2, 3, 4, 5},
         {"POIX DATA 001", "POIX DATA 002", "POIX DATA 003", "POIX DATA 004", "POIX DATA 005"}, false},
        {"files 1 and 3 in 1-20", 1, {1, 3}, {"POIX DATA 001", "POIX DATA 003"}, false},
        {"no file for 21 in 21-40", 2, {22, 23}, {}, true},
        {"files 81 and 100 in 81-100, 101 beyond", 5, {81, 100, 101}, {"POIX DATA 081", "POIX DATA 100"}, false},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(poix_);
        // WriteFiles creates no folders, so the one just removed has to be made again.
        fs::create_directories(poix_);
        fs::remove_all(root_ / "server");
        for (int n : c.files)
            WriteFiles({n});
        SmtpTestServer& server = StartServer();
        // The log grows from click to click, so without this a case would be compared with the
        // earlier ones' lines as well.
        window_.told.log.clear();
        window_.rangeIndex->Set(c.rangeIndex);
        window_.Click();
        EXPECT_EQ(server.Subjects(), c.subjects);
        EXPECT_EQ(window_.told.log, Expect(c.error, static_cast<int>(c.subjects.size())));
        for (int i = 1; i <= server.MessageCount(); ++i) {
            // "POIX DATA " is ten characters long, so "POIX DATA 081" leaves "081", which stoi
            // reads as decimal 81.
            const int number = std::stoi(server.Message(i).facts["subject"].substr(10));
            EXPECT_EQ(server.Message(i).attachment, PoixBytes(number));
        }
    }
}

TEST_F(MailCommand, AFolderNamedLikeTheFileIsNoFile)
{
    // The folder takes the name of number 1, the first of the range. It counts as a missing file,
    // so the run fails and the real file 2 is not sent either.
    fs::create_directory(poix_ / PoixFileName(1));
    WriteFiles({2});
    SmtpTestServer& server = StartServer();
    window_.Click();
    EXPECT_EQ(server.MessageCount(), 0);
    EXPECT_EQ(window_.told.log, Expect(true, 0));
}

TEST_F(MailCommand, StopDuringTheThirdMessageEndsTheRunAfterIt)
{
    for (int n = 1; n <= 20; ++n)
        WriteFiles({n});
    SmtpTestServer& server = StartServer();
    // Not const, unlike in the quiet runs, since the callback below sets it during the run.
    StopFlag stop{false};
    BeforeEachMessage progress;
    progress.call = [&](int64_t number) {
        if (number == 3)
            stop.store(true); // while the third message is about to move
    };
    window_.Click(progress, stop);

    EXPECT_EQ(server.MessageCount(), 3);
    // A stop is not an error: the report alone is told, and it counts the third message.
    EXPECT_EQ(window_.told.log, Expect(false, 3));
}

TEST_F(MailCommand, TheLastNumberFollowsTheRangeListDuringTheRun)
{
    // Files 2 and 3 exist, so only the changed range, not a gap, can end the run after the first
    // message.
    WriteFiles({1, 2, 3});
    SmtpTestServer& server = StartServer();
    BeforeEachMessage progress;
    // Moves the end of the range from 20 down to 1 just before the first message goes out.
    progress.call = [this](int64_t) { window_.rangeIndex->Set(0); };
    const StopFlag stop{false};
    window_.Click(progress, stop);
    EXPECT_EQ(server.Subjects(), std::vector<std::string>{"POIX DATA 001"});
    EXPECT_EQ(window_.told.log, Expect(false, 1));
}

TEST_F(MailCommand, BadFieldsStopBeforeTheFolderChooser)
{
    WriteFiles({1});
    SmtpTestServer& server = StartServer();
    window_.fields.to = "navi@elsewhere.jp";
    window_.Click();
    // Put right again, so the second refusal can come only from the range index.
    window_.fields.to = "navi01";
    window_.rangeIndex->Set(-1); // nothing selected in the range list
    window_.Click();
    EXPECT_TRUE(window_.folderPresets.empty());
    EXPECT_EQ(window_.told.log, (std::vector<std::string>{"error: メールの設定が正しくありません",
                                                     "error: メールの設定が正しくありません"}));
    EXPECT_EQ(server.MessageCount(), 0);
}

TEST_F(MailCommand, CancelledChooserSendsNothingAndSaysNothing)
{
    window_.folder.reset();
    window_.Click();
    // The chooser did open, so the silence comes from the cancelled choice and not from a failed
    // check.
    EXPECT_EQ(window_.folderPresets.size(), 1u);
    EXPECT_TRUE(window_.told.log.empty());

    // With no sheet recorded yet the chooser starts in the user's home, not at the root.
    fs::remove(window_.settingsFile);
    window_.Click();
    // The entry from the first click is still in the list, hence two. The assertion also guards
    // the use of back() below.
    ASSERT_EQ(window_.folderPresets.size(), 2u);
    EXPECT_EQ(window_.folderPresets.back(), std::getenv("HOME") ? std::getenv("HOME") : "/");
}

// `sent` is always one less than `failFrom`: a failure at the third message leaves two sent.
struct FailureCase {
    const char* what;
    const char* mode;
    int failFrom;
    int sent;
};

TEST_F(MailCommand, AFailedMessageEndsTheRunWithTheCountOfEarlierOnes)
{
    const FailureCase cases[] = {
        {"RCPT refused", "refuse-rcpt", 1, 0},
        {"RCPT refused for the third", "refuse-rcpt", 3, 2},
        {"connection dropped during DATA", "drop-data", 1, 0},
        {"connection dropped during the second DATA", "drop-data", 2, 1},
    };
    // Four files, so a message is still waiting after each of the failures.
    WriteFiles({1, 2, 3, 4});
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root_ / "server");
        SmtpTestServer& server = StartServer(c.mode, c.failFrom);
        window_.told.log.clear();
        window_.Click();
        EXPECT_EQ(server.MessageCount(), c.sent);
        // The messages accepted before the failure must still be reported, so the user knows how
        // far the run got.
        EXPECT_EQ(window_.told.log, Expect(true, c.sent));
        }
}

TEST_F(MailCommand, AServerThatIsDownOrSilentFailsTheRun)
{
    WriteFiles({1, 2});
    // First the server that is down: the connection itself is refused.
    window_.transport.port = ClosedPort();
    window_.Click();
    EXPECT_EQ(window_.told.log, Expect(true, 0));

    window_.told.log.clear();
    // Now a server that accepts the port but keeps quiet. This also replaces the closed port set
    // above.
    StartServer("silent");
    // Shortened so that the test need not sit through the default waits.
    window_.transport.connectTimeout = std::chrono::milliseconds(500);
    window_.transport.stallTimeout = std::chrono::seconds(1);
    const auto start = std::chrono::steady_clock::now();
    window_.Click();
    EXPECT_EQ(window_.told.log, Expect(true, 0));
    // Only a guard against a hang: the time-outs above end it in about a second.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

// The port and the kind of encryption are chosen separately, so that a case can pair them wrongly.
struct SecureCase {
    const char* what;
    std::vector<std::string> server; // options of the test server
    MailSecurity security;
    bool implicitPort;               // the server's implicit-TLS port rather than its STARTTLS one
    std::string password;
    bool trustServer;                // the throwaway certificate as --cacert
    int sent;
    std::vector<std::string> commands; // as the server saw them
    std::vector<std::string> causes;
};

TEST_F(MailCommand, EncryptionAndLoginSendOverOneConnectionOrNothing)
{
    // The password has a space and the wrong one lacks only the final "!", so cutting or trimming
    // it on the way would show. The commands expected show one login followed by a MAIL for each
    // message, all in the same run.
    const std::vector<std::string> tlsLogin = {"--tls", "--login", "driver:pass word!"};
    const std::string notTrusted = "サーバーの証明書を信頼できません";
    const SecureCase cases[] = {
        {"STARTTLS, right password", tlsLogin, MailSecurity::StartTls, false, "pass word!", true, 3,
         {"AUTH ok", "MAIL", "MAIL", "MAIL"}, {}},
        {"implicit TLS, right password", tlsLogin, MailSecurity::Tls, true, "pass word!", true, 3,
         {"AUTH ok", "MAIL", "MAIL", "MAIL"}, {}},
        {"wrong password", tlsLogin, MailSecurity::StartTls, false, "pass word", true, 0, {"AUTH refused"},
         {"ログインが拒否されました (ユーザー名とパスワードを確かめてください)"}},
        {"STARTTLS asked, the server has none", {"--login", "driver:pass word!"}, MailSecurity::StartTls, false,
         "pass word!", true, 0, {}, {"サーバーが暗号化 (STARTTLS) に対応していません"}},
        {"certificate not trusted, STARTTLS", tlsLogin, MailSecurity::StartTls, false, "pass word!", false, 0, {},
         {notTrusted}},
        {"certificate not trusted, implicit TLS", tlsLogin, MailSecurity::Tls, true, "pass word!", false, 0, {},
         {notTrusted}},
        {"implicit TLS on the STARTTLS port", tlsLogin, MailSecurity::Tls, false, "pass word!", true, 0, {},
         {"サーバーと暗号化の手順が合いません (ポートと暗号化の設定を確かめてください)"}},
    };
    WriteFiles({1, 2, 3});
    for (const SecureCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root_ / "server");
        SmtpTestServer& server = StartServer("normal", 1, c.server);
        window_.transport.port = c.implicitPort ? server.TlsPort() : server.Port();
        window_.transport.security = c.security;
        window_.transport.user = "driver";
        window_.transport.password = c.password;
        // The cases without trust expect an empty command list: the run must end before the
        // password or any message goes to the server.
        window_.transport.caFile = c.trustServer ? server.CertificateFile() : "";
        window_.told.log.clear();
        window_.told.causes.clear();
        window_.Click();
        EXPECT_EQ(server.MessageCount(), c.sent);
        EXPECT_EQ(server.Commands(), c.commands);
        // One connection for the run; a failed implicit-TLS handshake never reaches the count.
        EXPECT_EQ(server.ConnectionCount(), c.sent > 0 ? 1 : std::min(server.ConnectionCount(), 1));
        // Each case sends either all three messages or none, so an error is due exactly when
        // nothing was sent.
        EXPECT_EQ(window_.told.log, Expect(c.sent == 0, c.sent));
        EXPECT_EQ(window_.told.causes, c.causes);
    }
}

TEST_F(MailCommand, TransportSettingsAreCheckedBeforeTheFolderChooser)
{
    // `change` spoils one setting of a transport that is otherwise good, and `cause` is the
    // message that must name it.
    struct Case {
        const char* what;
        std::function<void(MailTransport&)> change;
        std::string cause;
    };
    const Case cases[] = {
        {"login without encryption", [](MailTransport& t) { t.security = MailSecurity::None; },
         "ログインには暗号化 (STARTTLS または TLS) が必要です"},
        {"line break in the user", [](MailTransport& t) { t.user = "driver\r\nRSET"; }, "ユーザー名が正しくありません"},
        {"space in the user", [](MailTransport& t) { t.user = "dri ver"; }, "ユーザー名が正しくありません"},
        {"space in the domain", [](MailTransport& t) { t.domain = "navi example"; },
         "ナビのメールドメインが正しくありません"},
        {"line break in the domain", [](MailTransport& t) { t.domain = "navi.example\r\nBcc: x@y.z"; },
         "ナビのメールドメインが正しくありません"},
        {"@ in the domain", [](MailTransport& t) { t.domain = "x@navi.example"; },
         "ナビのメールドメインが正しくありません"},
        {"empty domain", [](MailTransport& t) { t.domain.clear(); }, "ナビのメールドメインが正しくありません"},
        {"no password", [](MailTransport& t) { t.password.clear(); }, "パスワードが入力されていません"},
        {"unknown security", [](MailTransport& t) { t.security.reset(); }, "暗号化の設定が正しくありません"},
        {"port 0", [](MailTransport& t) { t.port = 0; }, "ポート番号が正しくありません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so that the change made by the previous one does not linger
        // and hide the setting now under test.
        window_.transport = TransportWithDomain();
        window_.transport.security = MailSecurity::StartTls;
        // The user name is what makes the encryption and the password necessary: the cases that
        // remove either of those are refused as incomplete logins.
        window_.transport.user = "driver";
        window_.transport.password = "secret";
        // Comes last, after the good values, which would otherwise overwrite it.
        c.change(window_.transport);
        window_.told.log.clear();
        window_.told.causes.clear();
        window_.folderPresets.clear();
        window_.Click();
        EXPECT_TRUE(window_.folderPresets.empty());
        EXPECT_EQ(window_.told.log, std::vector<std::string>{"error: メールの設定が正しくありません"});
        EXPECT_EQ(window_.told.causes, std::vector<std::string>{c.cause});
    }
}

TEST_F(MailCommand, TheNaviDomainInForceAddressesTheMessage)
{
    WriteFiles({1});
    SmtpTestServer& server = StartServer();
    // Differs from the domain SetUp leaves in place, so a recipient built from any other source
    // would show.
    window_.transport.domain = "carmail.example.jp";
    window_.rangeIndex->Set(0);
    window_.Click();
    ASSERT_EQ(server.MessageCount(), 1);
    EXPECT_EQ(server.Message(1).rcptTo, std::vector<std::string>{"navi01@carmail.example.jp"});
    EXPECT_EQ(server.Message(1).facts["to"], "navi01@carmail.example.jp");
}

// Names set aside for examples and tests take no mail: refused before the folder chooser, with
// where to set the real one; names that only look like them pass.
TEST_F(MailCommand, AReservedNaviDomainIsRefusedBeforeTheFolderChooser)
{
    // The match ignores case and a final dot, and goes by whole labels from the end:
    // "x.example.org." is refused, but "notexample.com" passes because no dot stands before
    // "example.com", and "example.com.jp" because the name goes on after it.
    const struct {
        std::string domain;
        bool reserved;
    } cases[] = {
        {KUROVANE_NAVI_MAIL_DOMAIN, true}, {"example", true}, {"navi.EXAMPLE", true}, {"a.b.test", true},
        {"invalid", true}, {"localhost", true}, {"mail.localhost.", true}, {"example.com", true},
        {"Navi.Example.Net", true}, {"x.example.org.", true},
        {"example.jp", false}, {"notexample.com", false}, {"example.com.jp", false}, {"testing", false},
        {"mytest", false}, {"localhost.jp", false}, {"example.co", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.domain);
        window_.transport.domain = c.domain;
        // Clears the log and the causes together.
        window_.told = {};
        window_.folderPresets.clear();
        // The chooser is cancelled, so a name that passes the check ends there and no mail is
        // attempted; this test starts no server.
        window_.folder.reset();
        window_.Click();
        EXPECT_EQ(window_.folderPresets.empty(), c.reserved);
        if (!c.reserved) {
            EXPECT_TRUE(window_.told.log.empty());
            continue;
        }
        EXPECT_EQ(window_.told.log, std::vector<std::string>{"error: メールの設定が正しくありません"});
        // The domain is quoted as it was entered, with its capitals and final dot, and the second
        // line points to the setting.
        EXPECT_EQ(window_.told.causes, std::vector<std::string>{"ナビのメールドメイン " + c.domain +
                                                               " は例示用で、メールは届きません\n"
                                                               "「…」ボタンの「メール送信の設定」で指定してください"});
    }
}

TEST_F(MailCommand, AServerThatNeverAnswersQuitCostsTheQuitWaitOnly)
{
    WriteFiles({1, 2});
    SmtpTestServer& server = StartServer("silent-quit");
    // This wait applies after the messages have been accepted, so it is set apart from the stall
    // time-out.
    window_.transport.quitTimeout = std::chrono::seconds(1);
    const auto start = std::chrono::steady_clock::now();
    window_.Click();
    EXPECT_EQ(server.MessageCount(), 2);
    // Both messages had been taken before QUIT, so its missing answer must not turn the run into a
    // failure.
    EXPECT_EQ(window_.told.log, Expect(false, 2));
    // Only a guard: the stall time-out of a minute a message would take two.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

} // namespace
} // namespace kurovane
