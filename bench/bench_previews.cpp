// Page previews as the pages list shows them: every page of a 200-page document rendered at
// thumbnail size (18 pixels per inch) through request 2042, with poppler's own pdftoppm at the
// same resolution on the same file beside it, timed in the same run. The "Realistic" runs take
// A5 pages of text in an embedded font with an image each. Each reports its processor time per
// page (cpu_ms_per_page, pdftoppm's taken from its finished children): pdftoppm writes its images
// into the memory file system, as the previews stay in memory, so neither waits for a disk.
// renderpreviews does the same work as a process of its own, to be timed whole beside pdftoppm.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include "bench/benchhost.h"
#include "bench/cputime.h"
#include "bench/realisticpdf.h"
#include "host/pdfengine.h"
#include "host/pdfrequest.h"
#include "host/threadevents.h"

namespace {

constexpr int kPages = 200;

void ReportCpuPerPage(benchmark::State& state, double cpuSeconds)
{
    const double pages = static_cast<double>(state.iterations()) * kPages;
    state.counters["cpu_ms_per_page"] = pages > 0 ? cpuSeconds * 1000 / pages : 0;
}
constexpr double kThumbnailZoom = 18.0 / 72.0; // pixels per point, as pdftoppm -r 18
constexpr double kWidth = 595;
constexpr double kHeight = 842;

// A4 pages with a bleed beyond the crop box, shapes, curves and a line of text.
std::string PageContent(int index)
{
    std::string content = "0.1 0.4 0.8 rg -9 -9 613 40 re f\n";
    for (int i = 0; i < 12; ++i) {
        const int y = 80 + i * 55;
        content += std::to_string(0.08 * i) + " 0.5 0.3 rg 60 " + std::to_string(y) + " 200 40 re f\n";
        content += "0 0 0 RG 2 w 300 " + std::to_string(y) + " m 380 " + std::to_string(y + 60) + " 460 "
                   + std::to_string(y - 20) + " 540 " + std::to_string(y + 30) + " c S\n";
    }
    content += "BT /F1 36 Tf 60 760 Td (Page " + std::to_string(index + 1) + ") Tj ET\n";
    return content;
}

std::filesystem::path MakePdf()
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "trovane-bench-previews.pdf";
    QPDF pdf;
    pdf.emptyPDF();
    for (int i = 0; i < kPages; ++i) {
        QPDFObjectHandle page = QPDFObjectHandle::parse(
            "<< /Type /Page /MediaBox [-9 -9 604 851] /CropBox [0 0 595 842] /TrimBox [0 0 595 842]"
            " /BleedBox [-9 -9 604 851]"
            " /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>");
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, PageContent(i)));
        pdf.addPage(pdf.makeIndirectObject(page), false);
    }
    const std::string file = path.string(); // the writer keeps the pointer
    QPDFWriter writer(pdf, file.c_str());
    writer.write();
    return path;
}

const std::filesystem::path& BenchFile()
{
    static const std::filesystem::path path = MakePdf();
    return path;
}


// Request 2042 for one page as the preview cache makes it: the whole media box, into new
// pixels of its size at the zoom.
void RenderPage(const wxString& path, int index, double width = kWidth + 18, double height = kHeight + 18)
{
    PdfRequest request;
    request.path = path;
    request.page = index;
    request.size = kThumbnailZoom;
    request.rect = DRect(0, height, width, height);
    request.previewId = index;
    request.bitmap = std::make_shared<RgbPixels>();
    request.bitmap->width = static_cast<int>(request.rect.GetWidth() * kThumbnailZoom + 0.5);
    request.bitmap->height = static_cast<int>(request.rect.GetHeight() * kThumbnailZoom + 0.5);
    request.bitmap->bytes.assign(static_cast<std::size_t>(request.bitmap->width) * request.bitmap->height * 3, 255);
    PdfEngine::Dispatch(kRequestPreview, &request);
    benchmark::DoNotOptimize(request.bitmap->bytes.data());
}

// Every page of the document, opened anew each time as after adding it to a job.
void PreviewsOfADocument(benchmark::State& state)
{
    const wxString path = wxString::FromUTF8(BenchFile().u8string());
    BenchHost host;
    for (auto _ : state) {
        for (int index = 0; index < kPages; ++index)
            RenderPage(path, index);
        PdfEngine::CloseReadDocuments();
    }
    if (host.events.PreviewsNotRendered() != 0)
        state.SkipWithError("pages were not rendered");
    ReportPerPage(state, kPages);
}

// Every page of a document kept open, as while the user scrolls the pages list.
void PreviewsOfOpenFile(benchmark::State& state, const std::filesystem::path& file, double width, double height)
{
    const wxString path = wxString::FromUTF8(file.u8string());
    BenchHost host;
    RenderPage(path, 0, width, height);
    const double cpu = CpuSeconds(RUSAGE_SELF);
    for (auto _ : state) {
        for (int index = 0; index < kPages; ++index)
            RenderPage(path, index, width, height);
    }
    ReportCpuPerPage(state, CpuSeconds(RUSAGE_SELF) - cpu);
    if (host.events.PreviewsNotRendered() != 0)
        state.SkipWithError("pages were not rendered");
    ReportPerPage(state, kPages);
}

// poppler's pdftoppm at the same resolution on the same file, writing plain PPM images.
void Pdftoppm(benchmark::State& state, const std::filesystem::path& file)
{
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    const std::filesystem::path folder =
        (std::filesystem::is_directory(memory, error) ? memory : std::filesystem::temp_directory_path()) /
        ("trovane-bench-pdftoppm-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string command = "pdftoppm -r 18 '" + file.string() + "' '" + (folder / "page").string() + "'";
    const double cpu = CpuSeconds(RUSAGE_CHILDREN);
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("pdftoppm failed");
    }
    ReportCpuPerPage(state, CpuSeconds(RUSAGE_CHILDREN) - cpu);
    std::filesystem::remove_all(folder, error);
    ReportPerPage(state, kPages);
}

void PreviewsOfAnOpenDocument(benchmark::State& state)
{
    PreviewsOfOpenFile(state, BenchFile(), kWidth + 18, kHeight + 18);
}

void PdftoppmAt18Dpi(benchmark::State& state)
{
    Pdftoppm(state, BenchFile());
}

// The realistic A5 pages, whole.
void RealisticPreviewsOfAnOpenDocument(benchmark::State& state)
{
    PreviewsOfOpenFile(state, RealisticPdf(kPages), 419.53, 595.28);
}

void RealisticPdftoppmAt18Dpi(benchmark::State& state)
{
    Pdftoppm(state, RealisticPdf(kPages));
}

BENCHMARK(PreviewsOfADocument)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PreviewsOfAnOpenDocument)->Unit(benchmark::kMillisecond)->UseRealTime();
// Real time: the work is done in a child process, whose time the CPU clock does not see.
BENCHMARK(PdftoppmAt18Dpi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RealisticPreviewsOfAnOpenDocument)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RealisticPdftoppmAt18Dpi)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
