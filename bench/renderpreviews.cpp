// Every page of a document as a preview, in one process of its own, to be timed from outside
// beside pdftoppm at the same resolution on the same file:
//     renderpreviews IN.pdf [DPI] [--ppm FOLDER]
// renders each page's whole media box through request 2042 at DPI pixels per inch (default
// 18, the pages list's thumbnails), into pixels in memory, as the preview cache keeps them.
// --ppm also writes each page as FOLDER/page-N.ppm, to compare the pixels with pdftoppm's.
// Prints the processor time of the span from the opening of the document to the last page,
// without the process's start and exit. Exits with 0 when every page was rendered without a
// host error.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/benchhost.h"
#include "bench/cputime.h"
#include "host/acquiredpage.h"
#include "host/enginestate.h"
#include "host/pdfengine.h"
#include "host/pdfrequest.h"
#include "platform/pdfhost/pdfservices.h"

namespace {

constexpr double kPointsPerInch = 72.0;

struct PageSize {
    double width = 0;
    double height = 0;
};

// The page as displayed, rotation applied, in points: what the pages list asks to be drawn.
PageSize DisplayedSize(Document document, int index)
{
    PageSize size;
    PdfEngine::ReadFramed(document, [&] {
        PdfModelServices& model = PdfEngine::Model();
        const PdfEngine::AcquiredPage page(document, index);
        const PdfBox box = TransformBox(model.DefaultMatrix(page.Get()), model.MediaBox(page.Get()));
        size.width = box.right - box.left;
        size.height = box.top - box.bottom;
    });
    return size;
}

bool WritePpm(const std::filesystem::path& file, const RgbPixels& pixels)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (!out)
        return false;
    std::fprintf(out.get(), "P6\n%d %d\n255\n", pixels.width, pixels.height);
    return std::fwrite(pixels.bytes.data(), 1, pixels.bytes.size(), out.get()) == pixels.bytes.size();
}

// Request 2042 for one page, as the preview cache makes it: new white pixels of the size the
// rectangle has at the zoom.
std::shared_ptr<RgbPixels> RenderPage(const wxString& path, int index, const PageSize& size, double zoom)
{
    PdfRequest request;
    request.path = path;
    request.page = index;
    request.size = zoom;
    request.rect = DRect(0, size.height, size.width, size.height);
    request.previewId = index;
    request.bitmap = std::make_shared<RgbPixels>();
    request.bitmap->width = static_cast<int>(size.width * zoom + 0.5);
    request.bitmap->height = static_cast<int>(size.height * zoom + 0.5);
    request.bitmap->bytes.assign(static_cast<std::size_t>(request.bitmap->width) * request.bitmap->height * 3, 255);
    PdfEngine::Dispatch(kRequestPreview, &request);
    return request.bitmap;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s IN.pdf [DPI] [--ppm FOLDER]\n", argv[0]);
        return 2;
    }
    double dpi = 18;
    std::filesystem::path ppmFolder;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ppm") == 0 && i + 1 < argc)
            ppmFolder = argv[++i];
        else
            dpi = std::atof(argv[i]);
    }
    if (!(dpi > 0)) {
        std::fprintf(stderr, "the resolution must be positive\n");
        return 2;
    }
    BenchHost host;
    const double cpuBefore = CpuSeconds();
    const wxString path = wxString::FromUTF8(argv[1]);
    const Document document = PdfEngine::OpenSourceDocument(path);
    if (!document) {
        std::fprintf(stderr, "%s cannot be opened\n", argv[1]);
        return 1;
    }
    int pages = 0;
    PdfEngine::ReadFramed(document, [&] { pages = PdfEngine::Model().PageCount(document); });
    for (int index = 0; index < pages; ++index) {
        const std::shared_ptr<RgbPixels> pixels =
            RenderPage(path, index, DisplayedSize(document, index), dpi / kPointsPerInch);
        if (!ppmFolder.empty() && !WritePpm(ppmFolder / ("page-" + std::to_string(index + 1) + ".ppm"), *pixels))
            return 1;
    }
    const double cpu = CpuSeconds() - cpuBefore;
    std::printf("previews: cpu %.3f s for %d pages, %.3f ms a page\n", cpu, pages, pages > 0 ? cpu * 1000 / pages : 0);
    return host.events.PreviewsNotRendered() == 0 && host.events.Errors() == 0 ? 0 : 1;
}
