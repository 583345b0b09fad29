#pragma once

#include <memory>

// Ends the process of a test that runs past its limit, after printing "watchdog: <Suite.Test>
// ran past N s" and the stack of every thread: a hang is named within minutes, as a failing
// test that ended its process (tests/support/runbatch.sh runs it again alone), and the
// process's other tests are not held up behind it. Made by a test main before RUN_ALL_TESTS
// and kept until it returns.
class TestWatchdog {
public:
    TestWatchdog();
    ~TestWatchdog();
    TestWatchdog(const TestWatchdog&) = delete;
    TestWatchdog& operator=(const TestWatchdog&) = delete;

    // The process's exit status when the watchdog ends it.
    static constexpr int kExitStatus = 3;

private:
    class Listener;
    std::unique_ptr<Listener> m_listener;
};
