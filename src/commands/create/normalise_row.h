// SPDX-License-Identifier: GPL-3.0-or-later
// Filling and correcting a point's mark, sound, distance, direction and memos from the window's
// options before it becomes a POIX document.
#pragma once

#include "commands/create/creation_options.h"
#include "model/point.h"

namespace kurovane {

// A ConvertError when the point has no valid mark and the window's mark field is no whole number.
void NormaliseRow(Point& point, const CreationChoices& options);

} // namespace kurovane
