// SPDX-License-Identifier: GPL-3.0-or-later
// 100 POIX messages to a local aiosmtpd server, beside the curl command line sending the same 100
// messages, each as it does it. Plain SMTP: a connection per message on both sides (curl one
// process each). STARTTLS with a login: one connection for all 100 on both sides (curl one process
// chaining the messages with --next). Prints messages a second for each.
#include "../tests/support/smtp_test_server.h"

#include "kurovane_config.h"
#include "formats/poix/poix_file_name.h"
#include "model/mail_transport.h"
#include "commands/mail/poix_mail.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace kurovane;

namespace {

// Measures how fast PoixMailer delivers a batch of small messages compared with curl, first over
// plain SMTP and then over STARTTLS with a login. main writes the message files once, and each of
// its two blocks starts its own test server and sends the same files through both clients.
// MessagesPerSecond times a batch and reports a failed one as rate 0, which the ratios and the
// exit status then check.
constexpr int kMessages = 100;
// Used for the STARTTLS part. An odd count gives the median a real middle value.
constexpr int kRounds = 5;

// Sorts its own copy, so the caller's order is kept. Five values give index 2. The list must not
// be empty.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// args[0] must be the program name, as in any argv. Blocks until curl ends; a curl that can't be
// started, exits non-zero or dies by a signal counts as failure.
bool RunCurl(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    // The pointers refer to the strings in args, which outlive the call. The cast is needed
    // because posix_spawnp takes char* const[].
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

// One message as curl's command line builds it.
std::vector<std::string> CurlMessage(const std::string& url, const MailFields& fields, const std::string& recipient,
                                     const fs::path& poix, int n)
{
    char subject[32];
    std::snprintf(subject, sizeof subject, "POIX DATA %.3d", n);
    const std::string file = (poix / PoixFileName(n)).string();
    // Leaves out the program name and shared options, so a caller can use the result alone or
    // chain several with --next. The two -F parts with empty names become the text and the base64
    // attachment.
    return {url, "--mail-from", fields.from, "--mail-rcpt", recipient,
            "-H", std::string("Subject: ") + subject, "-H", "From: " + fields.from, "-H", "To: " + recipient,
            "-F", std::string("=internavi ") + subject + ";type=text/plain;encoder=7bit",
            "-F", "=@" + file + ";type=application/octet-stream;encoder=base64"};
}

// The server's counter runs on across batches, so the difference from the count before is what
// this batch delivered. The rate is worked out from kMessages; the received count is printed
// beside it as a cross-check.
template <class Send> double MessagesPerSecond(const char* what, Send send, test::SmtpTestServer& server)
{
    const int before = server.MessageCount();
    const auto start = std::chrono::steady_clock::now();
    if (!send()) {
        std::fprintf(stderr, "%s: a message failed\n", what);
        return 0;
    }
    // The clock is read before the server is asked for its count, which keeps that query out of
    // the time.
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const int received = server.MessageCount() - before;
    const double rate = kMessages / took.count();
    std::printf("%-36s %3d messages in %6.3f s: %7.1f messages/s (server received %d)\n", what,
                kMessages, took.count(), rate, received);
    return rate;
}

bool SendAll(const MailTransport& transport, const MailFields& fields, const fs::path& poix)
{
    // One mailer serves the whole batch and is destroyed on return, so its setup and teardown fall
    // inside the measured time.
    PoixMailer mailer(transport, fields);
    for (int n = 1; n <= kMessages; ++n)
        if (!mailer.Send(n, (poix / PoixFileName(n)).string()).sent)
            return false;
    return true;
}

} // namespace

int main()
{
    // mkdtemp replaces the X's in place, so this has to be a writable array.
    char pattern[] = "/tmp/kurovane-bench-mail-XXXXXX";
    const fs::path root = mkdtemp(pattern);
    const fs::path poix = root / "poix";
    fs::create_directories(poix);
    std::string document = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<poix:poix>";
    // Starts at 55 bytes and grows by 60 a line, so it stops after 20 lines at 1255 bytes.
    while (document.size() < 1200)
        document += "<poix:point><poix:lat>35.40.12.345</poix:lat></poix:point>\r\n";
    // The temporary stream closes at the end of the statement, so each file is complete before
    // sending starts. The trailing number makes the contents differ.
    for (int n = 1; n <= kMessages; ++n)
        std::ofstream(poix / PoixFileName(n), std::ios::binary) << document << n;

    const MailFields fields{"driver@example.jp", "navi01", "mail.localhost"};
    const std::string recipient = std::string("navi01@") + KUROVANE_NAVI_MAIL_DOMAIN;
    bool ok = true;

    {
        test::SmtpTestServer server(root / "plain");
        MailTransport transport;
        transport.port = server.Port();
        const std::string url = "smtp://mail.localhost:" + std::to_string(server.Port()) + "/bench";
        const double ours = MessagesPerSecond("plain: PoixMailer", [&] { return SendAll(transport, fields, poix); }, server);
        const double cli = MessagesPerSecond("plain: curl, a process each", [&] {
            // Stops at the first failed process, which turns the whole batch into rate 0.
            for (int n = 1; n <= kMessages; ++n) {
                std::vector<std::string> args = {"curl", "-sS"};
                for (std::string& arg : CurlMessage(url, fields, recipient, poix, n))
                    args.push_back(std::move(arg));
                if (!RunCurl(args))
                    return false;
            }
            return true;
        }, server);
        // A failed curl batch has rate 0 and would make the ratio a division by zero.
        if (cli > 0)
            std::printf("plain PoixMailer / curl: %.2f\n", ours / cli);
        ok = ok && ours > 0 && cli > 0;
    }
    {
        test::SmtpTestServer server(root / "starttls", "normal", 1, {"--tls", "--login", "driver:secret word"});
        MailTransport transport;
        transport.port = server.Port();
        transport.security = MailSecurity::StartTls;
        transport.user = "driver";
        transport.password = "secret word";
        // Both clients are told to accept the test server's own certificate: PoixMailer through
        // this field, curl through --cacert.
        transport.caFile = server.CertificateFile();
        const std::string url = "smtp://mail.localhost:" + std::to_string(server.Port()) + "/bench";
        const auto ourRun = [&] {
            return MessagesPerSecond("STARTTLS + login: PoixMailer", [&] { return SendAll(transport, fields, poix); },
                                     server);
        };
        const auto curlRun = [&] { return MessagesPerSecond("STARTTLS + login: curl, --next chain", [&] {
            std::vector<std::string> args = {"curl"};
            for (int n = 1; n <= kMessages; ++n) {
                // --next starts a new set of options for the following URL, so the TLS,
                // certificate and login options are repeated for every message.
                if (n > 1)
                    args.push_back("--next");
                for (const char* option : {"-sS", "--ssl-reqd"})
                    args.push_back(option);
                for (std::string option : {"--cacert", transport.caFile.c_str(), "--user", "driver:secret word"})
                    args.push_back(option);
                for (std::string& arg : CurlMessage(url, fields, recipient, poix, n))
                    args.push_back(std::move(arg));
            }
            return RunCurl(args);
        }, server); };
        // Taking turns, so a busy moment of the machine falls on both; the medians compare.
        std::vector<double> ourRates, curlRates;
        for (int round = 0; round < kRounds; ++round) {
            ourRates.push_back(ourRun());
            curlRates.push_back(curlRun());
        }
        // A failed round enters as 0 and sorts first, so a median becomes 0 once three of the five
        // rounds fail.
        const double ours = Median(ourRates), cli = Median(curlRates);
        // With one connection per batch, the printed count is 10 for the 2 * 5 runs; a higher one
        // shows that a client reconnected.
        if (cli > 0)
            std::printf("STARTTLS + login medians of %d: PoixMailer %.1f, curl %.1f messages/s; PoixMailer / curl: %.2f "
                        "(connections: %d for %d runs)\n",
                        kRounds, ours, cli, ours / cli, server.ConnectionCount(), 2 * kRounds);
        ok = ok && ours > 0 && cli > 0;
    }
    // Both servers had folders under root and ended with their blocks, so nothing is still using
    // it.
    fs::remove_all(root);
    return ok ? 0 : 1;
}
