// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the main window, each at its place and size, with its texts, fonts and hints.
#include "app/form_main.h"
#include "app/japanese_faces.h"
#include "app/qt_text.h"
#include "app/text_fit.h"
#include "app/run_progress.h"
#include "app/up_down_arrows.h"

#include "kurovane_config.h"
#include "model/mail_ranges.h"
#include "model/navi_models.h"
#include "commands/create/creation_options.h"
#include "ui/key_rules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include <functional>
#include <vector>

namespace kurovane {
namespace {

// Tahoma where present, else the desktop's sans face; Japanese from a proportional Japanese face,
// as the system's own user-interface font would give it.
QFont WindowFont(const QString& japanese)
{
    QFont font = QFontDatabase::hasFamily("Tahoma") ? QFont("Tahoma")
                                                    : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (!japanese.isEmpty())
        font.setFamilies({font.family(), japanese});
    font.setPixelSize(11);
    return font;
}

// Stands for the fixed-pitch "Terminal" face at 13 pixels a line: a monospaced Japanese face at
// the size whose full-width glyph is 12 pixels wide, as Terminal's is; without one, the desktop's
// fixed face with the window's Japanese face.
QFont TerminalFont(const QString& monospaced, const QString& proportional)
{
    QFont font = monospaced.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont(monospaced);
    if (monospaced.isEmpty() && !proportional.isEmpty())
        font.setFamilies({font.family(), proportional});
    font.setPixelSize(12);
    return font;
}

// The width a control leaves its text: a list's the field beside its arrow (drawn a pixel in from
// each side), a check box's the room beside its box, a label's all of its place.
int RoomFor(QWidget* control)
{
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        return field.width() - 2;
    }
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        QStyleOptionButton option;
        option.initFrom(box);
        return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
    }
    return control->width();
}

// The mark field takes no number beyond the marks, typed or pasted.
class MarkValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        switch (CheckMarkText(input.toStdString())) {
        case MarkText::Whole:
            return Acceptable;
        case MarkText::Started:
            return Intermediate;
        case MarkText::Refused:
            break;
        }
        return Invalid;
    }
};

// A control and every text it may show.
struct ControlTexts {
    QWidget* control;
    QStringList texts;
};

std::vector<TextInRoom> Rooms(const std::vector<ControlTexts>& controls)
{
    std::vector<TextInRoom> rooms;
    for (const auto& [control, texts] : controls)
        for (const QString& text : texts)
            rooms.push_back({text, RoomFor(control)});
    return rooms;
}

template <class Control>
Control* Place(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(left, top, width, height);
    return control;
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, QRect place, const MessageText<0>& caption)
{
    auto* box = Place<QGroupBox>(parent, name, place.x(), place.y(), place.width(), place.height());
    box->setTitle(Text(caption));
    return box;
}

QLabel* MakeLabel(QWidget* parent, const char* name, QRect place, const QString& text)
{
    auto* label = Place<QLabel>(parent, name, place.x(), place.y(), place.width(), place.height());
    label->setText(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, QRect place, const MessageText<0>& caption)
{
    auto* button = Place<QPushButton>(parent, name, place.x(), place.y(), place.width(), place.height());
    button->setText(Text(caption));
    button->setFocusPolicy(Qt::ClickFocus);
    button->setAutoDefault(false);
    return button;
}

QComboBox* MakeList(QWidget* parent, const char* name, QRect place, const QStringList& items = {})
{
    auto* list = Place<QComboBox>(parent, name, place.x(), place.y(), place.width(), place.height());
    list->setEditable(false);
    list->setFocusPolicy(Qt::ClickFocus);
    list->addItems(items);
    return list;
}

QStringList DistanceItems()
{
    QStringList items;
    for (const int metres : kDistances)
        items << QString::fromStdString(DistanceText(metres));
    return items;
}

QStringList MemoItems()
{
    QStringList items;
    for (const std::string_view text : kMemoTexts)
        items << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return items;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, QRect place, const MessageText<0>* hint)
{
    auto* edit = Place<QLineEdit>(parent, name, place.x(), place.y(), place.width(), place.height());
    if (hint)
        edit->setToolTip(Text(*hint));
    return edit;
}

} // namespace

