// Pages dragged over and dropped on the canvas: the canvas finds the side under the pointer,
// the controller changes the job.
#include "mainwindow/plocha.h"

#include "app/impocontroller.h"
#include "dialogs/stranadataobject.h"
#include "engine/impo.h"

wxDragResult wxPlocha::OnDragOverPage(int x, int y)
{
    Impo* impo = GetImpo();
    if (!m_controller || !impo)
        return wxDragNone;
    bool side = false;
    const DPoint point = ClientToDocument(x, y, side);
    int hit = -1;
    const bool over = impo->HitTestPositionIndex(point.GetX(), point.GetY(), false, false, false, hit, side);
    m_controller->HighlightDropSide(over ? hit : -1, side);
    Refresh();
    return over ? wxDragCopy : wxDragNone;
}

void wxPlocha::OnDropPage(int x, int y, const wxStranaDataObject& data)
{
    Impo* impo = GetImpo();
    if (!m_controller || !impo)
        return;
    bool side = false;
    const DPoint point = ClientToDocument(x, y, side);
    int target = -1;
    // Where no position lies there is nothing to put the page on.
    if (!impo->HitTestPositionIndex(point.GetX(), point.GetY(), false, false, false, target, side))
        m_controller->EndDropUnchanged();
    else if (m_mouseState == kPositionPressed)
        m_controller->SwapPositionSides(m_pressedIndex, m_pressedSide, target, side);
    else
        m_controller->DropPageOnPosition(data.GetGroupId(), data.GetPageIndex(), target, side);
}
