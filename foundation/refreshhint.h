#pragma once

#include <wx/clntdata.h>
#include <wx/event.h>

// Redraw request: the client object's changed flag asks every palette to refresh too.
wxDECLARE_EVENT(wxEVT_REFRESH_HINT, wxCommandEvent);

// The system's two-flag client object, alive for the duration of one event.
class FlagPairData : public wxClientData {
public:
    FlagPairData(bool state, bool changed) : m_state(state), m_changed(changed) {}

    bool GetState() const { return m_state; }
    bool IsChanged() const { return m_changed; }
    void SetState(bool state) { m_state = state; }
    void SetChanged(bool changed) { m_changed = changed; }

private:
    bool m_state;
    bool m_changed;
};
