#pragma once

#include <functional>
#include <string>

#include <wx/gdicmn.h>

class wxWindow;

// Long enough for a loaded machine under a sanitiser (idle waits past 20 s were seen); a wait only
// takes it when its state never comes. Every time limit given to these waits is a base, scaled by
// the tests' one factor (tests/support/testtimescale.h).
constexpr int kGuiWaitDeadlineMs = 60000;

// Lets the display and the toolkit run until done() holds; answers done() at the end. For a
// probe that may find the state missing (no keyboard focus on this display, say). By default
// it waits as long as WaitUntil: a loaded machine takes seconds for what a quiet one does at
// once, and a probe that gave up early skipped or failed the test for nothing.
bool YieldUntil(const std::function<bool()>& done, int timeLimitMs = kGuiWaitDeadlineMs);

// Lets the display and the toolkit run until done() holds. When it has not come by the deadline
// the running test fails, naming what it waited for. Answers done().
bool WaitUntil(const std::function<bool()>& done, const std::string& what, int deadlineMs = kGuiWaitDeadlineMs);

// Waits until a top-level window without bars has reached, on the X server, the place the
// toolkit gave it: a move reaches the server at the toolkit's next frame, which may come after
// it is idle, and a click or a picture aimed at the place before would miss.
bool WaitUntilPlaced(wxWindow* window);

// Waits until the keyboard is in the window or in a child of it (a field's own edit control):
// focus moves when the X server says so, which may come after the toolkit is idle.
bool WaitForFocus(const wxWindow* window, const std::string& what);

// Waits until the toolkit is idle: the X server has handled everything sent so far (synthetic
// input included) and no native, queued or idle-time event is left to deliver.
void Settle();

// Two clicks within the double-click time reach a window as one press and one double click;
// each click of a test stands alone. The toolkit takes a press within twice that time of a
// double click's first press for a triple click, so a test about to double-click says so and
// the click after it waits that much longer. The time counts from when the toolkit handled the
// last press, not from this call: on a loaded machine the click sent after the call may reach
// the server long after it.
void WaitOutDoubleClickTime(bool doubleClickFollows = false);

// The real pointer moved to a point of the screen; returns once it is there.
void MovePointerTo(wxPoint screen);
// The real pointer moved to a point of the window (its middle by default); returns once it is there.
void MovePointerTo(wxWindow* window, wxPoint offset = wxPoint(-1, -1));

// The real pointer moved off every shown top-level window, so that no tooltip or hover look is
// left on a window about to be photographed; returns once the toolkit has seen it leave, with
// where the pointer was. Without a window manager the keyboard follows the pointer: a test
// puts it back when it has taken its picture.
wxPoint MovePointerAway();

// The real pointer moved to a point of the window (its middle by default) and clicked there,
// a click of its own; returns once the toolkit is idle. A modifier key (WXK_SHIFT, WXK_CONTROL)
// is held down for the click when given.
void ClickAt(wxWindow* window, wxPoint offset = wxPoint(-1, -1), int modifierKey = 0);
// The same with a double click.
void DoubleClickAt(wxWindow* window, wxPoint offset = wxPoint(-1, -1));
