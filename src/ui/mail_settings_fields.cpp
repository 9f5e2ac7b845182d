// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mail_settings_fields.h"

#include "io/ascii.h"

#include <array>
#include <string>

namespace kurovane {
namespace {

// Positions here are what SecurityIndex returns and PortAfterSecurityChange takes, and the first
// entry's port is PortToShow's fallback, so reordering affects all three. Names stay in lower
// case, because SecurityIndex lowers only the text it is given.
constexpr std::array<SecurityChoice, 3> kSecurity = {{
    {"none", msg::kSecurityNone, 25},
    {"starttls", msg::kSecurityStartTls, 587},
    {"tls", msg::kSecurityTls, 465},
}};

} // namespace

std::span<const SecurityChoice> SecurityChoices()
{
    return kSecurity;
}

int SecurityIndex(std::string_view name)
{
    const std::string lower = AsciiLower(std::string(name));
    for (size_t i = 0; i < kSecurity.size(); ++i)
        if (lower == kSecurity[i].name)
            return static_cast<int>(i);
    return -1;
}

int PortToShow(int stored)
{
    return stored >= kFirstPort && stored <= kLastPort ? stored : kSecurity[0].port;
}

int PortAfterSecurityChange(int port, int previous, int chosen)
{
    // The negative positions are ruled out before the casts, which would turn -1 into a huge
    // index. From "none" to "tls", 25 becomes 465, while 2525 stays.
    if (previous < 0 || chosen < 0 || port != kSecurity[static_cast<size_t>(previous)].port)
        return port;
    return kSecurity[static_cast<size_t>(chosen)].port;
}

} // namespace kurovane
