#include "tests/support/testwatchdog.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <fnmatch.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/testtimescale.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A test's limit, and that of each phase around the tests, only catches a hang; a base, scaled
// by the tests' one factor (scripts/test-time-scale.sh explains both). The longest tests take
// about thirty seconds on a quiet machine, up to a few minutes under the sanitizers on a machine
// loaded several times over.
constexpr int kDefaultLimitSeconds = 300;
// What the debugger may take to print the stacks: it reads the debug information of a large
// executable on a loaded machine.
constexpr std::chrono::seconds kStacksLimit{60};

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

std::string SecondsText(Clock::duration duration)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
    return ms % 1000 == 0 ? std::to_string(ms / 1000) : std::to_string(ms / 1000.0);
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
// under every sanitizer; its output goes to ERROR_OUTPUT. Bounded in time.
void PrintEveryThreadsStack(int errorOutput)
{
    // Allowed to attach where the kernel lets only a process's ancestors trace it.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    const std::string pid = std::to_string(getpid());
    // Never shorter than the base: a small factor shortens the limits, not the debugger's reading.
    const std::string limit = SecondsText(std::max<Clock::duration>(kStacksLimit, ScaledTime(kStacksLimit)));
    const char* const arguments[] = {"timeout", "-k", "5", limit.c_str(), "gdb", "-batch", "-nx", "-p", pid.c_str(),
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
    posix_spawn_file_actions_adddup2(&actions, errorOutput, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errorOutput, STDERR_FILENO);
    pid_t debugger = 0;
    const int error = posix_spawnp(&debugger, "timeout", &actions, nullptr, const_cast<char* const*>(arguments),
                                   environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        WriteAll(errorOutput, std::string("watchdog: no stacks: ") + std::strerror(error) + "\n");
        return;
    }
    int status = 0;
    while (waitpid(debugger, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        WriteAll(errorOutput, "watchdog: gdb did not print the stacks (is it installed?)\n");
}

// A standard stream a test has captured through gtest goes to a file of gtest's, which the
// capture's end would remove: the process ends before that, so the watchdog removes it.
void RemoveCaptureFile(int fd)
{
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    char path[PATH_MAX];
    const ssize_t length = readlink(link.c_str(), path, sizeof path - 1);
    if (length <= 0)
        return;
    path[length] = '\0';
    const char* name = std::strrchr(path, '/');
    if (name && std::strncmp(name + 1, "gtest_captured_stream.", 22) == 0)
        unlink(path);
}

[[noreturn]] void EndProcess(int errorOutput, const std::string& what, Clock::duration limit)
{
    FlushStandardOutput();
    const std::string ran_past = "watchdog: " + what + " ran past " + SecondsText(limit) + " s";
    WriteAll(errorOutput, "\n" + ran_past + "; the stacks of the process's threads:\n");
    PrintEveryThreadsStack(errorOutput);
    RemoveCaptureFile(STDOUT_FILENO);
    RemoveCaptureFile(STDERR_FILENO);
    WriteAll(errorOutput, ran_past + ": the process ends\n");
    // No destructors, no exit handlers: the hung thread still holds what they would need.
    std::_Exit(TestWatchdog::kExitStatus);
}

std::string NameOf(const testing::TestInfo& test)
{
    return std::string(test.test_suite_name()) + "." + test.name();
}

} // namespace

// Sleeps on a condition that each phase's start signals; wakes by itself only when the running
// phase's limit has passed. Between two events of gtest the phase of the last one holds: the
// process is never unwatched. The listener is appended last, so that its end of a test comes
// before the other listeners' and their clean-up is watched as a phase of its own.
class TestWatchdog::Listener : public testing::EmptyTestEventListener {
public:
    // The standard error the process started with, apart from any capture; not handed to the
    // programs a test starts.
    Listener() : m_errorOutput(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3)), m_thread([this] { Watch(); })
    {
        Enter("the process's start");
    }

    ~Listener() override
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_one();
        m_thread.join();
        if (m_errorOutput >= 0)
            close(m_errorOutput);
    }

    void Enter(const std::string& what, int limitSeconds = kDefaultLimitSeconds)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_what = what;
            m_limit = ScaledTime(std::chrono::seconds(limitSeconds));
            m_deadline = Clock::now() + m_limit;
            ++m_entered;
        }
        m_changed.notify_one();
    }

    void OnEnvironmentsSetUpStart(const testing::UnitTest&) override { Enter("the global environments' set-up"); }
    void OnTestSuiteStart(const testing::TestSuite& suite) override
    {
        Enter(std::string("the set-up of the suite ") + suite.name());
    }
    void OnTestStart(const testing::TestInfo& test) override
    {
        const std::string name = NameOf(test);
        Enter(name, LimitOf(name));
    }
    // The listeners' ends of the test and, after the suite's last, the suite's tear-down.
    void OnTestEnd(const testing::TestInfo& test) override { Enter("the clean-up after " + NameOf(test)); }
    void OnTestSuiteEnd(const testing::TestSuite& suite) override
    {
        Enter(std::string("the end of the suite ") + suite.name());
    }
    void OnEnvironmentsTearDownStart(const testing::UnitTest&) override
    {
        Enter("the global environments' tear-down");
    }
    void OnTestProgramEnd(const testing::UnitTest&) override { Enter("the process's end"); }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            const unsigned entered = m_entered;
            const bool changed =
                m_changed.wait_until(lock, m_deadline, [&] { return m_stop || m_entered != entered; });
            if (!changed)
                EndProcess(m_errorOutput >= 0 ? m_errorOutput : STDERR_FILENO, m_what, m_limit);
        }
    }

    const int m_errorOutput;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stop = false;
    unsigned m_entered = 0; // tells a phase from the next one of the same name
    std::string m_what;
    Clock::duration m_limit{};
    Clock::time_point m_deadline = Clock::now() + std::chrono::hours(1); // until the first phase's start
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

void TestWatchdog::Enter(const std::string& phase)
{
    m_listener->Enter(phase);
}
