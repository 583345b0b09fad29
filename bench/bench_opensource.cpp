// Opening a 1,000-page PDF and reading the boxes and inks of all its pages through the engine,
// as adding a large document to a job does.
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include "host/pdfengine.h"
#include "host/sourcereader.h"
#include "model/pagesources.h"
#include "platform/pdfhost/hostlog.h"
#include "platform/pdfhost/hostserviceset.h"

namespace {

constexpr int kPages = 1000;

std::filesystem::path MakeLargePdf()
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "trovane-bench-1000.pdf";
    QPDF pdf;
    pdf.emptyPDF();
    for (int i = 0; i < kPages; ++i) {
        QPDFObjectHandle page = QPDFObjectHandle::parse(
            "<< /Type /Page /MediaBox [0 0 612 792] /TrimBox [18 18 594 774] /BleedBox [9 9 603 783]"
            " /Resources << /ColorSpace << /CS0 [/Separation /Gold /DeviceCMYK"
            " << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.2 0.8 0.1] /N 1 >>] >> >> >>");
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, "/CS0 cs 1 scn 0 0 10 10 re f\n"));
        if (i % 2 == 1)
            page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(90));
        pdf.addPage(pdf.makeIndirectObject(page), false);
    }
    QPDFWriter writer(pdf, path.string().c_str());
    writer.write();
    return path;
}

struct BenchHost {
    HostLog log;
    HostServiceSet host{log};

    BenchHost() { PdfEngine::SetHostServices(host.Services()); }
    ~BenchHost() { PdfEngine::SetHostServices(HostServices()); }
};

void OpenAndReadAllPageBoxes(benchmark::State& state)
{
    const std::filesystem::path file = MakeLargePdf();
    const wxString path = wxString::FromUTF8(file.u8string());
    BenchHost host;
    const std::vector<int> keys{0};
    for (auto _ : state) {
        PageSources sources(nullptr);
        sources.CreateGroup(0);
        SourceFileRegistry registry;
        const bool read = PdfEngine::ReadPdfIntoGroup(path, 0, -1, sources, registry, 0, kUnitMillimetre, keys);
        // Closed each time, so every iteration parses the file again.
        PdfEngine::CloseReadDocuments();
        if (!read || sources.GetGroup(0).GetCount() != kPages)
            state.SkipWithError("the document was not read whole");
        benchmark::DoNotOptimize(sources);
    }
    state.SetItemsProcessed(state.iterations() * kPages);
    std::filesystem::remove(file);
}

BENCHMARK(OpenAndReadAllPageBoxes)->Unit(benchmark::kMillisecond);

} // namespace
