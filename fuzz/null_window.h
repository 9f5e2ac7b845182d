// A window for the fuzz targets: every option at its start value, every dialog cancelled.
#pragma once

#include "ui/window.h"

// Stands in for a user so that a command runs through without waiting: queries give fixed answers,
// the choosers return an empty optional and Confirm says no. Errors, reports and button changes
// are dropped, and nothing set through one method shows in another: a caption passed to
// SetButtonCaption still reads back empty, as does a folder passed to RecordSheetFolder.
class NullWindow : public kurovane::Window {
public:
    explicit NullWindow(bool worldDatum = false) : worldDatum_(worldDatum) {}
    bool WorldDatumChecked() override { return worldDatum_; }
    std::string NaviType() override { return {}; }
    std::string MarkText() override { return "0"; }
    std::string SoundText() override { return {}; }
    std::string DistanceText() override { return {}; }
    int MemoIndex() override { return 0; }
    std::string ReadingText() override { return {}; }
    int MailRangeIndex() override { return 1; }
    std::string MailFrom() override { return {}; }
    std::string MailTo() override { return {}; }
    std::string MailSmtp() override { return {}; }
    std::optional<kurovane::OpenChoice> ChooseOpenFiles(kurovane::OpenDialogKind) override { return {}; }
    std::optional<std::string> ChooseSaveFile(const std::string&) override { return {}; }
    std::optional<std::string> ChooseFolder(const std::string&) override { return {}; }
    bool Confirm(const std::string&) override { return false; }
    void ShowError(const std::string&) override {}
    void ShowReport(const std::string&) override {}
    void SetButtonEnabled(kurovane::CommandButton, bool) override {}
    void SetButtonCaption(kurovane::CommandButton, const std::string&) override {}
    std::string ButtonCaption(kurovane::CommandButton) override { return {}; }
    void ProcessEvents() override {}
    void RecordSheetFolder(const std::string&) override {}
    std::string RecordedSheetFolder() override { return {}; }

private:
    // The one state, fixed at construction, so that a target can run the same input with either
    // answer.
    bool worldDatum_;
};
