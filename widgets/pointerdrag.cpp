#include "widgets/pointerdrag.h"

#include <optional>

#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "widgets/handoverdroptarget.h"

namespace {

// The release is already with the toolkit when the button is seen up; the bound only keeps a
// release that never arrives (another program took the pointer) from holding the drag.
constexpr int kReleaseWaitMs = 2000;

// Runs the toolkit until the left button's release arrives and keeps where it was made. The
// pointer's events on the way are the drag's: no window acts on them, so a movement still
// queued with the button down starts no second drag, and the release ends no other gesture.
class ReleaseWait : public wxEventFilter, public wxTimer {
public:
    std::optional<wxPoint> Run()
    {
        wxEvtHandler::AddFilter(this);
        StartOnce(kReleaseWaitMs);
        m_loop.Run();
        Stop();
        wxEvtHandler::RemoveFilter(this);
        return m_releasedAt;
    }

    int FilterEvent(wxEvent& event) override
    {
        if (!event.IsKindOf(wxCLASSINFO(wxMouseEvent)))
            return Event_Skip;
        if (event.GetEventType() == wxEVT_LEFT_UP && !m_releasedAt) {
            // Where it was made, in the coordinates of the window the toolkit gave it to.
            if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()))
                m_releasedAt = window->ClientToScreen(static_cast<wxMouseEvent&>(event).GetPosition());
            ExitLoop();
        }
        return Event_Processed;
    }

    void Notify() override { ExitLoop(); }

private:
    void ExitLoop()
    {
        if (m_loop.IsRunning())
            m_loop.Exit();
    }

    wxGUIEventLoop m_loop;
    std::optional<wxPoint> m_releasedAt;
};

} // namespace

wxDragResult PointerDrag::Run(int flags)
{
    // The display's own state of the button, not the one of the event being handled.
    if (wxGetMouseState().LeftIsDown())
        return m_source.DoDragDrop(flags);
    const std::optional<wxPoint> releasedAt = ReleaseWait().Run();
    return releasedAt ? DropAt(*releasedAt) : wxDragNone;
}

// The window at the screen point, or the nearest of its parents, that takes drops.
wxDragResult PointerDrag::DropAt(const wxPoint& screen) const
{
    for (wxWindow* window = wxFindWindowAtPoint(screen); window; window = window->GetParent()) {
        wxDropTarget* target = window->GetDropTarget();
        if (!target && !window->IsTopLevel())
            continue;
        auto* handed = dynamic_cast<wxHandOverDropTarget*>(target);
        if (!handed)
            return wxDragNone;
        const wxPoint client = window->ScreenToClient(screen);
        return handed->HandOver(client.x, client.y, m_data);
    }
    return wxDragNone;
}
