// SPDX-License-Identifier: GPL-3.0-or-later
// Starts tests/support/smtp_test_server.py (aiosmtpd) on 127.0.0.1 and a free port, and reads back
// what it received. The server stops when this object goes, or when the process dies (its stdin
// pipe closes).
#pragma once

#include "script_server.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kurovane::test {

struct ReceivedMail {
    std::string mailFrom;
    std::vector<std::string> rcptTo;
    std::string raw;                          // the DATA as it came
    std::map<std::string, std::string> facts; // what Python's MIME parser read
    std::string attachment;                   // decoded
};

inline std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SmtpTestServer {
public:
    // mode: normal, refuse-rcpt, drop-data, silent, silent-quit; failFrom: the first message that
    // fails; more: further options of the script (--tls, --login USER:PASSWORD).
    explicit SmtpTestServer(const std::filesystem::path& folder, const std::string& mode = "normal",
                            int failFrom = 1, const std::vector<std::string>& more = {})
        : folder_((std::filesystem::create_directories(folder), folder)),
          // The build names the folder: __FILE__ may be relative under a compiler cache.
          server_(KUROVANE_TEST_SUPPORT "/smtp_test_server.py", Options(folder, mode, failFrom, more))
    {
        if (std::sscanf(server_.FirstLine().c_str(), "PORT %d TLSPORT %d", &port_, &tlsPort_) < 1)
            throw std::runtime_error("the SMTP test server did not start");
    }
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    int Port() const { return port_; }
    int TlsPort() const { return tlsPort_; } // implicit TLS, with --tls
    std::string CertificateFile() const { return (folder_ / "cert.pem").string(); }
    // "MAIL", "AUTH ok", "AUTH refused", in the order seen.
    std::vector<std::string> Commands() const
    {
        std::vector<std::string> commands;
        std::istringstream log(ReadWholeFile(folder_ / "commands"));
        for (std::string line; std::getline(log, line);)
            commands.push_back(line);
        return commands;
    }

    int ConnectionCount() const
    {
        const std::string log = ReadWholeFile(folder_ / "connections");
        return static_cast<int>(std::count(log.begin(), log.end(), '\n'));
    }

    int MessageCount() const
    {
        int count = 0;
        while (std::filesystem::exists(Base(count + 1) + ".env"))
            ++count;
        return count;
    }

    ReceivedMail Message(int index) const // 1-based, in the order received
    {
        ReceivedMail mail;
        std::istringstream envelope(ReadWholeFile(Base(index) + ".env"));
        std::getline(envelope, mail.mailFrom);
        for (std::string line; std::getline(envelope, line);)
            mail.rcptTo.push_back(line);
        mail.raw = ReadWholeFile(Base(index) + ".eml");
        mail.attachment = ReadWholeFile(Base(index) + ".att");
        std::istringstream facts(ReadWholeFile(Base(index) + ".parts"));
        for (std::string line; std::getline(facts, line);) {
            const auto tab = line.find('\t');
            mail.facts[line.substr(0, tab)] = line.substr(tab + 1);
        }
        return mail;
    }

    std::vector<std::string> Subjects() const
    {
        std::vector<std::string> subjects;
        for (int i = 1; i <= MessageCount(); ++i)
            subjects.push_back(Message(i).facts["subject"]);
        return subjects;
    }

private:
    std::string Base(int index) const
    {
        char name[16];
        std::snprintf(name, sizeof name, "%03d", index);
        return (folder_ / name).string();
    }

    static std::vector<std::string> Options(const std::filesystem::path& folder, const std::string& mode, int failFrom,
                                            const std::vector<std::string>& more)
    {
        std::vector<std::string> options = {"--dir", folder.string(), "--mode", mode,
                                            "--fail-from", std::to_string(failFrom)};
        options.insert(options.end(), more.begin(), more.end());
        return options;
    }

    std::filesystem::path folder_;
    ScriptServer server_;
    int port_ = 0;
    int tlsPort_ = 0;
};

} // namespace kurovane::test
