#include "mail/mail_settings.h"

#include "text/sjis.h"

#include <algorithm>

namespace kurovane {
namespace {

bool LongEnough(std::string_view text)
{
    return text.size() >= 2;
}

// "A" to "z": letters, and the six signs between "Z" and "a", so "_" passes but a digit or "-"
// does not.
bool StartsWell(std::string_view text)
{
    return !text.empty() && text.front() >= 0x41 && text.front() <= 0x7A;
}

// The fields go into SMTP commands and mail headers as they are, and a pasted text can carry
// line breaks or other control characters past the window's key filter.
bool PrintableAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x21 && c <= 0x7E; });
}

} // namespace

int CountChar(char c, std::string_view text)
{
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsSjisLead(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
            ++i;
            continue;
        }
        if (text[i] == c)
            ++count;
    }
    return count;
}

bool MailSettingsValid(const MailFields& fields)
{
    const std::string_view from = fields.from, to = fields.to, smtp = fields.smtp;
    return LongEnough(from) && StartsWell(from) && CountChar('@', from) == 1 &&
           CountChar('.', from) >= 1 &&
           LongEnough(to) && StartsWell(to) && CountChar('@', to) == 0 &&
           LongEnough(smtp) && StartsWell(smtp) && CountChar('@', smtp) == 0 &&
           CountChar('.', smtp) >= 1 &&
           PrintableAscii(from) && PrintableAscii(to) && PrintableAscii(smtp);
}

} // namespace kurovane
