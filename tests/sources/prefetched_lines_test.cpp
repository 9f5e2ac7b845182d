/*
 * Checks that reading a line source through a prefetching worker looks the same as reading it
 * directly. A counting source makes lines whose text and replaced mark follow from their number,
 * so the reading side can work out what each one must be. One test reads to the end or to the
 * source's exception, the other drops the reader early.
 */
#include "sources/prefetched_lines.h"

#include "deadline.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using kurovane::SheetLines;

// Counts lines up to `count` (every third marked replaced), then fails or ends with a skipped count.
class CountedLines : public SheetLines {
public:
    CountedLines(int count, bool fail) : count_(count), fail_(fail) {}
    bool Next(std::string& line) override
    {
        if (given_ == count_) {
            if (fail_)
                throw std::runtime_error("damaged at the end");
            return false;
        }
        lastLineReplaced_ = given_ % 3 == 0;
        line = std::string(static_cast<size_t>(given_ % 5000), 'x') + std::to_string(given_);
        ++given_;
        return true;
    }
    int SkippedPoints() const override { return 7; }

private:
    int count_, given_ = 0;
    bool fail_;
};

} // namespace

TEST(PrefetchedLines, GivesEveryLineMarkAndFailureInTheSourcesOrder)
{
    for (const int count : {0, 1, 511, 512, 513, 5000}) {
        for (const bool fail : {false, true}) {
            const auto lines = kurovane::PrefetchLines(std::make_unique<CountedLines>(count, fail));
            std::string line;
            int read = 0;
            try {
                while (lines->Next(line)) {
                    ASSERT_EQ(line, std::string(static_cast<size_t>(read % 5000), 'x') + std::to_string(read));
                    // The mark must belong to the line just returned, not to one read ahead.
                    ASSERT_EQ(lines->LastLineReplaced(), read % 3 == 0);
                    ++read;
                }
                EXPECT_FALSE(fail) << count;
                EXPECT_EQ(lines->SkippedPoints(), 7);
            } catch (const std::runtime_error& error) {
                EXPECT_TRUE(fail) << count;
                EXPECT_STREQ(error.what(), "damaged at the end");
            }
            // Checked on both paths: a failure must not swallow the lines before it.
            EXPECT_EQ(read, count) << "fail " << fail;
        }
    }
}

TEST(PrefetchedLines, ReaderGoneBeforeTheEndStopsTheWorker)
{
    // Far more than the queue holds: the worker must be waiting when the reader goes.
    auto lines = kurovane::PrefetchLines(std::make_unique<CountedLines>(1000000, false));
    std::string line;
    ASSERT_TRUE(lines->Next(line));
    // Destroyed before lines, but reset below already ends the wait while the alarm is set.
    const Deadline bound(60, "the prefetching worker to stop after its reader went");
    lines.reset();
}
