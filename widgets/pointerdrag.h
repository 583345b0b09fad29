#pragma once

#include <wx/dnd.h>

// The toolkit's drag of a data object, begun by a movement with the left button held, ends with
// the button's release however late it starts. The release can come before the movement that
// starts the drag is handled (a quick hand, a busy machine); the toolkit's drag then sees it
// before it knows any target and cancels, and the page is not put where the button went up.
// A button already up when the drag would start is a drop where the pointer is, without the
// toolkit's loop, on the wxHandOverDropTarget under the pointer.
class PointerDrag {
public:
    PointerDrag(wxDropSource& source, const wxDataObject& data) : m_source(source), m_data(data) {}
    PointerDrag(const PointerDrag&) = delete;
    PointerDrag& operator=(const PointerDrag&) = delete;

    // What the drop target under the release did with the data.
    wxDragResult Run(int flags);

private:
    wxDragResult DropAtPointer() const;

    wxDropSource& m_source;
    const wxDataObject& m_data;
};
