// SPDX-License-Identifier: GPL-3.0-or-later
// Runs of one command, each on a worker thread of its own. The run's progress and its end come back
// to the window's thread as queued calls, so that thread only draws and takes input meanwhile;
// progress is passed on as it stands when the window gets to it, not once per row.
#pragma once

#include "commands/notice.h"
#include "commands/progress_sink.h"
#include "io/off_thread.h"

#include <QObject>

#include <functional>
#include <mutex>
#include <optional>
#include <utility>

namespace kurovane {

class BackgroundRun : public QObject, private ProgressSink {
public:
    using Work = std::function<Notices(ProgressSink& progress, const StopFlag& stop)>;
    struct Handlers {
        std::function<void(int64_t done, int64_t total)> units, bytes;
        std::function<void(const Notices& told)> ended;
    };

    BackgroundRun(QObject* parent, Handlers handlers);
    // A run still going is asked to stop and waited for; its end is not delivered.
    ~BackgroundRun() override;

    // Starts work when no run goes; the handlers are called on this object's thread.
    void Start(Work work);
    bool Going() const { return worker_.has_value(); }
    void RequestStop() { stop_.store(true); }
    bool StopRequested() const { return stop_.load(); }

private:
    void Units(int64_t done, int64_t total) override;
    void Bytes(int64_t done, int64_t total) override;
    void PostProgress(); // from the worker, with mutex_ held
    void DeliverProgress();

    Handlers handlers_;
    StopFlag stop_{false};
    std::mutex mutex_;
    std::optional<std::pair<int64_t, int64_t>> units_, bytes_;
    bool progressPosted_ = false;
    std::optional<OffThread<Notices>> worker_;
};

} // namespace kurovane
