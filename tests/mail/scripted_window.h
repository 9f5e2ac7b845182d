// A window with scripted answers for the mail command: fields, range and folder are set by the
// test; messages are logged in order; ProcessEvents runs the test's hook, which may click.
#pragma once

#include "text/sjis.h"
#include "ui/window.h"

#include <functional>
#include <map>

namespace kurovane::test {

class ScriptedWindow : public Window {
public:
    std::string from = "driver@example.jp", to = "navi01", smtp = "localhost.localdomain";
    int rangeIndex = 1;
    std::string recordedFolder = "/home/driver/sheets";
    std::optional<std::string> folder;               // the chooser's answer; nullopt cancels
    std::vector<std::string> folderPresets;          // what each chooser call was given
    std::vector<std::string> log;                    // "error: …" and "report: …", UTF-8
    std::function<void(ScriptedWindow&)> onEvents;   // runs inside ProcessEvents
    std::map<CommandButton, std::string> captions = {
        {CommandButton::Transfer, Utf8ToSjis("送　信")}};

    std::string Caption() { return SjisToUtf8(captions[CommandButton::Transfer]); }

    bool WorldDatumChecked() override { return false; }
    std::string NaviType() override { return Utf8ToSjis("インターナビA"); }
    std::string MarkText() override { return "0"; }
    std::string SoundText() override { return {}; }
    std::string DistanceText() override { return {}; }
    int MemoIndex() override { return 0; }
    std::string ReadingText() override { return {}; }
    int MailRangeIndex() override { return rangeIndex; }
    std::string MailFrom() override { return from; }
    std::string MailTo() override { return to; }
    std::string MailSmtp() override { return smtp; }

    std::optional<OpenChoice> ChooseOpenFiles(OpenDialogKind) override { return std::nullopt; }
    std::optional<std::string> ChooseSaveFile(const std::string&) override { return std::nullopt; }
    std::optional<std::string> ChooseFolder(const std::string& preset) override
    {
        folderPresets.push_back(preset);
        return folder;
    }

    bool Confirm(const std::string&) override { return false; }
    void ShowError(const std::string& message) override { log.push_back("error: " + SjisToUtf8(message)); }
    void ShowReport(const std::string& message) override { log.push_back("report: " + SjisToUtf8(message)); }

    void SetButtonEnabled(CommandButton, bool) override {}
    void SetButtonCaption(CommandButton button, const std::string& caption) override { captions[button] = caption; }
    std::string ButtonCaption(CommandButton button) override { return captions[button]; }
    void ProcessEvents() override
    {
        if (onEvents)
            onEvents(*this);
    }

    void RecordSheetFolder(const std::string&) override {}
    std::string RecordedSheetFolder() override { return recordedFolder; }
};

} // namespace kurovane::test
