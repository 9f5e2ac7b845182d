// The window as the three commands see it. The Qt window implements it with real controls and
// dialogs, the command-line companion from its arguments, the tests with scripted answers.
// Texts crossing this interface are Shift_JIS bytes; file and folder paths are native paths.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kurovane {

enum class CommandButton {
    Convert,  // ButtonC "変　換"
    Make,     // ButtonM "作　成"
    Transfer, // ButtonT "送　信"
};

enum class OpenDialogKind {
    NaviOrPoix, // OpenDialogC: several files; filter 1 navi files, 2 POIX files
    Sheet,      // OpenDialogM: one sheet (*.csv, *.xls)
};

struct OpenChoice {
    std::vector<std::string> files; // in the order the dialog lists them
    int filterIndex = 1;            // 1-based, as the dialog reports it
};

class Window {
public:
    virtual ~Window() = default;

    // Options, read at the moment a command needs them.
    virtual bool WorldDatumChecked() = 0;    // CheckBoxW
    virtual std::string NaviType() = 0;      // text of ComboBoxT; empty when nothing is selected
    virtual std::string MarkText() = 0;      // text of EditI
    virtual std::string SoundText() = 0;     // text of ComboBoxS; empty when nothing is selected
    virtual std::string DistanceText() = 0;  // text of ComboBoxD; empty when nothing is selected
    virtual int MemoIndex() = 0;             // position in ComboBoxM; -1 when nothing is selected
    virtual std::string ReadingText() = 0;   // settings "Navi"/"RT"
    virtual int MailRangeIndex() = 0;        // position in ComboBoxNo
    virtual std::string MailFrom() = 0;      // EditFrom
    virtual std::string MailTo() = 0;        // EditTo
    virtual std::string MailSmtp() = 0;      // EditSmtp

    // Dialogs; nullopt when the user cancels.
    virtual std::optional<OpenChoice> ChooseOpenFiles(OpenDialogKind kind) = 0;
    virtual std::optional<std::string> ChooseSaveFile(const std::string& presetName) = 0; // SaveDialog
    virtual std::optional<std::string> ChooseFolder(const std::string& presetFolder) = 0;

    // Message boxes.
    virtual bool Confirm(const std::string& question) = 0;    // warning icon, OK/Cancel; true on OK
    virtual void ShowError(const std::string& message) = 0;   // error icon, OK, the caption as title
    virtual void ShowReport(const std::string& message) = 0;  // information sound, then a plain box

    // Busy protocol.
    virtual void SetButtonEnabled(CommandButton button, bool enabled) = 0;
    virtual void SetButtonCaption(CommandButton button, const std::string& caption) = 0;
    virtual std::string ButtonCaption(CommandButton button) = 0;
    virtual void ProcessEvents() = 0;

    // The settings file's "Location"/"DIR" record (the folder of the last sheet used for creation).
    // A failed write throws.
    virtual void RecordSheetFolder(const std::string& folder) = 0;
    virtual std::string RecordedSheetFolder() = 0;
};

} // namespace kurovane
