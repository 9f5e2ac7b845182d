// A running command's line to the window: the busy protocol of its button, progress, stop
// requests, and work handed back from a command's own thread. Stop requests may come from a click,
// a key or a signal handler, hence atomics.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace kurovane {

enum class CommandButton {
    Convert,  // ButtonC "変　換"
    Make,     // ButtonM "作　成"
    Transfer, // ButtonT "送　信"
};

class RunChannel {
public:
    virtual ~RunChannel() = default;

    virtual void SetButtonEnabled(CommandButton button, bool enabled) = 0;
    virtual void SetButtonCaption(CommandButton button, const std::string& caption) = 0;
    // Lets the window handle pending input; commands call it between rows, files and bursts.
    virtual void ProcessEvents() = 0;
    // How far a run is: done of total units (files, rows, messages); total 0 when unknown.
    virtual void ShowProgress(CommandButton, int64_t /*done*/, int64_t /*total*/) {}
    // The input bytes behind those units, where the run knows them (the export's files).
    virtual void ShowBytes(CommandButton, int64_t /*done*/, int64_t /*total*/) {}
    // A run's start and end as Run marks them: the window shows and hides its progress.
    virtual void RunStarted(CommandButton) {}
    virtual void RunEnded(CommandButton) {}

    // Work for the window's thread, from any thread: run in order at the window's next event
    // processing, whichever loop processes events then (a dialog's included).
    virtual void Post(std::function<void()> work)
    {
        const std::lock_guard<std::mutex> lock(postedMutex_);
        posted_.push_back(std::move(work));
    }

    void RequestStop(CommandButton button) { Slot(stop_, button).store(true); }
    bool StopRequested(CommandButton button) const { return Slot(stop_, button).load(); }
    bool Running(CommandButton button) const { return Slot(running_, button).load(); }

    // Marks a command's run from start to end; a stop asked before the run does not carry into it.
    class Run {
    public:
        Run(RunChannel& channel, CommandButton button) : channel_(channel), button_(button)
        {
            Slot(channel_.stop_, button_).store(false);
            Slot(channel_.running_, button_).store(true);
            channel_.RunStarted(button_);
        }
        ~Run()
        {
            Slot(channel_.running_, button_).store(false);
            Slot(channel_.stop_, button_).store(false);
            channel_.RunEnded(button_);
        }
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        RunChannel& channel_;
        CommandButton button_;
    };

protected:
    // Runs what was posted; a window without an event queue of its own calls it from ProcessEvents.
    void RunPosted()
    {
        for (;;) {
            std::function<void()> work;
            {
                const std::lock_guard<std::mutex> lock(postedMutex_);
                if (posted_.empty())
                    return;
                work = std::move(posted_.front());
                posted_.pop_front();
            }
            work();
        }
    }

private:
    using Flags = std::array<std::atomic<bool>, 3>;
    static std::atomic<bool>& Slot(Flags& flags, CommandButton button) { return flags[static_cast<size_t>(button)]; }
    static const std::atomic<bool>& Slot(const Flags& flags, CommandButton button)
    {
        return flags[static_cast<size_t>(button)];
    }

    Flags stop_{};
    Flags running_{};
    std::mutex postedMutex_;
    std::deque<std::function<void()>> posted_;
};

} // namespace kurovane
