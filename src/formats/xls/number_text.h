// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers of a workbook as the text a cell shows in the general format.
#pragma once

#include <cstdint>
#include <string>

namespace kurovane::xbiff {

// The number packed into an RK value: a 30-bit integer or the upper half of a double, either
// possibly scaled by 1/100. Carried in long double so that the division adds no error of its own.
long double DecodeRK(uint32_t rk);

// NumberText(DecodeRK(rk)); whole hundredths, the common scaled form, are written with integers.
std::string RkText(uint32_t rk);

// 15 significant digits, half rounded up, trailing zeros dropped; fixed notation for decimal
// exponents -3..15, otherwise "1.5E-007" / "1E015"; "NAN", "INF", "-INF".
std::string NumberText(long double value);

} // namespace kurovane::xbiff
