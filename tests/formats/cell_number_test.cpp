// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/cell_number.h"
#include "formats/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <random>

// A cell's number text must be what the number itself gives, whether or not the text is taken as
// it stands: shapes near every edge of that (zeros, 15 and 16 digits, tiny fractions, signs).
TEST(CellNumber, TextIsWhatTheParsedNumberGives)
{
    // Works out the reference answer the long way, by parsing the text and formatting the number.
    // std::from_chars takes no leading plus sign, so that is removed first.
    auto expected = [](std::string_view text) -> std::string {
        if (!text.empty() && text.front() == '+')
            text.remove_prefix(1);
        double value = 0;
        // Text that is not used up to its last character is no number; "(none)" matches what
        // value_or gives below for a refusal.
        if (std::from_chars(text.data(), text.data() + text.size(), value).ptr != text.data() + text.size())
            return "(none)";
        return kurovane::NumberText(value);
    };
    for (const char* text : {"0", "-0", "+5", "007", "0.5", "0.50", "-0.0", "0.0001", "0.00001", "0.00012345",
                             "123456789012345", "1234567890123456", "999999999999999.9", "0.999999999999999",
                             "0.9999999999999999", "12345678.1234567", "12345678.12345678", "-139.691706", "1e5",
                             "100000000000000000000", "1.", ".5"}) {
        EXPECT_EQ(kurovane::CellNumberText(text).value_or("(none)"), expected(text)) << text;
    }
    // A fixed seed, so a failing text turns up again on the next run.
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        std::string text = random() % 4 == 0 ? "-" : "";
        // Up to 17 digits on each side of the point, enough to cross the edge between 15 and 16
        // digits in many splits.
        const int whole = static_cast<int>(random() % 18), fraction = static_cast<int>(random() % 18);
        // A remainder by 1 is 0, so about a third of the texts get a forced leading zero.
        for (int d = 0; d < whole; ++d)
            text += static_cast<char>('0' + random() % (d == 0 && random() % 3 == 0 ? 1 : 10));
        // Without this digit, a text with no whole part would start at the point or be empty.
        if (whole == 0)
            text += '0';
        if (fraction > 0) {
            text += '.';
            for (int d = 0; d < fraction; ++d)
                text += static_cast<char>('0' + random() % (random() % 3 == 0 ? 1 : 10));
        }
        // Stops at the first mismatch instead of reporting up to 200000 of them.
        ASSERT_EQ(kurovane::CellNumberText(text).value_or("(none)"), expected(text)) << text;
    }
}
