// A window for command tests: options are plain fields (UTF-8, converted at the interface; the
// mail fields are passed as they are), dialogs answer from prepared values, message boxes are
// recorded in UTF-8 (the causes beside the errors apart), and ProcessEvents runs the test's hook,
// which may click, then the work posted back to the window.
#pragma once

#include "export/export_options.h"
#include "mail/mail_options.h"
#include "poix/creation_options.h"
#include "text/sjis.h"
#include "ui/dialogs.h"
#include "ui/folder_record.h"
#include "ui/run_channel.h"

#include <functional>
#include <map>
#include <vector>

// A test sets the fields, runs a command against the object through one of its interfaces, then
// looks at the recorded vectors and maps. Prepared answers are not used up: the same one is given
// each time until the test changes it.
class ScriptedWindow : public kurovane::ExportOptions,
                       public kurovane::CreationOptions,
                       public kurovane::MailOptions,
                       public kurovane::Dialogs,
                       public kurovane::RunChannel,
                       public kurovane::SheetFolderRecord {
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
    kurovane::MailTransport transport;

    // These three start empty, which answers a dialog with no choice.
    std::optional<kurovane::OpenChoice> openChoice;
    std::optional<std::string> saveFile;
    std::optional<std::string> folder;
    bool confirmAnswer = true;
    std::string recordedFolder = "/home/driver/sheets";
    // Called on every ProcessEvents; a test can use it to act in the middle of a running command.
    std::function<void()> onProcessEvents;

    // Presets are kept just as the command passed them; the other texts are converted to UTF-8
    // first.
    std::vector<std::string> questions, errors, causes, reports, folderPresets, savePresets;
    std::vector<std::string> log; // "error: …" and "report: …" in the order shown
    // Held in Shift_JIS, as commands pass them, unlike the option fields; CaptionUtf8 gives the
    // readable form.
    std::map<kurovane::CommandButton, std::string> captions{
        {kurovane::CommandButton::Convert, kurovane::Utf8ToSjis("変　換")},
        {kurovane::CommandButton::Make, kurovane::Utf8ToSjis("作　成")},
        {kurovane::CommandButton::Transfer, kurovane::Utf8ToSjis("送　信")}};
    // Holds a button only once a command has switched it, so a missing entry means it was left
    // alone.
    std::map<kurovane::CommandButton, bool> enabled;

    bool WorldDatumChecked() override { return worldDatum; }
    kurovane::CreationChoices CreationChoicesNow() override
    {
        using kurovane::Utf8ToSjis;
        // Filled by position, so the order must match the members of CreationChoices. Conversion
        // happens on each call, so a field changed by the hook shows up in the next reading.
        return {Utf8ToSjis(naviType),    Utf8ToSjis(markText), Utf8ToSjis(soundText),
                Utf8ToSjis(distanceText), memoIndex,           Utf8ToSjis(readingText)};
    }
    kurovane::MailChoices MailChoicesNow() override { return {{mailFrom, mailTo, mailSmtp}, transport}; }
    int MailRangeIndex() override { return mailRangeIndex; }

    // The kind of dialog is ignored: every kind gets the same answer.
    std::optional<kurovane::OpenChoice> ChooseOpenFiles(kurovane::OpenDialogKind) override { return openChoice; }
    std::optional<std::string> ChooseSaveFile(const std::string& preset) override
    {
        // Recorded even when the answer is empty, so a test can check the preset of a dialog that
        // chose nothing.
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
    void ShowErrorWithCause(const std::string& message, const std::string& cause) override
    {
        // Goes through ShowError, so the message also lands in errors and log. Plain errors add
        // nothing to causes, so the two vectors match by index only if every error came with a
        // cause.
        ShowError(message);
        causes.push_back(kurovane::SjisToUtf8(cause));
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
    // The hook first: what it does happens before any work handed back meanwhile.
    void ProcessEvents() override
    {
        // Calling an empty std::function would throw, and most tests need no hook.
        if (onProcessEvents)
            onProcessEvents();
        RunPosted();
    }

    // Replaces the starting folder, and the next RecordedSheetFolder returns the new one, with no
    // conversion either way.
    void RecordSheetFolder(const std::string& folderPath) override { recordedFolder = folderPath; }
    std::string RecordedSheetFolder() override { return recordedFolder; }

    // Looking up a button without a caption adds an empty one to the map, which is why this method
    // is not const.
    std::string CaptionUtf8(kurovane::CommandButton button) { return kurovane::SjisToUtf8(captions[button]); }
};
