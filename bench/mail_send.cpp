// 100 POIX messages to a local aiosmtpd server: SendPoixMail against the curl command line
// sending the same 100 messages, one process each. Prints messages a second for both.
#include "../tests/support/scripted_window.h"
#include "../tests/support/smtp_test_server.h"

#include "kurovane_config.h"
#include "poix/poix_file_name.h"
#include "mail/mail_transport.h"
#include "mail/poix_mail.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace kurovane;

namespace {

constexpr int kMessages = 100;

bool RunCurl(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

template <class Send> double MessagesPerSecond(const char* what, Send send, test::SmtpTestServer& server)
{
    const int before = server.MessageCount();
    const auto start = std::chrono::steady_clock::now();
    for (int n = 1; n <= kMessages; ++n)
        if (!send(n)) {
            std::fprintf(stderr, "%s: message %d failed\n", what, n);
            return 0;
        }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const int received = server.MessageCount() - before;
    const double rate = kMessages / took.count();
    std::printf("%-28s %3d messages in %6.3f s: %7.1f messages/s (server received %d)\n", what,
                kMessages, took.count(), rate, received);
    return rate;
}

} // namespace

int main()
{
    char pattern[] = "/tmp/kurovane-bench-mail-XXXXXX";
    const fs::path root = mkdtemp(pattern);
    const fs::path poix = root / "poix";
    fs::create_directories(poix);
    std::string document = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<poix:poix>";
    while (document.size() < 1200)
        document += "<poix:point><poix:lat>35.40.12.345</poix:lat></poix:point>\r\n";
    for (int n = 1; n <= kMessages; ++n)
        std::ofstream(poix / PoixFileName(n), std::ios::binary) << document << n;

    test::SmtpTestServer server(root / "server");
    MailTransport transport;
    transport.port = server.Port();
    ScriptedWindow window;
    const MailFields fields{"driver@example.jp", "navi01", "mail.localhost"};
    const std::string recipient = std::string("navi01@") + KUROVANE_NAVI_MAIL_DOMAIN;
    const std::string url = "smtp://mail.localhost:" + std::to_string(server.Port()) + "/bench";

    const double ours = MessagesPerSecond("SendPoixMail", [&](int n) {
        return SendPoixMail(window, transport, fields, n, (poix / PoixFileName(n)).string()).sent;
    }, server);
    const double cli = MessagesPerSecond("curl command line", [&](int n) {
        char subject[32];
        std::snprintf(subject, sizeof subject, "POIX DATA %.3d", n);
        const std::string file = (poix / PoixFileName(n)).string();
        return RunCurl({"curl", "-sS", url, "--mail-from", fields.from, "--mail-rcpt", recipient,
                        "-H", std::string("Subject: ") + subject, "-H", "From: " + fields.from,
                        "-H", "To: " + recipient,
                        "-F", std::string("=internavi ") + subject + ";type=text/plain;encoder=7bit",
                        "-F", "=@" + file + ";type=application/octet-stream;encoder=base64"});
    }, server);
    if (cli > 0)
        std::printf("SendPoixMail / curl: %.2f\n", ours / cli);
    fs::remove_all(root);
    return ours > 0 && cli > 0 ? 0 : 1;
}
