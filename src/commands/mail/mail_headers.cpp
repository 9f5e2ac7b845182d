// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/mail/mail_headers.h"

#include <cstdio>
#include <cstdlib>
#include <random>

namespace kurovane {

// Builds the date and the id of a message as plain strings. The date takes its day and month names
// from fixed tables, since strftime would follow the locale. The id joins a random number, the
// current time and the sender's domain.
std::string MailDate(std::time_t when)
{
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local{};
    localtime_r(&when, &local);
    // tm_gmtoff is in seconds east of UTC. For -12600 this gives -210 minutes; the sign is printed
    // apart, and 210 splits into 3 and 30, hence "-0330".
    const long offsetMinutes = local.tm_gmtoff / 60;
    const long absolute = std::labs(offsetMinutes);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %d %s %04d %02d:%02d:%02d %c%02ld%02ld",
                  kDays[local.tm_wday], local.tm_mday, kMonths[local.tm_mon], local.tm_year + 1900,
                  local.tm_hour, local.tm_min, local.tm_sec, offsetMinutes < 0 ? '-' : '+',
                  absolute / 60, absolute % 60);
    return text;
}

std::string NewMessageId(const std::string& sender)
{
    static std::mt19937_64 random{std::random_device{}()};
    const auto at = sender.find('@');
    std::string domain = at == std::string::npos ? std::string() : sender.substr(at + 1);
    // Covers both a sender without '@' and one that ends in it.
    if (domain.empty())
        domain = "localhost";
    char id[48];
    std::snprintf(id, sizeof id, "%016llx.%llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(std::time(nullptr)));
    return "<" + std::string(id) + "@" + domain + ">";
}

} // namespace kurovane
