/*
 * Goes past wxWidgets to GTK, GDK and Xlib for stacking, notebook pages, keyboard focus and the
 * event being delivered. The functions share no state and can be called in any order; those that
 * need a native widget give up or fall back when there is none yet.
 */
#include "widgets/windowstack.h"

#include <cmath>

#include <wx/event.h>
#include <wx/notebook.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

void RaiseWithoutFocus(wxTopLevelWindow& window)
{
    if (!window.GetHandle())
        return;
    if (GdkWindow* native = gtk_widget_get_window(window.GetHandle()))
        gdk_window_raise(native);
}

void ShowPageWithoutFocus(wxNotebook& notebook, int page)
{
    if (page < 0 || static_cast<size_t>(page) >= notebook.GetPageCount() || !notebook.GetHandle())
        return;
    gtk_notebook_set_current_page(GTK_NOTEBOOK(notebook.GetHandle()), page);
}

bool HasKeyboard(wxTopLevelWindow& window)
{
    GdkWindow* native = window.GetHandle() ? gtk_widget_get_window(window.GetHandle()) : nullptr;
    // Without an X11 window there is no input focus to query, so the toolkit's answer has to do.
    if (!native || !GDK_IS_X11_WINDOW(native))
        return window.IsActive();
    Display* display = GDK_WINDOW_XDISPLAY(native);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // The toolkit may give the keyboard to a window of its own inside the frame.
    while (focus != 0 && focus != PointerRoot && focus != GDK_WINDOW_XID(native)) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, focus, &root, &parent, &children, &count))
            return false;
        // Only the parent is wanted, but Xlib allocates the list of children and the caller must
        // free it.
        if (children)
            XFree(children);
        // Reaching the root means the focus lies outside this window: 0 ends the loop and the
        // comparison below fails.
        focus = parent == root ? 0 : parent;
    }
    return focus == GDK_WINDOW_XID(native);
}

bool PressMissesNativeControl(wxWindow& window)
{
    GtkWidget* control = window.GetHandle();
    GdkEvent* press = gtk_get_current_event();
    if (!control || !press)
        return false;
    GtkWidget* target = gtk_get_event_widget(press);
    // A press on a widget nested inside the control counts as a hit.
    const bool missed = target && target != control && !gtk_widget_is_ancestor(target, control);
    gdk_event_free(press);
    return missed;
}

bool OpenMenuOfKey(wxTopLevelWindow& menuWindow, const wxKeyEvent& key)
{
    if (!key.AltDown() || key.ControlDown() || !menuWindow.IsShown() || !menuWindow.GetHandle())
        return false;
    // GTK keeps mnemonics as lower-case key values, so a letter typed with Shift or Caps Lock must
    // be lowered to match.
    const guint keyval = gdk_keyval_to_lower(key.GetRawKeyCode());
    return gtk_window_mnemonic_activate(GTK_WINDOW(menuWindow.GetHandle()), keyval, GDK_MOD1_MASK);
}

std::optional<wxPoint> PointerEventOnScreen()
{
    GdkEvent* current = gtk_get_current_event();
    if (!current)
        return std::nullopt;
    gdouble x = 0;
    gdouble y = 0;
    // Events without a position, such as key events, make this false.
    const bool known = gdk_event_get_root_coords(current, &x, &y);
    gdk_event_free(current);
    if (!known)
        return std::nullopt;
    // Rounded, since a cast alone cuts towards zero: 10.6 gives 11, not 10.
    return wxPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}
