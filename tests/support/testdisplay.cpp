#include "tests/support/testdisplay.h"

#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// CTest describes the allocation as "id:NUMBER,slots:1"; the pool's ids are display numbers.
std::string AllocatedDisplayNumber()
{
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

DisplayTurn::DisplayTurn()
{
    const std::string number = AllocatedDisplayNumber();
    if (!number.empty()) {
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        return;
    }
    // Without allocation, an exclusive lock on a file named after the display is the turn.
    m_lock = ::open(LockFileFor(std::getenv("DISPLAY")).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_lock >= 0)
        ::flock(m_lock, LOCK_EX);
}

DisplayTurn::~DisplayTurn()
{
    if (m_lock >= 0)
        ::close(m_lock); // releases the lock
}
