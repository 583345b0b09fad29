#include "tests/support/guiwait.h"

#include "tests/support/testtimescale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <wx/app.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/settings.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace {

constexpr int kSliceMs = 5;

// Everything sent to the X server so far handled there, its answers and events on their way back.
void SyncWithServer()
{
    if (Display* display = wxGetX11Display())
        XSync(display, False);
}

// One turn of the toolkit: native events, queued events, idle-time work. True when it found
// no queued event, left none and no idle-time work asked for. Native events are handled every
// turn but not counted: inside a running loop the toolkit's own idle and timer sources are
// pending most turns. What they queued is counted: an event queued by the turn's last native
// event would otherwise be left for after the wait.
bool RunOnce()
{
    const bool hadWork = wxTheApp->HasPendingEvents();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    const bool wantsIdle = wxTheApp->ProcessIdle();
    return !hadWork && !wantsIdle && !wxTheApp->HasPendingEvents();
}

using Clock = std::chrono::steady_clock;

// When the toolkit last handled a press of a mouse button; the server stamped it before. A
// test's click is sent some time after it asked to wait out the double-click time, on a
// loaded machine long after.
Clock::time_point g_lastPressHandled;

class PressClock : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override
    {
        static const wxEventType presses[] = {wxEVT_LEFT_DOWN,  wxEVT_LEFT_DCLICK,   wxEVT_RIGHT_DOWN,
                                              wxEVT_RIGHT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_DCLICK};
        if (std::find(std::begin(presses), std::end(presses), event.GetEventType()) != std::end(presses))
            g_lastPressHandled = Clock::now();
        return Event_Skip;
    }
};

// Once for the process; never freed, since the toolkit's filters outlive every test.
void WatchPresses()
{
    static PressClock* clock = nullptr;
    if (clock)
        return;
    clock = new PressClock;
    wxEvtHandler::AddFilter(clock);
}

// Runs turn, which does one turn of the toolkit or looks whether the wait is over, until it
// says the wait is over or the scaled time limit has passed, with a short pause between turns.
bool TurnsUntil(const std::function<bool()>& turn, int timeLimitMs)
{
    const Clock::time_point deadline = Clock::now() + ScaledTime(std::chrono::milliseconds(timeLimitMs));
    while (!turn()) {
        if (Clock::now() >= deadline)
            return false;
        wxMilliSleep(kSliceMs);
    }
    return true;
}

bool SaidIfLate(bool came, const std::string& what, int deadlineMs)
{
    if (!came)
        ADD_FAILURE() << "waited " << ScaledMs(deadlineMs) / 1000.0 << " s for " << what << "; it never came";
    return came;
}

wxPoint PointIn(wxWindow* window, wxPoint offset)
{
    if (offset == wxPoint(-1, -1)) {
        const wxSize size = window->GetSize();
        offset = wxPoint(size.x / 2, size.y / 2);
    }
    return window->ClientToScreen(offset);
}

} // namespace

bool YieldUntil(const std::function<bool()>& done, int timeLimitMs)
{
    return TurnsUntil(
        [&done] {
            if (done())
                return true;
            SyncWithServer();
            RunOnce();
            return false;
        },
        timeLimitMs);
}

bool WaitUntil(const std::function<bool()>& done, const std::string& what, int deadlineMs)
{
    return SaidIfLate(YieldUntil(done, deadlineMs), what, deadlineMs);
}

bool WaitUntilPlaced(wxWindow* window)
{
    // Idle first at each look: what the move set going has been done. A hidden window has no
    // place on the screen to reach.
    return WaitUntil(
        [window] {
            Settle();
            return !window->IsShown() || window->ClientToScreen(wxPoint(0, 0)) == window->GetPosition();
        },
        "the window to reach its place on the screen");
}

