// SPDX-License-Identifier: GPL-3.0-or-later
// Files replaced whole (ReplaceWholeFile) in the order given, on a writer thread, so making the
// next file's bytes overlaps with the disk work of the last ones; the replaced files are let go on
// a second thread, as giving back their space can wait for the disk. At most a bound of bytes
// waits. The first failure stops every later file and is raised by every Replace or Finish after it.
#pragma once

#include "io/ahead_queue.h"
#include "io/off_thread.h"
#include "io/text_file.h"

#include <atomic>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace kurovane {

class FileReplacer {
public:
    explicit FileReplacer(Durability durability, size_t maxQueuedBytes = size_t{256} << 10);
    ~FileReplacer(); // writes the files given first (but none after a failure)
    FileReplacer(const FileReplacer&) = delete;
    FileReplacer& operator=(const FileReplacer&) = delete;

    // Queues the file; waits while the bound is full. Raises the failure of an earlier file.
    void Replace(std::string path, std::string bytes);
    // Waits until every file given is written (none is given after it); raises the first failure.
    void Finish();
    // How many files, from the first given, are whole under their names; once a failure is
    // raised, the file after them is the one that failed.
    size_t Whole() const { return whole_.load(); }

private:
    using File = std::pair<std::string, std::string>; // its path and bytes

    void Write();
    void WaitForWriter(); // raises the writer's failure
    void RaiseFailure() const;

    const Durability durability_;
    AheadQueue<File> files_;
    AheadQueue<std::vector<ReplacedFile>> held_; // bounded by their count
    std::atomic<size_t> whole_ = 0;
    bool writerEnded_ = false;
    std::exception_ptr failure_;
    // Last: they start once everything they use is in place, and are joined before it goes.
    OffThread<> writer_;
    OffThread<> releaser_;
};

} // namespace kurovane
