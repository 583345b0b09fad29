/*
 * Checks the two modes of an event that threads wait on. With auto reset, a successful wait uses
 * up the signal; with manual reset, the signal stays for all waiters until Reset. Asking
 * IsSignalled only looks and takes nothing, which lets the tests poll it between signals.
 */
#include "platform/win32/syncevent.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(SyncEvent, AutoResetWakesOneWaiterAndClears)
{
    SyncEvent event(SyncEvent::Mode::kAutoReset, true);
    EXPECT_TRUE(event.WaitFor(0ms));
    EXPECT_FALSE(event.IsSignalled());
    EXPECT_FALSE(event.WaitFor(10ms));
}

TEST(SyncEvent, ManualResetStaysSignalledUntilReset)
{
    SyncEvent event(SyncEvent::Mode::kManualReset, false);
    event.Set();
    EXPECT_TRUE(event.WaitFor(0ms));
    EXPECT_TRUE(event.WaitFor(0ms));
    event.Reset();
    EXPECT_FALSE(event.WaitFor(10ms));
}

TEST(SyncEvent, SignalBeforeWaitIsNotLost)
{
    SyncEvent event(SyncEvent::Mode::kAutoReset, false);
    std::thread signaller([&] { event.Set(); });
    signaller.join();
    // Kept for the late waiter; checked first, so that a lost signal fails the test, not hangs it.
    ASSERT_TRUE(event.IsSignalled());
    event.Wait();
    EXPECT_FALSE(event.IsSignalled()); // the waiter took it
}

TEST(SyncEvent, ManualResetReleasesEveryWaiter)
{
    SyncEvent event(SyncEvent::Mode::kManualReset, false);
    std::atomic<int> woken{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 4; ++i)
        waiters.emplace_back([&] {
            event.Wait();
            ++woken;
        });
    // May run before some threads have reached Wait; they still pass, because the signal stays
    // set.
    event.Set();
    for (auto& waiter : waiters)
        waiter.join();
    EXPECT_EQ(woken.load(), 4);
}

TEST(SyncEvent, AutoResetReleasesOneWaiterPerSignal)
{
    SyncEvent event(SyncEvent::Mode::kAutoReset, false);
    std::atomic<int> woken{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.emplace_back([&] {
            // The time limit turns a missing wake-up into a wrong count instead of a join that
            // never returns.
            if (event.WaitFor(2s))
                ++woken;
        });
    for (int i = 0; i < 3; ++i) {
        event.Set();
        // Each signal is consumed before the next, so none merges with another.
        while (event.IsSignalled())
            std::this_thread::yield();
    }
    for (auto& waiter : waiters)
        waiter.join();
    EXPECT_EQ(woken.load(), 3);
}

} // namespace
