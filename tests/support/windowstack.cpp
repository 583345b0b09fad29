/*
 * Finds top-level windows among the root window's children by title and compares or changes their
 * places in the stack. StackPlace does the search for both public functions, over the toolkit's
 * own X connection. A window that isn't found makes StackedAbove false and LowerToBottom do
 * nothing.
 */
#include "tests/support/windowstack.h"

#include <wx/toplevel.h>

#include <X11/Xlib.h>

namespace {

bool IsShownTitled(Display* display, ::Window window, const wxString& title)
{
    // A window may be gone since the list was read; it then counts as not shown.
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name)
        return false;
    const bool same = wxString::FromUTF8(name) == title;
    XFree(name);
    return same;
}

// The shown top-level window's place in the stack, counted from the bottom, and its id;
// -1 when none.
int StackPlace(const wxString& title, ::Window* found = nullptr)
{
    Display* display = wxGetX11Display();
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (!display || !XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return -1;
    int place = -1;
    // The server lists children from bottom to top, so a higher index is nearer the user. With
    // equal titles the topmost window wins.
    for (unsigned int i = 0; i < count; ++i) {
        if (IsShownTitled(display, children[i], title)) {
            place = static_cast<int>(i);
            if (found)
                *found = children[i];
        }
    }
    XFree(children);
    return place;
}

} // namespace

bool StackedAbove(const wxTopLevelWindow& upper, const wxTopLevelWindow& lower)
{
    // Requests to raise or show a window that still wait in the connection are carried out before
    // the order is read.
    if (Display* display = wxGetX11Display())
        XSync(display, False);
    const int upperPlace = StackPlace(upper.GetTitle());
    const int lowerPlace = StackPlace(lower.GetTitle());
    return upperPlace >= 0 && lowerPlace >= 0 && upperPlace > lowerPlace;
}

void LowerToBottom(const wxTopLevelWindow& window)
{
    Display* display = wxGetX11Display();
    ::Window found = 0;
    if (!display || StackPlace(window.GetTitle(), &found) < 0)
        return;
    XLowerWindow(display, found);
    XSync(display, False);
}
