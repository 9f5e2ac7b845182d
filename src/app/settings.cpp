// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving the window's options in the settings file.
#include "app/form_main.h"
#include "app/message_lines.h"
#include "app/qt_text.h"
#include "app/up_down_arrows.h"
#include "kurovane_config.h"
#include "io/errors.h"
#include "model/messages.h"
#include "settings/ini_file.h"
#include "io/numbers.h"
#include "settings/settings_place.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>

namespace kurovane {
namespace {

constexpr int kDefaultMailPort = 25;
constexpr const char* kDefaultMailSecurity = "none";

// Sections and keys are ASCII; values are Shift_JIS.
QString ReadText(const IniFile& ini, const char* section, const char* key, const char* fallbackUtf8)
{
    // The fallback is shown as it is: taking it through the code page and back would give the same
    // text, after setting up the converter at every start.
    const std::optional<std::string> value = ini.Read(section, key);
    return value ? FromSjis(*value) : QString::fromUtf8(fallbackUtf8);
}

// A stored position outside the list selects nothing.
void SelectPosition(QComboBox* list, int position)
{
    list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
}

} // namespace

QString SettingsFilePath()
{
    return FromNativePath(SettingsFilePathFor(ToNativePath(QCoreApplication::applicationFilePath())));
}

void TFormMain::LoadSettings()
{
    const IniFile ini(ToNativePath(SettingsFilePath()));
    CheckBoxW->setChecked(ini.ReadBool("Conf", "WCNV", false));
    SelectComboText(ComboBoxT, ReadText(ini, "Navi", "TYPE", "インターナビA"));
    UpdateNaviOptions();
    // A mark that is no number (a cleared field saves an empty one) starts at 0; one outside the
    // arrows' range is taken to the nearest end.
    UpDownI->SetPosition(ParseWholeNumber(ini.ReadString("Navi", "ICON", "0")).value_or(0));
    SelectComboText(ComboBoxD, ReadText(ini, "Navi", "DIST", "500m"));
    SelectPosition(ComboBoxS, ini.ReadInteger("Navi", "SOUND", 0));
    SelectPosition(ComboBoxM, ini.ReadInteger("Navi", "MEMO", 0));
    readingText_ = ReadText(ini, "Navi", "RT", "おーびすせっきん");
    EditFrom->setText(ReadText(ini, "Mail", "FROM", ""));
    EditTo->setText(ReadText(ini, "Mail", "TO", ""));
    EditSmtp->setText(ReadText(ini, "Mail", "SMTP", ""));
    // How mail reaches the server; without these keys, plain SMTP on port 25 as always.
    mailPort_ = ini.ReadInteger("Mail", "PORT", kDefaultMailPort);
    mailSecurity_ = ReadText(ini, "Mail", "SECURITY", kDefaultMailSecurity);
    mailUser_ = ReadText(ini, "Mail", "USER", "");
    mailDomain_ = ReadText(ini, "Mail", "DOMAIN", KUROVANE_NAVI_MAIL_DOMAIN);
    ShowMailDomain();
}

void TFormMain::ButtonSClick()
{
    IniFile ini(ToNativePath(SettingsFilePath()));
    const auto selectedText = [](QComboBox* list) {
        return list->currentIndex() < 0 ? std::string() : ToSjis(list->currentText());
    };
    try {
        // One write for all of them, so a failure leaves the old file whole.
        ini.Update([&](IniText& text) {
            text.RemoveSection("Form");
            text.SetValue("Conf", "WCNV", CheckBoxW->isChecked() ? "1" : "0");
            text.SetValue("Navi", "TYPE", selectedText(ComboBoxT));
            text.SetValue("Navi", "ICON", ToSjis(EditI->text()));
            text.SetValue("Navi", "DIST", selectedText(ComboBoxD));
            text.SetValue("Navi", "SOUND", DecimalText(ComboBoxS->currentIndex()));
            text.SetValue("Navi", "MEMO", DecimalText(ComboBoxM->currentIndex()));
            text.SetValue("Navi", "RT", ToSjis(readingText_));
            text.SetValue("Mail", "FROM", ToSjis(EditFrom->text()));
            text.SetValue("Mail", "TO", ToSjis(EditTo->text()));
            text.SetValue("Mail", "SMTP", ToSjis(EditSmtp->text()));
            // Written once they differ from the defaults, so a file without them stays without.
            const auto writeMailKey = [&text](const char* key, const QString& value, const char* fallback) {
                if (value != QString::fromUtf8(fallback) || text.Value("Mail", key))
                    text.SetValue("Mail", key, ToSjis(value));
            };
            writeMailKey("PORT", QString::number(mailPort_), "25");
            writeMailKey("SECURITY", mailSecurity_, kDefaultMailSecurity);
            writeMailKey("USER", mailUser_, "");
            writeMailKey("DOMAIN", mailDomain_, KUROVANE_NAVI_MAIL_DOMAIN);
        });
    } catch (const FileError&) {
        QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(),
                        QString::fromStdString(MessageUtf8(msg::kSettingsNotWritten, SettingsFilePath().toStdString())), QMessageBox::Ok,
                        this);
        FitLines(box);
        box.exec();
    }
}

} // namespace kurovane
