#pragma once

// What the engine's benchmarks share: the stand-in host's services handed to the engine, and
// its answers received, host errors shown, since they spoil the figures.
#include <benchmark/benchmark.h>

#include "bench/hostanswers.h"
#include "host/pdfengine.h"
#include "platform/pdfhost/hostlog.h"
#include "platform/pdfhost/hostserviceset.h"

struct BenchHost {
    HostLog log;
    HostServiceSet host{log};
    HostAnswers events;

    BenchHost()
    {
        PdfEngine::SetHostServices(host.Services());
        SetThreadEventTarget(&events);
    }
    ~BenchHost()
    {
        PdfEngine::CloseReadDocuments();
        SetThreadEventTarget(nullptr);
        PdfEngine::SetHostServices(HostServices());
    }
};

// Items and time per page of a run over documents of the given number of pages.
inline void ReportPerPage(benchmark::State& state, int pages)
{
    state.SetItemsProcessed(state.iterations() * pages);
    state.counters["per_page"] =
        benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
