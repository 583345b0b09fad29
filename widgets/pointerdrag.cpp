#include "widgets/pointerdrag.h"

#include <wx/utils.h>
#include <wx/window.h>

#include "widgets/handoverdroptarget.h"

wxDragResult PointerDrag::Run(int flags)
{
    // The display's own state of the button, not the one of the event being handled.
    if (!wxGetMouseState().LeftIsDown())
        return DropAtPointer();
    return m_source.DoDragDrop(flags);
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
