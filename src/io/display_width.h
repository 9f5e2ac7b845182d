// SPDX-License-Identifier: GPL-3.0-or-later
// How wide a text is where each character takes a cell: a terminal, a sheet's column.
#pragma once

#include <cstddef>
#include <string_view>

namespace kurovane {

// The cells a UTF-8 text takes: East Asian wide characters two, half-width katakana (as in "ﾏｰｸ")
// and other characters one.
size_t DisplayWidth(std::string_view utf8);

} // namespace kurovane
