// SPDX-License-Identifier: GPL-3.0-or-later
// The three commands as the window runs them: the steps before a run (ui/command_steps.h) with the
// window's dialogs, the run on a worker of its own, the busy caption and the strip while it goes,
// the message boxes at its end.
#include "app/background_run.h"
#include "app/form_main.h"
#include "app/point_list_dialog.h"
#include "app/qt_text.h"
#include "app/run_progress.h"
#include "commands/create/creation_command.h"
#include "io/sjis.h"
#include "model/messages.h"
#include "ui/run_buttons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace kurovane {

bool TFormMain::ButtonCClick(std::optional<OpenChoice> given)
{
    // The check box at the click is the one at the start: the dialogs before the run are modal.
    return StartExport(*this, std::move(given), CheckBoxW->isChecked());
}

bool TFormMain::ButtonMClick(std::optional<OpenChoice> given)
{
    std::string sheet;
    const bool started = StartCreation(*this, std::move(given), [this, &sheet](const std::string& chosen) {
        sheet = chosen;
        return CreationJob(chosen);
    });
    // Before the run can end: its details' report is named after the sheet.
    if (started)
        creationSheet_ = sheet;
    return started;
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
    StartMail(*this, {mailRange_, ToNativePath(SettingsFilePath())});
}

void TFormMain::FindPassword(std::function<void(const std::string&)> then)
{
    // Remembered, from the keyring, or asked for now.
    const QString key = PasswordStore::Key(mailUser_, EditSmtp->text(), mailPort_);
    mailStarting_ = true;
    passwords_.Find(key, this, [this, key, then = std::move(then)](const QString& known) {
        mailStarting_ = false;
        if (!known.isEmpty()) {
            then(known.toStdString());
            return;
        }
        QInputDialog ask(this);
        ask.setObjectName("PasswordDialog");
        ask.setWindowTitle(windowTitle());
        ask.setLabelText(QString::fromStdString(MessageUtf8(msg::kPasswordPrompt, mailUser_.toStdString(),
                                                            EditSmtp->text().toStdString())));
        ask.setTextEchoMode(QLineEdit::Password);
        if (ask.exec() != QDialog::Accepted || ask.textValue().isEmpty()) {
            then({});
            return;
        }
        passwords_.KeepForSession(key, ask.textValue());
        then(ask.textValue().toStdString());
    });
}

void TFormMain::StartRun(CommandButton button, const RunWork& work, std::function<void()> then)
{
    afterRun_[static_cast<size_t>(button)] = std::move(then);
    if (RunDisables(button))
        Button(button)->setEnabled(false);
    Button(button)->setText(Text(CaptionsOf(button).busy));
    ProgressR->Started(button);
    stopKey_->setEnabled(true);
    RunOf(button).Start(work);
}

void TFormMain::RunEnded(CommandButton button, const Notices& told)
{
    const QString idle = Text(CaptionsOf(button).idle);
    if (IdleBeforeBoxes(button))
        Button(button)->setText(idle);
    Show(told);
    if (RunDisables(button))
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
