// SPDX-License-Identifier: GPL-3.0-or-later
// How a run says how far it is and learns that it should stop. The window's sink hands progress
// to its thread; the console's shows none. Any thread (a click, a key, a signal handler) may set
// the stop flag; a run ends at its next unit once it is set.
#pragma once

#include <atomic>
#include <cstdint>

namespace kurovane {

using StopFlag = std::atomic<bool>;

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    // Units done of total (files, rows, messages); total 0 when unknown.
    virtual void Units(int64_t /*done*/, int64_t /*total*/) {}
    // The input bytes behind those units, where the run knows them (the export's files).
    virtual void Bytes(int64_t /*done*/, int64_t /*total*/) {}
};

} // namespace kurovane
