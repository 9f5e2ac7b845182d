// One mail run over a number range. The messages move on a thread of their own, one at a time;
// every decision between them (which file next, a stop, the range's end) is taken on the window's
// thread, posted through the run channel, so the run keeps going whichever event loop is running:
// the command's own, or a dialog's that another command opened meanwhile.
#pragma once

#include "mail/mail_options.h"
#include "mail/poix_mail.h"
#include "ui/run_channel.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace kurovane {

struct MailRunOutcome {
    int count = 0;   // messages sent
    MailResult last; // of the last attempt; not sent when the run's first file is missing
};

class MailRun {
public:
    MailRun(MailOptions& options, RunChannel& run, const MailChoices& choices, std::string folder, int first);
    ~MailRun();
    MailRun(const MailRun&) = delete;
    MailRun& operator=(const MailRun&) = delete;

    // Returns when the run has ended and its connection is closed.
    MailRunOutcome Go();

private:
    void TryNumber();               // the current number's file, or the next decision without it
    void Sent(const MailResult& result);
    void AfterNumber();             // next number, or the end
    void Finish();
    void OnWorker(std::function<void()> work, std::function<void()> then);

    MailOptions& options_;
    RunChannel& run_;
    PoixMailer mailer_;
    std::string folder_;
    int number_;
    MailRunOutcome outcome_;
    bool finished_ = false;

    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool posted_ = false;
};

} // namespace kurovane
