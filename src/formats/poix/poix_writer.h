// SPDX-License-Identifier: GPL-3.0-or-later
// One POIX position-information document (POIX 2.0, Shift_JIS) per point, shaped for the navi
// model chosen in the window.
#pragma once

#include "model/point.h"

#include <string>

namespace kurovane {

// The document's Shift_JIS bytes, without a line break after the last line. naviType is the model
// list's text ("インターナビA", "インターナビB", "インターナビC", "アルパイン", "ＷＧＳ８４" in
// Shift_JIS); any other text gives the bare skeleton. The point is a normalised sheet row: its
// texts are written, its coordinate texts (sheet DMS or decimal degrees) read; they are replaced
// by shifted ones when its datum is not the model's. A ConvertError when a coordinate, or the
// direction for Alpine, is no number.
std::string BuildPoixDocument(Point& point, const std::string& naviType, const std::string& readingText);

} // namespace kurovane
