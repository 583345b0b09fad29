// A PDF from outside read into a page group as a job takes it (boxes, rotation, inks), without
// the previews, the imposing and the writing that fuzz_pdfsource adds.
#include <cstddef>
#include <cstdint>

#include "engine/impo.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"
#include "tests/fuzz/fuzzdirecthost.h"
#include "tests/fuzz/fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const wxString path = WriteFuzzInputFile("fuzz_pdfpages", data, size, ".pdf");
    {
        DirectHost host;
        ImpoJob job(kUnitMillimetre, kUnitPoint, nullptr);
        ReadPdfPages(path, job.GetSources(), job.GetImpositions().GetImpoAt(0)->GetKey());
    }
    RemoveFuzzInputFile(path);
    return 0;
}
