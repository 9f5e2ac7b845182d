// SPDX-License-Identifier: GPL-3.0-or-later
// An option the window keeps changing while a run reads it (creation's controls, the mail range):
// the window sets it on every change, the run takes a copy whenever it needs the value.
#pragma once

#include <mutex>
#include <utility>

namespace kurovane {

template <class T>
class LiveValue {
public:
    explicit LiveValue(T value = T()) : value_(std::move(value)) {}

    void Set(T value)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        value_ = std::move(value);
    }
    T Get() const
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return value_;
    }

private:
    mutable std::mutex mutex_;
    T value_;
};

} // namespace kurovane
