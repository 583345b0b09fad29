// Any bytes as "Marks.trv": read as the marks palettes read it, each preset applied to a laid
// out imposition and its sheets recalculated, then written in other units and read again,
// without a crash, a hang or a toolkit assertion.
#include <algorithm>
#include <cstddef>
#include <cstdint>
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
    const wxString path = WriteFuzzInputFile("fuzz_markspresets", data, size);
    const std::vector<NamedMarksSettings> presets = ReadMarksPresets(path, kUnitMillimetre, kUnitPoint);
    ApplyEach(presets);
    if (WriteMarksPresets(path, kUnitInch, kUnitMillimetre, presets))
        ReadMarksPresets(path, kUnitPoint, kUnitPoint);
    RemoveFuzzInputFile(path);
    return 0;
}
