// SPDX-License-Identifier: GPL-3.0-or-later
// Items made in order on a worker thread and taken in order by the reader, at most a bound of
// bytes ahead (a MiB unless said), so a large file's unpacking and parsing overlap with what is
// done with what they give while memory stays flat. A failure of the worker reaches the reader after the items made
// before it, as it would have without the thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace kurovane {

template <typename Item>
class AheadQueue {
public:
    // Hands the worker's items to the queue: false once the reader has gone, and the worker stops.
    using Push = std::function<bool(Item&& item, size_t bytes)>;

    // Starts the worker; make(push) runs on it.
    explicit AheadQueue(std::function<void(const Push&)> make, size_t maxQueuedBytes = size_t{1} << 20)
        : maxQueuedBytes_(maxQueuedBytes), worker_([this, make = std::move(make)] { Work(make); })
    {
    }

    ~AheadQueue()
    {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        worker_.join();
    }

    AheadQueue(const AheadQueue&) = delete;
    AheadQueue& operator=(const AheadQueue&) = delete;

    // The next item; false after the last; the worker's failure is raised once its items are taken.
    bool Take(Item& item)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !queue_.empty() || done_; });
        if (queue_.empty()) {
            if (error_)
                std::rethrow_exception(std::exchange(error_, nullptr));
            return false;
        }
        item = std::move(queue_.front().first);
        queuedBytes_ -= queue_.front().second;
        queue_.pop_front();
        lock.unlock();
        changed_.notify_all();
        return true;
    }

private:
    void Work(const std::function<void(const Push&)>& make)
    {
        std::exception_ptr error;
        try {
            make([this](Item&& item, size_t bytes) { return Queue(std::move(item), bytes); });
        } catch (...) {
            error = std::current_exception();
        }
        {
            const std::lock_guard lock(mutex_);
            // Moved, not copied: the reader then holds the only reference and frees the exception
            // on its own side, so no thread's last read races another's free.
            error_ = std::move(error);
            done_ = true;
        }
        changed_.notify_all();
    }

    bool Queue(Item&& item, size_t bytes)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stop_ || queuedBytes_ < maxQueuedBytes_; });
        if (stop_)
            return false;
        queue_.emplace_back(std::move(item), bytes);
        queuedBytes_ += bytes;
        lock.unlock();
        changed_.notify_all();
        return true;
    }

    const size_t maxQueuedBytes_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::pair<Item, size_t>> queue_;
    size_t queuedBytes_ = 0;
    bool stop_ = false, done_ = false;
    std::exception_ptr error_;
    std::thread worker_; // last: it starts once everything it uses is in place
};

} // namespace kurovane
