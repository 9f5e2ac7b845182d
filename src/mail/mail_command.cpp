#include "mail/mail_command.h"

#include "mail/mail_ranges.h"
#include "mail/mail_run.h"
#include "poix/creation_command.h"
#include "text/sjis.h"

#include <cstdlib>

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

void ShowFailure(Dialogs& dialogs, const std::string& message, const std::string& cause)
{
    if (cause.empty())
        dialogs.ShowError(message);
    else
        dialogs.ShowErrorWithCause(message, cause);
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
    if (const std::string problem = MailTransportProblem(choices.transport); !problem.empty()) {
        dialogs.ShowErrorWithCause(Utf8ToSjis("メールの設定が正しくありません"), problem);
        return;
    }
    const std::optional<std::string> folder =
        dialogs.ChooseFolder(FolderToOffer(record));
    if (!folder)
        return;

    const RunChannel::Run going(run, CommandButton::Transfer);
    run.SetButtonCaption(CommandButton::Transfer, Utf8ToSjis("送信中"));
    const MailRunOutcome outcome = MailRun(options, run, choices, *folder, range->first).Go();
    run.SetButtonCaption(CommandButton::Transfer, IdleCaption());
    if (!outcome.last.sent)
        ShowFailure(dialogs, Utf8ToSjis("メールを送信できません"), outcome.last.cause);
    dialogs.ShowReport(std::to_string(outcome.count) + Utf8ToSjis(" 個のメールを送信しました"));
}

} // namespace kurovane
