// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_fields.h"

#include "io/numbers.h"
#include "io/sjis.h"
#include "kurovane_config.h"

#include <algorithm>

namespace kurovane {
namespace {

// Sections and keys are ASCII; values are Shift_JIS. A default is taken as it is: through the
// code page and back it would be the same text, after setting up the converter at every start.
std::string ReadText(const IniFile& ini, const char* section, const char* key, const std::string& fallback)
{
    // Only a value that Read does not find falls back; one that it returns is converted from
    // Shift_JIS and used, whatever it holds.
    const std::optional<std::string> value = ini.Read(section, key);
    return value ? SjisToUtf8(*value) : fallback;
}

} // namespace

// Each read passes the field's present value as its fallback, so the defaults live in WindowFields
// and a missing key leaves its field unchanged.
WindowFields ReadWindowFields(const IniFile& ini)
{
    WindowFields fields;
    // The domain's default comes from the build configuration, so it must be set before the read
    // at the end, which falls back on it.
    fields.mailDomain = KUROVANE_NAVI_MAIL_DOMAIN;
    fields.worldDatum = ini.ReadBool("Conf", "WCNV", fields.worldDatum);
    fields.model = ReadText(ini, "Navi", "TYPE", fields.model);
    fields.mark = ReadText(ini, "Navi", "ICON", fields.mark);
    fields.distance = ReadText(ini, "Navi", "DIST", fields.distance);
    fields.sound = ini.ReadInteger("Navi", "SOUND", fields.sound);
    fields.memo = ini.ReadInteger("Navi", "MEMO", fields.memo);
    fields.reading = ReadText(ini, "Navi", "RT", fields.reading);
    fields.from = ReadText(ini, "Mail", "FROM", fields.from);
    fields.to = ReadText(ini, "Mail", "TO", fields.to);
    fields.smtp = ReadText(ini, "Mail", "SMTP", fields.smtp);
    fields.mailPort = ini.ReadInteger("Mail", "PORT", fields.mailPort);
    fields.mailSecurity = ReadText(ini, "Mail", "SECURITY", fields.mailSecurity);
    fields.mailUser = ReadText(ini, "Mail", "USER", fields.mailUser);
    fields.mailDomain = ReadText(ini, "Mail", "DOMAIN", fields.mailDomain);
    return fields;
}

// Changes the settings text in place, key by key, and converts the texts back to the Shift_JIS
// that ReadWindowFields expects. Section and key names must match the ones read there, or a
// setting would be lost at the next start.
void WriteWindowFields(IniText& text, const WindowFields& fields)
{
    text.RemoveSection("Form");
    text.SetValue("Conf", "WCNV", fields.worldDatum ? "1" : "0");
    text.SetValue("Navi", "TYPE", Utf8ToSjis(fields.model));
    text.SetValue("Navi", "ICON", Utf8ToSjis(fields.mark));
    text.SetValue("Navi", "DIST", Utf8ToSjis(fields.distance));
    text.SetValue("Navi", "SOUND", DecimalText(fields.sound));
    text.SetValue("Navi", "MEMO", DecimalText(fields.memo));
    text.SetValue("Navi", "RT", Utf8ToSjis(fields.reading));
    text.SetValue("Mail", "FROM", Utf8ToSjis(fields.from));
    text.SetValue("Mail", "TO", Utf8ToSjis(fields.to));
    text.SetValue("Mail", "SMTP", Utf8ToSjis(fields.smtp));
    // Written once they differ from the defaults, so a file without them stays without.
    const WindowFields defaults;
    const auto writeMailKey = [&text](const char* key, const std::string& value, const std::string& fallback) {
        // A key the text already has is rewritten even when its value is back at the default;
        // otherwise the old one would survive. With PORT stored as 465 and the field returned to
        // its default, the default replaces 465, while a text without PORT gains none.
        if (value != fallback || text.Value("Mail", key))
            text.SetValue("Mail", key, Utf8ToSjis(value));
    };
    // The port is compared as decimal text, since the helper takes strings for all four keys.
    writeMailKey("PORT", DecimalText(fields.mailPort), DecimalText(defaults.mailPort));
    writeMailKey("SECURITY", fields.mailSecurity, defaults.mailSecurity);
    writeMailKey("USER", fields.mailUser, defaults.mailUser);
    // The domain is compared with the configured value rather than with the fresh WindowFields,
    // because that is what ReadWindowFields starts from. Compared with the other, an untouched
    // domain could be written out and then outlast a change of the configuration.
    writeMailKey("DOMAIN", fields.mailDomain, KUROVANE_NAVI_MAIL_DOMAIN);
}

int MarkToShow(std::string_view stored)
{
    // Text that does not parse as a whole number shows as 0, and a number out of range moves to
    // the nearer end: "300" shows as 255.
    return std::clamp(ParseWholeNumber(stored).value_or(0), 0, 255);
}

} // namespace kurovane
