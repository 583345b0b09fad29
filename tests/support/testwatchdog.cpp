#include "tests/support/testwatchdog.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fnmatch.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

extern char** environ;

namespace {

// A test's limit only catches a hang: at the start of a full run, on a loaded machine, a test
// of ten seconds has taken a hundred. The longest tests now take up to thirteen seconds on a
// loaded machine (eight busy loops beside), under the sanitizers and the thread checker alike.
constexpr int kDefaultLimitSeconds = 180;

// The tests known to be longer, each with more time and why it is long; matched as gtest's
// filter matches a name ("*" for any text). None needs it now.
struct LongTest {
    const char* pattern;
    int seconds;
    const char* reason;
};
const std::vector<LongTest> kLongTests = {};

int LimitOf(const std::string& test)
{
    for (const LongTest& long_test : kLongTests) {
        if (fnmatch(long_test.pattern, test.c_str(), 0) == 0)
            return long_test.seconds;
    }
    return kDefaultLimitSeconds;
}

// Written straight to the descriptor: the stream's lock may be held by the thread that hangs.
void WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written > 0)
            done += static_cast<size_t>(written);
        else if (written < 0 && errno != EINTR)
            return;
    }
}

// What the test printed before it hung, unless the hanging thread holds the stream.
void FlushStandardOutput()
{
    if (ftrylockfile(stdout) != 0)
        return;
    fflush(stdout);
    funlockfile(stdout);
}

// The debugger, attached from outside, reads every thread's stack without the process's help,
// under every sanitizer; its output goes to our error output. Bounded in time: it reads the
// debug information of a large executable on a loaded machine.
void PrintEveryThreadsStack()
{
    // Allowed to attach where the kernel lets only a process's ancestors trace it.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    const std::string pid = std::to_string(getpid());
    const char* const arguments[] = {"timeout", "-k", "5", "60", "gdb", "-batch", "-nx", "-p", pid.c_str(),
                                     "-ex", "set pagination off", "-ex", "thread apply all bt", nullptr};
    // No symbols fetched from a server: only what is on the machine.
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable) {
        if (std::strncmp(*variable, "DEBUGINFOD_URLS=", 16) != 0)
            environment.push_back(*variable);
    }
    environment.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t debugger = 0;
    const int error = posix_spawnp(&debugger, "timeout", &actions, nullptr, const_cast<char* const*>(arguments),
                                   environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        WriteAll(STDERR_FILENO, std::string("watchdog: no stacks: ") + std::strerror(error) + "\n");
        return;
    }
    int status = 0;
    while (waitpid(debugger, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        WriteAll(STDERR_FILENO, "watchdog: gdb did not print the stacks (is it installed?)\n");
}

[[noreturn]] void EndProcess(const std::string& test, int limit)
{
    FlushStandardOutput();
    const std::string ran_past = "watchdog: " + test + " ran past " + std::to_string(limit) + " s";
    WriteAll(STDERR_FILENO, "\n" + ran_past + "; the stacks of its threads:\n");
    PrintEveryThreadsStack();
    WriteAll(STDERR_FILENO, ran_past + ": the process ends\n");
    // No destructors, no exit handlers: the hung thread still holds what they would need.
    std::_Exit(TestWatchdog::kExitStatus);
}

} // namespace

// Sleeps on a condition that each test's start and end signal; wakes by itself only when the
// running test's limit has passed.
class TestWatchdog::Listener : public testing::EmptyTestEventListener {
public:
    Listener() : m_thread([this] { Watch(); }) {}

    ~Listener() override
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_one();
        m_thread.join();
    }

    void OnTestStart(const testing::TestInfo& test) override
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_test = std::string(test.test_suite_name()) + "." + test.name();
            m_limit = LimitOf(m_test);
            m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(m_limit);
            m_running = true;
            ++m_started;
        }
        m_changed.notify_one();
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_running = false;
        }
        m_changed.notify_one();
    }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            if (!m_running) {
                m_changed.wait(lock);
                continue;
            }
            const unsigned test = m_started;
            const bool changed = m_changed.wait_until(
                lock, m_deadline, [&] { return m_stop || !m_running || m_started != test; });
            if (!changed)
                EndProcess(m_test, m_limit);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stop = false;
    bool m_running = false;
    unsigned m_started = 0; // tells a test from the next one of the same name
    std::string m_test;
    int m_limit = 0;
    std::chrono::steady_clock::time_point m_deadline;
    std::thread m_thread; // last: starts once the rest is made
};

TestWatchdog::TestWatchdog() : m_listener(std::make_unique<Listener>())
{
    testing::UnitTest::GetInstance()->listeners().Append(m_listener.get());
}

// Taken back from gtest, which would delete it only at the process's exit.
TestWatchdog::~TestWatchdog()
{
    testing::UnitTest::GetInstance()->listeners().Release(m_listener.get());
}
