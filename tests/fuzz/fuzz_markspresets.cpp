// Any bytes as "Marks.trv", from memory: parsed as the marks palettes parse the file's bytes,
// each preset applied to a laid out imposition and its sheets recalculated, then written in
// other units and parsed again, without a crash, a hang or a toolkit assertion.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <wx/init.h>

#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "palettes/markspresets.h"
#include "tests/fuzz/fuzzinput.h"

namespace {

// Bounds of the walk, not of the format: the fuzzer's time goes to the reader.
constexpr std::size_t kMaxApplied = 8;

void ApplyEach(const std::vector<NamedMarksSettings>& presets)
{
    ImpoJob job(kUnitMillimetre, kUnitPoint, nullptr);
    job.SetJobMode(JobMode::kFull);
    Impo& impo = *job.GetImpositions().GetCurrentImpo();
    impo.SetGridSize(2, 2, false);
    const std::size_t count = std::min(presets.size(), kMaxApplied);
    for (std::size_t i = 0; i < count; ++i) {
        impo.SetMarks(presets[i].settings);
        impo.Recalculate(false);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static wxInitializer toolkit;
    PrepareFuzzProcess();
    bool damaged = false;
    const std::vector<NamedMarksSettings> presets =
        ParseMarksPresets(std::vector<std::uint8_t>(data, data + size), kUnitMillimetre, kUnitPoint, damaged);
    ApplyEach(presets);
    std::vector<std::uint8_t> written = FormatMarksPresets(kUnitInch, kUnitMillimetre, presets);
    if (!written.empty())
        ParseMarksPresets(std::move(written), kUnitPoint, kUnitPoint, damaged);
    return 0;
}
