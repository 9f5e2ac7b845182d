// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a piece of a test in a forked child whose address space may grow only by a given budget, so a
// reader that holds more than it should fails there instead of taking the machine's memory.
#pragma once

#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// The child's exit code: body's result, 101 when body threw, or -1 when the child died of a signal.
inline int RunWithAddressSpaceBudget(size_t budgetBytes, const std::function<int()>& body)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Measured from what the process maps already: a sanitizer build maps terabytes of shadow.
        unsigned long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%lu", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + budgetBytes;
        const rlimit bound{limit, limit};
        if (pages == 0 || ::setrlimit(RLIMIT_AS, &bound) != 0)
            ::_exit(102);
        int code = 101;
        try {
            code = body();
        } catch (...) {
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
