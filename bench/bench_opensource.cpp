// Reading source PDFs through the engine, as adding a document to a job does: request 2026 on
// documents of growing size, up to the pages one group takes, with the PDF library's own
// opening and counting of the same files beside it. The cost per page must stay flat as the
// documents grow.
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include "bench/benchhost.h"
#include "host/pdfengine.h"
#include "host/pdfrequest.h"
#include "host/sourcereader.h"
#include "host/threadevents.h"
#include "model/pagesources.h"
#include "model/sourcefileregistry.h"

namespace {

// Pages with trim and bleed boxes and a spot ink, every other one turned.
std::filesystem::path MakePdf(int pages)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("trovane-bench-" + std::to_string(pages) + ".pdf");
    QPDF pdf;
    pdf.emptyPDF();
    for (int i = 0; i < pages; ++i) {
        QPDFObjectHandle page = QPDFObjectHandle::parse(
            "<< /Type /Page /MediaBox [0 0 612 792] /TrimBox [18 18 594 774] /BleedBox [9 9 603 783]"
            " /Resources << /ColorSpace << /CS0 [/Separation /Gold /DeviceCMYK"
            " << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.2 0.8 0.1] /N 1 >>] >> >> >>");
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, "/CS0 cs 1 scn 0 0 10 10 re f\n"));
        if (i % 2 == 1)
            page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(90));
        pdf.addPage(pdf.makeIndirectObject(page), false);
    }
    const std::string file = path.string(); // the writer keeps the pointer
    QPDFWriter writer(pdf, file.c_str());
    writer.write();
    return path;
}

// One file per size for the whole run, removed at its end.
class BenchFiles {
public:
    ~BenchFiles()
    {
        for (const auto& [pages, path] : m_paths)
            std::filesystem::remove(path);
    }
    const std::filesystem::path& Of(int pages)
    {
        auto found = m_paths.find(pages);
        if (found == m_paths.end())
            found = m_paths.emplace(pages, MakePdf(pages)).first;
        return found->second;
    }

private:
    std::map<int, std::filesystem::path> m_paths;
};

BenchFiles& Files()
{
    static BenchFiles files;
    return files;
}


// Request 2026: open the file, read the boxes and inks of every page into a group.
void ReadSourceRequest(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    const wxString path = wxString::FromUTF8(Files().Of(pages).u8string());
    BenchHost host;
    std::vector<int> keys{0};
    for (auto _ : state) {
        PageSources sources(nullptr);
        sources.CreateGroup(0);
        SourceFileRegistry registry;
        PdfRequest request;
        request.path = path;
        request.page = 0;
        request.insertIndex = -1;
        request.groupId = 0;
        request.pageSources = &sources;
        request.registry = &registry;
        request.unit = kUnitMillimetre;
        request.impoKeys = &keys;
        PdfEngine::Dispatch(kRequestOpenSource, &request);
        // Closed each time, so every iteration parses the file again.
        PdfEngine::CloseReadDocuments();
        if (!sources.AreSourcesValid() || sources.GetGroup(0).GetCount() != pages)
            state.SkipWithError("the document was not read whole");
        benchmark::DoNotOptimize(sources);
    }
    ReportPerPage(state, pages);
}

// The PDF library alone on the same file: open it and count its pages.
void QpdfOpenAndCount(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    const std::string file = Files().Of(pages).string();
    for (auto _ : state) {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.setAttemptRecovery(false);
        pdf.processFile(file.c_str());
        if (static_cast<int>(pdf.getAllPages().size()) != pages)
            state.SkipWithError("qpdf counted another number of pages");
    }
    ReportPerPage(state, pages);
}

BENCHMARK(ReadSourceRequest)->Arg(5000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(QpdfOpenAndCount)->Arg(5000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
