#pragma once

// What the engine's benchmarks share: the stand-in host's services handed to the engine, and
// its answers dropped, host errors shown, since they spoil the figures.
#include <cstdio>
#include <memory>

#include <benchmark/benchmark.h>
#include <wx/event.h>

#include "host/pdfengine.h"
#include "host/threadevents.h"
#include "platform/pdfhost/hostlog.h"
#include "platform/pdfhost/hostserviceset.h"

class DroppedEvents : public wxEvtHandler {
public:
    void QueueEvent(wxEvent* event) override
    {
        std::unique_ptr<wxEvent> owned(event);
        const auto* threadEvent = dynamic_cast<wxThreadEvent*>(event);
        if (!threadEvent)
            return;
        if (threadEvent->GetId() == kEventHostError)
            std::fprintf(stderr, "host error: %s\n", threadEvent->GetString().utf8_str().data());
        if (threadEvent->GetId() == kEventPreviewReady && threadEvent->GetExtraLong() == 0)
            ++previewsNotRendered;
    }
    int previewsNotRendered = 0;
};

struct BenchHost {
    HostLog log;
    HostServiceSet host{log};
    DroppedEvents events;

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
