// SPDX-License-Identifier: GPL-3.0-or-later
// A test server written in Python, started with /usr/bin/python3 on its script: it says where it
// listens in its first line, and stops when this object goes or the test process dies (its
// standard input closes).
#pragma once

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kurovane::test {

// The constructor returns only once the script has printed a line, so a caller can use the address
// in it at once. The object owns the child process and the write end of its standard input.
class ScriptServer {
public:
    ScriptServer(const std::string& script, const std::vector<std::string>& options)
    {
        // These pointers borrow from script and options, which both outlive the spawn.
        std::vector<const char*> argv = {"/usr/bin/python3", script.c_str()};
        for (const std::string& option : options)
            argv.push_back(option.c_str());
        argv.push_back(nullptr);
        int toChild[2], fromChild[2];
        // Close-on-exec keeps the child from inheriting the write end of its own standard input,
        // which would hide the end of file from it. The copies made by dup2 below do not carry the
        // flag.
        if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, const_cast<char* const*>(argv.data()), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        // With this end still open here, fgets would wait forever on a child that died before
        // printing.
        close(fromChild[1]);
        stdin_ = toChild[1];
        if (spawned != 0)
            throw std::runtime_error("cannot start /usr/bin/python3");
        FILE* out = fdopen(fromChild[0], "r");
        char line[128] = {};
        // Blocks until a line or the end of output; at most 127 characters are kept, the newline
        // included.
        if (std::fgets(line, sizeof line, out))
            firstLine_ = line;
        std::fclose(out);
        if (firstLine_.empty()) {
            // The destructor does not run when a constructor throws, so the child is ended and
            // reaped here.
            Stop();
            throw std::runtime_error("the test server " + script + " did not start");
        }
    }
    ~ScriptServer() { Stop(); }
    ScriptServer(const ScriptServer&) = delete;
    ScriptServer& operator=(const ScriptServer&) = delete;

    const std::string& FirstLine() const { return firstLine_; }

    // May be called early and again by the destructor: the reset members make a second call do
    // nothing.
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

private:
    pid_t pid_ = 0;
    int stdin_ = -1;
    std::string firstLine_;
};

} // namespace kurovane::test
