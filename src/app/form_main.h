// The main window: every control of the three boxes, the option logic that follows the navi
// model, and the window as the commands see it (dialogs, message boxes, busy protocol, progress
// and stop of long runs, files dropped on a box).
#pragma once

#include "export/export_options.h"
#include "mail/mail_options.h"
#include "poix/creation_options.h"
#include "ui/dialogs.h"
#include "ui/folder_record.h"
#include "app/password_store.h"
#include "ui/run_channel.h"

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;

namespace kurovane {

class RunProgress;
class UpDownArrows;

// The version shown in the caption: major "." minor release (1.3.3.0 gives "1.33").
QString VersionText();
// Selects the item whose text equals text exactly; none when no item does.
void SelectComboText(QComboBox* list, const QString& text);
// The settings file: beside the executable, or in the user's configuration folder when the
// program is installed (SettingsFilePathFor).
QString SettingsFilePath();

class TFormMain : public QWidget,
                  public ExportOptions,
                  public CreationOptions,
                  public MailOptions,
                  public Dialogs,
                  public RunChannel,
                  public SheetFolderRecord {
    Q_OBJECT

public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    void UpdateNaviOptions();
    void LoadSettings();
    void ButtonSClick();
    void ButtonEClick();
    // Opens the mail settings dialog.
    void ButtonOClick();

    // Runs a command's click handler; a close asked for meanwhile waits until it has ended.
    void RunCommand(const std::function<void(TFormMain&)>& command);
    // Runs the export for navi and POIX files and creation for sheets, as if each had been
    // chosen in the command's open dialog.
    void OpenFiles(const QStringList& files);
    // The command of a button, as its click runs it.
    void Click(CommandButton button);
    // The command of a button with its open dialog answered beforehand (files dropped on the
    // window or handed to the program).
    void ClickWithChoice(CommandButton button, OpenChoice choice);
    // The open dialog's answer had these files been chosen in it: the first filter that takes
    // every file; nullopt when none does, or for the sheet's dialog unless it is one file.
    static std::optional<OpenChoice> OpenChoiceFor(OpenDialogKind kind, const QStringList& files);
    // Asks the run the progress area stands for to stop, as Esc and a click on the area do.
    void StopShownRun();

    // The settings "Navi"/"RT" reading (Shift_JIS).
    std::string ReadingText() const;

    // Options
    bool WorldDatumChecked() override;
    CreationChoices CreationChoicesNow() override;
    MailChoices MailChoicesNow() override;
    int MailRangeIndex() override;
    // Dialogs
    std::optional<OpenChoice> ChooseOpenFiles(OpenDialogKind kind) override;
    std::optional<std::string> ChooseSaveFile(const std::string& presetName) override;
    std::optional<std::string> ChooseFolder(const std::string& presetFolder) override;
    bool Confirm(const std::string& question) override;
    void ShowError(const std::string& message) override;
    void ShowErrorWithCause(const std::string& message, const std::string& cause) override;
    void ShowReport(const std::string& message) override;
    // Run channel
    void SetButtonEnabled(CommandButton button, bool enabled) override;
    void SetButtonCaption(CommandButton button, const std::string& caption) override;
    void ProcessEvents() override;
    void ShowProgress(CommandButton button, int64_t done, int64_t total) override;
    void ShowBytes(CommandButton button, int64_t done, int64_t total) override;
    void RunStarted(CommandButton button) override;
    void RunEnded(CommandButton button) override;
    void Post(std::function<void()> work) override;
    // Folder record
    void RecordSheetFolder(const std::string& folder) override;
    std::string RecordedSheetFolder() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void ConnectEvents();
    void FormCreate();
    QPushButton* Button(CommandButton button) const;
    // Label8: "@" and the navi mail domain in force, shortened to its place when longer.
    void ShowMailDomain();
    // The password for the mail user on the server in EditSmtp: remembered, from the keyring, or
    // asked for now; empty when the user gives none.
    QString MailPassword();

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
    std::optional<OpenChoice> nextOpenChoice_; // answers the next open dialog instead of the user
    // How mail reaches the server ("Mail" keys beyond the three fields); the password never
    // leaves passwords_.
    int mailPort_ = 25;
    QString mailSecurity_ = "none";
    QString mailUser_;
    QString mailDomain_;
    PasswordStore passwords_;
    int runningCommands_ = 0;
    bool closePending_ = false;
};

} // namespace kurovane
