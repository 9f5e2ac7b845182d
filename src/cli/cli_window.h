// The window as the command-line companion plays it: options and dialog answers come from the
// arguments, message boxes go to the console in UTF-8.
#pragma once

#include "cli/signal_stop.h"
#include "export/export_options.h"
#include "mail/mail_options.h"
#include "poix/creation_options.h"
#include "ui/dialogs.h"
#include "ui/folder_record.h"
#include "ui/run_channel.h"

namespace kurovane {

struct CliOptions {
    bool worldDatum = false;
    CreationChoices creation{{}, "0", {}, "500m", 0, {}};
    MailChoices mail;
    int mailRangeIndex = 1;
    bool force = false;
    std::optional<OpenChoice> openChoice;
    std::optional<std::string> saveFile;
    std::optional<std::string> folder;
};

class CliWindow : public ExportOptions,
                  public CreationOptions,
                  public MailOptions,
                  public Dialogs,
                  public RunChannel,
                  public SheetFolderRecord {
public:
    explicit CliWindow(CliOptions options) : options_(std::move(options)) {}

    // 0 done, 1 an error box was shown, 2 an overwrite question was declined.
    int ExitCode() const { return refused_ ? 2 : failed_ ? 1 : 0; }

    bool WorldDatumChecked() override { return options_.worldDatum; }
    CreationChoices CreationChoicesNow() override { return options_.creation; }
    MailChoices MailChoicesNow() override { return options_.mail; }
    int MailRangeIndex() override { return options_.mailRangeIndex; }

    std::optional<OpenChoice> ChooseOpenFiles(OpenDialogKind) override { return options_.openChoice; }
    std::optional<std::string> ChooseSaveFile(const std::string&) override { return options_.saveFile; }
    // Without a folder given, the one the window would offer is taken as confirmed.
    std::optional<std::string> ChooseFolder(const std::string& preset) override
    {
        return options_.folder.value_or(preset);
    }

    bool Confirm(const std::string& question) override;
    void ShowError(const std::string& message) override;
    void ShowErrorAbout(const std::string& message, const std::string& path) override;
    void ShowErrorWithCause(const std::string& message, const std::string& cause) override;
    void ShowReport(const std::string& message) override;

    void SetButtonEnabled(CommandButton, bool) override {}
    void SetButtonCaption(CommandButton, const std::string&) override {}
    void ProcessEvents() override { RunPosted(); }
    // A signal that came before the run began still stops it.
    void RunStarted(CommandButton button) override
    {
        if (SignalStop::Caught())
            RequestStop(button);
    }

    // The folder record lives in the settings file of the window program beside this one, so a
    // creation run here presets the window's mail folder, and the other way round.
    void RecordSheetFolder(const std::string& folder) override;
    std::string RecordedSheetFolder() override;

private:
    CliOptions options_;
    SignalStop signals_{*this};
    bool failed_ = false;
    bool refused_ = false;
};

} // namespace kurovane
