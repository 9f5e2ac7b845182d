// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: every control of the three boxes, set as the chosen navi model allows
// (ui/navi_options.h), and the commands as the window runs them (their steps in
// ui/command_steps.h): dialogs and questions first, then the run on a worker of its own while the
// button shows the busy caption and the strip its progress, then the message boxes.
#pragma once

#include "app/password_store.h"
#include "commands/create/create_job.h"
#include "commands/live_value.h"
#include "commands/notice.h"
#include "ui/command_button.h"
#include "ui/command_steps.h"

#include <QWidget>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;

namespace kurovane {

class BackgroundRun;
class RunProgress;
class UpDownArrows;

// The version shown in the caption: major "." minor release (1.3.3.0 gives "1.33").
QString VersionText();
// Selects the item whose text equals text exactly; none when no item does.
void SelectComboText(QComboBox* list, const QString& text);
// The settings file: beside the executable, or in the user's configuration folder when the
// program is installed (SettingsFilePathFor).
QString SettingsFilePath();

class TFormMain : public QWidget, private CommandFrontEnd {
    Q_OBJECT

public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // The creation and mail controls as the chosen model allows them (ui/navi_options.h).
    void UpdateNaviOptions();
    void LoadSettings();
    void ButtonSClick();
    void ButtonEClick();
    // Opens the mail settings dialog.
    void ButtonOClick();

    // Runs the export for navi and POIX files and creation for sheets, as if each had been
    // chosen in the command's open dialog, one run after the other.
    void OpenFiles(const QStringList& files);
    // The command of a button, as its click runs it.
    void Click(CommandButton button);
    // The command of a button with its open dialog answered beforehand (files dropped on the
    // window or handed to the program). False when no run started.
    bool ClickWithChoice(CommandButton button, OpenChoice choice);
    // The open dialog's answer had these files been chosen in it: the first filter that takes
    // every file; nullopt when none does, or for the sheet's dialog unless it is one file.
    static std::optional<OpenChoice> OpenChoiceFor(OpenDialogKind kind, const QStringList& files);
    // Asks the run the progress area stands for to stop, as Esc and a click on the area do.
    void StopShownRun();
    // Whether the button's command has a run going.
    bool Running(CommandButton button) const;

    // The settings "Navi"/"RT" reading (Shift_JIS).
    std::string ReadingText() const;
    // The creation options as the controls stand (Shift_JIS texts).
    CreationChoices CreationChoicesNow() const;
    // The mail fields and transport; the password as this session knows it.
    MailChoices MailChoicesNow() const override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    // The Japanese faces, chosen by how the controls' texts fit their places; a text that still runs
    // wider than its place is narrowed into it.
    void FitTexts();
    void ConnectEvents();
    void FormCreate();
    QPushButton* Button(CommandButton button) const;
    BackgroundRun& RunOf(CommandButton button) const;
    // Label8: "@" and the navi mail domain in force, shortened to its place when longer.
    void ShowMailDomain();
    // The live options the runs read: set again whenever a control they come from changes.
    void PublishCreationChoices();

    // The commands: the dialogs and questions before a run, then the run.
    bool ButtonCClick(std::optional<OpenChoice> given);
    bool ButtonMClick(std::optional<OpenChoice> given);
    void ButtonTClick();
    void FindPassword(std::function<void(const std::string&)> then) override;
    // A creation run on the sheet with the window's live options, keeping its lines.
    CreateJob CreationJob(const std::string& sheet) const;
    // A sheet handed to the program: its lines are read as creation would read them, then listed
    // with what would be made, and the creation runs once the user says so. False when no run started.
    bool LookBeforeCreating(OpenChoice choice);
    // Shows the button busy, the strip, and runs work; ended restores the button after the boxes,
    // then calls then, if given.
    void StartRun(CommandButton button, const RunWork& work, std::function<void()> then) override;
    void RunEnded(CommandButton button, const Notices& told);
    // The next of the files handed to the program, once the run before has ended.
    void OpenNextFiles();

    // Dialogs and message boxes
    std::optional<OpenChoice> ChooseOpenFiles(OpenDialogKind kind) override;
    std::optional<std::string> ChooseSaveFile(const std::string& presetName) override;
    std::optional<std::string> ChooseFolder(const std::string& presetFolder) override;
    bool Confirm(const std::string& question) override;
    void Show(const Notices& notices) override;

    QGroupBox* GroupBox1;
    QLabel* Label1;
    QPushButton* ButtonC;
    QCheckBox* CheckBoxW;
    QGroupBox* GroupBox2;
    QLabel* Label2;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label12;
    QLabel* Label11;
    QLabel* Label13;
    QPushButton* ButtonM;
    QComboBox* ComboBoxT;
    QLineEdit* EditI;
    UpDownArrows* UpDownI;
    QComboBox* ComboBoxS;
    QComboBox* ComboBoxD;
    QComboBox* ComboBoxM;
    QGroupBox* GroupBox3;
    QLabel* Label3;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label8;
    QLabel* Label7;
    QLabel* Label4;
    QLineEdit* EditFrom;
    QLineEdit* EditTo;
    QLineEdit* EditSmtp;
    QComboBox* ComboBoxNo;
    QPushButton* ButtonT;
    QPushButton* ButtonO;
    QPushButton* ButtonS;
    QPushButton* ButtonE;
    RunProgress* ProgressR;
    QShortcut* stopKey_;

    QString readingText_;
    // How mail reaches the server ("Mail" keys beyond the three fields); the password never
    // leaves passwords_.
    int mailPort_ = 25;
    QString mailSecurity_ = "none";
    QString mailUser_;
    QString mailDomain_;
    PasswordStore passwords_;

    const std::shared_ptr<LiveCreationChoices> creationChoices_ = std::make_shared<LiveCreationChoices>();
    const std::shared_ptr<LiveValue<int>> mailRange_ = std::make_shared<LiveValue<int>>(1);
    std::array<BackgroundRun*, 3> runs_{};
    bool mailStarting_ = false; // the password is being looked up
    struct FilesToOpen {
        CommandButton button;
        OpenChoice choice;
        bool lookFirst = false; // a sheet: nothing is made before the user has seen what would be
    };
    std::deque<FilesToOpen> filesToOpen_;
    std::array<std::function<void()>, 3> afterRun_;
    std::string creationSheet_; // of the last creation run, for its details' report file name
    bool closePending_ = false;
};

} // namespace kurovane
