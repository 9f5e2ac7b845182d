// A window for command tests: options are plain fields (UTF-8, converted at the interface; the
// mail fields are passed as they are), dialogs answer from prepared values, message boxes are
// recorded in UTF-8, and ProcessEvents runs the test's hook, which may click.
#pragma once

#include "text/sjis.h"
#include "ui/window.h"

#include <functional>
#include <map>
#include <vector>

class ScriptedWindow : public kurovane::Window {
public:
    bool worldDatum = false;
    std::string naviType = "インターナビA";
    std::string markText = "0";
    std::string soundText = "1:「マーク周辺です」";
    std::string distanceText = "500m";
    int memoIndex = 0;
    std::string readingText = "おーびすせっきん";
    int mailRangeIndex = 1;
    std::string mailFrom = "driver@example.jp", mailTo = "navi01", mailSmtp = "smtp.example.jp";

    std::optional<kurovane::OpenChoice> openChoice;
    std::optional<std::string> saveFile;
    std::optional<std::string> folder;
    bool confirmAnswer = true;
    std::string recordedFolder = "/home/driver/sheets";
    std::function<void()> onProcessEvents;

    std::vector<std::string> questions, errors, reports, folderPresets, savePresets;
    std::vector<std::string> log; // "error: …" and "report: …" in the order shown
    std::map<kurovane::CommandButton, std::string> captions{
        {kurovane::CommandButton::Convert, kurovane::Utf8ToSjis("変　換")},
        {kurovane::CommandButton::Make, kurovane::Utf8ToSjis("作　成")},
        {kurovane::CommandButton::Transfer, kurovane::Utf8ToSjis("送　信")}};
    std::map<kurovane::CommandButton, bool> enabled;

    bool WorldDatumChecked() override { return worldDatum; }
    std::string NaviType() override { return kurovane::Utf8ToSjis(naviType); }
    std::string MarkText() override { return kurovane::Utf8ToSjis(markText); }
    std::string SoundText() override { return kurovane::Utf8ToSjis(soundText); }
    std::string DistanceText() override { return kurovane::Utf8ToSjis(distanceText); }
    int MemoIndex() override { return memoIndex; }
    std::string ReadingText() override { return kurovane::Utf8ToSjis(readingText); }
    int MailRangeIndex() override { return mailRangeIndex; }
    std::string MailFrom() override { return mailFrom; }
    std::string MailTo() override { return mailTo; }
    std::string MailSmtp() override { return mailSmtp; }

    std::optional<kurovane::OpenChoice> ChooseOpenFiles(kurovane::OpenDialogKind) override { return openChoice; }
    std::optional<std::string> ChooseSaveFile(const std::string& preset) override
    {
        savePresets.push_back(preset);
        return saveFile;
    }
    std::optional<std::string> ChooseFolder(const std::string& preset) override
    {
        folderPresets.push_back(preset);
        return folder;
    }

    bool Confirm(const std::string& question) override
    {
        questions.push_back(kurovane::SjisToUtf8(question));
        return confirmAnswer;
    }
    void ShowError(const std::string& message) override
    {
        errors.push_back(kurovane::SjisToUtf8(message));
        log.push_back("error: " + errors.back());
    }
    void ShowReport(const std::string& message) override
    {
        reports.push_back(kurovane::SjisToUtf8(message));
        log.push_back("report: " + reports.back());
    }

    void SetButtonEnabled(kurovane::CommandButton button, bool on) override { enabled[button] = on; }
    void SetButtonCaption(kurovane::CommandButton button, const std::string& caption) override
    {
        captions[button] = caption;
    }
    std::string ButtonCaption(kurovane::CommandButton button) override { return captions[button]; }
    void ProcessEvents() override
    {
        if (onProcessEvents)
            onProcessEvents();
    }

    void RecordSheetFolder(const std::string& folderPath) override { recordedFolder = folderPath; }
    std::string RecordedSheetFolder() override { return recordedFolder; }

    std::string CaptionUtf8(kurovane::CommandButton button) { return kurovane::SjisToUtf8(captions[button]); }
};
