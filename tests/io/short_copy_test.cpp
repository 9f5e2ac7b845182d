// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/short_copy.h"

#include <gtest/gtest.h>

#include <string>

// Each length takes its own pair of overlapping copies: every length across the boundaries, into
// a buffer whose bytes around the copy must stay as they were.
TEST(ShortCopy, CopiesExactlyTheBytesOfEveryLength)
{
    std::string source;
    for (int i = 0; i < 40; ++i)
        source += static_cast<char>('A' + i);
    for (size_t n = 0; n <= 40; ++n) {
        std::string buffer(50, '.');
        char* end = kurovane::ShortCopy(buffer.data() + 3, source.data(), n);
        EXPECT_EQ(end, buffer.data() + 3 + n);
        EXPECT_EQ(buffer, std::string(3, '.') + source.substr(0, n) + std::string(47 - n, '.')) << n;
    }
}
