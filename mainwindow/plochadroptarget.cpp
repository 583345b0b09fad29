/*
 * Passes page references dragged over or dropped on the canvas to that canvas, whose answer while
 * hovering becomes the drag's effect.
 */
#include "mainwindow/plochadroptarget.h"

#include "dialogs/stranadataobject.h"
#include "mainwindow/plocha.h"

wxPlochaDropTarget::wxPlochaDropTarget(wxPlocha* canvas)
    : m_canvas(canvas), m_reference(new wxStranaDataObject(canvas, wxDataFormat(kStranaFormatName)))
{
    SetDataObject(m_reference);
}

wxDragResult wxPlochaDropTarget::OnEnter(wxCoord x, wxCoord y, wxDragResult def)
{
    return OnDragOver(x, y, def);
}

wxDragResult wxPlochaDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult)
{
    return m_canvas->OnDragOverPage(x, y);
}

wxDragResult wxPlochaDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult def)
{
    // The reference holds the dropped page only once this has succeeded; on failure the canvas is
    // not called.
    if (!FetchData())
        return wxDragNone;
    m_canvas->OnDropPage(x, y, *m_reference);
    return def;
}

bool wxPlochaDropTarget::FetchData()
{
    return GetData();
}
