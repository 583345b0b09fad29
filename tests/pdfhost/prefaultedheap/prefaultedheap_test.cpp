#include <cstdlib>
#include <cstdint>
#include <memory>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// How many of the pages under [start, start + size) are resident, without touching them.
std::size_t ResidentPages(const void* start, std::size_t size)
{
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(start) / pageSize * pageSize;
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(start) + size;
    std::vector<unsigned char> resident((end - first + pageSize - 1) / pageSize);
    if (mincore(reinterpret_cast<void*>(first), end - first, resident.data()) != 0)
        return 0;
    std::size_t count = 0;
    for (const unsigned char page : resident)
        count += page & 1;
    return count;
}

// Room the allocator had to take from the system arrives with its pages in place, so that
// the first writes to it do not fault one page at a time.
TEST(PrefaultedHeapTest, FreshRoomIsResidentBeforeItIsWritten)
{
    // Larger than anything the test's start freed, so it is new room.
    constexpr std::size_t kSize = 24u << 20;
    const std::unique_ptr<char, decltype(&std::free)> room(static_cast<char*>(std::malloc(kSize)), &std::free);
    ASSERT_TRUE(room);
    const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // The block may begin in spare room that the allocator took before the program's own
    // start, when it grew the old way: a megabyte at most.
    const std::size_t pages = kSize / pageSize;
    EXPECT_GE(ResidentPages(room.get(), kSize), pages - (1u << 20) / pageSize);
}

// The heap grows next to the program's break, where the allocator's first room is: room far
// from it would cost the allocator's page map a second leaf, 2 MB written in full.
TEST(PrefaultedHeapTest, FreshRoomLiesNextToTheProgramBreak)
{
    constexpr std::size_t kSize = 24u << 20;
    const std::unique_ptr<char, decltype(&std::free)> room(static_cast<char*>(std::malloc(kSize)), &std::free);
    ASSERT_TRUE(room);
    const auto programBreak = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const auto start = reinterpret_cast<std::uintptr_t>(room.get());
    const std::uintptr_t distance = start > programBreak ? start - programBreak : programBreak - start;
    EXPECT_LT(distance, std::uintptr_t(1) << 31);
}

} // namespace
