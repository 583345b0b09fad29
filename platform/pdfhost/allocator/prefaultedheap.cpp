// Linked into each program that takes tcmalloc (see cmake/Allocator.cmake), never into a
// library: the allocator's own growth asks the kernel for its pages in one call.
//
// A page touched for the first time costs a fault, and on a virtual machine a fault is
// dear: here 11 µs against under 1 µs a page when the whole range is populated at once.
// A 1,000-page booklet takes some 5,000 fresh pages of small objects, so the heap's new
// room is populated as the allocator takes it. The allocator grows by what it is about to
// hand out (a megabyte at least), so the resident size stays what it would become anyway.
#include <cstddef>

#include <sys/mman.h>

#include <gperftools/malloc_extension.h>

namespace {

#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;
#endif

class PrefaultedGrowth : public SysAllocator {
public:
    explicit PrefaultedGrowth(SysAllocator* system) : m_system(system) {}

    void* Alloc(std::size_t size, std::size_t* actualSize, std::size_t alignment) override
    {
        void* room = m_system->Alloc(size, actualSize, alignment);
        // An older kernel refuses the advice; its pages then fault in one by one as before.
        if (room)
            madvise(room, actualSize ? *actualSize : size, MADV_POPULATE_WRITE);
        return room;
    }

private:
    SysAllocator* m_system;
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
