// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/sheet_folder_record.h"

#include "settings/ini_file.h"
#include "io/sjis.h"

#include <cstdio>

namespace kurovane {
namespace {

// Everything but letters, digits, "-._~" and "/" as %XX, so the key stays ASCII in a Shift_JIS file.
std::string PercentEncoded(const std::string& bytes)
{
    std::string out;
    // The bytes are read as unsigned because a negative char would be widened to several more hex
    // digits. "%" itself becomes "%25", which keeps the encoding reversible.
    for (const unsigned char c : bytes) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            // Room for "%", two digits and the terminating null.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string PercentDecoded(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // An escape is decoded only when both hex digits are present: "%C3" gives 12 * 16 + 3 =
        // 195. Anything else, such as "%4" at the end, is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

void WriteSheetFolderRecord(const std::string& settingsPath, const std::string& folder)
{
    const std::string sjis = Utf8ToSjis(folder);
    // Both keys change within one update, so no reader finds a new DIR beside an old DIRU8. DIRU8
    // is written only when the folder does not survive the trip to Shift_JIS and back.
    IniFile(settingsPath).Update([&](IniText& text) {
        text.SetValue("Location", "DIR", sjis);
        if (SjisToUtf8(sjis) == folder)
            text.RemoveKey("Location", "DIRU8");
        else
            text.SetValue("Location", "DIRU8", PercentEncoded(folder));
    });
}

std::string ReadSheetFolderRecord(const std::string& settingsPath)
{
    const IniFile ini(settingsPath);
    const std::string sjis = ini.ReadString("Location", "DIR", "");
    const std::string whole = PercentDecoded(ini.ReadString("Location", "DIRU8", ""));
    // The comparison is made in Shift_JIS because DIR may have lost characters there. A missing
    // DIRU8 decodes to an empty text and leaves DIR to decide.
    if (!whole.empty() && Utf8ToSjis(whole) == sjis)
        return whole;
    return SjisToUtf8(sjis);
}

} // namespace kurovane
