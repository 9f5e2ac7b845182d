// SPDX-License-Identifier: GPL-3.0-or-later
// Items made in order on one thread and taken in order on another, at most a bound of bytes ahead
// (a MiB unless said), so making them overlaps with what is done with them while memory stays
// flat: a large file's unpacking and parsing ahead of its reader on the queue's own worker, or
// finished files handed from their maker to a writer. A failure of the maker reaches the taker
// after the items made before it, as it would have without the thread.
#pragma once

#include "io/off_thread.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace kurovane {

template <typename Item>
class AheadQueue {
public:
    // Hands the worker's items to the queue: false once the taker has gone, and the worker stops.
    using Push = std::function<bool(Item&& item, size_t bytes)>;

    // Starts the worker; make(push) runs on it.
    explicit AheadQueue(std::function<void(const Push&)> make, size_t maxQueuedBytes = size_t{1} << 20)
        : maxQueuedBytes_(maxQueuedBytes)
    {
        worker_.emplace([this, make = std::move(make)] { Work(make); });
    }

    // Items given by Give and End from a thread of the caller's.
    explicit AheadQueue(size_t maxQueuedBytes) : maxQueuedBytes_(maxQueuedBytes) {}

    ~AheadQueue() { StopTaking(); } // the worker, if any, is joined first among the members

    AheadQueue(const AheadQueue&) = delete;
    AheadQueue& operator=(const AheadQueue&) = delete;

    // Queues the item, waiting while the bound is full: false once the taker has stopped taking.
    bool Give(Item&& item, size_t bytes)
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

    // No more items; the failure, if any, is raised to the taker after the last.
    void End(std::exception_ptr failure = nullptr)
    {
        {
            const std::lock_guard lock(mutex_);
            // Moved, not copied: the taker then holds the only reference and frees the exception
            // on its own side, so no thread's last read races another's free.
            error_ = std::move(failure);
            done_ = true;
        }
        changed_.notify_all();
    }

    // The taker takes no more: what waits is dropped, and Give returns false from now on.
    void StopTaking()
    {
        std::deque<std::pair<Item, size_t>> dropped;
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
            dropped.swap(queue_);
            queuedBytes_ = 0;
        }
        changed_.notify_all();
    }

    // The next item; false after the last; the maker's failure is raised once its items are taken.
    bool Take(Item& item)
    {
        std::unique_lock lock(mutex_);
        if (!WaitForItems(lock))
            return false;
        item = std::move(queue_.front().first);
        queuedBytes_ -= queue_.front().second;
        queue_.pop_front();
        lock.unlock();
        changed_.notify_all();
        return true;
    }

    // Up to max items at once, added to items, so the threads hand over a few at a time; false
    // after the last, as Take.
    bool TakeSome(std::vector<Item>& items, size_t max)
    {
        std::unique_lock lock(mutex_);
        if (!WaitForItems(lock))
            return false;
        for (size_t taken = 0; taken < max && !queue_.empty(); ++taken) {
            items.push_back(std::move(queue_.front().first));
            queuedBytes_ -= queue_.front().second;
            queue_.pop_front();
        }
        lock.unlock();
        changed_.notify_all();
        return true;
    }

private:
    // True with an item at the front; false at the end, or the maker's failure raised.
    bool WaitForItems(std::unique_lock<std::mutex>& lock)
    {
        changed_.wait(lock, [&] { return !queue_.empty() || done_; });
        if (!queue_.empty())
            return true;
        if (error_) {
            std::exception_ptr error = std::exchange(error_, nullptr);
            lock.unlock();
            std::rethrow_exception(std::move(error));
        }
        return false;
    }

    void Work(const std::function<void(const Push&)>& make)
    {
        std::exception_ptr error;
        try {
            make([this](Item&& item, size_t bytes) { return Give(std::move(item), bytes); });
        } catch (...) {
            error = std::current_exception();
        }
        End(std::move(error));
    }

    const size_t maxQueuedBytes_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::pair<Item, size_t>> queue_;
    size_t queuedBytes_ = 0;
    bool stop_ = false, done_ = false;
    std::exception_ptr error_;
    std::optional<OffThread<>> worker_; // last: joined before the rest goes
};

} // namespace kurovane
