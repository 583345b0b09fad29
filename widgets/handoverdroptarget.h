#pragma once

#include <wx/dnd.h>

// A drop target that also takes a drop handed to it without the toolkit's drag: a drag whose
// button was already up when its loop would start is dropped this way where it was released.
class wxHandOverDropTarget : public wxDropTarget {
public:
    // The toolkit's drop at a client point played over: enter, leave, drop and the data, which
    // is copied from the dragged object first. What the target did, wxDragNone when it refused.
    wxDragResult HandOver(wxCoord x, wxCoord y, const wxDataObject& data);

    // The handed data is already in the target's object; the toolkit's fetch otherwise.
    bool GetData() override;

private:
    bool m_handedOver = false;
};
