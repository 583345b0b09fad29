#include "widgets/boxclickguard.h"

#include <algorithm>

#include <gdk/gdk.h>
#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <wx/dialog.h>

namespace {

bool IsPress(wxEventType type)
{
    return type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK || type == wxEVT_RIGHT_DOWN ||
           type == wxEVT_RIGHT_DCLICK || type == wxEVT_MIDDLE_DOWN || type == wxEVT_MIDDLE_DCLICK ||
           type == wxEVT_AUX1_DOWN || type == wxEVT_AUX1_DCLICK || type == wxEVT_AUX2_DOWN ||
           type == wxEVT_AUX2_DCLICK;
}

bool IsRelease(wxEventType type)
{
    return type == wxEVT_LEFT_UP || type == wxEVT_RIGHT_UP || type == wxEVT_MIDDLE_UP || type == wxEVT_AUX1_UP ||
           type == wxEVT_AUX2_UP;
}

// Now, on the clock of the pointer's events: the display server's, asked of it through the
// box's window (a round trip), for a press it stamped before the box was mapped must count
// as before however late the program handles it. Other displays stamp on the monotonic clock.
std::uint32_t DisplayTime(wxDialog& box)
{
#ifdef GDK_WINDOWING_X11
    GtkWidget* widget = box.GetHandle();
    if (widget && GDK_IS_X11_DISPLAY(gtk_widget_get_display(widget))) {
        gtk_widget_realize(widget);
        if (GdkWindow* window = gtk_widget_get_window(widget))
            return gdk_x11_get_server_time(window);
    }
#else
    (void)box;
#endif
    return static_cast<std::uint32_t>(g_get_monotonic_time() / 1000);
}

} // namespace

BoxClickGuard::BoxClickGuard()
{
    wxEvtHandler::AddFilter(this);
}

BoxClickGuard::~BoxClickGuard()
{
    wxEvtHandler::RemoveFilter(this);
}

int BoxClickGuard::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SHOW)
        OnShown(static_cast<wxShowEvent&>(event));
    else if (IsPress(type) && RefusePress(static_cast<wxMouseEvent&>(event)))
        return Event_Processed;
    else if (IsRelease(type) && RefuseRelease(static_cast<wxMouseEvent&>(event)))
        return Event_Processed;
    return Event_Skip;
}

void BoxClickGuard::OnShown(const wxShowEvent& event)
{
    auto* box = dynamic_cast<wxDialog*>(event.GetEventObject());
    if (!box)
        return;
    m_boxes.erase(std::remove_if(m_boxes.begin(), m_boxes.end(),
                                 [box](const Box& entry) { return !entry.box || entry.box.get() == box; }),
                  m_boxes.end());
    if (event.IsShown())
        m_boxes.push_back(Box{box, DisplayTime(*box), false});
}

bool BoxClickGuard::RefusePress(const wxMouseEvent& event)
{
    Box* box = BoxOf(event);
    // An event the program made itself carries no time.
    if (!box || event.GetTimestamp() == 0)
        return false;
    // The difference, not the times: the display's clock wraps.
    const auto sinceShown = static_cast<std::int32_t>(static_cast<std::uint32_t>(event.GetTimestamp()) - box->shownAt);
    if (sinceShown < kGraceMs)
        return true;
    box->pressTaken = true;
    return false;
}

// A release whose press the box did not take: one refused, or one made before it came.
bool BoxClickGuard::RefuseRelease(const wxMouseEvent& event)
{
    const Box* box = BoxOf(event);
    return box && !box->pressTaken;
}

BoxClickGuard::Box* BoxClickGuard::BoxOf(const wxMouseEvent& event)
{
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    if (!top)
        return nullptr;
    const auto found =
        std::find_if(m_boxes.begin(), m_boxes.end(), [top](const Box& entry) { return entry.box.get() == top; });
    return found == m_boxes.end() ? nullptr : &*found;
}
