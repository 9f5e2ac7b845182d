// A window whose options are fixed and whose dialogs and message boxes stay silent: enough for code
// that only reads options, such as the export readers.
#pragma once

#include "ui/window.h"

namespace kurovane {

// Nothing here keeps state except the datum flag set at construction, so the answers do not depend
// on the order of calls. Code that needs prepared dialog answers or a record of messages wants
// ScriptedWindow instead.
class FixedWindow : public Window {
public:
    explicit FixedWindow(bool worldDatum = false) : worldDatum_(worldDatum) {}

    bool WorldDatumChecked() override { return worldDatum_; }
    std::string NaviType() override { return {}; }
    // The same mark as ScriptedWindow starts with; the other text options are empty.
    std::string MarkText() override { return "0"; }
    std::string SoundText() override { return {}; }
    std::string DistanceText() override { return {}; }
    int MemoIndex() override { return 0; }
    std::string ReadingText() override { return {}; }
    // Also ScriptedWindow's starting value, unlike the memo index, which is 0 in both.
    int MailRangeIndex() override { return 1; }
    std::string MailFrom() override { return {}; }
    std::string MailTo() override { return {}; }
    std::string MailSmtp() override { return {}; }
    // All three choosers answer that nothing was chosen.
    std::optional<OpenChoice> ChooseOpenFiles(OpenDialogKind) override { return std::nullopt; }
    std::optional<std::string> ChooseSaveFile(const std::string&) override { return std::nullopt; }
    std::optional<std::string> ChooseFolder(const std::string&) override { return std::nullopt; }
    // Every question is declined, so code that asks first takes its "no" path.
    bool Confirm(const std::string&) override { return false; }
    void ShowError(const std::string&) override {}
    void ShowReport(const std::string&) override {}
    void SetButtonEnabled(CommandButton, bool) override {}
    void SetButtonCaption(CommandButton, const std::string&) override {}
    std::string ButtonCaption(CommandButton) override { return {}; }
    void ProcessEvents() override {}
    // The folder is dropped, so RecordedSheetFolder stays empty even after a call.
    void RecordSheetFolder(const std::string&) override {}
    std::string RecordedSheetFolder() override { return {}; }

private:
    bool worldDatum_;
};

} // namespace kurovane
