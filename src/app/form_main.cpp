#include "app/form_main.h"

#include "app/key_filter.h"
#include "app/qt_text.h"
#include "app/up_down_arrows.h"
#include "export/export_command.h"
#include "mail/mail_command.h"
#include "poix/creation_command.h"
#include "kurovane_config.h"
#include "ui/option_lists.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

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
    connect(ButtonC, &QPushButton::clicked, this, [this] { RunCommand(ButtonCClick); });
    connect(ButtonM, &QPushButton::clicked, this, [this] { RunCommand(ButtonMClick); });
    connect(ButtonT, &QPushButton::clicked, this, [this] { RunCommand(ButtonTClick); });
}

void TFormMain::FormCreate()
{
    ComboBoxT->addItems(CommaList(kNaviTypeList));
    ComboBoxT->setCurrentIndex(-1);
    setWindowTitle(windowTitle() + "  " + VersionText());
    LoadSettings();
}

void TFormMain::UpdateNaviOptions()
{
    if (ComboBoxS->count() == 0)
        ReplaceItems(ComboBoxS, kInternaviSoundList);
    const int position = ComboBoxS->currentIndex();
    for (QWidget* control : QList<QWidget*>{EditI, ComboBoxS, ComboBoxD, ComboBoxM, ButtonT})
        control->setEnabled(true);

    const QString model = ComboBoxT->currentIndex() < 0 ? QString() : ComboBoxT->currentText();
    const QStringList models = CommaList(kNaviTypeList);
    if (model == models[0] || model == models[1] || model == models[2]) {
        ReplaceItems(ComboBoxS, kInternaviSoundList);
    } else if (model == models[3]) {
        ReplaceItems(ComboBoxS, kAlpineSoundList);
        ButtonT->setEnabled(false);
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

void TFormMain::RunCommand(void (*command)(Window&))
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

std::string TFormMain::NaviType()
{
    return ComboBoxT->currentIndex() < 0 ? std::string() : ToSjis(ComboBoxT->currentText());
}

std::string TFormMain::MarkText()
{
    return ToSjis(EditI->text());
}

std::string TFormMain::SoundText()
{
    return ComboBoxS->currentIndex() < 0 ? std::string() : ToSjis(ComboBoxS->currentText());
}

std::string TFormMain::DistanceText()
{
    return ComboBoxD->currentIndex() < 0 ? std::string() : ToSjis(ComboBoxD->currentText());
}

int TFormMain::MemoIndex()
{
    return ComboBoxM->currentIndex();
}

std::string TFormMain::ReadingText()
{
    return ToSjis(readingText_);
}

int TFormMain::MailRangeIndex()
{
    return ComboBoxNo->currentIndex();
}

std::string TFormMain::MailFrom()
{
    return ToSjis(EditFrom->text());
}

std::string TFormMain::MailTo()
{
    return ToSjis(EditTo->text());
}

std::string TFormMain::MailSmtp()
{
    return ToSjis(EditSmtp->text());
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

std::string TFormMain::ButtonCaption(CommandButton button)
{
    return ToSjis(Button(button)->text());
}

void TFormMain::ProcessEvents()
{
    QCoreApplication::processEvents();
}

} // namespace kurovane
