#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// A signal between threads. An auto-reset event wakes one waiter and clears itself;
// a manual-reset event stays signalled, waking every waiter, until it is reset.
class SyncEvent {
public:
    enum class Mode { kManualReset, kAutoReset };

    SyncEvent(Mode mode, bool signalled);
    SyncEvent(const SyncEvent&) = delete;
    SyncEvent& operator=(const SyncEvent&) = delete;

    void Set();
    void Reset();

    // Waits without a time limit.
    void Wait();
    // False when the time ran out before the event was signalled.
    bool WaitFor(std::chrono::milliseconds timeout);

    bool IsSignalled() const;

private:
    // Called with the mutex held once the event is signalled.
    void Consume();

    const Mode m_mode;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_signalled;
};
