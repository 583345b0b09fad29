/*
 * Checks how a thread object reports the start and end of the procedure it runs. The procedure
 * receives a signal to call once it is under way, and the starter waits for that call or for the
 * end, whichever comes first. A manual-reset event keeps the procedure running while the tests
 * look at the live thread.
 */
#include "platform/win32/systemthread.h"

#include <atomic>

#include <gtest/gtest.h>

#include "platform/win32/syncevent.h"

namespace {

TEST(SystemThread, StarterLearnsOfTheStart)
{
    SyncEvent release(SyncEvent::Mode::kManualReset, false);
    SystemThread thread;
    ASSERT_TRUE(thread.Start([&](const SystemThread::StartSignal& started) {
        started();
        release.Wait();
        return 7;
    }));
    EXPECT_TRUE(thread.WaitUntilStartedOrExited());
    EXPECT_FALSE(thread.HasExited());
    release.Set();
    thread.WaitForExit();
    EXPECT_TRUE(thread.HasExited());
    EXPECT_EQ(thread.GetExitCode(), 7);
    EXPECT_FALSE(thread.HasThread());
}

TEST(SystemThread, EndWithoutStartSignalDoesNotHangTheStarter)
{
    SystemThread thread;
    ASSERT_TRUE(thread.Start([](const SystemThread::StartSignal&) { return 0; }));
    // False tells the starter that the procedure ended without giving the signal.
    EXPECT_FALSE(thread.WaitUntilStartedOrExited());
    thread.WaitForExit();
    EXPECT_EQ(thread.GetExitCode(), 0);
}

TEST(SystemThread, SecondStartWhileRunningIsRefused)
{
    SyncEvent release(SyncEvent::Mode::kManualReset, false);
    SystemThread thread;
    auto procedure = [&](const SystemThread::StartSignal& started) {
        started();
        release.Wait();
        return 1;
    };
    ASSERT_TRUE(thread.Start(procedure));
    EXPECT_FALSE(thread.Start(procedure));
    release.Set();
    thread.WaitForExit();

    // Once ended, the object runs a new thread.
    release.Reset();
    // Set before the start, so the second run passes its Wait at once.
    release.Set();
    EXPECT_TRUE(thread.Start(procedure));
    EXPECT_TRUE(thread.WaitUntilStartedOrExited());
}

} // namespace
