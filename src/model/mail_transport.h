// SPDX-License-Identifier: GPL-3.0-or-later
// How messages reach the SMTP server, handed to each run as a value: port, encryption, login, the
// navi mail domain, whose certificates to trust, and the time-outs.
#pragma once

#include "kurovane_config.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace kurovane {

enum class MailSecurity {
    None,     // plain SMTP
    StartTls, // plain connect, then STARTTLS before anything else; never falls back to plain text
    Tls,      // TLS from the first byte (submissions, port 465)
};

struct MailTransport {
    long port = 25;
    // nullopt: the settings name no known kind, and the run does not start.
    std::optional<MailSecurity> security = MailSecurity::None;
    std::string user;     // empty: no login
    std::string password; // UTF-8; never written to a file, a log or a message
    std::string domain = KUROVANE_NAVI_MAIL_DOMAIN; // the navi units' mail domain, after "@"
    std::string caFile;   // certificates to trust instead of the system's; empty: the system's
    std::chrono::milliseconds connectTimeout{30'000}; // to reach the server and be greeted
    std::chrono::seconds stallTimeout{60};            // without a reply or a moving byte
    // For the QUIT after the last message: it was accepted already, so a silent server costs
    // only this.
    std::chrono::seconds quitTimeout{3};
};

// A login or encryption keeps one connection for the whole run (providers limit logins a minute);
// plain SMTP without a login opens one per message.
inline bool OneConnectionPerRun(const MailTransport& transport)
{
    return transport.security != MailSecurity::None || !transport.user.empty();
}

// "none", "starttls", "tls": the settings file's and the command line's names, in any letter case.
std::optional<MailSecurity> ParseMailSecurity(std::string_view name);

} // namespace kurovane
