// The window's dialogs and message boxes as the commands use them. Texts are Shift_JIS bytes;
// file and folder paths are native paths.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kurovane {

enum class OpenDialogKind {
    NaviOrPoix, // OpenDialogC: several files; filter 1 navi files, 2 POIX files
    Sheet,      // OpenDialogM: one sheet
};

struct OpenChoice {
    std::vector<std::string> files; // in the order the dialog lists them
    int filterIndex = 1;            // 1-based, as the dialog reports it
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // nullopt when the user cancels.
    virtual std::optional<OpenChoice> ChooseOpenFiles(OpenDialogKind kind) = 0;
    virtual std::optional<std::string> ChooseSaveFile(const std::string& presetName) = 0; // SaveDialog
    virtual std::optional<std::string> ChooseFolder(const std::string& presetFolder) = 0;

    virtual bool Confirm(const std::string& question) = 0;    // warning icon, OK/Cancel; true on OK
    virtual void ShowError(const std::string& message) = 0;   // error icon, OK, the caption as title
    // An error about one file (a native path): the window shows the message alone, as it always
    // has; a console names the file too.
    virtual void ShowErrorAbout(const std::string& message, const std::string& /*path*/) { ShowError(message); }
    // The same box with the cause, what the user can act on, under the message.
    virtual void ShowErrorWithCause(const std::string& message, const std::string& cause) = 0;
    virtual void ShowReport(const std::string& message) = 0;  // information sound, then a plain box
};

} // namespace kurovane
