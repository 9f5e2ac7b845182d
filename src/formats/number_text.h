// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers as the text a workbook's cell shows them in the general format: what every sheet kind
// gives creation for a number cell, so a sheet reads the same whichever program saved it.
#pragma once

#include <string>

namespace kurovane {

// 15 significant digits, half rounded up, trailing zeros dropped; fixed notation for decimal
// exponents -3..15, otherwise "1.5E-007" / "1E015"; "NAN", "INF", "-INF".
std::string NumberText(long double value);

} // namespace kurovane
