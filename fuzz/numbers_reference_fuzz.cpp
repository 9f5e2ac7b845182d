// SPDX-License-Identifier: GPL-3.0-or-later
// The number readers against the plain reading of their rules in reference_numbers.h, and decimal
// text against the standard library's.
#include "reference_numbers.h"
#include "io/errors.h"
#include "io/numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Gives the same text to both sets of readers and aborts at the first difference, with the name of
// the failed comparison on stderr. Whole numbers must agree exactly, refusals included, while
// floating-point text is compared by the kind the reference assigns it. The leading bytes also
// serve as a raw integer for the decimal text.
void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "differs from the reference: %s\n", what);
        std::abort();
    }
}

// The sign is compared too because == takes 0.0 and -0.0 as equal.
bool SameDouble(double a, double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto whole = kurovane::ParseWholeNumber(text);
    Check(whole == reference::ParseWholeNumber(text), "whole number");
    Check(kurovane::WholeNumberOr(text, 12345) == reference::WholeNumberOr(text, 12345), "whole number or fallback");

    // An Underflow matches neither branch below, so a number and a refusal both pass.
    const reference::Float expected = reference::ParseFloat(text);
    const auto parsed = kurovane::ParseFloat(text);
    if (expected.kind == reference::Float::Number)
        Check(parsed && SameDouble(*parsed, expected.value), "a floating-point number");
    else if (expected.kind == reference::Float::NotNumber)
        Check(!parsed, "no floating-point number");
    bool threw = false;
    try {
        const double value = kurovane::FloatOrThrow(text);
        Check(parsed && SameDouble(value, *parsed), "a floating-point number or a failure");
    } catch (const kurovane::ConvertError&) {
        threw = true;
    }
    Check(threw == !parsed, "a failure exactly for no number");

    // Eight raw bytes can form any 64-bit value, negative ones included; shorter inputs skip this.
    if (size >= sizeof(int64_t)) {
        int64_t value;
        std::memcpy(&value, data, sizeof value);
        Check(kurovane::DecimalText(value) == std::to_string(value), "decimal text");
    }
    return 0;
}
