#include "platform/pdfhost/idleclock.h"

#include <atomic>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/testtimescale.h"

namespace {

// Rests far longer than any test runs: a wait that rests instead of following a wake would
// hang the test until its time limit.
constexpr std::chrono::hours kForever{1};
// How long a test waits for ticks that should follow at once before it calls them lost.
constexpr std::chrono::seconds kDeadline{20};

} // namespace

TEST(IdleClock, AWakeLetsTheBusyTicksFollowAtOnce)
{
    IdleClock clock(kForever);
    std::atomic<int> ticks{0};
    auto loop = std::async(std::launch::async, [&] {
        clock.Wake();
        for (int tick = 0; tick <= 5; ++tick) {
            clock.WaitForNextTick(5); // the wake's tick, then five more
            ++ticks;
        }
        clock.Wake(); // a wake during the busy ticks starts them again
        for (int tick = 0; tick <= 5; ++tick) {
            clock.WaitForNextTick(5);
            ++ticks;
        }
    });
    // Ticks that rested instead would take the clock's hour; the deadline only ends a test
    // that already failed.
    const bool followed = loop.wait_for(ScaledTime(kDeadline)) == std::future_status::ready;
    EXPECT_TRUE(followed) << "only " << ticks.load() << " of 12 ticks came";
    while (loop.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        clock.Wake(); // lets a resting loop finish, so that the test ends
    EXPECT_EQ(ticks.load(), 12);
}

TEST(IdleClock, ARestingLoopWakesWhenAnotherThreadAsks)
{
    IdleClock clock(kForever);
    std::atomic<bool> ticked{false};
    std::thread loop([&] {
        clock.WaitForNextTick(5);
        ticked = true;
    });
    while (!ticked) {
        clock.Wake();
        std::this_thread::yield();
    }
    loop.join();
    EXPECT_TRUE(ticked);
}

TEST(IdleClock, AFixedTickIgnoresWakes)
{
    IdleClock clock(kForever);
    clock.SetFixedTick(std::chrono::milliseconds(1));
    clock.Wake();
    clock.WaitForNextTick(5);
    // The wake was spent on the fixed tick: back to a work-paced clock, the loop rests.
    clock.SetFixedTick(std::chrono::milliseconds(0));
    std::atomic<bool> ticked{false};
    std::thread loop([&] {
        clock.WaitForNextTick(5);
        ticked = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(ticked);
    clock.Wake();
    loop.join();
}
