// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/ahead_queue.h"
#include "io/off_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace kurovane;

TEST(OffThread, HandsBackTheResultOrTheFailure)
{
    OffThread<std::string> result([] { return std::string("made"); });
    EXPECT_EQ(result.Take(), "made");

    OffThread<int> failed([]() -> int { throw std::runtime_error("broken"); });
    EXPECT_THROW(failed.Take(), std::runtime_error);

    // Work nobody takes is still waited for, and its failure goes with it.
    std::atomic<bool> done = false;
    {
        const OffThread<> untaken([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            done.store(true);
            throw std::runtime_error("dropped");
        });
    }
    EXPECT_TRUE(done.load());
}

// The queue's worker runs ahead of the taker by at most the bound, and its failure comes only
// after every item it made.
TEST(AheadQueue, MakersFailureComesAfterItsItems)
{
    AheadQueue<int> queue(
        [](const AheadQueue<int>::Push& push) {
            for (int i = 0; i < 100; ++i)
                push(int{i}, 1);
            throw std::runtime_error("maker failed");
        },
        4);
    std::vector<int> taken;
    int item = 0;
    try {
        while (queue.Take(item))
            taken.push_back(item);
        FAIL() << "the failure was not raised";
    } catch (const std::runtime_error&) {
    }
    ASSERT_EQ(taken.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(taken[static_cast<size_t>(i)], i);
}

// A giver waiting for room learns that the taker has stopped, and what waited is dropped.
TEST(AheadQueue, TakerStoppingReleasesAGiverWaitingForRoom)
{
    AheadQueue<std::string> queue(2);
    ASSERT_TRUE(queue.Give("a", 1));
    ASSERT_TRUE(queue.Give("b", 1));
    OffThread<bool> giver([&] { return queue.Give("c", 1); }); // the bound is full: it waits
    queue.StopTaking();
    EXPECT_FALSE(giver.Take());
    queue.End();
    std::string item;
    EXPECT_FALSE(queue.Take(item));
}
