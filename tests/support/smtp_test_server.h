// SPDX-License-Identifier: GPL-3.0-or-later
// Starts tests/support/smtp_test_server.py (aiosmtpd) on 127.0.0.1 and a free port, and reads back
// what it received. The server stops when this object goes, or when the process dies (its stdin
// pipe closes).
#pragma once

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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
        : folder_(folder)
    {
        std::filesystem::create_directories(folder_);
        // The build names the folder: __FILE__ may be relative under a compiler cache.
        const std::string script = KUROVANE_TEST_SUPPORT "/smtp_test_server.py";
        const std::string dir = folder_.string();
        const std::string fail = std::to_string(failFrom);
        std::vector<const char*> argv = {"/usr/bin/python3", script.c_str(), "--dir", dir.c_str(),
                                         "--mode", mode.c_str(), "--fail-from", fail.c_str()};
        for (const std::string& option : more)
            argv.push_back(option.c_str());
        argv.push_back(nullptr);
        int toChild[2], fromChild[2];
        if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr,
                                        const_cast<char* const*>(argv.data()), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        stdin_ = toChild[1];
        if (spawned != 0)
            throw std::runtime_error("cannot start /usr/bin/python3");
        FILE* out = fdopen(fromChild[0], "r");
        char line[64] = {};
        const bool ready = std::fgets(line, sizeof line, out) != nullptr &&
                           std::sscanf(line, "PORT %d TLSPORT %d", &port_, &tlsPort_) >= 1;
        std::fclose(out);
        if (!ready) {
            Stop();
            throw std::runtime_error("the SMTP test server did not start");
        }
    }
    ~SmtpTestServer() { Stop(); }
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

    void Stop()
    {
        if (stdin_ >= 0) {
            close(stdin_);
            stdin_ = -1;
        }
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = 0;
        }
    }

    std::filesystem::path folder_;
    pid_t pid_ = 0;
    int stdin_ = -1;
    int port_ = 0;
    int tlsPort_ = 0;
};

} // namespace kurovane::test
