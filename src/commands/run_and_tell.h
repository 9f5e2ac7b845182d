// SPDX-License-Identifier: GPL-3.0-or-later
// A job's run and what the user is told after it, from its outcome or from its failure: the one
// place a run's failure is caught, for every command whose Run raises it.
#pragma once

#include "commands/notice.h"
#include "commands/progress_sink.h"

#include <exception>

namespace kurovane {

// finished, when given, is set once the run has gone through all its work: a stop asked for after
// its last unit changed nothing.
template <class Job>
Notices RunAndTell(const Job& job, ProgressSink& progress, const StopFlag& stop, bool* finished = nullptr)
{
    try {
        const auto outcome = Run(job, progress, stop);
        if (finished)
            *finished = !outcome.stopped;
        return Told(job, outcome);
    } catch (...) {
        return Told(job, std::current_exception());
    }
}

} // namespace kurovane
