// SPDX-License-Identifier: GPL-3.0-or-later
// One POIX position-information document (POIX 2.0, Shift_JIS) per point, shaped for the navi
// model chosen in the window.
#pragma once

#include "model/navi_models.h"
#include "model/point.h"

#include <string>

namespace kurovane {

// The document's Shift_JIS bytes, without a line break after the last line, in the model's shape;
// no model (none chosen) gives the bare skeleton. The point is a normalised sheet row: its
// texts are written, its coordinates written from its numbers (a sheet's degree/minute/second text
// copied), shifted first when its datum is not the model's. A ConvertError when a coordinate, or
// the direction for Alpine, is no number.
std::string BuildPoixDocument(const Point& point, const NaviModelInfo* model, const std::string& readingText);

// The point's coordinates as the model's file writes them: POIX DMS text in the Tokyo Datum, or
// six-decimal degrees for a model whose unit takes WGS84. A ConvertError naming the coordinate
// that is no number.
struct PoixPosition {
    std::string longitude, latitude;
};
PoixPosition PoixPositionOf(const Point& point, const NaviModelInfo& model);

} // namespace kurovane
