// Recalculating the layout of large jobs from scratch, as every edit of an imposition does:
// a 1,000-page booklet and a 64-position n-up of 10,000 pages.
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/impo.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"

namespace {

std::unique_ptr<ImpoJob> MakeJob(int pages, int rows, int columns, int kind)
{
    auto job = std::make_unique<ImpoJob>(kUnitMillimetre, kUnitPoint, nullptr);
    PageSources& sources = job->GetSources();
    sources.CreateGroup(0);
    // Relies on a newly built job already holding an imposition at index 0, the same one that
    // Recalculate fetches again for timing.
    Impo& impo = *job->GetImpositions().GetImpoAt(0);
    for (int i = 0; i < pages; ++i) {
        SourcePage page = SourcePage::SourcePageForFile("/bench/pages.pdf", i + 1);
        page.SetTrimBox(DRect(0, 0, 210, 297));
        page.SetBleed(Margins(3, 3, 3, 3));
        page.Include(impo.GetKey());
        sources.InsertPage(page, 0, -1);
    }
    impo.SetGridSize(rows, columns, false);
    impo.kind = kind;
    return job;
}

void Recalculate(benchmark::State& state, int pages, int rows, int columns, int kind)
{
    // Built before the loop, since the library times only the loop: creating up to 10,000 pages
    // stays out of the figures.
    const std::unique_ptr<ImpoJob> job = MakeJob(pages, rows, columns, kind);
    Impo& impo = *job->GetImpositions().GetImpoAt(0);
    for (auto _ : state) {
        // Invalidated on each pass, so that every iteration starts from the same state and not
        // from what the previous one left.
        impo.SetLayoutValid(false);
        impo.Recalculate(false);
        benchmark::DoNotOptimize(impo.GetSheetCount());
    }
    state.counters["sheets"] = impo.GetSheetCount();
}

void BM_RecalculateBooklet1000Pages(benchmark::State& state)
{
    Recalculate(state, 1000, 1, 2, Impo::kKindBooklet);
}

void BM_RecalculateNup64Positions10000Pages(benchmark::State& state)
{
    // 8 rows by 8 columns give the 64 positions. The page count is no multiple of them: 156 x 64 =
    // 9,984 leaves 16 pages over.
    Recalculate(state, 10000, 8, 8, Impo::kKindNup);
}

} // namespace

BENCHMARK(BM_RecalculateBooklet1000Pages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalculateNup64Positions10000Pages)->Unit(benchmark::kMillisecond);
