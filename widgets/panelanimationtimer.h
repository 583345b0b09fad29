#pragma once

#include <wx/timer.h>

// The timer of the palette slide: six steps, in each of which every moving thing keeps
// progress sixteenths of its remaining distance (13, 10, 8, 5, 2, 0).
class PanelAnimationTimer : public wxTimer {
public:
    PanelAnimationTimer(wxEvtHandler* owner, int id) : wxTimer(owner, id) {}

    virtual void StartAnimation(int milliseconds);
    void Step();
    int GetRemaining() const { return m_remaining; }
    // The share still to keep while the timer runs, else 0.
    int GetProgress() const { return IsRunning() ? m_progress : 0; }
    bool IsAnimating() const { return IsRunning() && m_remaining > 1; }
    void StopAnimation();

private:
    int m_remaining = 0;
    int m_total = 1;
    int m_progress = 0;
};
