// SPDX-License-Identifier: GPL-3.0-or-later
// The fair yardstick for the start-up benchmark: a window that draws the main window's first
// frame (its controls, texts, faces and the values a start without a settings file shows),
// built directly with Qt Widgets alone: no settings, no tables, no runs behind the controls.
//   bench_startup_same_frame_qt [--grab FILE]   (--grab: save the first frame as PNG and end)
#include "quit_on_first_paint.h"

#include "app/text_fit.h"
#include "kurovane_config.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QToolButton>

namespace {

// Families are tried in the order given. The size is in pixels, not points, so the text keeps its
// proportion to the fixed pixel rectangles whatever the screen's DPI.
QFont Face(const QStringList& families, int pixels)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixels);
    return font;
}

// Makes a control as a child of parent, which owns and later deletes it, so callers may drop the
// pointer. The rectangle is relative to the parent. The requires test lets types without setText,
// such as QComboBox and QGroupBox, compile; a text passed for one of those is silently dropped,
// which is why group boxes get setTitle.
template <class Control>
Control* Put(QWidget* parent, QRect place, const char* text = nullptr)
{
    auto* control = new Control(parent);
    control->setGeometry(place);
    if constexpr (requires { control->setText(QString()); })
        if (text)
            control->setText(QString::fromUtf8(text));
    return control;
}

void Wrapping(QWidget* parent, QRect place, const char* text)
{
    kurovane::FitOneLineLabel(Put<QLabel>(parent, place, text), place);
}

void Fixed(QWidget* parent, QRect place, const char* text, const QFont& font)
{
    auto* label = Put<QLabel>(parent, place, text);
    label->setFont(font);
    // The given width is a minimum: with 30 given, a hint of 36 makes the label 36 wide and a hint
    // of 24 leaves it at 30. The font must be set first, as the hint is measured with it.
    label->resize(std::max(place.width(), label->sizeHint().width()), place.height());
}

// A list with a single entry is enough for one frame: the first item added to an empty combo box
// becomes the current one, so no index is set. Click focus keeps the list out of the Tab order.
QComboBox* Shown(QWidget* parent, QRect place, const char* item)
{
    auto* list = Put<QComboBox>(parent, place);
    list->addItem(QString::fromUtf8(item));
    list->setFocusPolicy(Qt::ClickFocus);
    return list;
}

void Button(QWidget* parent, QRect place, const char* caption)
{
    Put<QPushButton>(parent, place, caption)->setFocusPolicy(Qt::ClickFocus);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Fixes the look whatever the desktop's own style is, before any widget exists to be restyled.
    // The application takes ownership of the style.
    QApplication::setStyle(QStyleFactory::create("Windows"));
    QWidget window;
    window.setFixedSize(385, 420);
    // The faces the window ends up with where Tahoma is missing, named directly.
    window.setFont(Face({QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(), "IPAPGothic"}, 11));
    // Children inherit the window's 11-pixel face, so this 12-pixel one has to be set on each
    // control that needs it.
    const QFont terminal = Face({"IPAGothic"}, 12);

    auto* convert = Put<QGroupBox>(&window, {16, 16, 353, 65});
    convert->setTitle("CSV変換");
    Wrapping(convert, {16, 20, 220, 13}, "ナビファイルを表計算ファイルにデータ変換します");
    // Places inside a group count from the group's corner: this button at 264,32 in a box at 16,16
    // lands at 280,48 in the window.
    Button(convert, {264, 32, 73, 25}, "変　換");
    auto* wgs84 = Put<QCheckBox>(convert, {112, 40, 121, 17}, "世界測地系に変換");
    // Puts the box to the right of its text.
    wgs84->setLayoutDirection(Qt::RightToLeft);
    wgs84->setFocusPolicy(Qt::ClickFocus);

    auto* make = Put<QGroupBox>(&window, {16, 96, 353, 129});
    make->setTitle("POIX作成");
    Wrapping(make, {16, 20, 231, 13}, "表計算ファイルから位置情報ファイルを作成します");
    Fixed(make, {16, 52, 30, 13}, "車種:", terminal);
    Fixed(make, {140, 52, 42, 13}, "マーク:", terminal);
    Fixed(make, {16, 76, 30, 13}, "音声:", terminal);
    Fixed(make, {16, 100, 30, 13}, "距離:", terminal);
    Fixed(make, {136, 100, 30, 13}, "メモ:", terminal);
    Button(make, {264, 96, 73, 25}, "作　成");
    Shown(make, {48, 48, 89, 21}, "インターナビA");
    auto* mark = Put<QLineEdit>(make, {192, 48, 33, 21}, "0");
    mark->setFocusPolicy(Qt::ClickFocus);
    // Stands against the edit's right edge (192 + 33 = 225); the two arrow buttons share its
    // height, 10 + 11 = 21.
    auto* arrows = Put<QWidget>(make, {225, 48, 17, 21});
    Put<QToolButton>(arrows, {0, 0, 17, 10})->setArrowType(Qt::UpArrow);
    Put<QToolButton>(arrows, {0, 10, 17, 11})->setArrowType(Qt::DownArrow);
    Shown(make, {48, 72, 121, 21}, "1:「マーク周辺です」");
    Shown(make, {48, 96, 57, 21}, "500m")->setFont(terminal);
    Shown(make, {168, 96, 73, 21}, "メモ１");

    auto* mail = Put<QGroupBox>(&window, {16, 240, 353, 129});
    mail->setTitle("メール送信");
    Wrapping(mail, {16, 20, 198, 13}, "位置情報ファイルをナビにメール送信します");
    Fixed(mail, {16, 52, 30, 13}, "FROM:", terminal);
    Fixed(mail, {16, 76, 18, 13}, "TO:", terminal);
    // Joined by literal concatenation, so the macro must expand to a string literal.
    Fixed(mail, {120, 76, 96, 13}, "@" KUROVANE_NAVI_MAIL_DOMAIN, terminal);
    Fixed(mail, {16, 100, 30, 13}, "SMTP:", terminal);
    Fixed(mail, {240, 68, 18, 13}, "NO.", terminal);
    // One empty edit for each of the FROM, TO and SMTP rows, 4 pixels above the label's top.
    for (QRect place : {QRect(48, 48, 169, 21), QRect(48, 72, 65, 21), QRect(48, 96, 169, 21)})
        Put<QLineEdit>(mail, place)->setFont(terminal);
    Shown(mail, {264, 64, 73, 21}, " 1 -  20")->setFont(terminal);
    Button(mail, {264, 96, 73, 25}, "送　信");
    Button(mail, {220, 96, 21, 21}, "…");

    Button(&window, {176, 384, 75, 25}, "設定保存");
    Button(&window, {280, 384, 75, 25}, "終　了");

    return ShowUntilFirstPaint(app, window, argc, argv);
}
