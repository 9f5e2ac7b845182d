// SPDX-License-Identifier: GPL-3.0-or-later
// The companion's side of a command: what the window shows in message boxes goes to the console
// in UTF-8, questions are answered by --force, and a job runs with SIGINT/SIGTERM as its stop.
#pragma once

#include "cli/signal_stop.h"
#include "commands/notice.h"
#include "commands/progress_sink.h"

#include <functional>
#include <optional>
#include <string>

namespace kurovane {

// The window program's settings file, "kurovane" in this program's own folder: a creation run
// here presets the window's mail folder, and the other way round.
std::string SettingsFilePath();

// Errors on stderr, a file error naming its file; a report's first line, the result, on stdout and
// the lines after it, warnings about it, on stderr. 1 when an error was told, else 0.
int PrintNotices(const Notices& notices);

// Whether the run may go on: yes with --force or without a question; otherwise the question is
// printed with how to say yes, and the command is refused (exit code 2).
bool Allowed(const std::optional<std::string>& question, bool force);

// Runs the job on this thread, a signal asking it to stop, and prints what it tells. The exit code.
// A signal that came once the run had done all its work counts as done: the program then ends as
// the run did, not by the signal. `after`, when given, runs once the run has ended however it
// ended, before anything is printed, and may add to what is told.
template <class Job>
int RunInConsole(const Job& job, const std::function<void(Notices& told)>& after = {})
{
    const SignalStop signals;
    ProgressSink quiet;
    bool finished = false;
    Notices told = RunAndTell(job, quiet, signals.Flag(), &finished);
    if (after)
        after(told);
    if (finished)
        SignalStop::CountAsDone();
    return PrintNotices(told);
}

} // namespace kurovane
