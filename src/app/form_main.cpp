// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/form_main.h"

#include "app/background_run.h"
#include "app/file_drops.h"
#include "app/key_filter.h"
#include "app/mail_settings_dialog.h"
#include "app/message_lines.h"
#include "app/qt_text.h"
#include "app/run_progress.h"
#include "app/up_down_arrows.h"
#include "kurovane_config.h"
#include "model/messages.h"
#include "model/navi_models.h"
#include "ui/navi_options.h"
#include "io/numbers.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include <utility>

namespace kurovane {
namespace {

// Each item carries its sound's number, which a creation takes.
void ReplaceSounds(QComboBox* list, std::span<const SoundItem> sounds)
{
    // Clearing and refilling also moves the selection: Qt selects the first item added to an empty
    // list. Callers that want to keep a position must read it before this call and set it again
    // afterwards.
    list->clear();
    for (const SoundItem& sound : sounds)
        list->addItem(QString::fromStdString(SoundItemText(sound)), sound.number);
}

} // namespace

QString VersionText()
{
    // Major, minor and release, the last without a point: 1.3.3.0 reads 1.33.
    return QString::number(KUROVANE_VERSION_MAJOR) + "." + QString::number(KUROVANE_VERSION_MINOR) +
           QString::number(KUROVANE_VERSION_PATCH);
}

void SelectComboText(QComboBox* list, const QString& text)
{
    // findText gives -1 when no item matches, and setting -1 clears the selection, so an unknown
    // text never leaves the previous choice standing.
    list->setCurrentIndex(list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// The order of the steps matters. The controls come first because the later steps use them, then
// the three runs, whose callbacks report to the progress strip under their own button. FormCreate
// comes after ConnectEvents, so changes it makes to the lists already reach the live values.
TFormMain::TFormMain(QWidget* parent) : QWidget(parent)
{
    setObjectName("FormMain");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(385, 420);
    setWindowTitle("Kurovane");
    CreateControls();
    for (CommandButton button : {CommandButton::Convert, CommandButton::Make, CommandButton::Transfer}) {
        // The button's enum value is the slot in runs_, and RunOf finds the run by the same cast.
        // A new command therefore needs an entry in this loop and room in the array.
        runs_[static_cast<size_t>(button)] = new BackgroundRun(
            this, {[this, button](int64_t done, int64_t total) { ProgressR->SetUnits(button, done, total); },
                   [this, button](int64_t done, int64_t total) { ProgressR->SetBytes(button, done, total); },
                   [this, button](const Notices& told) { RunEnded(button, told); }});
    }
    ConnectEvents();
    // The filter is installed on the application but is a child of this window, so it goes when
    // the window does, and Qt then drops it from the application.
    qApp->installEventFilter(new KeyFilter(this, EditI));
    FormCreate();
    // Both centres are taken with the same rounding. An available area of 1920 by 1040 at the
    // origin has its centre at (959, 519) and the 385 by 420 window has its own at (192, 209),
    // which puts the corner at (767, 310).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TFormMain::~TFormMain() = default;

void TFormMain::ConnectEvents()
{
    // ComboBoxTChange: a choice of the user's, not a selection made by the program.
    connect(ComboBoxT, &QComboBox::activated, this, [this] { UpdateNaviOptions(); });
    connect(ButtonS, &QPushButton::clicked, this, [this] { ButtonSClick(); });
    connect(ButtonE, &QPushButton::clicked, this, [this] { ButtonEClick(); });
    connect(ButtonC, &QPushButton::clicked, this, [this] { Click(CommandButton::Convert); });
    connect(ButtonM, &QPushButton::clicked, this, [this] { Click(CommandButton::Make); });
    connect(ButtonT, &QPushButton::clicked, this, [this] { Click(CommandButton::Transfer); });

    connect(ProgressR, &RunProgress::StopClicked, this, [this] { StopShownRun(); });
    stopKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Esc does nothing through this shortcut until it is enabled.
    stopKey_->setEnabled(false);
    connect(stopKey_, &QShortcut::activated, this, [this] { StopShownRun(); });

    connect(ButtonO, &QPushButton::clicked, this, [this] { ButtonOClick(); });

    // The commands from the keyboard: Alt and a letter press the button, as a click would (not while
    // it is disabled). The captions carry no mnemonic, so nothing drawn changes.
    const std::pair<Qt::Key, QPushButton*> keys[] = {
        {Qt::Key_C, ButtonC}, {Qt::Key_M, ButtonM}, {Qt::Key_T, ButtonT}, {Qt::Key_S, ButtonS}};
    for (const auto& [key, button] : keys)
        connect(new QShortcut(QKeyCombination(Qt::AltModifier, key), this), &QShortcut::activated, button,
                &QPushButton::click);

    // What a run reads while it goes follows the controls at once.
    const auto publish = [this] { PublishCreationChoices(); };
    // Unlike activated, currentIndexChanged also fires when the program changes a selection, so
    // refilling the sounds in UpdateNaviOptions publishes as well, including the states in
    // between.
    for (QComboBox* list : {ComboBoxT, ComboBoxS, ComboBoxD, ComboBoxM})
        connect(list, &QComboBox::currentIndexChanged, this, publish);
    connect(EditI, &QLineEdit::textChanged, this, publish);
    connect(ComboBoxNo, &QComboBox::currentIndexChanged, this, [this](int index) { mailRange_->Set(index); });

    new FileDrops(*this, GroupBox1, ButtonC, OpenDialogKind::NaviOrPoix, CommandButton::Convert);
    new FileDrops(*this, GroupBox2, ButtonM, OpenDialogKind::Sheet, CommandButton::Make);
}

void TFormMain::Click(CommandButton button)
{
    // No choice is passed on, in contrast to ClickWithChoice, which hands over files already
    // picked.
    switch (button) {
    case CommandButton::Convert:
        ButtonCClick(std::nullopt);
        break;
    case CommandButton::Make:
        ButtonMClick(std::nullopt);
        break;
    case CommandButton::Transfer:
        ButtonTClick();
        break;
    }
}

bool TFormMain::ClickWithChoice(CommandButton button, OpenChoice choice)
{
    // As a click would: not while the command runs, nor once the window is about to close.
    if (!Button(button)->isEnabled() || closePending_)
        return false;
    if (button == CommandButton::Convert)
        return ButtonCClick(std::move(choice));
    // The mail command takes no files, so Transfer gives false here without starting anything.
    return button == CommandButton::Make && ButtonMClick(std::move(choice));
}

void TFormMain::StopShownRun()
{
    const std::optional<CommandButton> shown = ProgressR->Shown();
    if (!shown)
        return;
    // The mail run stops through its own button's path, which also puts its caption back.
    if (*shown == CommandButton::Transfer)
        Click(CommandButton::Transfer);
    else
        RunOf(*shown).RequestStop();
}

bool TFormMain::Running(CommandButton button) const
{
    return RunOf(button).Going();
}

void TFormMain::FormCreate()
{
    // Items are added in the order of NaviModels(), and CreationChoicesNow uses the list position
    // as an index into that table. Sorting or filtering the list would pick the wrong model.
    for (const NaviModelInfo& model : NaviModels())
        ComboBoxT->addItem(QString::fromUtf8(model.name.data(), static_cast<qsizetype>(model.name.size())));
    // Adding the first model selected it. This takes the selection back, so that no model counts
    // as chosen unless the settings name one.
    ComboBoxT->setCurrentIndex(-1);
    setWindowTitle(windowTitle() + "  " + VersionText());
    LoadSettings();
    // Published explicitly because the reading text has no control whose signal would do it, and a
    // control that keeps its value sends no signal.
    PublishCreationChoices();
    // The live range starts at 1 whatever the list shows, and the signal comes only on a change,
    // so the two are brought together here.
    mailRange_->Set(ComboBoxNo->currentIndex());
}

void TFormMain::UpdateNaviOptions()
{
    // An empty list is filled with the sounds for no model, so there is something to show even
    // when the options below bring no sounds of their own.
    if (ComboBoxS->count() == 0)
        ReplaceSounds(ComboBoxS, SoundsFor(nullptr));
    // Read before the refill below, which resets the selection. After a first fill just above, it
    // is 0.
    const int position = ComboBoxS->currentIndex();
    const int selected = ComboBoxT->currentIndex();
    const NaviOptions options =
        NaviOptionsFor(selected < 0 ? nullptr : FindModel(ComboBoxT->currentText().toStdString()));
    // Without sounds in the options, the present list stays as it is.
    if (!options.sounds.empty())
        ReplaceSounds(ComboBoxS, options.sounds);
    // Disabling a control does not clear it: CreationChoicesNow reads its value whether or not it
    // is enabled.
    EditI->setEnabled(options.mark);
    ComboBoxS->setEnabled(options.sound);
    ComboBoxD->setEnabled(options.distance);
    ComboBoxM->setEnabled(options.memo);
    ButtonT->setEnabled(options.transfer);
    // The old position is carried over to the new list, whose length may differ, so the new count
    // goes into the choice.
    ComboBoxS->setCurrentIndex(SoundPositionAfter(position, ComboBoxS->count()));
}

void TFormMain::ButtonEClick()
{
    // Goes through closeEvent like the title bar's button, so a running command holds the window
    // here too.
    close();
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    // A command in the middle of a file keeps the window until it has ended; then it closes.
    if (Running(CommandButton::Convert) || Running(CommandButton::Make) || Running(CommandButton::Transfer)) {
        // From now on ClickWithChoice refuses further files. The running command is not asked to
        // stop.
        closePending_ = true;
        event->ignore();
        return;
    }
    event->accept();
}

CreationChoices TFormMain::CreationChoicesNow() const
{
    // The lists hold the tables' entries in their order.
    CreationChoices options;
    // Points into the model table itself and copies nothing. With no selection the model is left
    // unset.
    if (const int model = ComboBoxT->currentIndex(); model >= 0)
        options.model = &NaviModels()[static_cast<size_t>(model)];
    const std::string mark = ToSjis(EditI->text());
    // Text that parses as a whole number is passed on as that number. Otherwise the number stays
    // empty and the Shift_JIS text goes along as typed, so a reader must look at the number first.
    options.mark.number = ParseWholeNumber(mark);
    if (!options.mark.number)
        options.mark.typed = mark;
    // The item's data is the sound's own number, not its position, so the choice holds even where
    // a model's list has another order.
    if (ComboBoxS->currentIndex() >= 0)
        options.sound = ComboBoxS->currentData().toInt();
    if (const int distance = ComboBoxD->currentIndex(); distance >= 0)
        options.distance = kDistances[static_cast<size_t>(distance)];
    const int memo = ComboBoxM->currentIndex();
    // Position 0 gives Memo1 and 1 gives Memo2. Every other value, including -1 for no selection,
    // gives Both.
    options.memo = memo == 0 ? MemoChoice::Memo1 : memo == 1 ? MemoChoice::Memo2 : MemoChoice::Both;
    options.readingText = ReadingText();
    return options;
}

std::string TFormMain::ReadingText() const
{
    return ToSjis(readingText_);
}

void TFormMain::PublishCreationChoices()
{
    // The whole set is rebuilt from the controls each time, so callers need not say which one
    // changed.
    creationChoices_->Set(CreationChoicesNow());
}

MailChoices TFormMain::MailChoicesNow() const
{
    MailChoices choices;
    // As typed: the checks must see a character Shift_JIS has no room for, not its "?".
    choices.fields = {EditFrom->text().toStdString(), EditTo->text().toStdString(), EditSmtp->text().toStdString()};
    MailTransport& transport = choices.transport;
    transport.port = mailPort_;
    transport.security = ParseMailSecurity(mailSecurity_.toStdString());
    transport.user = mailUser_.toStdString();
    transport.domain = mailDomain_.toStdString();
    // Without a user there is no password to look for. The key joins user, server and port, so it
    // must be built from the same three values as in ButtonOClick to find what was remembered
    // there.
    if (!mailUser_.isEmpty())
        transport.password = passwords_.Known(PasswordStore::Key(mailUser_, EditSmtp->text(), mailPort_)).toStdString();
    return choices;
}

void TFormMain::ButtonOClick()
{
    // Runs once the password is at hand: directly with an empty one when no user is set, otherwise
    // as the callback of the lookup. inKeyring is not filled in, so its default of true ticks the
    // box whenever a keyring is available.
    const auto open = [this](const QString& password) {
        MailSettingsValues values;
        values.port = mailPort_;
        values.security = mailSecurity_;
        values.user = mailUser_;
        values.domain = mailDomain_;
        values.password = password;
        MailSettingsDialog dialog(this, values, passwords_.KeyringAvailable());
        if (dialog.exec() != QDialog::Accepted)
            return;
        // Reached only after OK; a cancelled dialog leaves every setting as it was.
        values = dialog.Values();
        mailPort_ = values.port;
        mailSecurity_ = values.security;
        mailUser_ = values.user;
        mailDomain_ = values.domain;
        ShowMailDomain();
        // With the user left empty, a password typed in the dialog is dropped and not remembered.
        if (mailUser_.isEmpty())
            return;
        // Built after the members have taken the new values, so the password is filed under the
        // new user and port, not under those it was looked up with.
        const QString key = PasswordStore::Key(mailUser_, EditSmtp->text(), mailPort_);
        passwords_.Remember(key, values.password, values.inKeyring, this, [this](bool kept) {
            if (kept)
                return;
            QMessageBox box(QMessageBox::Warning, windowTitle(),
                            QString::fromStdString(MessageUtf8(msg::kKeyringRefused)),
                            QMessageBox::Ok, this);
            FitLines(box);
            box.exec();
        });
    };
    if (mailUser_.isEmpty())
        open({});
    else
        passwords_.Find(PasswordStore::Key(mailUser_, EditSmtp->text(), mailPort_), this, open);
}

void TFormMain::ShowMailDomain()
{
    // Up to "NO." and the range list: a longer domain is shortened, and shown whole as the hint.
    constexpr int kRoom = 118;
    const QString text = "@" + mailDomain_;
    const QString shown = Label8->fontMetrics().elidedText(text, Qt::ElideRight, kRoom);
    Label8->setText(shown);
    Label8->setToolTip(shown == text ? QString() : text);
    // The width follows the text between 96 and 118 pixels: a hint of 80 gives 96, 105 stays 105,
    // and 130 gives 118.
    Label8->resize(std::clamp(Label8->sizeHint().width(), 96, kRoom), Label8->height());
}

QPushButton* TFormMain::Button(CommandButton button) const
{
    switch (button) {
    case CommandButton::Convert:
        return ButtonC;
    case CommandButton::Make:
        return ButtonM;
    case CommandButton::Transfer:
        // Leaves the switch for the return below it, so that every path through the function
        // returns a button.
        break;
    }
    return ButtonT;
}

BackgroundRun& TFormMain::RunOf(CommandButton button) const
{
    return *runs_[static_cast<size_t>(button)];
}

} // namespace kurovane
