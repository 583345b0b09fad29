/*
 * Feeds arbitrary bytes to JobFile from memory, first along a fixed path of blocks, then with keys
 * cut from the input. Both passes share one reader, so the second starts from the position and
 * group state the first left. A broken expectation aborts, which the fuzzer reports as a crash.
 */
#include "foundation/colourantlist.h"
#include "foundation/jobfile.h"
#include "tests/fuzz/fuzzinput.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kJobHeaderKey = static_cast<std::int32_t>(0x80000001);
constexpr std::int32_t kPageGroupKey = static_cast<std::int32_t>(0x80000005);
constexpr std::int32_t kPageKey = static_cast<std::int32_t>(0x80000006);
constexpr std::int32_t kMarksKey = static_cast<std::int32_t>(0x8000000C);

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Asks for one key as every type in turn, whatever the file stores there. A double must never come
// out as NaN, and a string's UTF-8 form may not be longer than the file.
void ReadEveryType(JobFile& file, std::int32_t key, bool inGroup, std::uint64_t fileSize)
{
    file.GetInt(0, key, inGroup);
    Check(!std::isnan(file.GetDouble(0, key, inGroup)));
    file.GetInt64(0, key, inGroup);
    bool flag = false;
    file.ReadBoolChecked(flag, key, inGroup);
    wxString text;
    if (file.ReadStringChecked(text, key, inGroup, key % 2 == 0))
        Check(text.utf8_str().length() <= fileSize);
}

// Reads the file as the model's blocks would: header, page groups with pages and colourants.
void WalkBlocks(JobFile& file)
{
    if (file.FindKey(kJobHeaderKey, false, false)) {
        file.GetInt(0, 1, true);
        file.GetDouble(0, 2, true);
        file.LeaveGroup();
    }
    // Each successful find of a group is paired with one LeaveGroup; a failed find skips both.
    for (std::int32_t id = 0; id < 3; ++id) {
        if (!file.FindIntValue(id, kPageGroupKey, false))
            continue;
        for (std::int32_t page = 0; page < 3; ++page) {
            if (!file.FindIntValue(page, kPageKey, true))
                continue;
            ColourantList colourants;
            colourants.Load(file);
            Check(colourants.GetCount() >= 0);
            file.LeaveGroup();
        }
        file.LeaveGroup();
    }
    wxString name;
    file.ReadStringInGroup(name, 130, kMarksKey);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PrepareFuzzProcess();
    {
        JobFile file(std::vector<std::uint8_t>(data, data + size));
        const bool failed = file.HasFailed();
        file.GetFormatVersion();
        WalkBlocks(file);

        // Keys taken from the input itself, so lookups hit entries that exist.
        for (std::size_t at = 0; at + 4 <= size && at < 96; at += 4) {
            std::int32_t key = 0;
            // Builds the key from its lowest byte upwards in the file: 05 00 00 80 gives
            // 0x80000005, the page group key. The shift is done unsigned to keep the sign bit out
            // of it.
            for (int i = 3; i >= 0; --i)
                key = static_cast<std::int32_t>(static_cast<std::uint32_t>(key) << 8 | data[at + i]);
            const bool inGroup = (at / 4) % 2 == 0;
            file.FindKey(key, inGroup, (at / 4) % 3 == 0);
            ReadEveryType(file, key, !inGroup, size);
            file.FindIntValue(key & 0xFF, key, inGroup);
            // Leaves a group on every fifth key whether or not one was entered, so unbalanced
            // calls are tried too.
            if ((at / 4) % 5 == 0)
                file.LeaveGroup();
        }
        // A reader sound at the start must close with true unless it has failed since; one that
        // had failed must close with false or still report the failure.
        Check(file.Close() == !failed || file.HasFailed());
    }
    return 0;
}
