// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/escaped_text.h"

#include "io/sjis.h"

#include <cstring>

namespace kurovane {

// Appends Shift_JIS text to a string as UTF-8 with its special characters escaped. Converting
// first matters: the second byte of a Shift_JIS character can equal the backslash, while UTF-8
// never has ASCII bytes inside a longer character. EscapedText wraps this for a single new string.
void AppendEscapedText(std::string& out, const std::string& sjis)
{
    const std::string utf8 = SjisToUtf8(sjis);
    const char* at = utf8.data();
    const char* const end = at + utf8.size();
    // Runs without anything to escape are appended whole; most lines are one such run.
    while (at < end) {
        const char* special = at;
        while (special < end && *special != '\\' && *special != '\t' && *special != '\r' && *special != '\n')
            ++special;
        out.append(at, special);
        if (special == end)
            break;
        switch (*special) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        // Only LF is left here of the four characters the scan stops at.
        default: out += "\\n"; break;
        }
        at = special + 1;
    }
}

std::string EscapedText(const std::string& sjis)
{
    std::string out;
    AppendEscapedText(out, sjis);
    return out;
}

} // namespace kurovane
