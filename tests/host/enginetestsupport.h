#pragma once

#include <mutex>
#include <vector>

#include <wx/event.h>

#include "host/pdfengine.h"
#include "platform/pdfhost/hostlog.h"
#include "platform/pdfhost/hostserviceset.h"

struct RecordedEvent {
    int id;
    int number;
    wxString text;
    long extra;
};

// Takes the thread events the engine posts in place of the application object.
class EventRecorder : public wxEvtHandler {
public:
    void QueueEvent(wxEvent* event) override;
    std::vector<RecordedEvent> Take();
    // The events of one id, in order.
    std::vector<RecordedEvent> Of(int id) const;

private:
    mutable std::mutex m_mutex;
    std::vector<RecordedEvent> m_events;
};

// The real host services the host program hands to the plug-in, given to the engine.
class EngineHost {
public:
    EngineHost();
    ~EngineHost();
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    HostPdfServices& Pdf() { return m_host.Pdf(); }
    HostView& View() { return m_host.View(); }
    PdfModelServices& Model() { return m_host.Pdf().Model(); }

private:
    HostLog m_log;
    HostServiceSet m_host;
};

#include <gtest/gtest.h>

#include "host/generationstate.h"
#include "host/pdfrequest.h"
#include "host/threadevents.h"
#include "tests/host/bridgetestsupport.h"
#include "tests/support/tempdir.h"

// A started bridge outside blocking-wait mode, the engine on a fresh host, the events
// recorded, and a folder for the test's PDFs.
class EngineTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetBridge();
        SetThreadEventTarget(&m_events);
    }
    void TearDown() override
    {
        SetThreadEventTarget(nullptr);
        ResetBridge();
    }

    // The tags of the answers 2004 so far.
    std::vector<int> DoneTags() const
    {
        std::vector<int> tags;
        for (const RecordedEvent& event : m_events.Of(kEventRequestDone))
            tags.push_back(event.number);
        return tags;
    }
    size_t ErrorCount() const { return m_events.Of(kEventHostError).size(); }

    EngineHost m_host;
    EventRecorder m_events;
    TempDir m_dir;
};

// Generation as the GUI thread drives it, request by request, with every document the
// engine shows saved by the stand-in viewer into the test's folder.
class GenerationTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        HostBridge::SetGenerationCancelled(false);
        m_host.View().SetSaving(m_dir.FileWx(""), true);
    }

    void Send(int code, PdfRequest request) { PdfEngine::Dispatch(code, &request); }
};
