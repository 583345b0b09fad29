#include "widgets/pointerdrag.h"

#include <gtk/gtk.h>

#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "widgets/handoverdroptarget.h"

namespace {

constexpr int kLookMs = 100;

// The toolkit's drag has the pointer until it has seen the release.
bool ToolkitHoldsPointer()
{
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    return pointer && gdk_display_device_is_grabbed(display, pointer);
}

} // namespace

// Looks at the button while the toolkit's loop runs. Up at two looks in a row with the toolkit
// still holding the pointer, the release went elsewhere: one on its way to the drag would have
// reached it between the looks. The loop is then cancelled and the caller drops.
class PointerDrag::LostReleaseWatch : public wxTimer {
public:
    LostReleaseWatch(const PointerDrag& drag, wxDropSource& source) : m_drag(drag), m_source(source) {}

    void Notify() override
    {
        const bool lost = !m_drag.LeftIsDown() && ToolkitHoldsPointer();
        if (lost && m_seenLost) {
            Stop();
            m_ended = true;
            if (m_source.m_dragContext)
                gtk_drag_cancel(m_source.m_dragContext);
            return;
        }
        m_seenLost = lost;
    }

    bool Ended() const { return m_ended; }

private:
    const PointerDrag& m_drag;
    wxDropSource& m_source;
    bool m_seenLost = false;
    bool m_ended = false;
};

PointerDrag::PointerDrag(wxDropSource& source, const wxDataObject& data) : m_source(source), m_data(data) {}

wxDragResult PointerDrag::Run(int flags)
{
    if (!LeftIsDown())
        return DropAtPointer();
    LostReleaseWatch watch(*this, m_source);
    watch.Start(kLookMs);
    const wxDragResult result = m_source.DoDragDrop(flags);
    watch.Stop();
    return watch.Ended() ? DropAtPointer() : result;
}

bool PointerDrag::LeftIsDown() const
{
    return wxGetMouseState().LeftIsDown();
}

// The window under the pointer, or the nearest of its parents, that takes drops.
wxDragResult PointerDrag::DropAtPointer() const
{
    wxPoint at;
    for (wxWindow* window = wxFindWindowAtPointer(at); window; window = window->GetParent()) {
        wxDropTarget* target = window->GetDropTarget();
        if (!target && !window->IsTopLevel())
            continue;
        auto* handed = dynamic_cast<wxHandOverDropTarget*>(target);
        if (!handed)
            return wxDragNone;
        const wxPoint client = window->ScreenToClient(at);
        return handed->HandOver(client.x, client.y, m_data);
    }
    return wxDragNone;
}
