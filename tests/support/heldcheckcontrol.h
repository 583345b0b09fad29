#pragma once

#include <atomic>
#include <thread>

#include "model/checkcontrol.h"
#include "platform/win32/syncevent.h"

class ImpoJob;

// kUntilLetGo waits on a flag that orders nothing between the threads, so that the sanitizer
// sees whatever the two threads share without the test's own synchronisation.
enum class Hold { kNone, kUntilReleased, kUntilCancelled, kUntilLetGo };

// Holds the check thread before or after its build while the test acts.
class HeldControl : public CheckControl {
public:
    using CheckControl::CheckControl;

    bool BuildCheckMessages(const ImpoJob& job) override
    {
        if (!holdAfterBuild)
            Wait();
        const bool complete = CheckControl::BuildCheckMessages(job);
        if (holdAfterBuild)
            Wait();
        return complete;
    }

    // Set before a check starts.
    Hold hold = Hold::kNone;
    bool holdAfterBuild = false;
    SyncEvent entered{SyncEvent::Mode::kManualReset, false};
    SyncEvent release{SyncEvent::Mode::kManualReset, false};

private:
    void Wait()
    {
        if (hold == Hold::kNone)
            return;
        entered.Set();
        if (hold == Hold::kUntilReleased)
            release.Wait();
        while (hold == Hold::kUntilCancelled && !IsCheckCancelled())
            std::this_thread::yield();
        while (hold == Hold::kUntilLetGo && !letGo.load(std::memory_order_relaxed))
            std::this_thread::yield();
    }

public:
    std::atomic<bool> letGo{false};
};
