// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the numbered POIX files: "data", the number in at least three digits, ".poix".
// The creation command writes them and the mail command sends them.
#pragma once

#include <cstdio>
#include <string>

namespace kurovane {

inline std::string PoixFileName(int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "data%.3d.poix", number);
    return name;
}

} // namespace kurovane
