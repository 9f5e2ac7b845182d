// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting arbitrary bytes with each delimiter the program uses; a joined list splits back to itself.
#include "io/comma_text.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    using kurovane::Fields;
    const Fields comma = kurovane::SplitCommaText(text, ',', '"');
    kurovane::SplitCommaText(text, '\t', std::nullopt);
    kurovane::SplitCommaText(text, '.', '"');
    // Fields holding no NUL survive a join and a split unchanged (a NUL is no blank and ends nothing).
    const Fields again = kurovane::SplitCommaText(kurovane::JoinCommaText(comma, ',', '"'), ',', '"');
    if (!comma.empty() && again != comma)
        std::abort();
    return 0;
}