bool WaitForFocus(const wxWindow* window, const std::string& what)
{
    // The toolkit names a focus it has asked for before the server has moved it: idle first at
    // each look, so that every focus change on its way has arrived.
    return WaitUntil(
        [window] {
            Settle();
            const wxWindow* focus = wxWindow::FindFocus();
            return focus && (focus == window || focus->GetParent() == window);
        },
        what + " to have the keyboard");
}

void Settle()
{
    // Idle once the toolkit found nothing to do in a few turns in a row, the server synced
    // before each, so that no event is still on its way. Every turn counts: a turn between the
    // looks that went uncounted only cost a round trip to the server, which a loaded machine
    // answers slowly.
    constexpr int kQuietTurns = 3;
    int quiet = 0;
    const bool idle = TurnsUntil(
        [&quiet] {
            SyncWithServer();
            quiet = RunOnce() ? quiet + 1 : 0;
            return quiet >= kQuietTurns;
        },
        kGuiWaitDeadlineMs);
    SaidIfLate(idle, "the toolkit to become idle", kGuiWaitDeadlineMs);
}

void WaitOutDoubleClickTime(bool doubleClickFollows)
{
    WatchPresses();
    static Clock::time_point lastClick;
    static bool lastWasDouble = false;
    const int doubleClickMs = std::max(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC), 500);
    const int quietMs = (lastWasDouble ? 2 * doubleClickMs : doubleClickMs) + 100;
    const Clock::time_point free = std::max(lastClick, g_lastPressHandled) + std::chrono::milliseconds(quietMs);
    const Clock::time_point now = Clock::now();
    if (now < free)
        wxMilliSleep(static_cast<unsigned long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(free - now).count()));
    lastClick = Clock::now();
    lastWasDouble = doubleClickFollows;
}

void MovePointerTo(wxPoint screen)
{
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    WaitUntil([screen] { return wxGetMousePosition() == screen; },
              "the pointer to reach (" + std::to_string(screen.x) + ", " + std::to_string(screen.y) + ")");
    Settle();
}

void MovePointerTo(wxWindow* window, wxPoint offset)
{
    MovePointerTo(PointIn(window, offset));
}

wxPoint MovePointerAway()
{
    const wxPoint was = wxGetMousePosition();
    const wxRect screen = wxDisplay(0u).GetGeometry();
    const wxPoint corners[] = {screen.GetBottomRight(), screen.GetTopRight(), screen.GetBottomLeft(),
                               screen.GetTopLeft()};
    const auto covered = [](wxPoint point) {
        for (const wxWindow* window : wxTopLevelWindows)
            if (window->IsShown() && window->GetScreenRect().Contains(point))
                return true;
        return false;
    };
    for (const wxPoint corner : corners) {
        if (!covered(corner)) {
            MovePointerTo(corner);
            return was;
        }
    }
    ADD_FAILURE() << "every corner of the screen lies under a window: the pointer has nowhere to rest";
    return was;
}

void ClickAt(wxWindow* window, wxPoint offset, int modifierKey)
{
    MovePointerTo(window, offset);
    WaitOutDoubleClickTime();
    wxUIActionSimulator sim;
    if (modifierKey) {
        sim.KeyDown(modifierKey);
        Settle();
    }
    sim.MouseClick();
    Settle();
    if (modifierKey) {
        sim.KeyUp(modifierKey);
        Settle();
    }
}

void DoubleClickAt(wxWindow* window, wxPoint offset)
{
    MovePointerTo(window, offset);
    WaitOutDoubleClickTime(true);
    // Both presses and releases go to the server at once, which stamps them together: sent one
    // at a time with the toolkit run between them, a loaded machine took longer than the
    // double-click time between the presses, and the window saw two single clicks.
    if (Display* display = wxGetX11Display()) {
        for (const Bool down : {True, False, True, False})
            XTestFakeButtonEvent(display, 1, down, CurrentTime);
        XFlush(display);
    } else {
        ADD_FAILURE() << "no display to send the double click to";
    }
    Settle();
}
