// A child program of the host's starts with the default SIGPIPE, which the host itself ignores:
// a shell script's pipes end as they would started from a terminal.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>

#include <sys/wait.h>

#include "platform/pdfhost/childprocess.h"
#include "tests/support/tempdir.h"

namespace {

// Whether SIGPIPE is in a process's status line "SigIgn: <hex mask>".
bool IgnoresSigpipe(const std::string& statusLine)
{
    const unsigned long long mask = std::stoull(statusLine.substr(statusLine.find(':') + 1), nullptr, 16);
    return (mask >> (SIGPIPE - 1)) & 1U;
}

} // namespace

TEST(ChildProcessTest, AChildGetsTheDefaultSigpipe)
{
    TempDir dir;
    const std::string report = dir.File("status.txt").string();
    void (*previous)(int) = std::signal(SIGPIPE, SIG_IGN);
    const pid_t child = StartChildProgram("sh", {"-c", "grep SigIgn /proc/self/status > \"$0\"", report});
    std::signal(SIGPIPE, previous);
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string line;
    ASSERT_TRUE(std::getline(std::ifstream(report), line));
    EXPECT_FALSE(IgnoresSigpipe(line)) << line;

    // The reading itself, on this process while it ignores the signal.
    std::signal(SIGPIPE, SIG_IGN);
    std::ifstream self("/proc/self/status");
    std::string own;
    while (std::getline(self, own) && own.rfind("SigIgn:", 0) != 0) {
    }
    std::signal(SIGPIPE, previous);
    EXPECT_TRUE(IgnoresSigpipe(own)) << "the test's own process ignored it: " << own;
}
