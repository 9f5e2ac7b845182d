// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers stored as text in sheet packages, written as a legacy workbook's cells show them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kurovane {

// The general-format text of a decimal number text ("35.658581", "1E-5"); nullopt when the text
// is not one.
std::optional<std::string> CellNumberText(std::string_view text);

} // namespace kurovane
