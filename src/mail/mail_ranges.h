// Which numbered POIX files a mail run covers, by the position chosen in the range list.
#pragma once

#include <optional>

namespace kurovane {

struct MailNumberRange {
    int first; // both included
    int last;
};

// The row of the range list " 1", " 1 -  20", "21 -  40" … "81 - 100"; nullopt for a position
// outside the list (nothing selected).
std::optional<MailNumberRange> MailNumberRangeAt(int position);

} // namespace kurovane
