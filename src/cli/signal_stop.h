// SPDX-License-Identifier: GPL-3.0-or-later
// SIGINT and SIGTERM during a run ask it to stop after its current row or file, as the window's
// stop does; once the command has closed its files, the program ends by that same signal, so a
// shell sees 130 or 143 and a script's loop stops too. A signal the run did not stop for, as it
// came after its last unit, counts as done.
#pragma once

#include "commands/progress_sink.h"

#include <csignal>

namespace kurovane {

class SignalStop {
public:
    // Routes the two signals to Flag() until destroyed.
    SignalStop();
    ~SignalStop();
    SignalStop(const SignalStop&) = delete;
    SignalStop& operator=(const SignalStop&) = delete;

    const StopFlag& Flag() const;

    // The run went through all its work: a signal caught before or after this no longer ends the
    // program.
    static void CountAsDone();

private:
    struct sigaction oldInt_ {}, oldTerm_ {};
};

// Ends the program by the caught signal, if there was one and the run did not count it as done,
// after flushing the console output.
void EndByCaughtSignal();

} // namespace kurovane
