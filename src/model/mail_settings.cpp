// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/mail_settings.h"

#include "io/ascii.h"
#include "io/sjis.h"
#include "model/messages.h"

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

namespace kurovane {

std::string MailTransportProblem(const MailTransport& transport, PasswordIn password)
{
    if (!transport.security)
        return Message(msg::kMailBadSecurity);
    if (transport.port < 1 || transport.port > 65535)
        return Message(msg::kMailBadPort);
    // The user name goes into the login and the domain into RCPT TO and the To header.
    if (!transport.user.empty() && !PrintableAscii(transport.user))
        return Message(msg::kMailBadUser);
    if (transport.domain.empty() || !PrintableAscii(transport.domain) || CountChar('@', transport.domain) != 0)
        return Message(msg::kMailBadDomain);
    // A login over plain SMTP hands the password to anyone on the way.
    if (!transport.user.empty() && *transport.security == MailSecurity::None)
        return Message(msg::kMailLoginNeedsTls);
    if (!transport.user.empty() && transport.password.empty() && password == PasswordIn::Transport)
        return Message(msg::kMailNoPassword);
    return {};
}

bool ReservedMailDomain(std::string_view domain)
{
    if (!domain.empty() && domain.back() == '.')
        domain.remove_suffix(1);
    const std::string name = AsciiLower(std::string(domain));
    for (const std::string_view reserved :
         {"example", "invalid", "test", "localhost", "example.com", "example.net", "example.org"}) {
        if (name == reserved)
            return true;
        if (name.size() > reserved.size() && name.ends_with(reserved) &&
            name[name.size() - reserved.size() - 1] == '.')
            return true;
    }
    return false;
}

} // namespace kurovane
