// The job file's readers alone, without the layout and the controller that fuzz_jobblocks
// adds: header, strip files, impositions with positions and marks, the source-file registry
// and the page groups with their pages.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzzinput.h"
#include "tests/fuzz/fuzzjobreader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const wxString path = WriteFuzzInputFile("fuzz_jobreaders", data, size);
    ReadJobBlocks(path, false);
    RemoveFuzzInputFile(path);
    return 0;
}
