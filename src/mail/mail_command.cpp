#include "mail/mail_command.h"

#include "mail/mail_ranges.h"
#include "poix/poix_file_name.h"
#include "mail/mail_settings.h"
#include "mail/poix_mail.h"
#include "text/sjis.h"
#include "ui/window.h"

#include <filesystem>

namespace kurovane {
namespace {

// A run keeps the button live, so a click after a stop request arrives while the current message
// still moves; it must not start a second run beside the first.
bool runGoing = false;

struct RunMark {
    RunMark() { runGoing = true; }
    ~RunMark() { runGoing = false; }
    RunMark(const RunMark&) = delete;
    RunMark& operator=(const RunMark&) = delete;
};

const std::string& IdleCaption()
{
    static const std::string caption = Utf8ToSjis("送　信");
    return caption;
}

bool StopRequested(Window& window)
{
    return window.ButtonCaption(CommandButton::Transfer) == IdleCaption();
}

} // namespace

void ButtonTClick(Window& window)
{
    if (!StopRequested(window)) {
        window.SetButtonCaption(CommandButton::Transfer, IdleCaption());
        return;
    }
    if (runGoing)
        return;

    // The run sends what was checked here, even if the fields are edited while it goes.
    const MailFields fields{window.MailFrom(), window.MailTo(), window.MailSmtp()};
    const std::optional<MailNumberRange> range = MailNumberRangeAt(window.MailRangeIndex());
    if (!MailSettingsValid(fields) || !range) {
        window.ShowError(Utf8ToSjis("メールの設定が正しくありません"));
        return;
    }
    const std::optional<std::string> folder =
        window.ChooseFolder(window.RecordedSheetFolder() + "/navdatdr/poix");
    if (!folder)
        return;

    const RunMark mark;
    window.SetButtonCaption(CommandButton::Transfer, Utf8ToSjis("送信中"));
    int count = 0;
    bool lastSent = false;
    for (int number = range->first;;) {
        const std::filesystem::path file = std::filesystem::path(*folder) / PoixFileName(number);
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) {
            lastSent = SendPoixMail(window, fields, number, file.string());
            if (lastSent)
                ++count;
        }
        ++number;
        if (!lastSent || StopRequested(window))
            break;
        // The range list stays live during the run: its current choice decides where to end.
        const std::optional<MailNumberRange> now = MailNumberRangeAt(window.MailRangeIndex());
        if (!now || number > now->last)
            break;
    }
    window.SetButtonCaption(CommandButton::Transfer, IdleCaption());
    if (!lastSent)
        window.ShowError(Utf8ToSjis("メールを送信できません"));
    window.ShowReport(std::to_string(count) + Utf8ToSjis(" 個のメールを送信しました"));
}

} // namespace kurovane
