// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/file_replacer.h"

namespace kurovane {
namespace {

// Open holds on replaced files waiting to be let go; well below any limit on open files.
constexpr size_t kMaxHeldFiles = 64;
// Files the writer takes at once: hand-overs stay rare, and one waiting for room in the queue
// (the run's own thread) waits for a few files, not for a whole queue of them.
constexpr size_t kBatchFiles = 32;

} // namespace

FileReplacer::FileReplacer(Durability durability, size_t maxQueuedBytes)
    : durability_(durability), maxQueuedBytes_(maxQueuedBytes), writer_([this] { Write(); }),
      releaser_([this] { Release(); })
{
}

FileReplacer::~FileReplacer()
{
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
    }
    filesQueued_.notify_one();
    writer_.join();
    releaser_.join();
}

void FileReplacer::Replace(std::string path, std::string bytes)
{
    std::unique_lock lock(mutex_);
    // One file larger than the bound still goes once nothing else waits.
    filesTaken_.wait(lock, [&] { return failure_ || files_.empty() || queuedBytes_ + bytes.size() <= maxQueuedBytes_; });
    RaiseFailure(lock);
    const bool wasEmpty = files_.empty();
    queuedBytes_ += bytes.size();
    files_.emplace_back(std::move(path), std::move(bytes));
    lock.unlock();
    if (wasEmpty)
        filesQueued_.notify_one();
}

void FileReplacer::Finish()
{
    std::unique_lock lock(mutex_);
    filesTaken_.wait(lock, [&] { return failure_ || (files_.empty() && !writing_); });
    RaiseFailure(lock);
}

size_t FileReplacer::Whole()
{
    const std::lock_guard lock(mutex_);
    return whole_;
}

void FileReplacer::RaiseFailure(std::unique_lock<std::mutex>& lock)
{
    if (!failure_)
        return;
    const std::exception_ptr failure = failure_; // kept: nothing after a failed file is written
    lock.unlock();
    std::rethrow_exception(failure);
}

// Takes the files in batches, so the threads hand over a few files at a time, not each one.
void FileReplacer::Write()
{
    std::vector<std::pair<std::string, std::string>> batch;
    std::vector<ReplacedFile> held;
    // With the lock held: a batch's holds go to the releaser, waiting while it has enough.
    const auto handOver = [&](std::unique_lock<std::mutex>& lock) {
        heldTaken_.wait(lock, [&] { return held_.size() < kMaxHeldFiles; });
        const bool wasEmpty = held_.empty();
        for (ReplacedFile& file : held)
            held_.push_back(std::move(file));
        held.clear();
        if (wasEmpty)
            heldQueued_.notify_one();
    };
    std::unique_lock lock(mutex_);
    while (!failure_) {
        filesQueued_.wait(lock, [&] { return !files_.empty() || closing_; });
        if (files_.empty())
            break;
        while (!files_.empty() && batch.size() < kBatchFiles) {
            queuedBytes_ -= files_.front().second.size();
            batch.push_back(std::move(files_.front()));
            files_.pop_front();
        }
        writing_ = true;
        lock.unlock();
        filesTaken_.notify_all();
        std::exception_ptr failure;
        for (auto& [path, bytes] : batch) {
            try {
                held.push_back(ReplaceWholeFile(path, bytes, durability_));
            } catch (...) {
                failure = std::current_exception();
                break;
            }
        }
        batch.clear();
        lock.lock();
        whole_ += held.size(); // one hold for each file replaced, in order
        handOver(lock);
        writing_ = false;
        if (failure) {
            // The run ends at the first failed file, as it would without the thread.
            failure_ = std::move(failure);
            files_.clear();
            queuedBytes_ = 0;
        }
        filesTaken_.notify_all();
    }
    written_ = true;
    heldQueued_.notify_one();
}

void FileReplacer::Release()
{
    std::vector<ReplacedFile> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        heldQueued_.wait(lock, [&] { return !held_.empty() || written_; });
        if (held_.empty())
            return;
        batch.swap(held_);
        lock.unlock();
        heldTaken_.notify_one();
        batch.clear(); // closing may wait for the disk
        lock.lock();
    }
}

} // namespace kurovane
