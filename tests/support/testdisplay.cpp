#include "tests/support/testdisplay.h"

#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Without allocation, an exclusive lock on a file named after the display is the turn.
class DisplayLock : public DisplayTurn {
public:
    explicit DisplayLock(const std::string& path)
        : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666))
    {
        if (fd_ >= 0)
            ::flock(fd_, LOCK_EX);
    }
    ~DisplayLock() override
    {
        if (fd_ >= 0)
            ::close(fd_); // releases the lock
    }
    DisplayLock(const DisplayLock&) = delete;
    DisplayLock& operator=(const DisplayLock&) = delete;

private:
    int fd_;
};

class AllocatedDisplay : public DisplayTurn {};

// CTest describes the allocation as "id:NUMBER,slots:1"; the pool's ids are display numbers.
std::string AllocatedDisplayNumber()
{
    if (std::getenv("CTEST_RESOURCE_GROUP_COUNT") == nullptr)
        return {};
    const char* spec = std::getenv("CTEST_RESOURCE_GROUP_0_DISPLAYS");
    if (spec == nullptr)
        return {};
    const std::string text(spec);
    const std::string key = "id:";
    const auto start = text.find(key);
    if (start == std::string::npos)
        return {};
    const auto from = start + key.size();
    return text.substr(from, text.find(',', from) - from);
}

std::string LockFileFor(const char* display)
{
    std::string name = "trovane-gui-tests";
    for (const char* c = display; c != nullptr && *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return (std::filesystem::temp_directory_path() / (name + ".lock")).string();
}

} // namespace

std::unique_ptr<DisplayTurn> TakeDisplay()
{
    const std::string number = AllocatedDisplayNumber();
    if (!number.empty()) {
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        return std::make_unique<AllocatedDisplay>();
    }
    return std::make_unique<DisplayLock>(LockFileFor(std::getenv("DISPLAY")));
}
