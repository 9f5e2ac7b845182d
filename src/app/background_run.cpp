// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/background_run.h"

namespace kurovane {

BackgroundRun::BackgroundRun(QObject* parent, Handlers handlers) : QObject(parent), handlers_(std::move(handlers)) {}

BackgroundRun::~BackgroundRun()
{
    if (!worker_)
        return;
    // Set before the wait, so that work which checks the flag can return early instead of running
    // to its end.
    stop_.store(true);
    worker_.reset(); // waits; what it posted goes with this object
}

void BackgroundRun::Start(Work work)
{
    // A start during a run is dropped, not queued.
    if (worker_)
        return;
    stop_.store(false); // a stop asked before the run does not carry into it
    worker_.emplace([this, work = std::move(work)] {
        Notices told = work(*this, stop_);
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The worker has nothing left to do but return what it told.
                const Notices told = worker_->Take();
                // Cleared before the handler is called, so that Going() is already false there and
                // the handler may start the next run.
                worker_.reset();
                handlers_.ended(told);
            },
            Qt::QueuedConnection);
        return told;
    });
}

void BackgroundRun::Units(int64_t done, int64_t total)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    units_ = {done, total};
    PostProgress();
}

void BackgroundRun::Bytes(int64_t done, int64_t total)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    bytes_ = {done, total};
    PostProgress();
}

void BackgroundRun::PostProgress()
{
    // One queued call is enough: if 1/10, 2/10 and 3/10 arrive before it is delivered, the later
    // values overwrite the earlier and the handler sees only 3/10.
    if (progressPosted_)
        return;
    progressPosted_ = true;
    QMetaObject::invokeMethod(this, [this] { DeliverProgress(); }, Qt::QueuedConnection);
}

void BackgroundRun::DeliverProgress()
{
    std::optional<std::pair<int64_t, int64_t>> units, bytes;
    {
        // Values and flag change under one lock, so an update arriving afterwards posts a new
        // call. The handlers run outside it and do not hold up the worker.
        const std::lock_guard<std::mutex> lock(mutex_);
        units = std::exchange(units_, std::nullopt);
        bytes = std::exchange(bytes_, std::nullopt);
        progressPosted_ = false;
    }
    if (bytes && handlers_.bytes)
        handlers_.bytes(bytes->first, bytes->second);
    if (units && handlers_.units)
        handlers_.units(units->first, units->second);
}

} // namespace kurovane
