// SPDX-License-Identifier: GPL-3.0-or-later
// The commands as a front end starts them: the dialogs and questions before each run, in their
// order, and the run itself. The front end draws the dialogs and boxes and runs the work; which
// comes when, and what an answer leads to, is decided here.
#pragma once

#include "commands/create/create_job.h"
#include "commands/live_value.h"
#include "commands/notice.h"
#include "commands/progress_sink.h"
#include "formats/file_kinds.h"
#include "model/mail_settings.h"
#include "model/mail_transport.h"
#include "ui/command_button.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kurovane {

enum class OpenDialogKind {
    NaviOrPoix, // OpenDialogC: several files; an entry for navi files, one for POIX files
    Sheet,      // OpenDialogM: one sheet
};

// An open dialog's answer.
struct OpenChoice {
    std::vector<std::string> files; // native paths, in the order the dialog lists them
    // The export's input kind, as the chosen entry names it; creation tells a sheet by its content.
    FileKindId kind = FileKindId::Navi;
};

// The mail fields and the transport as the window holds them.
struct MailChoices {
    MailFields fields;
    MailTransport transport;
};

using RunWork = std::function<Notices(ProgressSink&, const StopFlag&)>;

// What a front end does for the commands. A dialog's nullopt is its cancel.
class CommandFrontEnd {
public:
    virtual std::optional<OpenChoice> ChooseOpenFiles(OpenDialogKind kind) = 0;
    virtual std::optional<std::string> ChooseSaveFile(const std::string& presetName) = 0;
    virtual std::optional<std::string> ChooseFolder(const std::string& presetFolder) = 0;
    // A question answered yes or no (Shift_JIS, as the commands ask it).
    virtual bool Confirm(const std::string& question) = 0;
    virtual void Show(const Notices& notices) = 0;
    // The mail fields and transport as they stand; the password as this session knows it.
    virtual MailChoices MailChoicesNow() const = 0;
    // The login's password, remembered or asked for; then is called with it, perhaps later, empty
    // when the user gives none.
    virtual void FindPassword(std::function<void(const std::string&)> then) = 0;
    // The run on a worker of its own; then, if given, once it has ended and told its notices.
    virtual void StartRun(CommandButton button, const RunWork& work, std::function<void()> then) = 0;

protected:
    ~CommandFrontEnd() = default;
};

// Each starts its command's run unless a dialog is cancelled, a question answered no or a problem
// told; true when the run started. A choice given stands for the open dialog's answer.

// The files, the sheet to save, then whether to overwrite it.
bool StartExport(CommandFrontEnd& frontEnd, std::optional<OpenChoice> given, bool worldDatum);
// The sheet, then whether to overwrite the POIX files of an earlier creation; jobFor makes the
// job for the chosen sheet.
bool StartCreation(CommandFrontEnd& frontEnd, std::optional<OpenChoice> given,
                   const std::function<CreateJob(const std::string& sheet)>& jobFor);

// What the mail's run needs besides the fields: the range list's position as it follows the
// control, and the settings file, whose record offers the folder.
struct MailSetup {
    std::shared_ptr<LiveValue<int>> range;
    std::string settingsFile;
};
// The settings checked before a password is asked for (so a wrong one is told first), the
// password when there is a login, the settings again with it, then the folder of POIX files.
// False when a problem was told first; the password may be asked for after this returns.
bool StartMail(CommandFrontEnd& frontEnd, const MailSetup& setup);

} // namespace kurovane
