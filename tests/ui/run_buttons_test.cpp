// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/run_buttons.h"

#include <gtest/gtest.h>

using namespace kurovane;

TEST(RunButtons, CountHasItsCommandsUnitAndTheTotalWhereKnown)
{
    EXPECT_EQ(CountText(CommandButton::Convert, 3, 0), "3 ファイル");
    EXPECT_EQ(CountText(CommandButton::Make, 41, 100), "41/100 行");
    EXPECT_EQ(CountText(CommandButton::Transfer, 2, 5), "2/5 通");
}

// Both counts in the unit the total reaches; a tenth from megabytes on, with a point whatever the
// locale.
TEST(RunButtons, BytesInTheTotalsUnit)
{
    const struct {
        int64_t done, total;
        const char* text;
    } cases[] = {
        {0, 0, "0/0 B"},
        {512, 1023, "512/1023 B"},
        {1000, 1024, "1/1 KB"},
        {int64_t{2400} << 10, int64_t{5800} << 10, "2.3/5.7 MB"},
        {int64_t{1} << 30, int64_t{3} << 30, "1.0/3.0 GB"},
        {int64_t{5000} << 30, int64_t{5000} << 30, "5000.0/5000.0 GB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BytesText(c.done, c.total), c.text) << c.done << "/" << c.total;
}
