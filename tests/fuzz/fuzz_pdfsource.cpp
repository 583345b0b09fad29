// A PDF from outside goes through the engine as a job would take it: opened and read page by
// page into a page group (boxes, rotation, inks), every page previewed as the pages list shows
// it, then imposed two up with trim marks, every page placed as a form with its resources
// copied, and the imposed document saved. The reading alone runs faster in fuzz_pdfpages.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/impo.h"
#include "host/hostbridge.h"
#include "host/pdfrequest.h"
#include "host/requestwrappers.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/markssettings.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"
#include "tests/fuzz/fuzzdirecthost.h"
#include "tests/fuzz/fuzzinput.h"

namespace {

// Bound of the walk, not of the program: the fuzzer's time goes to reading and copying.
constexpr int kMaxPlacedPages = 16;

// Small previews of the whole media box, as the pages list asks for them.
constexpr double kPreviewPixels = 64;

void PreviewEachPage(PageGroup& group)
{
    for (int i = 0; i < group.GetCount(); ++i) {
        const SourcePage& page = group.GetPage(i);
        const FixedRect& media = page.GetPdfMediaBox();
        const double width = (static_cast<double>(media.right) - media.left) / 65536;
        const double height = (static_cast<double>(media.top) - media.bottom) / 65536;
        if (!(width > 0) || !(height > 0))
            continue;
        auto request = std::make_unique<PdfRequest>();
        request->path = page.GetFileName();
        request->page = page.GetPageNumber() - 1;
        request->size = kPreviewPixels / std::max(width, height);
        request->rect = DRect(media.left / 65536.0, media.top / 65536.0, width, height);
        request->previewId = i;
        auto pixels = std::make_shared<RgbPixels>();
        pixels->width = std::max(1, static_cast<int>(width * request->size + 0.5));
        pixels->height = std::max(1, static_cast<int>(height * request->size + 0.5));
        pixels->bytes.assign(static_cast<std::size_t>(pixels->width) * pixels->height * 3, 0);
        request->bitmap = pixels;
        HostBridge::PostRequest(kRequestPreview, std::move(request), false, false);
    }
}

void ImposeAndSave(Impo& impo)
{
    impo.SetGridSize(1, 2, false);
    impo.GetMarks().SetOption(3755, true); // trim marks
    impo.Recalculate(false);
    HostBridge::PostRequest(kRequestBeginGeneration, std::make_unique<PdfRequest>(), false, false);
    impo.Generate();
    HostBridge::RequestFinishOutput("imposed.pdf");
    HostBridge::RequestEndGeneration();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const wxString path = WriteFuzzInputFile("fuzz_pdfsource", data, size, ".pdf");
    {
        DirectHost host;
        ImpoJob job(kUnitMillimetre, kUnitPoint, nullptr);
        Impo& impo = *job.GetImpositions().GetImpoAt(0);
        PageSources& sources = job.GetSources();
        ReadPdfPages(path, sources, impo.GetKey());
        if (sources.GetGroup(0).GetCount() <= kMaxPlacedPages)
            PreviewEachPage(sources.GetGroup(0));
        if (sources.GetGroup(0).GetCount() > 0 && sources.GetGroup(0).GetCount() <= kMaxPlacedPages)
            ImposeAndSave(impo);
    }
    RemoveFuzzInputFile(path);
    return 0;
}
