#pragma once

// Stand-in for the model's background job check (its result store, its control object and
// its finished event) until the model has them: no check ever runs, so no results ever
// become valid. Replaced whole by the model's headers, with nothing else to change but the
// include and the override of wxImpoController::GetCheckControl.

#include <atomic>
#include <vector>

#include <wx/event.h>
#include <wx/string.h>

#include "platform/win32/syncevent.h"

class ImpoJob;

inline const wxEventTypeTag<wxCommandEvent> CheckFinishedEvent(wxNewEventType());

class CheckResults {
public:
    virtual ~CheckResults() = default;

    void Clear() { m_valid = false; }
    void Add(int, const wxString&) {}
    int GetCount(int) const { return 0; }
    wxString GetText(int, int) const { return wxString(); }
    void SetValid(bool valid) { m_valid = valid; }
    bool IsValid() const { return m_valid; }

private:
    std::atomic<bool> m_valid{false};
};

class CheckControl {
public:
    explicit CheckControl(wxEvtHandler* target) : m_target(target) {}
    virtual ~CheckControl() = default;
    CheckControl(const CheckControl&) = delete;
    CheckControl& operator=(const CheckControl&) = delete;

    void SetCheckEnabled(bool enabled) { m_enabled = enabled; }
    bool IsCheckEnabled() const { return m_enabled; }
    CheckResults& GetCheckMessages() { return m_results; }

    void StartCheck(const ImpoJob&) {}
    bool DiscardCheckResults()
    {
        const bool wasValid = m_results.IsValid();
        if (wasValid) {
            m_results.SetValid(false);
            if (m_target)
                wxQueueEvent(m_target, new wxCommandEvent(CheckFinishedEvent, -1));
        }
        if (m_busy)
            m_cancel = true;
        return wasValid;
    }
    void WaitForCheck()
    {
        if (m_busy)
            m_cancel = true;
        m_ended.Wait();
        m_ended.Set();
    }

    void SetCheckBusy(bool busy)
    {
        m_busy = busy;
        if (busy)
            m_ended.Reset();
        else
            m_ended.Set();
    }
    bool IsCheckBusy() const { return m_busy; }
    bool IsCheckCancelled() const { return m_cancel; }
    virtual bool BuildCheckMessages(const ImpoJob&) { return false; }
    void FinishCheck(bool) {}

private:
    wxEvtHandler* m_target;
    CheckResults m_results;
    bool m_enabled = false;
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_cancel{false};
    SyncEvent m_ended{SyncEvent::Mode::kAutoReset, true};
};
