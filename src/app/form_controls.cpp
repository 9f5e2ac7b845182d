// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the main window, each at its place and size, with its texts, fonts and hints.
#include "app/form_main.h"
#include "app/japanese_faces.h"
#include "app/one_line_label.h"
#include "app/run_progress.h"
#include "app/up_down_arrows.h"

#include "kurovane_config.h"
#include "model/mail_ranges.h"
#include "commands/create/creation_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QPushButton>

namespace kurovane {
namespace {

// Tahoma where present, else the desktop's sans face; Japanese from a proportional Japanese face,
// as the system's own user-interface font would give it.
QFont WindowFont(const JapaneseFaces& japanese)
{
    QFont font = QFontDatabase::hasFamily("Tahoma") ? QFont("Tahoma")
                                                    : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (!japanese.proportional.isEmpty())
        font.setFamilies({font.family(), japanese.proportional});
    font.setPixelSize(11);
    return font;
}

// Stands for the fixed-pitch "Terminal" face at 13 pixels a line: a monospaced Japanese face at
// the size whose full-width glyph is 12 pixels wide, as Terminal's is.
QFont TerminalFont(const JapaneseFaces& japanese)
{
    QFont font = japanese.monospaced.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                                               : QFont(japanese.monospaced);
    font.setPixelSize(12);
    return font;
}

template <class Control>
Control* Place(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(left, top, width, height);
    return control;
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, QRect place, const char* caption)
{
    auto* box = Place<QGroupBox>(parent, name, place.x(), place.y(), place.width(), place.height());
    box->setTitle(QString::fromUtf8(caption));
    return box;
}

QLabel* MakeLabel(QWidget* parent, const char* name, QRect place, const char* text, const QFont* font = nullptr)
{
    auto* label = Place<QLabel>(parent, name, place.x(), place.y(), place.width(), place.height());
    label->setText(QString::fromUtf8(text));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (font)
        label->setFont(*font);
    // Labels grow to their text, so a longer mail domain is shown whole.
    label->resize(std::max(place.width(), label->sizeHint().width()), place.height());
    return label;
}

// A word-wrapping label meant to hold one line.
QLabel* MakeWrappingLabel(QWidget* parent, const char* name, QRect place, const char* text)
{
    QLabel* label = MakeLabel(parent, name, place, text);
    FitOneLineLabel(label, place);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, QRect place, const char* caption)
{
    auto* button = Place<QPushButton>(parent, name, place.x(), place.y(), place.width(), place.height());
    button->setText(QString::fromUtf8(caption));
    button->setFocusPolicy(Qt::ClickFocus);
    button->setAutoDefault(false);
    return button;
}

QComboBox* MakeList(QWidget* parent, const char* name, QRect place, std::string_view items = {})
{
    auto* list = Place<QComboBox>(parent, name, place.x(), place.y(), place.width(), place.height());
    list->setEditable(false);
    list->setFocusPolicy(Qt::ClickFocus);
    if (!items.empty())
        list->addItems(QString::fromUtf8(items.data(), static_cast<qsizetype>(items.size())).split(u','));
    return list;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, QRect place, const char* hint, const QFont* font)
{
    auto* edit = Place<QLineEdit>(parent, name, place.x(), place.y(), place.width(), place.height());
    if (hint)
        edit->setToolTip(QString::fromUtf8(hint));
    if (font)
        edit->setFont(*font);
    return edit;
}

} // namespace

void TFormMain::CreateControls()
{
    const JapaneseFaces japanese = FindJapaneseFaces();
    setFont(WindowFont(japanese));
    const QFont terminal = TerminalFont(japanese);

    GroupBox1 = MakeGroupBox(this, "GroupBox1", {16, 16, 353, 65}, "CSV変換");
    Label1 = MakeWrappingLabel(GroupBox1, "Label1", {16, 20, 220, 13}, "ナビファイルを表計算ファイルにデータ変換します");
    ButtonC = MakeButton(GroupBox1, "ButtonC", {264, 32, 73, 25}, "変　換");
    CheckBoxW = Place<QCheckBox>(GroupBox1, "CheckBoxW", 112, 40, 121, 17);
    CheckBoxW->setText(QString::fromUtf8("世界測地系に変換"));
    CheckBoxW->setToolTip(QString::fromUtf8("世界測地系に変換します"));
    CheckBoxW->setLayoutDirection(Qt::RightToLeft); // the box at the right end, after its caption
    CheckBoxW->setFocusPolicy(Qt::ClickFocus);

    GroupBox2 = MakeGroupBox(this, "GroupBox2", {16, 96, 353, 129}, "POIX作成");
    Label2 = MakeWrappingLabel(GroupBox2, "Label2", {16, 20, 231, 13}, "表計算ファイルから位置情報ファイルを作成します");
    Label9 = MakeLabel(GroupBox2, "Label9", {16, 52, 30, 13}, "車種:", &terminal);
    Label10 = MakeLabel(GroupBox2, "Label10", {140, 52, 42, 13}, "マーク:", &terminal);
    Label12 = MakeLabel(GroupBox2, "Label12", {16, 76, 30, 13}, "音声:", &terminal);
    Label11 = MakeLabel(GroupBox2, "Label11", {16, 100, 30, 13}, "距離:", &terminal);
    Label13 = MakeLabel(GroupBox2, "Label13", {136, 100, 30, 13}, "メモ:", &terminal);
    ButtonM = MakeButton(GroupBox2, "ButtonM", {264, 96, 73, 25}, "作　成");
    ComboBoxT = MakeList(GroupBox2, "ComboBoxT", {48, 48, 89, 21});
    EditI = MakeEdit(GroupBox2, "EditI", {192, 48, 33, 21}, nullptr, nullptr);
    EditI->setText("0");
    EditI->setMaxLength(3);
    // Marks are 0 to 255; the field takes no number beyond, typed or pasted.
    EditI->setValidator(new QRegularExpressionValidator(
        QRegularExpression("25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9]"), EditI));
    EditI->setFocusPolicy(Qt::ClickFocus);
    UpDownI = new UpDownArrows(EditI, 0, 255, GroupBox2);
    UpDownI->setObjectName("UpDownI");
    UpDownI->setGeometry(225, 48, 17, 21);
    ComboBoxS = MakeList(GroupBox2, "ComboBoxS", {48, 72, 121, 21});
    ComboBoxD = MakeList(GroupBox2, "ComboBoxD", {48, 96, 57, 21}, kDistanceList);
    ComboBoxD->setFont(terminal);
    ComboBoxM = MakeList(GroupBox2, "ComboBoxM", {168, 96, 73, 21}, kMemoList);

    GroupBox3 = MakeGroupBox(this, "GroupBox3", {16, 240, 353, 129}, "メール送信");
    Label3 = MakeWrappingLabel(GroupBox3, "Label3", {16, 20, 198, 13}, "位置情報ファイルをナビにメール送信します");
    Label5 = MakeLabel(GroupBox3, "Label5", {16, 52, 30, 13}, "FROM:", &terminal);
    Label6 = MakeLabel(GroupBox3, "Label6", {16, 76, 18, 13}, "TO:", &terminal);
    Label8 = MakeLabel(GroupBox3, "Label8", {120, 76, 96, 13}, "@" KUROVANE_NAVI_MAIL_DOMAIN, &terminal);
    Label7 = MakeLabel(GroupBox3, "Label7", {16, 100, 30, 13}, "SMTP:", &terminal);
    Label4 = MakeLabel(GroupBox3, "Label4", {240, 68, 18, 13}, "NO.", &terminal);
    EditFrom = MakeEdit(GroupBox3, "EditFrom", {48, 48, 169, 21}, "送信元メールアドレス", &terminal);
    EditTo = MakeEdit(GroupBox3, "EditTo", {48, 72, 65, 21}, "送信先ナビメールアドレス", &terminal);
    EditSmtp = MakeEdit(GroupBox3, "EditSmtp", {48, 96, 169, 21}, "送信メールサーバーアドレス", &terminal);
    ComboBoxNo = MakeList(GroupBox3, "ComboBoxNo", {264, 64, 73, 21}, kMailRangeList);
    ComboBoxNo->setFont(terminal);
    ComboBoxNo->setToolTip(QString::fromUtf8("送信データ番号"));
    ComboBoxNo->setCurrentIndex(1);
    ButtonT = MakeButton(GroupBox3, "ButtonT", {264, 96, 73, 25}, "送　信");
    // In the free room after EditSmtp, so every other control keeps its place.
    ButtonO = MakeButton(GroupBox3, "ButtonO", {220, 96, 21, 21}, "…");
    ButtonO->setToolTip(QString::fromUtf8("送信の設定 (ポート・暗号化・ログイン・ナビのメールドメイン)"));

    ButtonS = MakeButton(this, "ButtonS", {176, 384, 75, 25}, "設定保存");
    ButtonE = MakeButton(this, "ButtonE", {280, 384, 75, 25}, "終　了");
    // The free strip left of ButtonS.
    ProgressR = new RunProgress(this);
    ProgressR->setObjectName("ProgressR");
    ProgressR->setGeometry(16, 384, 156, 25);

    // Only the three mail fields are reached by the Tab key.
    setTabOrder(EditFrom, EditTo);
    setTabOrder(EditTo, EditSmtp);
}

} // namespace kurovane
