#include "app/form_main.h"

#include "app/key_filter.h"
#include "app/qt_text.h"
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
    connect(ButtonC, &QPushButton::clicked, this, [this] { RunCommand([](TFormMain& w) { ButtonCClick(w, w, w); }); });
    connect(ButtonM, &QPushButton::clicked, this,
            [this] { RunCommand([](TFormMain& w) { ButtonMClick(w, w, w, w); }); });
    connect(ButtonT, &QPushButton::clicked, this,
            [this] { RunCommand([](TFormMain& w) { ButtonTClick(w, w, w, w); }); });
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
    return choices;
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

// Queued to the window, so whichever loop runs on its thread (a modal dialog's too) runs the work.
void TFormMain::Post(std::function<void()> work)
{
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

} // namespace kurovane
