/*
 * Gives file sizes, last-write times and the current time in the units of FileStat. GetFileStat
 * takes the time from the file clock, which ToWindowsFileTime first moves to the Unix epoch and
 * then to 1601, while CurrentFileTime needs only the second step, so the two results compare
 * directly.
 */
#include "platform/win32/filestat.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

// 1601-01-01 to 1970-01-01 in 100-nanosecond ticks.
constexpr std::int64_t kUnixEpochAsFileTime = 116444736000000000LL;

// C++17 has no clock_cast: the file clock's epoch lies a whole number of seconds from the
// system clock's, so the difference of two readings taken together, rounded, gives it exactly.
std::chrono::seconds FileClockOffset()
{
    // Measured once, at the first call; later conversions share the value, so equal file times
    // stay equal.
    static const std::chrono::seconds offset = [] {
        const auto file = fs::file_time_type::clock::now().time_since_epoch();
        const auto system = std::chrono::system_clock::now().time_since_epoch();
        const double seconds = std::chrono::duration<double>(file - system).count();
        return std::chrono::seconds(static_cast<std::int64_t>(std::llround(seconds)));
    }();
    return offset;
}

std::int64_t ToWindowsFileTime(fs::file_time_type time)
{
    const auto sinceUnixEpoch = time.time_since_epoch() - FileClockOffset();
    // The constant is added in ticks, after the cast: one second after 1970 is 10000000 ticks and
    // becomes 116444736010000000.
    return std::chrono::duration_cast<Ticks>(sinceUnixEpoch).count() + kUnixEpochAsFileTime;
}

fs::path FromUtf8(const std::string& utf8Path)
{
    return fs::u8path(utf8Path);
}

} // namespace

bool GetFileStat(const std::string& utf8Path, FileStat& out)
{
    if (utf8Path.empty())
        return false;
    const fs::path path = FromUtf8(utf8Path);
    std::error_code error;
    if (!fs::is_regular_file(path, error) || error)
        return false;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error)
        return false;
    const fs::file_time_type time = fs::last_write_time(path, error);
    if (error)
        return false;
    // out is written only after the last query that can fail.
    out.size = static_cast<std::int64_t>(size);
    out.lastWriteTime = ToWindowsFileTime(time);
    return true;
}

std::int64_t CurrentFileTime()
{
    const auto sinceUnixEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<Ticks>(sinceUnixEpoch).count() + kUnixEpochAsFileTime;
}
