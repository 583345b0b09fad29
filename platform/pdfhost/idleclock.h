#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// The pace of the host's idle loop. The plug-in runs one request per idle call, so the length
// of a tick must not set the speed of its work: after a wake the ticks follow one another at
// once until every idle procedure has been called, and with nothing waiting the loop rests.
// A fixed tick instead gives every tick the same length, for tests that want a slow host.
class IdleClock {
public:
    // How long an idle loop rests when nothing wakes it: it still looks at its script, its
    // signals and the plug-in's registrations this often.
    static constexpr std::chrono::milliseconds kRestingTick{50};

    explicit IdleClock(std::chrono::milliseconds restingTick = kRestingTick) : m_restingTick(restingTick) {}

    // Zero: ticks paced by the work.
    void SetFixedTick(std::chrono::milliseconds tick);

    // Any thread: work waits for the idle procedures.
    void Wake();

    // Host thread, after each tick: returns when the next tick is due. busyTicks is how many
    // ticks follow a wake at once, the longest period of the idle procedures.
    void WaitForNextTick(int busyTicks);

private:
    std::mutex m_mutex;
    std::condition_variable m_woken;
    bool m_wakeWaiting = false;
    int m_busyTicksLeft = 0;
    std::chrono::milliseconds m_fixedTick{0};
    const std::chrono::milliseconds m_restingTick;
};
