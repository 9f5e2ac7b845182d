// SPDX-License-Identifier: GPL-3.0-or-later
// The creation options as values, filled alike by the window (from its controls) and the
// companion (from its arguments): a run takes them afresh for every row. Adding an option is a
// field here and its filling in each front end.
#pragma once

#include "model/navi_models.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kurovane {

// The distances a row without a valid one gets, in metres, in the distance list's order.
inline constexpr std::array<int, 3> kDistances{100, 300, 500};
// The distance list's text of a distance ("500m").
inline std::string DistanceText(int metres)
{
    return std::to_string(metres) + "m";
}

// Which memos a POIX file keeps, in the memo list's order.
enum class MemoChoice { Memo1, Memo2, Both };
// The memo list's texts, UTF-8, in the enum's order.
inline constexpr std::array<std::string_view, 3> kMemoTexts{"メモ１", "メモ２", "メモ１＋２"};

// The mark for rows without a valid one: a whole number, or what was typed when it is none (a row
// that needs the mark then fails, naming the text).
struct MarkChoice {
    int32_t number = 0;
    std::optional<std::string> notANumber; // Shift_JIS
};

struct CreationChoices {
    const NaviModelInfo* model = nullptr; // nullptr: no model chosen, the files are bare skeletons
    MarkChoice mark;
    std::optional<int> sound;    // the chosen sound's number; none: the first of the model's list
    std::optional<int> distance; // metres; none: a row without its own gets an empty distance
    MemoChoice memo = MemoChoice::Memo1;
    std::string readingText;     // settings "Navi"/"RT", Shift_JIS
};

} // namespace kurovane
