#include "mail/mail_run.h"

#include "mail/mail_ranges.h"
#include "poix/poix_file_name.h"

#include <chrono>
#include <filesystem>
#include <memory>

namespace kurovane {
namespace {

// How long the command's loop sleeps between event rounds while nothing comes back.
constexpr std::chrono::milliseconds kEventInterval{20};

} // namespace

MailRun::MailRun(MailOptions& options, RunChannel& run, const MailChoices& choices, std::string folder, int first)
    : options_(options), run_(run), mailer_(choices.transport, choices.fields), folder_(std::move(folder)),
      number_(first)
{
}

MailRun::~MailRun()
{
    if (worker_.joinable())
        worker_.join();
}

MailRunOutcome MailRun::Go()
{
    TryNumber();
    while (!finished_) {
        run_.ProcessEvents();
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait_for(lock, kEventInterval, [this] { return posted_; });
        posted_ = false;
    }
    return outcome_;
}

// Runs work on the worker thread, then `then` on the window's thread.
void MailRun::OnWorker(std::function<void()> work, std::function<void()> then)
{
    if (worker_.joinable())
        worker_.join();
    worker_ = std::thread([this, work = std::move(work), then = std::move(then)]() mutable {
        work();
        run_.Post(std::move(then));
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            posted_ = true;
        }
        wake_.notify_one();
    });
}

void MailRun::TryNumber()
{
    const std::filesystem::path file = std::filesystem::path(folder_) / PoixFileName(number_);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        AfterNumber(); // the last result stands
        return;
    }
    // Which file of the range is moving: its number of the range's last, as the list stands now.
    if (const std::optional<MailNumberRange> range = MailNumberRangeAt(options_.MailRangeIndex()))
        run_.ShowProgress(CommandButton::Transfer, number_, range->last);
    auto result = std::make_shared<MailResult>();
    OnWorker([this, result, number = number_, path = file.string()] { *result = mailer_.Send(number, path); },
             [this, result] { Sent(*result); });
}

void MailRun::Sent(const MailResult& result)
{
    outcome_.last = result;
    if (result.sent)
        ++outcome_.count;
    AfterNumber();
}

void MailRun::AfterNumber()
{
    ++number_;
    if (!outcome_.last.sent || run_.StopRequested(CommandButton::Transfer)) {
        Finish();
        return;
    }
    // The range list stays live during the run: its current choice decides where to end.
    const std::optional<MailNumberRange> now = MailNumberRangeAt(options_.MailRangeIndex());
    if (!now || number_ > now->last) {
        Finish();
        return;
    }
    TryNumber();
}

void MailRun::Finish()
{
    OnWorker([this] { mailer_.Close(); }, [this] { finished_ = true; });
}

} // namespace kurovane
