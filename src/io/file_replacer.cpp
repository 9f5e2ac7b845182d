// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/file_replacer.h"

namespace kurovane {
namespace {

// Open holds on replaced files waiting to be let go; well below any limit on open files.
constexpr size_t kMaxHeldFiles = 64;
// Files the writer takes at once: hand-overs stay rare, and the creation's thread, waiting for
// room in the queue, waits for a few files, not for a whole queue of them.
constexpr size_t kBatchFiles = 32;

} // namespace

FileReplacer::FileReplacer(Durability durability, size_t maxQueuedBytes)
    : durability_(durability), files_(maxQueuedBytes), held_(kMaxHeldFiles), writer_([this] { Write(); }),
      releaser_([this] {
          std::vector<ReplacedFile> batch;
          while (held_.Take(batch))
              batch.clear(); // closing may wait for the disk
      })
{
}

FileReplacer::~FileReplacer()
{
    files_.End(); // the writer ends after the files given, and the releaser after it
}

void FileReplacer::Replace(std::string path, std::string bytes)
{
    RaiseFailure();
    const size_t size = bytes.size();
    if (!files_.Give({std::move(path), std::move(bytes)}, size))
        WaitForWriter(); // it stopped at a failed file
}

void FileReplacer::Finish()
{
    if (!writerEnded_) {
        files_.End();
        WaitForWriter();
    }
    RaiseFailure();
}

void FileReplacer::WaitForWriter()
{
    writerEnded_ = true;
    try {
        writer_.Take();
    } catch (...) {
        failure_ = std::current_exception(); // kept: nothing after a failed file is written
    }
    RaiseFailure();
}

void FileReplacer::RaiseFailure() const
{
    if (failure_)
        std::rethrow_exception(failure_);
}

void FileReplacer::Write()
{
    std::vector<File> batch;
    std::vector<ReplacedFile> held;
    try {
        while (files_.TakeSome(batch, kBatchFiles)) {
            for (const auto& [path, bytes] : batch) {
                held.push_back(ReplaceWholeFile(path, bytes, durability_));
                ++whole_;
            }
            batch.clear();
            const size_t count = held.size();
            held_.Give(std::exchange(held, {}), count);
        }
    } catch (...) {
        // The run ends at the first failed file, as it would without the thread.
        files_.StopTaking();
        const size_t count = held.size();
        held_.Give(std::move(held), count);
        held_.End();
        throw;
    }
    held_.End();
}

} // namespace kurovane
