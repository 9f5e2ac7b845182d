// SPDX-License-Identifier: GPL-3.0-or-later
// kurovane-cli: runs the window's commands without dialogs, for scripts and other tools.
#include "cli/arguments.h"
#include "cli/cli_verbs.h"
#include "cli/signal_stop.h"
#include "cli/standard_output.h"
#include "kurovane_config.h"
#include "model/messages.h"

#include <cstdio>
#include <cstring>

// Answers help and version requests itself and otherwise looks up the verb and runs it with the
// remaining arguments. A missing or unknown verb and a UsageError both give the usage on stderr
// and code 2, while requested help goes to stdout.
int main(int argc, char** argv)
{
    using namespace kurovane;
    const char* const usage = CliUsage().c_str();
    if (argc < 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    const std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        WriteOut(usage);
        return EndOutput(0);
    }
    if (command == "--version") {
        WriteOut("kurovane-cli " KUROVANE_VERSION_STRING "\n");
        return EndOutput(0);
    }
    const CliVerb* verb = FindCliVerb(command);
    if (!verb) {
        std::fprintf(stderr, "%s\n\n%s", MessageUtf8(msg::kCliUnknownCommand, command).c_str(), usage);
        return 2;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    // Looked for before the verb sees its arguments, so --help wins wherever it stands, even
    // beside invalid options.
    for (const std::string& arg : args)
        if (arg == "--help") {
            WriteOut(usage);
            return EndOutput(0);
        }
    try {
        // Output is ended first, because EndByCaughtSignal may end the process without returning
        // here.
        const int code = EndOutput(verb->run(args));
        EndByCaughtSignal();
        return code;
    } catch (const UsageError& error) {
        std::fprintf(stderr, "%s\n\n%s", error.what(), usage);
        return 2;
    }
}
