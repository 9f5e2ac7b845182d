// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/mail/mail_job.h"

#include "model/mail_ranges.h"
#include "formats/poix/poix_file_name.h"
#include "io/sjis.h"
#include "model/messages.h"

#include <filesystem>

namespace kurovane {
namespace {

// Mails a range of numbered files through one PoixMailer and words the result. The range position
// is live: the first number is fixed when the run starts, while the last is looked up again after
// each number. outcome.last carries over from one number to the next and decides whether the loop
// goes on. Exceptions are turned into it as well, so callers learn of a failure from the outcome.
std::optional<MailNumberRange> RangeNow(const MailJob& job)
{
    return MailNumberRangeAt(job.rangeIndex->Get());
}

void SendRange(const MailJob& job, ProgressSink& progress, const StopFlag& stop, PoixMailer& mailer,
               MailOutcome& outcome)
{
    const std::optional<MailNumberRange> range = RangeNow(job);
    if (!range)
        return;
    // The loop has no end condition because the end can move; it is tested at the bottom against a
    // fresh range.
    for (int number = range->first;; ++number) {
        const std::filesystem::path file = std::filesystem::path(job.folder) / PoixFileName(number);
        std::error_code error;
        // A missing file is passed over; the last result stands.
        if (std::filesystem::is_regular_file(file, error)) {
            // Which file of the range is moving: its number of the range's last, as the list stands now.
            if (const std::optional<MailNumberRange> now = RangeNow(job))
                progress.Units(number, now->last);
            outcome.last = mailer.Send(number, file.string());
            if (outcome.last.sent)
                ++outcome.count;
        }
        // After a missing file this looks at the result of an earlier number: with 1 sent and 2
        // missing, 3 is still tried, but with 1 missing nothing has been sent yet and the run
        // ends.
        if (!outcome.last.sent)
            return;
        const std::optional<MailNumberRange> now = RangeNow(job);
        // Comparing with > also ends the run when the range has shrunk: at number 20 with the last
        // now 10, 21 is past it.
        if (!now || number + 1 > now->last)
            return;
        // Comes after the range test, so a stop asked for during the last number doesn't mark the
        // run as stopped.
        if (stop.load()) {
            outcome.stopped = true;
            return;
        }
    }
}

} // namespace

MailOutcome Run(const MailJob& job, ProgressSink& progress, const StopFlag& stop)
{
    MailOutcome outcome;
    try {
        PoixMailer mailer(job.transport, job.fields);
        SendRange(job, progress, stop, mailer, outcome);
        mailer.Close();
    } catch (const std::exception& error) {
        // Only the last result is replaced; the count of messages already sent stays. A failure in
        // Close lands here too, even after every send went well.
        outcome.last = {false, error.what(), {}};
    } catch (...) {
        outcome.last = {false, "unknown failure", {}};
    }
    return outcome;
}

Notices Told(const MailJob&, const MailOutcome& outcome)
{
    Notices notices;
    if (!outcome.last.sent)
        notices.push_back(ErrorNotice(Message(msg::kMailNotSent), outcome.last.cause));
    notices.push_back(ReportNotice(Message(msg::kMailSent, std::to_string(outcome.count))));
    return notices;
}

Notices RunAndTell(const MailJob& job, ProgressSink& progress, const StopFlag& stop, bool* finished)
{
    const MailOutcome outcome = Run(job, progress, stop);
    if (finished)
        *finished = outcome.last.sent && !outcome.stopped;
    return Told(job, outcome);
}

} // namespace kurovane
