// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/mail_transport.h"

#include "io/ascii.h"

#include <array>
#include <utility>

namespace kurovane {
namespace {

// Names must be lower case here, because the input is lowered before it is compared.
constexpr std::array<std::pair<MailSecurity, std::string_view>, 3> kNames = {{
    {MailSecurity::None, "none"},
    {MailSecurity::StartTls, "starttls"},
    {MailSecurity::Tls, "tls"},
}};

} // namespace

// The whole name must match: "StartTLS" is found, while an empty or padded name gives nullopt.
std::optional<MailSecurity> ParseMailSecurity(std::string_view name)
{
    for (const auto& [security, text] : kNames)
        if (AsciiLower(std::string(name)) == text)
            return security;
    return std::nullopt;
}

} // namespace kurovane
