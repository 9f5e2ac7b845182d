// SPDX-License-Identifier: GPL-3.0-or-later
// The manual pages' lists of kinds of file and of the companion's options, made from the table of
// kinds and the table of verbs so that neither can leave one out. A page's source keeps each
// entry's text under a key line between the list's two markers:
//   .\" Kind: NAME            a kind, by its name in the table of kinds
//   .\" Option: VERB --NAME   an option of a verb
//   .\" Option: --NAME        an option that stands in place of a verb
// and the page gets each entry's heading (the extensions, the option and its value) from the tables
// with that text under it, in the tables' order. Between ".\" Synopsis:" and ".\" End of the
// synopsis." it gets the companion's synopsis, a line per verb from the table of verbs.
#pragma once

#include <string>
#include <string_view>

namespace kurovane {

// The page with its lists filled in. A std::runtime_error names an entry the tables have and the
// source lacks, one the source has and the tables do not, or a list without its end.
std::string FillManualPage(std::string_view source);

} // namespace kurovane
