// The window as the command-line companion plays it: options and dialog answers come from the
// arguments, message boxes go to the console in UTF-8.
#pragma once

#include "ui/window.h"

#include <map>

namespace kurovane {

struct CliOptions {
    bool worldDatum = false;
    std::string naviType;     // Shift_JIS
    std::string markText = "0";
    std::string soundText;    // Shift_JIS
    std::string distanceText = "500m";
    int memoIndex = 0;
    std::string readingText;  // Shift_JIS
    int mailRangeIndex = 1;
    std::string mailFrom, mailTo, mailSmtp;
    bool force = false;
    std::optional<OpenChoice> openChoice;
    std::optional<std::string> saveFile;
    std::optional<std::string> folder;
};

class CliWindow : public Window {
public:
    explicit CliWindow(CliOptions options);

    // 0 done, 1 an error box was shown, 2 an overwrite question was declined.
    int ExitCode() const { return refused_ ? 2 : failed_ ? 1 : 0; }

    bool WorldDatumChecked() override { return options_.worldDatum; }
    std::string NaviType() override { return options_.naviType; }
    std::string MarkText() override { return options_.markText; }
    std::string SoundText() override { return options_.soundText; }
    std::string DistanceText() override { return options_.distanceText; }
    int MemoIndex() override { return options_.memoIndex; }
    std::string ReadingText() override { return options_.readingText; }
    int MailRangeIndex() override { return options_.mailRangeIndex; }
    std::string MailFrom() override { return options_.mailFrom; }
    std::string MailTo() override { return options_.mailTo; }
    std::string MailSmtp() override { return options_.mailSmtp; }

    std::optional<OpenChoice> ChooseOpenFiles(OpenDialogKind) override { return options_.openChoice; }
    std::optional<std::string> ChooseSaveFile(const std::string&) override { return options_.saveFile; }
    // Without a folder given, the one the window would offer is taken as confirmed.
    std::optional<std::string> ChooseFolder(const std::string& preset) override
    {
        return options_.folder.value_or(preset);
    }

    bool Confirm(const std::string& question) override;
    void ShowError(const std::string& message) override;
    void ShowReport(const std::string& message) override;

    void SetButtonEnabled(CommandButton, bool) override {}
    void SetButtonCaption(CommandButton button, const std::string& caption) override { captions_[button] = caption; }
    std::string ButtonCaption(CommandButton button) override { return captions_[button]; }
    void ProcessEvents() override {}

    // The folder record lives in the settings file of the window program beside this one, so a
    // creation run here presets the window's mail folder, and the other way round.
    void RecordSheetFolder(const std::string& folder) override;
    std::string RecordedSheetFolder() override;

private:
    CliOptions options_;
    std::map<CommandButton, std::string> captions_;
    bool failed_ = false;
    bool refused_ = false;
};

} // namespace kurovane
