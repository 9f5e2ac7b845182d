// SPDX-License-Identifier: GPL-3.0-or-later
// One POIX position-information document (POIX 2.0, Shift_JIS) per point, shaped for the navi
// model chosen in the window.
#pragma once

#include "model/navi_models.h"
#include "model/point.h"

#include <string>

namespace kurovane {

// The document's Shift_JIS bytes, without a line break after the last line, in the model's shape;
// no model (none chosen) gives the bare skeleton. The point is a normalised sheet row: its texts
// are written, its coordinate texts (sheet DMS or decimal degrees) read; they are replaced by
// shifted ones when its datum is not the model's. A ConvertError when a coordinate, or the
// direction for Alpine, is no number.
std::string BuildPoixDocument(Point& point, const NaviModelInfo* model, const std::string& readingText);

} // namespace kurovane
