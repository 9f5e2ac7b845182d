// SPDX-License-Identifier: GPL-3.0-or-later
// Filling and correcting a sheet row's mark, sound, distance, direction and memos from the
// window's options before it becomes a POIX document.
#pragma once

#include "commands/create/creation_options.h"
#include "model/point_row.h"

namespace kurovane {

// A ConvertError when the row has no valid mark and the window's mark field is no whole number.
void NormaliseRow(PointRow& row, const CreationChoices& options);

} // namespace kurovane
