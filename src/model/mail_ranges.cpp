// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/mail_ranges.h"

#include <array>

namespace kurovane {
namespace {

// Rows follow the order of kMailRangeList, since the chosen position is the index; change both
// together. The first row is file 1 alone, which the second row covers too.
constexpr std::array<MailNumberRange, 6> kRanges = {{
    {1, 1}, {1, 20}, {21, 40}, {41, 60}, {61, 80}, {81, 100},
}};

} // namespace

// Position 2 gives {21, 40}; -1 and 6 give nullopt.
std::optional<MailNumberRange> MailNumberRangeAt(int position)
{
    if (position < 0 || position >= static_cast<int>(kRanges.size()))
        return std::nullopt;
    return kRanges[static_cast<std::size_t>(position)];
}

// {1, 1} becomes "1" and {1, 20} becomes "1-20".
std::vector<std::string> MailRangeNames()
{
    std::vector<std::string> names;
    for (const MailNumberRange range : kRanges)
        names.push_back(range.first == range.last ? std::to_string(range.first)
                                                  : std::to_string(range.first) + "-" + std::to_string(range.last));
    return names;
}

} // namespace kurovane
