// SPDX-License-Identifier: GPL-3.0-or-later
// The three mail fields of the window and the checks they and the transport must pass before a run.
#pragma once

#include "model/mail_transport.h"

#include <string>
#include <string_view>

namespace kurovane {

// The texts as typed (UTF-8), checked before any conversion: every valid field is ASCII, which
// reads the same in Shift_JIS.
struct MailFields {
    std::string from; // EditFrom: sender address
    std::string to;   // EditTo: the navi unit's mail name, before "@"
    std::string smtp; // EditSmtp: host name of the SMTP server
};

// How many characters of text (Shift_JIS) equal c; the trail byte of a double-byte character
// is no character of its own.
int CountChar(char c, std::string_view text);

// False when any field fails a check; the caller shows one message for all of them.
bool MailSettingsValid(const MailFields& fields);

// What is wrong with the transport, as a cause for the user (Shift_JIS); empty when nothing is. A
// login's password is left out of the checks while it is still to be asked for.
enum class PasswordIn { Transport, StillToAsk };
std::string MailTransportProblem(const MailTransport& transport, PasswordIn password = PasswordIn::Transport);

// True for the names set aside for examples and tests, where no mail is ever delivered: the top-level
// names example, invalid, test and localhost, and example.com, example.net and example.org, each
// with its subdomains; in any letter case, with or without the root's trailing dot. The built-in
// navi mail domain is one of them until a build names the service's own.
bool ReservedMailDomain(std::string_view domain);

} // namespace kurovane
