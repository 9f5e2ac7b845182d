#include "app/form_main.h"

#include "app/file_drops.h"
#include "app/key_filter.h"
#include "app/mail_settings_dialog.h"
#include "app/qt_text.h"
#include "app/run_progress.h"
#include "app/up_down_arrows.h"
#include "export/export_command.h"
#include "mail/mail_command.h"
#include "poix/creation_command.h"
#include "kurovane_config.h"
#include "poix/navi_models.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include <utility>

namespace kurovane {
namespace {

QStringList CommaList(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).split(u',');
}

void ReplaceItems(QComboBox* list, std::string_view items)
{
    list->clear();
    list->addItems(CommaList(items));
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
    list->setCurrentIndex(list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

TFormMain::TFormMain(QWidget* parent) : QWidget(parent)
{
    setObjectName("FormMain");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(385, 420);
    setWindowTitle("Kurovane");
    CreateControls();
    ConnectEvents();
    qApp->installEventFilter(new KeyFilter(this, EditI));
    FormCreate();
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
    stopKey_->setEnabled(false);
    connect(stopKey_, &QShortcut::activated, this, [this] { StopShownRun(); });

    connect(ButtonO, &QPushButton::clicked, this, [this] { ButtonOClick(); });

    new FileDrops(*this, GroupBox1, ButtonC, OpenDialogKind::NaviOrPoix, CommandButton::Convert);
    new FileDrops(*this, GroupBox2, ButtonM, OpenDialogKind::Sheet, CommandButton::Make);
}

void TFormMain::Click(CommandButton button)
{
    switch (button) {
    case CommandButton::Convert:
        RunCommand([](TFormMain& w) { ButtonCClick(w, w, w); });
        break;
    case CommandButton::Make:
        RunCommand([](TFormMain& w) { ButtonMClick(w, w, w, w); });
        break;
    case CommandButton::Transfer:
        RunCommand([](TFormMain& w) { ButtonTClick(w, w, w, w); });
        break;
    }
}

void TFormMain::ClickWithChoice(CommandButton button, OpenChoice choice)
{
    // As a click would: not while the command runs, nor once the window is about to close.
    if (!Button(button)->isEnabled() || closePending_)
        return;
    nextOpenChoice_ = std::move(choice);
    Click(button);
    nextOpenChoice_.reset(); // a command that stopped before its open dialog leaves no answer behind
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
        RequestStop(*shown);
}

void TFormMain::FormCreate()
{
    for (const NaviModelInfo& model : NaviModels())
        ComboBoxT->addItem(QString::fromUtf8(model.name.data(), static_cast<qsizetype>(model.name.size())));
    ComboBoxT->setCurrentIndex(-1);
    setWindowTitle(windowTitle() + "  " + VersionText());
    LoadSettings();
}

void TFormMain::UpdateNaviOptions()
{
    if (ComboBoxS->count() == 0)
        ReplaceItems(ComboBoxS, SoundListFor(NaviModel::InternaviA));
    const int position = ComboBoxS->currentIndex();
    for (QWidget* control : QList<QWidget*>{EditI, ComboBoxS, ComboBoxD, ComboBoxM, ButtonT})
        control->setEnabled(true);

    const int selected = ComboBoxT->currentIndex();
    const NaviModelInfo* model = selected < 0 ? nullptr : FindModel(ComboBoxT->currentText().toStdString());
    if (model && model->marksAndSounds) {
        ReplaceItems(ComboBoxS, model->sounds);
        ButtonT->setEnabled(model->mailable);
    } else {
        for (QWidget* control : QList<QWidget*>{EditI, ComboBoxS, ComboBoxD, ButtonT})
            control->setEnabled(false);
    }
    ComboBoxS->setCurrentIndex(position < ComboBoxS->count() ? position : 0);
}

void TFormMain::ButtonEClick()
{
    close();
}

void TFormMain::RunCommand(const std::function<void(TFormMain&)>& command)
{
    struct Running {
        int& count;
        explicit Running(int& c) : count(c) { ++count; }
        ~Running() { --count; }
    } running(runningCommands_);
    command(*this);
    if (runningCommands_ == 1 && closePending_)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    // A command in the middle of a file keeps the window until it has ended; then it closes.
    if (runningCommands_ > 0) {
        closePending_ = true;
        event->ignore();
        return;
    }
    event->accept();
}

bool TFormMain::WorldDatumChecked()
{
    return CheckBoxW->isChecked();
}

CreationChoices TFormMain::CreationChoicesNow()
{
    CreationChoices options;
    options.naviType = ComboBoxT->currentIndex() < 0 ? std::string() : ToSjis(ComboBoxT->currentText());
    options.markText = ToSjis(EditI->text());
    options.soundText = ComboBoxS->currentIndex() < 0 ? std::string() : ToSjis(ComboBoxS->currentText());
    options.distanceText = ComboBoxD->currentIndex() < 0 ? std::string() : ToSjis(ComboBoxD->currentText());
    options.memoIndex = ComboBoxM->currentIndex();
    options.readingText = ReadingText();
    return options;
}

std::string TFormMain::ReadingText() const
{
    return ToSjis(readingText_);
}

MailChoices TFormMain::MailChoicesNow()
{
    MailChoices choices;
    // As typed: the checks must see a character Shift_JIS has no room for, not its "?".
    choices.fields = {EditFrom->text().toStdString(), EditTo->text().toStdString(), EditSmtp->text().toStdString()};
    MailTransport& transport = choices.transport;
    transport.port = mailPort_;
    transport.security = ParseMailSecurity(mailSecurity_.toStdString());
    transport.user = mailUser_.toStdString();
    transport.domain = mailDomain_.toStdString();
    if (!mailUser_.isEmpty())
        transport.password = MailPassword().toStdString();
    return choices;
}

QString TFormMain::MailPassword()
{
    const QString key = PasswordStore::Key(mailUser_, EditSmtp->text(), mailPort_);
    QString password = passwords_.Find(key);
    if (!password.isEmpty())
        return password;
    QInputDialog ask(this);
    ask.setObjectName("PasswordDialog");
    ask.setWindowTitle(windowTitle());
    ask.setLabelText(QString::fromUtf8("%1 のパスワード (%2)").arg(mailUser_, EditSmtp->text()));
    ask.setTextEchoMode(QLineEdit::Password);
    if (ask.exec() != QDialog::Accepted || ask.textValue().isEmpty())
        return {};
    password = ask.textValue();
    passwords_.KeepForSession(key, password);
    return password;
}

void TFormMain::ButtonOClick()
{
    MailSettingsValues values;
    values.port = mailPort_;
    values.security = mailSecurity_;
    values.user = mailUser_;
    values.domain = mailDomain_;
    if (!mailUser_.isEmpty())
        values.password = passwords_.Find(PasswordStore::Key(mailUser_, EditSmtp->text(), mailPort_));
    MailSettingsDialog dialog(this, values, passwords_.KeyringAvailable());
    if (dialog.exec() != QDialog::Accepted)
        return;
    values = dialog.Values();
    mailPort_ = values.port;
    mailSecurity_ = values.security;
    mailUser_ = values.user;
    mailDomain_ = values.domain;
    ShowMailDomain();
    if (mailUser_.isEmpty())
        return;
    const QString key = PasswordStore::Key(mailUser_, EditSmtp->text(), mailPort_);
    if (!passwords_.Remember(key, values.password, values.inKeyring)) {
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        QString::fromUtf8("パスワードをキーリングに保存できません\n終了するまでの間だけ覚えておきます"),
                        QMessageBox::Ok, this);
        box.exec();
    }
}

void TFormMain::ShowMailDomain()
{
    // Up to "NO." and the range list: a longer domain is shortened, and shown whole as the hint.
    constexpr int kRoom = 118;
    const QString text = "@" + mailDomain_;
    const QString shown = Label8->fontMetrics().elidedText(text, Qt::ElideRight, kRoom);
    Label8->setText(shown);
    Label8->setToolTip(shown == text ? QString() : text);
    Label8->resize(std::clamp(Label8->sizeHint().width(), 96, kRoom), Label8->height());
}

int TFormMain::MailRangeIndex()
{
    return ComboBoxNo->currentIndex();
}

QPushButton* TFormMain::Button(CommandButton button) const
{
    switch (button) {
    case CommandButton::Convert:
        return ButtonC;
    case CommandButton::Make:
        return ButtonM;
    case CommandButton::Transfer:
        break;
    }
    return ButtonT;
}

void TFormMain::SetButtonEnabled(CommandButton button, bool enabled)
{
    Button(button)->setEnabled(enabled);
}

void TFormMain::SetButtonCaption(CommandButton button, const std::string& caption)
{
    Button(button)->setText(FromSjis(caption));
}

void TFormMain::ProcessEvents()
{
    QCoreApplication::processEvents();
}

void TFormMain::ShowProgress(CommandButton button, int64_t done, int64_t total)
{
    ProgressR->SetUnits(button, done, total);
}

void TFormMain::ShowBytes(CommandButton button, int64_t done, int64_t total)
{
    ProgressR->SetBytes(button, done, total);
}

void TFormMain::RunStarted(CommandButton button)
{
    ProgressR->Started(button);
    stopKey_->setEnabled(true);
}

void TFormMain::RunEnded(CommandButton button)
{
    ProgressR->Ended(button);
    stopKey_->setEnabled(ProgressR->Shown().has_value());
}

// Queued to the window, so whichever loop runs on its thread (a modal dialog's too) runs the work.
void TFormMain::Post(std::function<void()> work)
{
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

} // namespace kurovane
