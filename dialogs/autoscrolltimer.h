#pragma once

#include <wx/timer.h>

// The timer of a pages list that scrolls it while a drag hovers at its edge, and that watches
// the drag's end. The list makes itself the owner, so the ticks arrive there as timer events.
class wxAutoScrollTimer : public wxTimer {
public:
    static constexpr int kTickMs = 50;

    wxAutoScrollTimer() = default;

    bool Start(int milliseconds = -1, bool oneShot = wxTIMER_CONTINUOUS) override;
    // Repeats every 50 ms.
    virtual bool StartDefault();
    // As StartDefault, unless it runs already.
    bool StartIfIdle();
};
