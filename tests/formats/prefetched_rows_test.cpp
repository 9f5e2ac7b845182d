// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/prefetched_rows.h"

#include "deadline.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using kurovane::SheetRow;
using kurovane::SheetRowSource;

// Counts rows up to `count` (every third marked replaced), then fails or ends.
class CountedRows : public SheetRowSource {
public:
    CountedRows(int count, bool fail) : count_(count), fail_(fail) {}
    bool Next(SheetRow& row) override
    {
        if (given_ == count_) {
            if (fail_)
                throw std::runtime_error("damaged at the end");
            return false;
        }
        row.replaced = given_ % 3 == 0;
        row.fields = {std::string(static_cast<size_t>(given_ % 5000), 'x'), std::to_string(given_)};
        row.origin.line = ++given_;
        return true;
    }

private:
    int count_, given_ = 0;
    bool fail_;
};

} // namespace

TEST(PrefetchedRows, GivesEveryRowMarkAndFailureInTheSourcesOrder)
{
    for (const int count : {0, 1, 511, 512, 513, 5000}) {
        for (const bool fail : {false, true}) {
            const auto rows = kurovane::PrefetchRows(std::make_unique<CountedRows>(count, fail));
            SheetRow row;
            int read = 0;
            try {
                while (rows->Next(row)) {
                    ASSERT_EQ(row.fields, (std::vector<std::string>{std::string(static_cast<size_t>(read % 5000), 'x'),
                                                                     std::to_string(read)}));
                    ASSERT_EQ(row.replaced, read % 3 == 0);
                    ASSERT_EQ(row.origin.line, read + 1);
                    ++read;
                }
                EXPECT_FALSE(fail) << count;
            } catch (const std::runtime_error& error) {
                EXPECT_TRUE(fail) << count;
                EXPECT_STREQ(error.what(), "damaged at the end");
            }
            EXPECT_EQ(read, count) << "fail " << fail;
        }
    }
}

TEST(PrefetchedRows, ReaderGoneBeforeTheEndStopsTheWorker)
{
    // Far more than the queue holds: the worker must be waiting when the reader goes.
    auto rows = kurovane::PrefetchRows(std::make_unique<CountedRows>(1000000, false));
    SheetRow row;
    ASSERT_TRUE(rows->Next(row));
    const Deadline bound(60, "the prefetching worker to stop after its reader went");
    rows.reset();
}
