#pragma once

// The host's answers as the application object receives them, for the benchmarks and for the
// commands that are timed from outside (which need no benchmark library).
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>

#include <wx/event.h>

#include "host/threadevents.h"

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
