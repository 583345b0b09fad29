/*
 * Copies the dragged data into the target's own object in its preferred format, then runs the
 * target's handlers. While OnData runs, m_handedOver makes GetData report success without asking
 * the toolkit, which has no drag to fetch from.
 */
#include "widgets/handoverdroptarget.h"

#include <vector>

wxDragResult wxHandOverDropTarget::HandOver(wxCoord x, wxCoord y, const wxDataObject& data)
{
    wxDataObject* own = GetDataObject();
    if (!own)
        return wxDragNone;
    const wxDataFormat format = data.GetPreferredFormat();
    std::vector<char> bytes(data.GetDataSize(format));
    if (!own->IsSupported(format, wxDataObject::Set) || !data.GetDataHere(format, bytes.data())
        || !own->SetData(format, bytes.size(), bytes.data()))
        return wxDragNone;
    // As the toolkit does: a target that refuses where the pointer is gets no drop.
    const wxDragResult offered = OnEnter(x, y, wxDragMove);
    OnLeave();
    if (!wxIsDragResultOk(offered) || !OnDrop(x, y))
        return wxDragNone;
    // Raised around OnData alone, so that a later real drag fetches its data again.
    m_handedOver = true;
    const wxDragResult result = OnData(x, y, offered);
    m_handedOver = false;
    return result;
}

bool wxHandOverDropTarget::GetData()
{
    return m_handedOver || wxDropTarget::GetData();
}
