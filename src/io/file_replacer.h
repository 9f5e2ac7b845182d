// SPDX-License-Identifier: GPL-3.0-or-later
// Files replaced whole (ReplaceWholeFile) in the order given, on a worker thread, so making the
// next file's bytes overlaps with the disk work of the last ones; the replaced files are let go on
// a second thread, as giving back their space can wait for the disk. At most a bound of bytes
// waits. The first failure stops every later file and is raised by every Replace or Finish after it.
#pragma once

#include "io/text_file.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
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
    // Waits until every file given is written; raises the first failure.
    void Finish();
    // How many files, from the first given, are whole under their names; once a failure is
    // raised, the file after them is the one that failed.
    size_t Whole();

private:
    void Write();
    void Release();
    void RaiseFailure(std::unique_lock<std::mutex>& lock);

    const Durability durability_;
    const size_t maxQueuedBytes_;
    std::mutex mutex_;
    std::condition_variable filesQueued_, filesTaken_, heldQueued_, heldTaken_;
    std::deque<std::pair<std::string, std::string>> files_;
    size_t queuedBytes_ = 0;
    size_t whole_ = 0;
    std::vector<ReplacedFile> held_;
    bool writing_ = false, closing_ = false, written_ = false;
    std::exception_ptr failure_;
    // Last: they start once everything they use is in place.
    std::thread writer_;
    std::thread releaser_;
};

} // namespace kurovane
