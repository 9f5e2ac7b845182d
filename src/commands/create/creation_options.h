// SPDX-License-Identifier: GPL-3.0-or-later
// The creation options as the window holds them when a row is converted: a run takes them afresh
// for every row. Adding an option is a field here and a line in each window that fills it.
#pragma once

#include <string>
#include <string_view>

namespace kurovane {

// The distance and memo lists (ComboBoxD, ComboBoxM), UTF-8.
inline constexpr std::string_view kDistanceList = "100m,300m,500m";
inline constexpr std::string_view kMemoList = "メモ１,メモ２,メモ１＋２";

struct CreationChoices {
    std::string naviType;     // text of ComboBoxT; empty when nothing is selected
    std::string markText;     // text of EditI
    std::string soundText;    // text of ComboBoxS; empty when nothing is selected
    std::string distanceText; // text of ComboBoxD; empty when nothing is selected
    int memoIndex = 0;        // position in ComboBoxM; -1 when nothing is selected
    std::string readingText;  // settings "Navi"/"RT"
};

} // namespace kurovane
