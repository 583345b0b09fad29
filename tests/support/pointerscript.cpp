#include "tests/support/pointerscript.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <wx/utils.h>

#include "tests/support/guiwait.h"
#include "tests/support/testtimescale.h"

namespace {

using Clock = std::chrono::steady_clock;

// The longest a drag waits for its way to be played (a base, as YieldUntil's); a loop that holds
// the thread longer has already been ended by the script.
constexpr int kWayDeadlineMs = 60000;
// From the release to each way of ending a loop that outlived it: a loaded machine takes seconds
// to hand the release to the loop. Scaled as every limit of the tests.
const Clock::duration kEscapeAfter = ScaledTime(std::chrono::seconds(30));
const Clock::duration kClickAfter = ScaledTime(std::chrono::seconds(45));

Display* TestDisplay()
{
    Display* display = wxGetX11Display();
    EXPECT_TRUE(display) << "no display to send the pointer's steps to";
    return display;
}

void Move(wxPoint screen)
{
    if (Display* display = TestDisplay()) {
        XTestFakeMotionEvent(display, -1, screen.x, screen.y, CurrentTime);
        XFlush(display);
    }
}

void Button(bool down)
{
    if (Display* display = TestDisplay()) {
        XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
        XFlush(display);
    }
}

void PressEscape()
{
    if (Display* display = TestDisplay()) {
        const KeyCode escape = XKeysymToKeycode(display, XK_Escape);
        XTestFakeKeyEvent(display, escape, True, CurrentTime);
        XTestFakeKeyEvent(display, escape, False, CurrentTime);
        XFlush(display);
    }
}

} // namespace

bool PointerScript::Play(wxPoint firstMove, bool releasedFirst, const std::vector<wxPoint>& movedOn)
{
    Start(kTickMs);
    if (releasedFirst) {
        MoveAndReleaseQueued({firstMove, m_way.empty() ? firstMove : m_way.back()}, movedOn);
        NoteRelease();
    } else {
        Move(firstMove);
    }
    const bool played = YieldUntil([this] { return Released(); }, kWayDeadlineMs);
    // A drag started by a queued movement runs its loop in here.
    Settle();
    Stop();
    // A loop ended by Escape leaves the button as it was; the next drag starts with it up.
    if (m_overdue && wxGetMouseState().LeftIsDown())
        Button(false);
    if (!played)
        ADD_FAILURE() << "the drag's way was not played within " << ScaledMs(kWayDeadlineMs) / 1000 << " s";
    return played && !m_overdue;
}

void PointerScript::Notify()
{
    if (m_next < m_way.size()) {
        Move(m_way[m_next++]);
        return;
    }
    if (m_next == m_way.size()) {
        Button(false);
        NoteRelease();
        return;
    }
    // Still ticking after the release: the caller has not got its thread back from a loop.
    EndOverdueLoop();
}

void PointerScript::NoteRelease()
{
    m_next = m_way.size() + 1;
    m_releasedAt = Clock::now();
}

void PointerScript::EndOverdueLoop()
{
    const Clock::duration since = Clock::now() - m_releasedAt;
    if (m_endings == 0 && since >= kEscapeAfter) {
        ++m_endings;
        m_overdue = true;
        const wxMouseState state = wxGetMouseState();
        ADD_FAILURE() << "the drag loop still ran " << std::chrono::duration<double>(since).count()
                      << " s after the button's release was sent; the display has the button "
                      << (state.LeftIsDown() ? "down" : "up") << " with the pointer at " << state.GetX() << ","
                      << state.GetY() << "; ending it with Escape";
        PressEscape();
    } else if (m_endings == 1 && since >= kClickAfter) {
        ++m_endings;
        ADD_FAILURE() << "Escape did not end the drag loop; ending it with a click";
        Button(true);
        Button(false);
    }
}

void PressAtDisplay()
{
    Button(true);
}

void MoveAndReleaseQueued(const std::vector<wxPoint>& way, const std::vector<wxPoint>& movedOn)
{
    Display* display = TestDisplay();
    if (!display || way.empty())
        return;
    for (const wxPoint& at : way)
        XTestFakeMotionEvent(display, -1, at.x, at.y, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    for (const wxPoint& at : movedOn)
        XTestFakeMotionEvent(display, -1, at.x, at.y, CurrentTime);
    const wxPoint end = movedOn.empty() ? way.back() : movedOn.back();
    // The display's own answer: it has made the release once it reports the button up.
    for (int look = 0; look < 1000; ++look) {
        Window root = 0;
        Window child = 0;
        int rootX = 0;
        int rootY = 0;
        int x = 0;
        int y = 0;
        unsigned int mask = 0;
        XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask);
        if (!(mask & Button1Mask) && wxPoint(rootX, rootY) == end)
            return;
        wxMilliSleep(5);
    }
    ADD_FAILURE() << "the display did not release the button and move on to " << end.x << "," << end.y;
}
