// SPDX-License-Identifier: GPL-3.0-or-later
// Work run on a thread of its own, its result or the exception it ended in handed back to the
// thread that takes it. Every thread of the program starts here, the look-ahead queue's worker
// included, so each is joined and none lets an exception end the program.
#pragma once

#include <exception>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

namespace kurovane {

template <typename Result = void>
class OffThread {
public:
    // Starts work() on the new thread.
    template <typename Work>
    explicit OffThread(Work work) : thread_([this, work = std::move(work)]() mutable { Run(work); })
    {
    }

    // Waits for the work; what it gave or raised and was not taken is dropped.
    ~OffThread()
    {
        if (thread_.joinable())
            thread_.join();
    }

    OffThread(const OffThread&) = delete;
    OffThread& operator=(const OffThread&) = delete;

    // Waits for the work to end and gives its result, or raises its exception here. Once only.
    Result Take()
    {
        thread_.join(); // what the work left is seen whole from here on
        if (failure_)
            std::rethrow_exception(std::exchange(failure_, nullptr));
        if constexpr (!std::is_void_v<Result>)
            return std::move(*result_);
    }

private:
    template <typename Work>
    void Run(Work& work)
    {
        try {
            if constexpr (std::is_void_v<Result>)
                work();
            else
                result_.emplace(work());
        } catch (...) {
            failure_ = std::current_exception();
        }
    }

    std::optional<std::conditional_t<std::is_void_v<Result>, bool, Result>> result_;
    std::exception_ptr failure_;
    std::thread thread_; // last: it starts once everything it uses is in place
};

} // namespace kurovane