void TFormMain::CreateControls()
{
    GroupBox1 = MakeGroupBox(this, "GroupBox1", {16, 16, 353, 65}, msg::kBoxConvert);
    Label1 = MakeLabel(GroupBox1, "Label1", {16, 20, 220, 13}, Text(msg::kAboutConvert));
    ButtonC = MakeButton(GroupBox1, "ButtonC", {264, 32, 73, 25}, msg::kButtonConvert);
    CheckBoxW = Place<QCheckBox>(GroupBox1, "CheckBoxW", 112, 40, 121, 17);
    CheckBoxW->setText(Text(msg::kCheckWorldDatum));
    CheckBoxW->setToolTip(Text(msg::kHintWorldDatum));
    CheckBoxW->setLayoutDirection(Qt::RightToLeft); // the box at the right end, after its caption
    CheckBoxW->setFocusPolicy(Qt::ClickFocus);

    GroupBox2 = MakeGroupBox(this, "GroupBox2", {16, 96, 353, 129}, msg::kBoxMake);
    Label2 = MakeLabel(GroupBox2, "Label2", {16, 20, 231, 13}, Text(msg::kAboutMake));
    Label9 = MakeLabel(GroupBox2, "Label9", {16, 52, 30, 13}, Text(msg::kLabelModel));
    Label10 = MakeLabel(GroupBox2, "Label10", {140, 52, 42, 13}, Text(msg::kLabelMark));
    Label12 = MakeLabel(GroupBox2, "Label12", {16, 76, 30, 13}, Text(msg::kLabelSound));
    Label11 = MakeLabel(GroupBox2, "Label11", {16, 100, 30, 13}, Text(msg::kLabelDistance));
    Label13 = MakeLabel(GroupBox2, "Label13", {136, 100, 30, 13}, Text(msg::kLabelMemo));
    ButtonM = MakeButton(GroupBox2, "ButtonM", {264, 96, 73, 25}, msg::kButtonMake);
    ComboBoxT = MakeList(GroupBox2, "ComboBoxT", {48, 48, 89, 21});
    EditI = MakeEdit(GroupBox2, "EditI", {192, 48, 33, 21}, nullptr);
    EditI->setText("0");
    EditI->setMaxLength(3);
    EditI->setValidator(new MarkValidator(EditI));
    EditI->setFocusPolicy(Qt::ClickFocus);
    UpDownI = new UpDownArrows(EditI, 0, 255, GroupBox2);
    UpDownI->setObjectName("UpDownI");
    UpDownI->setGeometry(225, 48, 17, 21);
    ComboBoxS = MakeList(GroupBox2, "ComboBoxS", {48, 72, 121, 21});
    ComboBoxD = MakeList(GroupBox2, "ComboBoxD", {48, 96, 57, 21}, DistanceItems());
    ComboBoxM = MakeList(GroupBox2, "ComboBoxM", {168, 96, 73, 21}, MemoItems());

    GroupBox3 = MakeGroupBox(this, "GroupBox3", {16, 240, 353, 129}, msg::kBoxTransfer);
    Label3 = MakeLabel(GroupBox3, "Label3", {16, 20, 198, 13}, Text(msg::kAboutTransfer));
    Label5 = MakeLabel(GroupBox3, "Label5", {16, 52, 30, 13}, Text(msg::kLabelFrom));
    Label6 = MakeLabel(GroupBox3, "Label6", {16, 76, 18, 13}, Text(msg::kLabelTo));
    Label8 = MakeLabel(GroupBox3, "Label8", {120, 76, 96, 13}, QStringLiteral("@" KUROVANE_NAVI_MAIL_DOMAIN));
    Label7 = MakeLabel(GroupBox3, "Label7", {16, 100, 30, 13}, Text(msg::kLabelSmtp));
    Label4 = MakeLabel(GroupBox3, "Label4", {240, 68, 18, 13}, Text(msg::kLabelRange));
    EditFrom = MakeEdit(GroupBox3, "EditFrom", {48, 48, 169, 21}, &msg::kHintFrom);
    EditTo = MakeEdit(GroupBox3, "EditTo", {48, 72, 65, 21}, &msg::kHintTo);
    EditSmtp = MakeEdit(GroupBox3, "EditSmtp", {48, 96, 169, 21}, &msg::kHintSmtp);
    ComboBoxNo = MakeList(GroupBox3, "ComboBoxNo", {264, 64, 73, 21}, CommaList(kMailRangeList));
    ComboBoxNo->setToolTip(Text(msg::kHintRange));
    ComboBoxNo->setCurrentIndex(1);
    ButtonT = MakeButton(GroupBox3, "ButtonT", {264, 96, 73, 25}, msg::kButtonTransfer);
    // In the free room after EditSmtp, so every other control keeps its place.
    ButtonO = MakeButton(GroupBox3, "ButtonO", {220, 96, 21, 21}, msg::kButtonMailSettings);
    ButtonO->setToolTip(Text(msg::kHintMailSettings));

    ButtonS = MakeButton(this, "ButtonS", {176, 384, 75, 25}, msg::kButtonSave);
    ButtonE = MakeButton(this, "ButtonE", {280, 384, 75, 25}, msg::kButtonExit);
    // The free strip left of ButtonS.
    ProgressR = new RunProgress(this);
    ProgressR->setObjectName("ProgressR");
    ProgressR->setGeometry(16, 384, 156, 25);

    // Only the three mail fields are reached by the Tab key.
    setTabOrder(EditFrom, EditTo);
    setTabOrder(EditTo, EditSmtp);

    FitTexts();
}

