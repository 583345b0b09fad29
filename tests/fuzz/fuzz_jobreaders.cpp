// The job file's readers alone, without the layout and the controller that fuzz_jobblocks
// adds: header, strip files, impositions with positions and marks, the source-file registry
// and the page groups with their pages, read from memory.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/jobfile.h"
#include "tests/fuzz/fuzzinput.h"
#include "tests/fuzz/fuzzjobreader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PrepareFuzzProcess();
    JobFile reader(std::vector<std::uint8_t>(data, data + size));
    ReadJobBlocks(reader, false);
    return 0;
}
