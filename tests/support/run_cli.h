// SPDX-License-Identifier: GPL-3.0-or-later
// Runs kurovane-cli as a separate process and collects its exit code and output.
#pragma once

#include "temp_dir.h"

#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

struct CliResult {
    int exitCode;
    std::string out;
    std::string err;
};

inline std::string ShellQuote(const std::string& arg)
{
    std::string quoted = "'";
    for (char c : arg)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A copy of kurovane-cli in dir: its settings file is then dir/kurovane.ini, the test's own.
inline std::string CopyOfCli(const TempDir& dir)
{
    std::filesystem::copy_file(KUROVANE_CLI, dir.Path("kurovane-cli"));
    return dir.Path("kurovane-cli");
}

inline CliResult RunCli(const std::vector<std::string>& args, const std::string& program = KUROVANE_CLI)
{
    TempDir capture;
    std::string command = ShellQuote(program);
    for (const std::string& arg : args)
        command += " " + ShellQuote(arg);
    command += " >" + ShellQuote(capture.Path("out")) + " 2>" + ShellQuote(capture.Path("err")) + " </dev/null";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, capture.Read("out"), capture.Read("err")};
}