void TFormMain::FitTexts()
{
    // Every text each control may show: the lists filled later with all their items.
    QStringList models, sounds;
    for (const NaviModelInfo& model : NaviModels()) {
        models << QString::fromUtf8(model.name.data(), static_cast<qsizetype>(model.name.size()));
        for (const SoundItem& sound : model.sounds)
            sounds << QString::fromStdString(SoundItemText(sound));
    }
    sounds.removeDuplicates();
    const std::vector<ControlTexts> windowTexts = {
        {Label1, {Label1->text()}}, {Label2, {Label2->text()}},     {Label3, {Label3->text()}},
        {CheckBoxW, {CheckBoxW->text()}}, {ComboBoxT, models}, {ComboBoxS, sounds}, {ComboBoxM, MemoItems()}};
    std::vector<ControlTexts> terminalTexts = {{ComboBoxD, DistanceItems()},
                                               {ComboBoxNo, CommaList(kMailRangeList)}};
    // Label8 is fitted to the domain in force whenever it is shown.
    for (QLabel* label : {Label9, Label10, Label12, Label11, Label13, Label5, Label6, Label7, Label4})
        terminalTexts.push_back({label, {label->text()}});

    // The faces by how their texts fit the places; then whatever still runs wide is narrowed.
    const JapaneseFaces japanese = FindJapaneseFaces();
    const QString proportional = ChooseFace(japanese.proportional, WindowFont, Rooms(windowTexts));
    setFont(WindowFont(proportional));
    const auto terminalWith = [&proportional](const QString& face) { return TerminalFont(face, proportional); };
    const QString monospaced = ChooseFace(japanese.monospaced, terminalWith, Rooms(terminalTexts));
    const QFont terminal = TerminalFont(monospaced, proportional);
    for (const auto& [control, texts] : terminalTexts)
        control->setFont(terminal);
    for (QWidget* control : QList<QWidget*>{Label8, EditFrom, EditTo, EditSmtp})
        control->setFont(terminal);
    for (const std::vector<ControlTexts>& group : {std::cref(windowTexts), std::cref(terminalTexts)})
        for (const auto& [control, texts] : group)
            NarrowToRoom(control, RoomFor(control), texts);
    for (QLabel* label : {Label1, Label2, Label3})
        FitOneLineLabel(label, label->geometry());
}

} // namespace kurovane
