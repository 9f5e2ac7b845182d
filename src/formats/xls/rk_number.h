// SPDX-License-Identifier: GPL-3.0-or-later
// The RK numbers of a legacy workbook's cell records.
#pragma once

#include <cstdint>
#include <string>

namespace kurovane::xbiff {

// The number packed into an RK value: a 30-bit integer or the upper half of a double, either
// possibly scaled by 1/100. Carried in long double so that the division adds no error of its own.
long double DecodeRK(uint32_t rk);

// NumberText(DecodeRK(rk)); whole hundredths, the common scaled form, are written with integers.
std::string RkText(uint32_t rk);

} // namespace kurovane::xbiff
