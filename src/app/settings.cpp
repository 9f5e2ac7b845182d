// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving the window's options in the settings file: the keys and their defaults are
// the fields' (ui/window_fields.h); here they are put into the controls and taken out of them.
#include "app/form_main.h"
#include "app/message_lines.h"
#include "app/qt_text.h"
#include "app/up_down_arrows.h"
#include "io/errors.h"
#include "model/messages.h"
#include "settings/ini_file.h"
#include "settings/settings_place.h"
#include "ui/window_fields.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>

namespace kurovane {
namespace {

// Carries the window's options between its controls and the settings file by way of one
// WindowFields value. LoadSettings reads the file into it and hands each field to a control or a
// member; ButtonSClick gathers the same fields again and writes them through IniFile::Update.
// Texts cross as UTF-8, paths in the local file encoding. A new option needs a line in both
// methods, or it is lost on the way in or out.
QString Utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// A stored position outside the list selects nothing.
void SelectPosition(QComboBox* list, int position)
{
    // In a list of three, position 2 selects the last item and 3 gives -1, which ButtonSClick then
    // stores as it stands.
    list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
}

std::string SelectedText(const QComboBox* list)
{
    // The index is asked first because an editable list can still hold typed text with nothing
    // selected.
    return list->currentIndex() < 0 ? std::string() : list->currentText().toStdString();
}

} // namespace

QString SettingsFilePath()
{
    return FromNativePath(SettingsFilePathFor(ToNativePath(QCoreApplication::applicationFilePath())));
}

void TFormMain::LoadSettings()
{
    const WindowFields fields = ReadWindowFields(IniFile(ToNativePath(SettingsFilePath())));
    CheckBoxW->setChecked(fields.worldDatum);
    // The model comes before UpdateNaviOptions, and distance, sound and memo after it.
    // SelectPosition checks against the number of items at that moment, so the lists must be in
    // their final state by then.
    SelectComboText(ComboBoxT, Utf8(fields.model));
    UpdateNaviOptions();
    UpDownI->SetPosition(MarkToShow(fields.mark));
    SelectComboText(ComboBoxD, Utf8(fields.distance));
    SelectPosition(ComboBoxS, fields.sound);
    SelectPosition(ComboBoxM, fields.memo);
    readingText_ = Utf8(fields.reading);
    EditFrom->setText(Utf8(fields.from));
    EditTo->setText(Utf8(fields.to));
    EditSmtp->setText(Utf8(fields.smtp));
    mailPort_ = fields.mailPort;
    mailSecurity_ = Utf8(fields.mailSecurity);
    mailUser_ = Utf8(fields.mailUser);
    mailDomain_ = Utf8(fields.mailDomain);
    ShowMailDomain();
}

void TFormMain::ButtonSClick()
{
    WindowFields fields;
    fields.worldDatum = CheckBoxW->isChecked();
    fields.model = SelectedText(ComboBoxT);
    fields.mark = EditI->text().toStdString();
    fields.distance = SelectedText(ComboBoxD);
    // Sound and memo are stored as positions, model and distance as texts; reordering the first
    // two lists changes what a stored file selects.
    fields.sound = ComboBoxS->currentIndex();
    fields.memo = ComboBoxM->currentIndex();
    fields.reading = readingText_.toStdString();
    fields.from = EditFrom->text().toStdString();
    fields.to = EditTo->text().toStdString();
    fields.smtp = EditSmtp->text().toStdString();
    fields.mailPort = mailPort_;
    fields.mailSecurity = mailSecurity_.toStdString();
    fields.mailUser = mailUser_.toStdString();
    fields.mailDomain = mailDomain_.toStdString();
    IniFile ini(ToNativePath(SettingsFilePath()));
    // A file that can't be written ends in a message box, and the controls keep their values, so
    // saving can be tried again.
    try {
        ini.Update([&fields](IniText& text) { WriteWindowFields(text, fields); });
    } catch (const FileError&) {
        QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(),
                        QString::fromStdString(MessageUtf8(msg::kSettingsNotWritten, SettingsFilePath().toStdString())), QMessageBox::Ok,
                        this);
        FitLines(box);
        box.exec();
    }
}

} // namespace kurovane
