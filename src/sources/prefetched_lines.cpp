#include "sources/prefetched_lines.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace kurovane {
namespace {

class PrefetchedLines : public SheetLines {
public:
    explicit PrefetchedLines(std::unique_ptr<SheetLines> source)
        : source_(std::move(source)), worker_([this] { Work(); })
    {
    }

    ~PrefetchedLines() override
    {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        worker_.join();
    }

    bool Next(std::string& line) override
    {
        if (next_ == current_.size() && !TakeBatch())
            return false;
        Line& taken = current_[next_++];
        line = std::move(taken.text);
        lastLineReplaced_ = taken.replaced;
        return true;
    }

    int SkippedPoints() const override
    {
        const std::lock_guard lock(mutex_);
        return skippedPoints_;
    }

private:
    struct Line {
        std::string text;
        bool replaced;
    };
    using Batch = std::vector<Line>;

    // A batch ends at this many lines or bytes; the worker waits while this many bytes are queued,
    // so memory stays flat however far ahead the source could read.
    static constexpr size_t kBatchLines = 512;
    static constexpr size_t kBatchBytes = size_t{1} << 20;
    static constexpr size_t kQueuedBytes = size_t{4} << 20;

    void Work()
    {
        Batch batch;
        size_t bytes = 0;
        std::exception_ptr error;
        int skipped = 0;
        try {
            std::string line;
            while (source_->Next(line)) {
                bytes += line.size() + sizeof(Line);
                batch.push_back({std::move(line), source_->LastLineReplaced()});
                if ((batch.size() >= kBatchLines || bytes >= kBatchBytes) &&
                    !Queue(std::exchange(batch, {}), std::exchange(bytes, 0)))
                    return;
            }
            skipped = source_->SkippedPoints();
        } catch (...) {
            // The lines read before the failure still come first, as they would from the source.
            error = std::current_exception();
        }
        if (!Queue(std::move(batch), bytes))
            return;
        {
            const std::lock_guard lock(mutex_);
            error_ = error;
            skippedPoints_ = skipped;
            done_ = true;
        }
        changed_.notify_all();
    }

    // False once the reader has gone.
    bool Queue(Batch batch, size_t bytes)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stop_ || queuedBytes_ < kQueuedBytes; });
        if (stop_)
            return false;
        if (!batch.empty()) {
            queue_.push_back({std::move(batch), bytes});
            queuedBytes_ += bytes;
        }
        lock.unlock();
        changed_.notify_all();
        return true;
    }

    bool TakeBatch()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !queue_.empty() || done_; });
        if (queue_.empty()) {
            if (error_)
                std::rethrow_exception(std::exchange(error_, nullptr));
            return false;
        }
        current_ = std::move(queue_.front().lines);
        queuedBytes_ -= queue_.front().bytes;
        queue_.pop_front();
        next_ = 0;
        lock.unlock();
        changed_.notify_all();
        return true;
    }

    struct Queued {
        Batch lines;
        size_t bytes;
    };

    std::unique_ptr<SheetLines> source_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Queued> queue_;
    size_t queuedBytes_ = 0;
    bool stop_ = false, done_ = false;
    std::exception_ptr error_;
    int skippedPoints_ = 0;
    Batch current_;
    size_t next_ = 0;
    std::thread worker_; // last: it starts once everything it uses is in place
};

} // namespace

std::unique_ptr<SheetLines> PrefetchLines(std::unique_ptr<SheetLines> source)
{
    return std::make_unique<PrefetchedLines>(std::move(source));
}

} // namespace kurovane
