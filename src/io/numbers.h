// SPDX-License-Identifier: GPL-3.0-or-later
// Reading numbers from text without the user's locale: a locale must never change a coordinate.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kurovane {

// Whole-number text: optional leading blanks, an optional sign, then decimal digits or hexadecimal
// digits after "$", "x", "X", "0x" or "0X", nothing after the digits, within 32 bits.
std::optional<int32_t> ParseWholeNumber(std::string_view text);
int32_t WholeNumberOr(std::string_view text, int32_t fallback);

// Floating-point text with the period as decimal separator and an optional exponent;
// blanks around it are allowed.
std::optional<double> ParseFloat(std::string_view text);
// Same, but a text that is no number is a ConvertError.
double FloatOrThrow(std::string_view text);
// FloatOrThrow's failure for a text already found to be no number.
[[noreturn]] void ThrowNotAFloat(std::string_view text);

// Decimal text of a whole number.
std::string DecimalText(int64_t value);

} // namespace kurovane
