#include "platform/win32/filestat.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "tests/support/tempdir.h"

namespace {

TEST(FileStat, SizeAndWindowsFileTime)
{
    TempDir dir;
    const auto path = dir.File("f\xC3\xA9.pdf");
    std::ofstream(path) << "12345";
    // 2020-01-01 00:00:00 UTC as a Windows file time.
    constexpr std::int64_t k2020 = 132223104000000000LL;
    const auto when = std::filesystem::file_time_type::clock::now()
        - (std::chrono::system_clock::now() - std::chrono::system_clock::from_time_t(1577836800));
    std::filesystem::last_write_time(path, when);

    FileStat stat;
    ASSERT_TRUE(GetFileStat(path.string(), stat));
    EXPECT_EQ(stat.size, 5);
    // The clocks are read a moment apart; the stamp lies within a second of the date.
    EXPECT_NEAR(static_cast<double>(stat.lastWriteTime), static_cast<double>(k2020), 1e7);
}

TEST(FileStat, NoStampWithoutARegularFile)
{
    TempDir dir;
    FileStat stat;
    stat.size = 3;
    EXPECT_FALSE(GetFileStat(dir.File("missing.pdf").string(), stat));
    EXPECT_FALSE(GetFileStat(dir.Path().string(), stat));
    EXPECT_FALSE(GetFileStat("", stat));
    EXPECT_EQ(stat.size, 3);
}

} // namespace
