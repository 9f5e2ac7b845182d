// One POIX position-information document (POIX 2.0, Shift_JIS) per sheet row, shaped for the navi
// model chosen in the window.
#pragma once

#include "text/point_row.h"

#include <string>

namespace kurovane {

// The document's Shift_JIS bytes, without a line break after the last line. naviType is the model
// list's text ("インターナビA", "インターナビB", "インターナビC", "アルパイン", "ＷＧＳ８４" in
// Shift_JIS); any other text gives the bare skeleton. The coordinates of row may be replaced by
// shifted ones when the sheet's datum is not the model's. A ConvertError when a coordinate, or the
// direction for Alpine, is no number.
std::string BuildPoixDocument(PointRow& row, const std::string& naviType, bool sheetIsWgs84,
                              const std::string& readingText);

} // namespace kurovane
