// A window for command tests: options are plain fields (UTF-8, converted at the interface),
// dialogs answer from prepared values, and message boxes are recorded in UTF-8.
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
    std::string mailFrom, mailTo, mailSmtp;

    std::optional<kurovane::OpenChoice> openChoice;
    std::optional<std::string> saveFile;
    std::optional<std::string> folder;
    bool confirmAnswer = true;
    std::string recordedFolder;
    std::function<void()> onProcessEvents;

    std::vector<std::string> questions, errors, reports, folderPresets, savePresets;
    std::map<kurovane::CommandButton, std::string> captions;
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
    void ShowError(const std::string& message) override { errors.push_back(kurovane::SjisToUtf8(message)); }
    void ShowReport(const std::string& message) override { reports.push_back(kurovane::SjisToUtf8(message)); }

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
