// Filling and correcting a sheet row's mark, sound, distance, direction and memos from the
// window's options before it becomes a POIX document.
#pragma once

#include "text/point_row.h"

namespace kurovane {

class Window;

// Reads the window's options afresh for every row. A ConvertError when the row has no valid
// mark and the window's mark field is no whole number.
void NormaliseRow(PointRow& row, Window& window);

} // namespace kurovane
