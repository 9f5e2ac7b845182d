// SPDX-License-Identifier: GPL-3.0-or-later
// One mail run as a value: the fields and the transport (its password included) as checked before
// the run, the folder chosen, and the range list, which stays live while the run goes.
#pragma once

#include "model/mail_settings.h"
#include "model/mail_transport.h"
#include "commands/mail/poix_mail.h"
#include "commands/live_value.h"
#include "commands/notice.h"
#include "commands/progress_sink.h"

#include <memory>
#include <string>

namespace kurovane {

struct MailJob {
    MailFields fields;
    MailTransport transport;
    std::string folder; // holds data001.poix ...
    // The position in the range list: its first number when the run starts, its last after every number.
    std::shared_ptr<const LiveValue<int>> rangeIndex;
};

struct MailOutcome {
    int count = 0;   // messages sent
    MailResult last; // of the last attempt; not sent when the run's first file is missing
    bool stopped = false; // ended by a stop before the range's end
};

// Mails the range's files one message each, in order, until a send fails, a stop is asked for or
// the range (as the list stands after each number) ends. Every failure, the unforeseen included,
// ends as a last attempt not sent.
MailOutcome Run(const MailJob& job, ProgressSink& progress, const StopFlag& stop);

// What the user is told after the run: the error when the last attempt failed, then the count.
Notices Told(const MailJob& job, const MailOutcome& outcome);
// Run, then what to tell; finished as the other commands' RunAndTell sets it (a failed send is not).
Notices RunAndTell(const MailJob& job, ProgressSink& progress, const StopFlag& stop, bool* finished = nullptr);

} // namespace kurovane
