// SPDX-License-Identifier: GPL-3.0-or-later
// Number readers on arbitrary text: an answer or a refusal, never a crash.
#include "io/numbers.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto whole = kurovane::ParseWholeNumber(text)) {
        // Its decimal text reads back as the same number.
        if (kurovane::ParseWholeNumber(kurovane::DecimalText(*whole)) != whole)
            std::abort();
    }
    kurovane::ParseFloat(text);
    return 0;
}
