#pragma once

#include <wx/dnd.h>

// The toolkit's drag of a data object, begun by a movement with the left button held, ends with
// the button's release however late it starts. The release can come before the toolkit's drag
// starts (a quick hand, a busy machine); the toolkit's drag would then see it before it knows
// any target and cancel. A button already up when the drag would start starts no toolkit drag:
// its release still waits behind the movement being handled, and the data is dropped where that
// release was made, on the wxHandOverDropTarget there, or nowhere. Never where the pointer went
// after it.
class PointerDrag {
public:
    PointerDrag(wxDropSource& source, const wxDataObject& data) : m_source(source), m_data(data) {}
    PointerDrag(const PointerDrag&) = delete;
    PointerDrag& operator=(const PointerDrag&) = delete;

    // What the drop target under the release did with the data.
    wxDragResult Run(int flags);

private:
    wxDragResult DropAt(const wxPoint& screen) const;

    wxDropSource& m_source;
    const wxDataObject& m_data;
};
