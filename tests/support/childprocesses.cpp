#include "tests/support/childprocesses.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/filebytes.h"

namespace {

// As long as the GUI waits allow: a loaded machine takes seconds for what a quiet one does at once.
constexpr auto kDeadline = std::chrono::seconds(20);

constexpr char kReady = 'r';
constexpr char kGo = 'g';
constexpr char kDone = 'd';
constexpr char kFailed = 'f';

// The byte read, or 0 at the pipe's end.
char ReadByte(int fd)
{
    char byte = 0;
    ssize_t got = 0;
    do
        got = ::read(fd, &byte, 1);
    while (got < 0 && errno == EINTR);
    return got == 1 ? byte : 0;
}

void WriteByte(int fd, char byte)
{
    while (::write(fd, &byte, 1) < 0 && errno == EINTR) {
    }
}

bool EndedWell(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

bool RunRoundsTogether(int rounds, const std::vector<ChildProgram>& programs,
                       const std::function<void(int round)>& afterRound)
{
    // Each child's own pair of pipes: "ready" and the act's answer up, "go" down.
    struct Child {
        pid_t pid = -1;
        int up = -1;
        int down = -1;
    };
    std::vector<Child> children;
    for (const ChildProgram& program : programs) {
        int up[2];
        int down[2];
        if (::pipe(up) != 0 || ::pipe(down) != 0)
            break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(up[0]);
            ::close(down[1]);
            for (const Child& other : children) {
                ::close(other.up);
                ::close(other.down);
            }
            for (int round = 0; round < rounds; ++round) {
                const std::function<bool()> act = program(round);
                WriteByte(up[1], kReady);
                if (!ReadByte(down[0]))
                    ::_exit(1);
                WriteByte(up[1], act() ? kDone : kFailed);
            }
            ::_exit(0);
        }
        ::close(up[1]);
        ::close(down[0]);
        children.push_back({pid, up[0], down[1]});
    }
    bool all = children.size() == programs.size();
    for (int round = 0; all && round < rounds; ++round) {
        for (const Child& child : children)
            all = ReadByte(child.up) == kReady && all;
        for (const Child& child : children)
            WriteByte(child.down, kGo);
        for (const Child& child : children)
            all = ReadByte(child.up) == kDone && all;
        if (all)
            afterRound(round);
    }
    for (const Child& child : children) {
        ::close(child.down);
        ::close(child.up);
        all = EndedWell(child.pid) && all;
    }
    return all;
}

bool KillWriterMidWay(const std::string& file, const std::function<void()>& write)
{
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    // Names of that form that are there already (the user's own) are no sign of the write.
    const std::size_t there = TemporariesOf(file).size();
    while (std::chrono::steady_clock::now() < end) {
        const pid_t child = ::fork();
        if (child < 0)
            return false;
        if (child == 0) {
            for (;;)
                write();
        }
        while (TemporariesOf(file).size() <= there && std::chrono::steady_clock::now() < end)
            std::this_thread::yield();
        ::kill(child, SIGKILL);
        EndedWell(child);
        // The write may have ended between the look and the kill: then another try.
        if (TemporariesOf(file).size() > there)
            return true;
    }
    return false;
}
