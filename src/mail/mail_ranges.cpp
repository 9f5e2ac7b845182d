/*
 * Turns a range list position into file numbers through a fixed table: 2 gives 21 to 40, -1 or 6
 * gives nullopt.
 */
#include "mail/mail_ranges.h"

#include <array>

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

} // namespace kurovane
