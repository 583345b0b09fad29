#pragma once

// What the engine's benchmarks share: the stand-in host's services handed to the engine, and
// its answers received, host errors shown, since they spoil the figures.
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>

#include <benchmark/benchmark.h>
#include <wx/event.h>

#include "host/pdfengine.h"
#include "host/threadevents.h"
#include "platform/pdfhost/hostlog.h"
#include "platform/pdfhost/hostserviceset.h"

// Plays the application object for the host's answers: shows and counts host errors, counts
// previews that could not be rendered, and wakes whoever waits for the end of a generation.
// Answers arrive on the host's thread.
class HostAnswers : public wxEvtHandler {
public:
    void QueueEvent(wxEvent* event) override
    {
        std::unique_ptr<wxEvent> owned(event);
        const auto* threadEvent = dynamic_cast<wxThreadEvent*>(event);
        if (!threadEvent)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        switch (threadEvent->GetId()) {
        case kEventHostError:
            ++m_errors;
            std::fprintf(stderr, "host error: %s\n", threadEvent->GetString().utf8_str().data());
            break;
        case kEventPreviewReady:
            if (threadEvent->GetExtraLong() == 0)
                ++m_previewsNotRendered;
            break;
        case kEventGenerationEnded:
            m_ended = true;
            m_changed.notify_all();
            break;
        default:
            break;
        }
    }
    void WaitForEnd()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_ended; });
    }
    int Errors()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_errors;
    }
    int PreviewsNotRendered()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_previewsNotRendered;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_ended = false;
    int m_errors = 0;
    int m_previewsNotRendered = 0;
};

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
