// SPDX-License-Identifier: GPL-3.0-or-later
// The three commands as the window runs them: the dialogs and questions before a run, the run on a
// worker of its own, the busy caption and the strip while it goes, the message boxes at its end.
#include "app/background_run.h"
#include "app/form_main.h"
#include "app/point_list_dialog.h"
#include "app/qt_text.h"
#include "app/run_progress.h"
#include "commands/export/export_command.h"
#include "commands/mail/mail_command.h"
#include "commands/mail/mail_job.h"
#include "commands/create/creation_command.h"
#include "io/sjis.h"
#include "model/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <filesystem>

namespace kurovane {
namespace {

struct Captions {
    const MessageText<0>& idle;
    const MessageText<0>& busy;
};

Captions CaptionsOf(CommandButton button)
{
    switch (button) {
    case CommandButton::Convert:
        return {msg::kButtonConvert, msg::kButtonConverting};
    case CommandButton::Make:
        return {msg::kButtonMake, msg::kButtonMaking};
    case CommandButton::Transfer:
        break;
    }
    return {msg::kButtonTransfer, msg::kButtonTransferring};
}

} // namespace

bool TFormMain::ButtonCClick(std::optional<OpenChoice> given)
{
    const std::optional<OpenChoice> choice = given ? std::move(given) : ChooseOpenFiles(OpenDialogKind::NaviOrPoix);
    if (!choice || choice->files.empty())
        return false;
    ExportJob job;
    job.inputs = choice->files;
    job.inputKind = choice->kind;
    const std::optional<std::string> saveName =
        ChooseSaveFile(std::filesystem::path(job.inputs.front()).replace_extension().string());
    if (!saveName)
        return false;
    if (const std::optional<Notice> problem = SetExportOutput(job, *saveName)) {
        Show({*problem});
        return false;
    }
    if (const std::optional<std::string> question = ExportOverwriteQuestion(job); question && !Confirm(*question))
        return false;
    job.worldDatum = CheckBoxW->isChecked(); // once a run, as it starts
    StartRun(CommandButton::Convert, [job](ProgressSink& progress, const StopFlag& stop) {
        return RunAndTell(job, progress, stop);
    });
    return true;
}

bool TFormMain::ButtonMClick(std::optional<OpenChoice> given)
{
    const std::optional<OpenChoice> choice = given ? std::move(given) : ChooseOpenFiles(OpenDialogKind::Sheet);
    if (!choice || choice->files.empty())
        return false;
    const CreateJob job = CreationJob(choice->files.front());
    if (const std::optional<std::string> question = CreationOverwriteQuestion(job); question && !Confirm(*question))
        return false;
    creationSheet_ = job.sheet;
    StartRun(CommandButton::Make, [job](ProgressSink& progress, const StopFlag& stop) {
        return RunAndTell(job, progress, stop);
    });
    return true;
}

CreateJob TFormMain::CreationJob(const std::string& sheet) const
{
    CreateJob job{sheet, creationChoices_, ToNativePath(SettingsFilePath())};
    job.lines = std::make_shared<CreationLines>(); // the list behind its message, or its look
    return job;
}

bool TFormMain::LookBeforeCreating(OpenChoice choice)
{
    if (!ButtonM->isEnabled() || closePending_)
        return false;
    CreateJob job = CreationJob(choice.files.front());
    job.preview = true;
    creationSheet_ = job.sheet;
    // Set once the sheet has been read to its end; a failure is told as the creation would tell it.
    auto looked = std::make_shared<std::optional<CreationOutcome>>();
    const auto look = [job, looked](ProgressSink& progress, const StopFlag& stop) -> Notices {
        try {
            *looked = Run(job, progress, stop);
            return {};
        } catch (...) {
            return Told(job, std::current_exception());
        }
    };
    StartRun(CommandButton::Make, look, [this, job, looked, choice = std::move(choice)] {
        if (!*looked || (*looked)->stopped || closePending_)
            return;
        const PointListDialog::Creation creation{FromNativePath(job.sheet), FromNativePath(PoixFolder(job.sheet)),
                                                 ComboBoxT->currentText(), (*looked)->files};
        PointListDialog list(this, job.lines, job.sheet, creation);
        if (list.exec() == QDialog::Accepted)
            ButtonMClick(choice);
    });
    return true;
}

void TFormMain::ButtonTClick()
{
    // A click during a run asks it to stop after the current message; the button shows idle at
    // once, and a further click while that message still moves starts nothing.
    BackgroundRun& run = RunOf(CommandButton::Transfer);
    if (run.Going()) {
        if (!run.StopRequested()) {
            run.RequestStop();
            ButtonT->setText(Text(CaptionsOf(CommandButton::Transfer).idle));
        }
        return;
    }
    if (mailStarting_)
        return;
    if (mailUser_.isEmpty()) {
        StartMail({});
        return;
    }
    // The settings before the password: a wrong one is told without asking for a password first.
    const MailChoices choices = MailChoicesNow();
    if (const std::optional<Notice> problem =
            MailSettingsProblem(choices.fields, choices.transport, ComboBoxNo->currentIndex(),
                                DomainSetIn::MailSettingsDialog, PasswordIn::StillToAsk)) {
        Show({*problem});
        return;
    }
    // The password: remembered, from the keyring, or asked for now.
    const QString key = PasswordStore::Key(mailUser_, EditSmtp->text(), mailPort_);
    mailStarting_ = true;
    passwords_.Find(key, this, [this, key](const QString& known) {
        mailStarting_ = false;
        if (!known.isEmpty()) {
            StartMail(known);
            return;
        }
        QInputDialog ask(this);
        ask.setObjectName("PasswordDialog");
        ask.setWindowTitle(windowTitle());
        ask.setLabelText(QString::fromStdString(MessageUtf8(msg::kPasswordPrompt, mailUser_.toStdString(),
                                                            EditSmtp->text().toStdString())));
        ask.setTextEchoMode(QLineEdit::Password);
        if (ask.exec() != QDialog::Accepted || ask.textValue().isEmpty()) {
            StartMail({});
            return;
        }
        passwords_.KeepForSession(key, ask.textValue());
        StartMail(ask.textValue());
    });
}

void TFormMain::StartMail(const QString& password)
{
    // The run sends what was checked here, even if the fields are edited while it goes.
    MailChoices choices = MailChoicesNow();
    if (!mailUser_.isEmpty())
        choices.transport.password = password.toStdString();
    if (const std::optional<Notice> problem =
            MailSettingsProblem(choices.fields, choices.transport, ComboBoxNo->currentIndex(),
                                DomainSetIn::MailSettingsDialog)) {
        Show({*problem});
        return;
    }
    const std::optional<std::string> folder = ChooseFolder(MailFolderToOffer(ToNativePath(SettingsFilePath())));
    if (!folder)
        return;
    const MailJob job{choices.fields, choices.transport, *folder, mailRange_};
    StartRun(CommandButton::Transfer, [job](ProgressSink& progress, const StopFlag& stop) {
        return RunAndTell(job, progress, stop);
    });
}

void TFormMain::StartRun(CommandButton button, const std::function<Notices(ProgressSink&, const StopFlag&)>& work,
                         std::function<void()> then)
{
    afterRun_[static_cast<size_t>(button)] = std::move(then);
    // The mail button stays live: it is the run's stop switch.
    if (button != CommandButton::Transfer)
        Button(button)->setEnabled(false);
    Button(button)->setText(Text(CaptionsOf(button).busy));
    ProgressR->Started(button);
    stopKey_->setEnabled(true);
    RunOf(button).Start(work);
}

void TFormMain::RunEnded(CommandButton button, const Notices& told)
{
    const QString idle = Text(CaptionsOf(button).idle);
    // The mail button is back to idle before its boxes; the others after theirs.
    if (button == CommandButton::Transfer)
        Button(button)->setText(idle);
    Show(told);
    if (button != CommandButton::Transfer)
        Button(button)->setEnabled(true);
    Button(button)->setText(idle);
    ProgressR->Ended(button);
    stopKey_->setEnabled(ProgressR->Shown().has_value());
    if (const std::function<void()> then = std::exchange(afterRun_[static_cast<size_t>(button)], {}))
        then();
    OpenNextFiles();
    if (closePending_ && !Running(CommandButton::Convert) && !Running(CommandButton::Make) &&
        !Running(CommandButton::Transfer))
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

} // namespace kurovane
