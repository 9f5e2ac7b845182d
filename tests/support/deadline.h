// SPDX-License-Identifier: GPL-3.0-or-later
// Bounds a wait that may never end (a worker joined, a child asked to stop): past the bound the test
// program says what it waited for and exits with 1, so the failure shows as one instead of a hang.
#pragma once

#include <csignal>
#include <cstring>
#include <unistd.h>

class Deadline {
public:
    // what: a literal, kept for the signal handler.
    Deadline(unsigned seconds, const char* what)
    {
        what_ = what;
        std::signal(SIGALRM, [](int) {
            // Only async-signal-safe calls here.
            const char prefix[] = "\nstill waiting after the test's bound: ";
            (void)!::write(2, prefix, sizeof prefix - 1);
            (void)!::write(2, what_, std::strlen(what_));
            (void)!::write(2, "\n", 1);
            ::_exit(1);
        });
        ::alarm(seconds);
    }
    ~Deadline() { ::alarm(0); }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    static inline const char* what_ = nullptr;
};
