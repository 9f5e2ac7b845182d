// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/command_steps.h"

#include "commands/create/creation_command.h"
#include "commands/export/export_command.h"
#include "commands/mail/mail_command.h"
#include "commands/mail/mail_job.h"
#include "commands/run_and_tell.h"

#include <filesystem>

namespace kurovane {
namespace {

// The mail once the password is known: checked again with it, then the folder, then the run. The
// fields are taken as they stand now, and the run sends what was checked here.
void StartMailWith(CommandFrontEnd& frontEnd, const MailSetup& setup, const std::string& password)
{
    MailChoices choices = frontEnd.MailChoicesNow();
    // Without a user, the password passed in is ignored.
    if (!choices.transport.user.empty())
        choices.transport.password = password;
    // Unlike the check in StartMail, this one does not pass StillToAsk, as there is no password
    // left to ask for.
    if (const std::optional<Notice> problem = MailSettingsProblem(choices.fields, choices.transport, setup.range->Get(),
                                                                  DomainSetIn::MailSettingsDialog)) {
        frontEnd.Show({*problem});
        return;
    }
    const std::optional<std::string> folder = frontEnd.ChooseFolder(MailFolderToOffer(setup.settingsFile));
    if (!folder)
        return;
    const MailJob job{choices.fields, choices.transport, *folder, setup.range};
    // The lambda holds its own copy of the job, so the run does not depend on this function's
    // locals.
    frontEnd.StartRun(CommandButton::Transfer,
                      [job](ProgressSink& progress, const StopFlag& stop) { return RunAndTell(job, progress, stop); },
                      {});
}

} // namespace

// Settles what is still open step by step and starts the run last; a dialog given up, an output
// problem or a declined overwrite returns false with nothing started.
bool StartExport(CommandFrontEnd& frontEnd, std::optional<OpenChoice> given, bool worldDatum)
{
    const std::optional<OpenChoice> choice = given ? std::move(given) : frontEnd.ChooseOpenFiles(OpenDialogKind::NaviOrPoix);
    if (!choice || choice->files.empty())
        return false;
    ExportJob job;
    job.inputs = choice->files;
    job.inputKind = choice->kind;
    // The name offered is the first input without its extension: /maps/trip.txt offers /maps/trip.
    const std::optional<std::string> saveName =
        frontEnd.ChooseSaveFile(std::filesystem::path(job.inputs.front()).replace_extension().string());
    if (!saveName)
        return false;
    // Has to come before the overwrite question, which is given nothing but the job.
    if (const std::optional<Notice> problem = SetExportOutput(job, *saveName)) {
        frontEnd.Show({*problem});
        return false;
    }
    if (const std::optional<std::string> question = ExportOverwriteQuestion(job);
        question && !frontEnd.Confirm(*question))
        return false;
    // Set before the lambda below copies the job; a later change would not reach the run.
    job.worldDatum = worldDatum;
    frontEnd.StartRun(
        CommandButton::Convert,
        [job](ProgressSink& progress, const StopFlag& stop) { return RunAndTell(job, progress, stop); }, {});
    return true;
}

// Goes the way of StartExport, but jobFor builds the whole job from the sheet's path, so there is
// no output to ask for; only the first of the chosen files is used.
bool StartCreation(CommandFrontEnd& frontEnd, std::optional<OpenChoice> given,
                   const std::function<CreateJob(const std::string& sheet)>& jobFor)
{
    const std::optional<OpenChoice> choice = given ? std::move(given) : frontEnd.ChooseOpenFiles(OpenDialogKind::Sheet);
    if (!choice || choice->files.empty())
        return false;
    const CreateJob job = jobFor(choice->files.front());
    if (const std::optional<std::string> question = CreationOverwriteQuestion(job);
        question && !frontEnd.Confirm(*question))
        return false;
    frontEnd.StartRun(
        CommandButton::Make,
        [job](ProgressSink& progress, const StopFlag& stop) { return RunAndTell(job, progress, stop); }, {});
    return true;
}

// True means that the mail went on to StartMailWith or to the password search, not that a run has
// started: StartMailWith can still show a problem or end at the folder dialog.
bool StartMail(CommandFrontEnd& frontEnd, const MailSetup& setup)
{
    const MailChoices choices = frontEnd.MailChoicesNow();
    if (choices.transport.user.empty()) {
        StartMailWith(frontEnd, setup, {});
        return true;
    }
    // Checked before the password search, so that no password is sought for settings that already
    // have a problem.
    if (const std::optional<Notice> problem =
            MailSettingsProblem(choices.fields, choices.transport, setup.range->Get(),
                                DomainSetIn::MailSettingsDialog, PasswordIn::StillToAsk)) {
        frontEnd.Show({*problem});
        return false;
    }
    // setup is copied into the callback but frontEnd is only referenced, so the front end must
    // outlive the password search.
    frontEnd.FindPassword([&frontEnd, setup](const std::string& password) { StartMailWith(frontEnd, setup, password); });
    return true;
}

} // namespace kurovane
