// Linked into each program that takes tcmalloc (see cmake/Allocator.cmake), never into a
// library: the allocator's growth comes with its pages in place.
//
// A page touched for the first time costs a fault, and on a virtual machine a fault is dear:
// here some 10 µs for a page of 4 KB, against well under 1 µs a page when a range of huge
// pages of 2 MB is populated at once. A 1,000-page booklet takes some 5,000 fresh pages of
// small objects. So the heap grows in one reserved range: its first megabytes, where every
// job's objects live, on huge pages populated 2 MB ahead of what the allocator has taken, the
// rest on normal pages populated as it is taken, so that the peak of a large job stays what it
// uses. The range lies next to the program's break, where the allocator's first room is: its
// map of pages then needs no second leaf (2 MB of it, all written).
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include <gperftools/malloc_extension.h>

namespace {

#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;
#endif

constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kHugeRange = std::size_t(64) << 20;
// Address room only: nothing of it is resident until the allocator takes it.
constexpr std::size_t kReservedRange = std::size_t(1) << 30;

std::uintptr_t RoundUp(std::uintptr_t value, std::size_t step)
{
    return (value + step - 1) / step * step;
}

// An older kernel refuses the advice; the pages then fault in one by one.
void Populate(std::uintptr_t start, std::size_t length)
{
    madvise(reinterpret_cast<void*>(start), length, MADV_POPULATE_WRITE);
}

class PrefaultedGrowth : public SysAllocator {
public:
    explicit PrefaultedGrowth(SysAllocator* system) : m_system(system)
    {
        const std::uintptr_t programBreak = reinterpret_cast<std::uintptr_t>(sbrk(0));
        void* near = reinterpret_cast<void*>(RoundUp(programBreak, kHugePage) + kHugePage);
        void* range = mmap(near, kReservedRange + kHugePage, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (range == MAP_FAILED)
            return;
        m_next = RoundUp(reinterpret_cast<std::uintptr_t>(range), kHugePage);
        m_populated = m_next;
        m_hugeEnd = m_next + kHugeRange;
        m_end = m_next + kReservedRange;
        // Where the system gives no huge pages these are normal pages too.
        madvise(reinterpret_cast<void*>(m_next), kHugeRange, MADV_HUGEPAGE);
    }

    // The allocator calls this under a lock of its own.
    void* Alloc(std::size_t size, std::size_t* actualSize, std::size_t alignment) override
    {
        if (void* room = FromRange(size, alignment)) {
            if (actualSize)
                *actualSize = size;
            return room;
        }
        void* room = m_system->Alloc(size, actualSize, alignment);
        if (room)
            Populate(reinterpret_cast<std::uintptr_t>(room), actualSize ? *actualSize : size);
        return room;
    }

private:
    void* FromRange(std::size_t size, std::size_t alignment)
    {
        const std::uintptr_t start = RoundUp(m_next, alignment > 0 ? alignment : 1);
        if (m_end == 0 || start > m_end || size > m_end - start)
            return nullptr;
        m_next = start + size;
        if (m_next > m_populated) {
            // Huge pages whole; normal pages as far as they are taken.
            const std::uintptr_t populated = m_next <= m_hugeEnd ? RoundUp(m_next, kHugePage) : m_next;
            Populate(m_populated, populated - m_populated);
            m_populated = populated;
        }
        return reinterpret_cast<void*>(start);
    }

    SysAllocator* m_system;
    std::uintptr_t m_next = 0;
    std::uintptr_t m_populated = 0;
    std::uintptr_t m_hugeEnd = 0;
    std::uintptr_t m_end = 0;
};

struct InstallPrefaultedGrowth {
    InstallPrefaultedGrowth()
    {
        MallocExtension* extension = MallocExtension::instance();
        SysAllocator* system = extension->GetSystemAllocator();
        if (!system)
            return;
        static PrefaultedGrowth growth(system);
        extension->SetSystemAllocator(&growth);
    }
};

const InstallPrefaultedGrowth installPrefaultedGrowth;

} // namespace
