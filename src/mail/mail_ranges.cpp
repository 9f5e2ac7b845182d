#include "mail/mail_ranges.h"

#include <array>
#include <cstdio>

namespace kurovane {

std::optional<MailNumberRange> MailNumberRangeAt(int position)
{
    static constexpr std::array<MailNumberRange, 6> kRanges = {{
        {1, 1}, {1, 20}, {21, 40}, {41, 60}, {61, 80}, {81, 100},
    }};
    if (position < 0 || position >= static_cast<int>(kRanges.size()))
        return std::nullopt;
    return kRanges[static_cast<std::size_t>(position)];
}

std::string PoixMailFileName(int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "data%.3d.poix", number);
    return name;
}

} // namespace kurovane
