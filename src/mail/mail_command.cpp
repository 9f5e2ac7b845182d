#include "mail/mail_command.h"

#include "mail/mail_ranges.h"
#include "mail/poix_mail.h"
#include "poix/creation_command.h"
#include "poix/poix_file_name.h"
#include "text/sjis.h"

#include <cstdlib>
#include <filesystem>

namespace kurovane {
namespace {

const std::string& IdleCaption()
{
    static const std::string caption = Utf8ToSjis("送　信");
    return caption;
}

// The recorded sheet's POIX folder; with no sheet recorded yet, the user's home.
std::string FolderToOffer(SheetFolderRecord& record)
{
    const std::string sheetFolder = record.RecordedSheetFolder();
    if (!sheetFolder.empty())
        return sheetFolder + "/" + kPoixSubfolder;
    const char* home = std::getenv("HOME");
    return home && *home ? home : "/";
}

} // namespace

void ButtonTClick(MailOptions& options, Dialogs& dialogs, RunChannel& run, SheetFolderRecord& record)
{
    // A click during a run asks it to stop after the current message; the button shows idle at
    // once, and a further click while that message still moves starts nothing.
    if (run.Running(CommandButton::Transfer)) {
        run.RequestStop(CommandButton::Transfer);
        run.SetButtonCaption(CommandButton::Transfer, IdleCaption());
        return;
    }

    // The run sends what was checked here, even if the fields are edited while it goes.
    const MailChoices choices = options.MailChoicesNow();
    const std::optional<MailNumberRange> range = MailNumberRangeAt(options.MailRangeIndex());
    if (!MailSettingsValid(choices.fields) || !range) {
        dialogs.ShowError(Utf8ToSjis("メールの設定が正しくありません"));
        return;
    }
    const std::optional<std::string> folder = dialogs.ChooseFolder(FolderToOffer(record));
    if (!folder)
        return;

    const RunChannel::Run going(run, CommandButton::Transfer);
    run.SetButtonCaption(CommandButton::Transfer, Utf8ToSjis("送信中"));
    int count = 0;
    MailResult last;
    for (int number = range->first;;) {
        const std::filesystem::path file = std::filesystem::path(*folder) / PoixFileName(number);
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) {
            last = SendPoixMail(run, choices.transport, choices.fields, number, file.string());
            if (last.sent)
                ++count;
        }
        ++number;
        if (!last.sent || run.StopRequested(CommandButton::Transfer))
            break;
        // The range list stays live during the run: its current choice decides where to end.
        const std::optional<MailNumberRange> now = MailNumberRangeAt(options.MailRangeIndex());
        if (!now || number > now->last)
            break;
    }
    run.SetButtonCaption(CommandButton::Transfer, IdleCaption());
    if (!last.sent)
        dialogs.ShowError(Utf8ToSjis("メールを送信できません"));
    dialogs.ShowReport(std::to_string(count) + Utf8ToSjis(" 個のメールを送信しました"));
}

} // namespace kurovane
