// SPDX-License-Identifier: GPL-3.0-or-later
// Texts for the companion's line-per-item output: Shift_JIS to UTF-8 with backslash, tab, CR and
// LF written as \\ \t \r \n, so one item stays one line.
#pragma once

#include <string>

namespace kurovane {

std::string EscapedText(const std::string& sjis);
void AppendEscapedText(std::string& out, const std::string& sjis);

} // namespace kurovane
