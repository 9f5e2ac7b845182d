// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/signal_stop.h"

#include <cstdio>
#include <utility>

namespace kurovane {
namespace {

StopFlag g_stop{false};
volatile std::sig_atomic_t g_caught = 0;
bool g_done = false;

// Only lock-free atomic stores: what a signal handler may do.
void AskToStop(int signal)
{
    g_caught = signal;
    g_stop.store(true);
}

} // namespace

SignalStop::SignalStop()
{
    static_assert(StopFlag::is_always_lock_free);
    struct sigaction action {};
    action.sa_handler = AskToStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // A signal the caller chose to ignore (a job started in the background) stays ignored.
    for (auto [signal, old] : {std::pair{SIGINT, &oldInt_}, std::pair{SIGTERM, &oldTerm_}}) {
        sigaction(signal, nullptr, old);
        if (old->sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
}

SignalStop::~SignalStop()
{
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
}

const StopFlag& SignalStop::Flag() const
{
    return g_stop;
}

void SignalStop::CountAsDone()
{
    g_done = true;
}

void EndByCaughtSignal()
{
    const int signal = g_caught;
    if (signal == 0 || g_done)
        return;
    std::fflush(nullptr);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace kurovane
