#pragma once

#include <memory>
#include <string>

// Ends a test process that hangs, after printing "watchdog: <what> ran past N s" and the stack of
// every thread: a hang is named within minutes, as a failing test that ended its process
// (tests/support/runbatch.sh runs it again alone), and the process's other tests are not held
// up behind it. <what> is the running test ("Suite.Test") or the phase of the process around
// the tests ("the clean-up after Suite.Test", "the toolkit's shutdown"). Made first in a test
// main and kept until it returns: the process is watched from its start to its end.
// The report goes to the standard error the process started with, even while a test captures
// it, and a file of gtest's capture is removed before the process ends.
class TestWatchdog {
public:
    TestWatchdog();
    ~TestWatchdog();
    TestWatchdog(const TestWatchdog&) = delete;
    TestWatchdog& operator=(const TestWatchdog&) = delete;

    // The process enters a phase of its own outside the tests, named so in a report; the phase
    // gets the whole limit again.
    void Enter(const std::string& phase);

    // The process's exit status when the watchdog ends it.
    static constexpr int kExitStatus = 3;

private:
    class Listener;
    std::unique_ptr<Listener> m_listener;
};
