// SPDX-License-Identifier: GPL-3.0-or-later
// Which numbered POIX files a mail run covers, by the position chosen in the range list.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kurovane {

struct MailNumberRange {
    int first; // both included
    int last;
};

// The range list ComboBoxNo, UTF-8.
inline constexpr std::string_view kMailRangeList = " 1, 1 -  20,21 -  40,41 -  60,61 -  80,81 - 100";

// The row of the range list; nullopt for a position outside the list (nothing selected).
std::optional<MailNumberRange> MailNumberRangeAt(int position);

// The ranges in the list's order as the command line names them: "first-last", or "1" for the
// single first file.
std::vector<std::string> MailRangeNames();

} // namespace kurovane
