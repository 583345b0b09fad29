#pragma once

#include <wx/dnd.h>

// The toolkit's drag of a data object, begun by a movement with the left button held, ends with
// the button's release however late its loop starts. The release can come before the toolkit
// takes the pointer (a quick hand, a busy machine: the movement that starts the drag is handled
// after the release was made); the release then goes to the window under the pointer and the
// toolkit's loop would wait for another one. A button already up when the drag would start is
// a drop where the pointer is, without the loop; a loop that missed the release is ended as
// soon as the button is seen up and is dropped there too. Drops outside the toolkit reach a
// wxHandOverDropTarget under the pointer.
class PointerDrag {
public:
    PointerDrag(wxDropSource& source, const wxDataObject& data);
    virtual ~PointerDrag() = default;
    PointerDrag(const PointerDrag&) = delete;
    PointerDrag& operator=(const PointerDrag&) = delete;

    // What the drop target under the release did with the data.
    wxDragResult Run(int flags);

protected:
    // The left button as the display has it now.
    virtual bool LeftIsDown() const;

private:
    class LostReleaseWatch;

    wxDragResult DropAtPointer() const;

    wxDropSource& m_source;
    const wxDataObject& m_data;
};
