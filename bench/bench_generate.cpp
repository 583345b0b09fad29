// Posting the requests of a whole generation: a 1,000-page booklet with trim marks and the
// info line, into a link that only counts what it is given (no host thread).
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/controlids.h"
#include "engine/impo.h"
#include "model/hostlink.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"

namespace {

// Times Impo::Generate on a prepared booklet job with the receiving end replaced by a counter, so
// the figure holds the cost of working out and posting the requests, not of carrying them out.
// MakeBooklet builds the job before CountingLink is installed; the link then stands in for the
// current HostLink until it goes out of scope. One untimed generation precedes the timed loop, and
// the request count covers both.
constexpr int kPages = 1000;

// Counts the requests as a recording link would receive them.
class CountingLink : public HostLink {
public:
    // Install answers the link it replaces, which the destructor puts back.
    CountingLink() : m_previous(HostLink::Install(this)) {}
    ~CountingLink() override { HostLink::Install(m_previous); }
    // A copy would restore the previous link a second time when destroyed.
    CountingLink(const CountingLink&) = delete;
    CountingLink& operator=(const CountingLink&) = delete;

    void RequestNewSheetPage(const DPoint&, const DSize&, const DRect&, const DRect&) override { ++requests; }
    void RequestPlacePageForm(const DPoint&, const SourcePage&, const DPoint&, const DPoint&, double, int,
                              const DRect&) override
    {
        ++requests;
    }
    void RequestAddHorizontalLine(const DPoint&, const DPoint&, double, double, const CmykColour&) override
    {
        ++requests;
    }
    void RequestAddVerticalLine(const DPoint&, const DPoint&, double, double, const CmykColour&) override
    {
        ++requests;
    }
    void RequestAddText(const DPoint&, const wxString&, const DPoint&, const wxString&, double, const CmykColour&,
                        int, bool) override
    {
        ++requests;
    }

    long requests = 0;

private:
    HostLink* m_previous;
};

std::unique_ptr<ImpoJob> MakeBooklet()
{
    auto job = std::make_unique<ImpoJob>(kUnitMillimetre, kUnitPoint, nullptr);
    PageSources& sources = job->GetSources();
    sources.CreateGroup(0);
    Impo& impo = *job->GetImpositions().GetImpoAt(0);
    for (int i = 0; i < kPages; ++i) {
        // Page numbers start at 1, so i = 0 gives page 1 and the last is 1,000.
        SourcePage page = SourcePage::SourcePageForFile("/bench/pages.pdf", i + 1);
        page.SetTrimBox(DRect(0, 0, 210, 297));
        page.SetBleed(Margins(3, 3, 3, 3));
        page.Include(impo.GetKey());
        sources.InsertPage(page, 0, -1);
    }
    impo.SetGridSize(1, 2, false);
    impo.kind = Impo::kKindBooklet;
    impo.GetMarks().SetOption(ControlId::kTrimMarks, true);
    impo.GetMarks().SetOption(ControlId::kInfoLine, true);
    impo.GetMarks().SetOption(ControlId::kInfoDate, false);
    return job;
}

void BM_GenerateBooklet1000PagesPerPage(benchmark::State& state)
{
    const std::unique_ptr<ImpoJob> job = MakeBooklet();
    Impo& impo = *job->GetImpositions().GetImpoAt(0);
    CountingLink link;
    impo.Generate(); // the layout is recalculated once, as before the first generation
    for (auto _ : state)
        benchmark::DoNotOptimize(impo.Generate());
    state.SetItemsProcessed(state.iterations() * kPages);
    // The link also counted the untimed generation, so the sum is divided by one more than the
    // iterations: after 10 iterations, by 11.
    state.counters["requests"] = static_cast<double>(link.requests) / static_cast<double>(state.iterations() + 1);
    // Rate and invert together turn pages per second into seconds per page: 1,000 pages in 2 ms
    // give 2 microseconds.
    state.counters["per page"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kPages),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_GenerateBooklet1000PagesPerPage)->Unit(benchmark::kMillisecond);
