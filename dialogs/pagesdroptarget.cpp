/*
 * Passes a drag on to the pages list, which decides the result while the pointer hovers and does
 * the move on a drop; only fetching the data and testing its origin happen here.
 */
#include "dialogs/pagesdroptarget.h"

#include "dialogs/pageslist.h"
#include "dialogs/stranadataobject.h"

wxPagesDropTarget::wxPagesDropTarget(wxPagesList* list)
    : m_reference(new wxStranaDataObject(list, wxDataFormat(kStranaFormatName))), m_list(list)
{
    SetDataObject(m_reference);
}

wxDragResult wxPagesDropTarget::OnEnter(wxCoord x, wxCoord y, wxDragResult def)
{
    return OnDragOver(x, y, def);
}

wxDragResult wxPagesDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult)
{
    return m_list->OnDragOver(x, y);
}

void wxPagesDropTarget::OnLeave() {}

wxDragResult wxPagesDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult def)
{
    if (!FetchData())
        return wxDragNone;
    // The origin is read from the fetched data, so this test can't come before FetchData.
    if (m_reference->GetOrigin() != wxStranaDataObject::kFromPagesList)
        return wxDragNone;
    m_list->OnDropReorder(x, y, *m_reference);
    return def;
}

bool wxPagesDropTarget::FetchData()
{
    return GetData();
}
