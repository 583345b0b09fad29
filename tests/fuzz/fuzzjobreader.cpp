/*
 * Walks a job file in a fixed order: the header with its imposition count, group ids and units,
 * then the impositions, the strip files, the source-file registry and the page groups. The
 * header's values steer all later reading, and without a header nothing more is read. Keys handed
 * out by the imposition list are collected on the way and passed to the page groups.
 */
#include "tests/fuzz/fuzzjobreader.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/impo.h"
#include "foundation/jobfile.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "model/sourcefileregistry.h"

namespace {

// The casts keep the bit pattern: 0x80000001 becomes -2147483647 as a signed key.
constexpr std::int32_t kHeaderKey = static_cast<std::int32_t>(0x80000001);
constexpr std::int32_t kImpoGroupKey = static_cast<std::int32_t>(0x80000002);
constexpr std::int32_t kGroupListKey = static_cast<std::int32_t>(0x80000009);
// Bounds of the walk, not of the format: the fuzzer's time goes to the readers.
constexpr int kMaxImpositions = 8;
constexpr int kMaxGroups = 30;

std::vector<int> ReadGroupIds(JobFile& reader)
{
    std::vector<int> ids;
    // An absent list was never entered, so there is no group to leave.
    if (!reader.FindKey(kGroupListKey, true, true))
        return ids;
    for (int i = 0; i < kMaxGroups; ++i) {
        std::int32_t id = -1;
        if (!reader.ReadIntChecked(id, 91, true))
            break;
        ids.push_back(id);
    }
    reader.LeaveGroup();
    return ids;
}

} // namespace

void ReadJobBlocks(JobFile& reader, bool layOut)
{
    ImpoJob job(kUnitMillimetre, kUnitPoint, nullptr);
    job.SetJobMode(2);
    if (reader.HasFailed() || !reader.FindKey(kHeaderKey, false, true))
        return;
    // Only the upper end is bounded: 1000 becomes 8, while zero or a negative count skips the loop
    // below.
    const int count = std::min(reader.GetInt(0, 2, true), kMaxImpositions);
    ImpoList& list = job.GetImpositions();
    const std::vector<int> groupIds = ReadGroupIds(reader);
    const LengthUnit unit = reader.GetInt(kUnitMillimetre, 4, true);
    const LengthUnit widthUnit = reader.GetInt(kUnitPoint, 5, true);
    reader.LeaveGroup();

    list.Clear();
    std::vector<int> keys;
    for (int n = 0; n < count; ++n) {
        const int key = list.AddImpo(-1);
        if (key < 0)
            break;
        keys.push_back(key);
        // The file numbers impositions by n, the list by key. One missing from the file stays in
        // the list as AddImpo made it.
        if (!reader.FindIntValue(n, kImpoGroupKey, false))
            continue;
        Impo& impo = *list.FindImpo(key);
        wxString name;
        if (reader.ReadStringChecked(name, Impo::kNameKey, true, true))
            impo.SetName(name);
        if (impo.Load(reader, unit, widthUnit) && layOut)
            impo.Recalculate(false);
        // The group is left even when Load fails, so the next search starts from the same level.
        reader.LeaveGroup();
    }
    if (!keys.empty())
        list.SetCurrentImpo(keys.front(), false);
    list.LoadStripFiles(reader, true);

    PageSources& sources = job.GetSources();
    sources.GetRegistry().Load(reader, SourceFileRegistry::kSourceFilesKey, true);
    for (int id : groupIds) {
        sources.CreateGroup(id);
        sources.GetGroup(id).Load(reader, id, false, keys, keys, job.GetLengthUnit());
    }
    // Laid out again because the first layout ran before the page groups were read.
    for (int key : keys) {
        Impo* impo = list.FindImpo(key);
        if (impo && layOut)
            impo->Recalculate(false);
    }
    reader.Close();
}

