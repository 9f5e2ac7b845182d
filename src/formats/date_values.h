// SPDX-License-Identifier: GPL-3.0-or-later
// ISO 8601 dates and durations (OpenDocument values, ISO-dated .xlsx cells) as the day numbers a
// legacy workbook stores for them.
#pragma once

#include <optional>
#include <string_view>

namespace kurovane {

// "2024-01-02" or "2024-01-02T10:30:00.5": days since 1899-12-30, the time as a fraction.
std::optional<double> DateSerial(std::string_view text);
// "PT10H30M00S": the duration in days.
std::optional<double> DurationDays(std::string_view text);

} // namespace kurovane
