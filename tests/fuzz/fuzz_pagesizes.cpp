// Any bytes as "PageSize.ini": read, converted to every length unit, written back and read
// again without a crash, a hang or a toolkit assertion.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "palettes/pagesizeentry.h"
#include "tests/fuzz/fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const wxString path = WriteFuzzInputFile("fuzz_pagesizes", data, size, ".ini");
    std::vector<NamedPageSize> sizes;
    ReadPageSizes(path, kUnitMillimetre, sizes);
    for (NamedPageSize& size : sizes) {
        for (LengthUnit unit = kUnitNone; unit <= kLastUnit; ++unit)
            size.entry.ConvertTo(unit);
    }
    if (WritePageSizes(path, sizes)) {
        std::vector<NamedPageSize> again;
        ReadPageSizes(path, kUnitPoint, again);
    }
    RemoveFuzzInputFile(path);
    return 0;
}
