#include "cli/escaped_text.h"

#include "text/sjis.h"

namespace kurovane {

std::string EscapedText(const std::string& sjis)
{
    std::string out;
    for (char c : SjisToUtf8(sjis)) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace kurovane
