// The canvas's mouse: zoom at a point or to a dragged rectangle, pan, select by click and
// rubber band, drag a position's page, and the page-number editor of a double click.
#include "mainwindow/plocha.h"

#include <algorithm>

#include <wx/dnd.h>

#include "app/impocontroller.h"
#include "dialogs/dialogimages.h"
#include "dialogs/stranadataobject.h"
#include "engine/impo.h"
#include "engine/sheetposition.h"
#include "engine/viewtransform.h"
#include "foundation/jobmode.h"
#include "mainwindow/mainwindowids.h"
#include "mainwindow/numbereditor.h"
#include "mainwindow/toolstate.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "widgets/imagelookup.h"
#include "widgets/pointerdrag.h"

DPoint wxPlocha::ClientToDocument(int x, int y, bool& side) const
{
    const Impo& impo = *GetImpo();
    const wxPoint logical = CalcUnscrolledPosition(wxPoint(x, y));
    side = false;
    return impo.GetViewTransform().PixelsToPoint(logical.x, logical.y, side, impo.GetDisplaySize().GetWidth(),
                                                 impo.IsOneSided(), true);
}

void wxPlocha::OnMouse(wxMouseEvent& event)
{
    m_ctrlDown = event.ControlDown();
    m_altDown = event.AltDown();
    UpdateCursor();
    event.Skip();
    if (m_mouseState == kIdle && !event.LeftDown() && !event.LeftDClick())
        return;
    ClosePopupEditor();
    // Gestures change the job through the controller; a canvas without one only shows.
    if (!m_controller || !GetImpo())
        return;
    const int x = event.GetX();
    const int y = event.GetY();
    const wxPoint logical = CalcUnscrolledPosition(wxPoint(x, y));
    bool side = false;
    const DPoint point = ClientToDocument(x, y, side);
    if (event.LeftDown())
        OnLeftDown(x, y, logical, point, side, event);
    else if (event.LeftUp())
        OnLeftUp(x, y, logical, point, side, event);
    else if (event.LeftDClick())
        OnLeftDClick(x, y, logical, point, side);
    if (event.LeftIsDown())
        TrackLeftButton(x, y, logical);
    if (m_mouseState == kPositionPressed && event.Dragging())
        DragPressedPage();
}

void wxPlocha::OnLeftDown(int x, int y, const wxPoint& logical, const DPoint& point, bool side,
                          const wxMouseEvent& event)
{
    m_pressPoint = wxPoint(x, y);
    m_pressLogical = logical;
    m_mouseState = kIdle;
    if (PressZoomTool(x, y, logical))
        return;
    if (CurrentTool() == ToolState::kPan) {
        m_mouseState = kPanning;
        m_trackPoint = GetViewStart();
        CaptureOnce();
        return;
    }
    // Positions are not picked in the quick mode, but what a key selected there a click clears.
    if (m_controller->GetJobMode() == JobMode::kQuick) {
        m_controller->DeselectAllPositions();
        return;
    }
    int hit = -1;
    // The pages lists and palettes follow the selection.
    if (m_controller->PressPosition(point.GetX(), point.GetY(), event.ShiftDown(), event.ControlDown(), hit, side)) {
        m_mouseState = kPositionPressed;
        m_pressedIndex = hit;
        m_pressedSide = side;
    } else {
        m_mouseState = kSelectPressed;
    }
    Refresh();
    m_trackPoint = logical;
}

void wxPlocha::OnLeftUp(int x, int y, const wxPoint& logical, const DPoint&, bool side, const wxMouseEvent& event)
{
    const Impo& impo = *GetImpo();
    const ViewTransform& view = impo.GetViewTransform();
    switch (m_mouseState) {
    case kPanning: ReleaseCapture(); break;
    case kZoomPressed:
        m_controller->ZoomViewAt(*this, x, y, true);
        Refresh();
        break;
    case kSelectPressed: Refresh(); break;
    case kZoomRectangle:
        m_controller->ZoomViewToRect(*this, m_pressLogical, logical);
        ReleaseCapture();
        Refresh();
        break;
    case kSelectRectangle: {
        ReleaseCapture();
        const DRect rect = view.PixelsToRect(m_pressLogical.x, m_pressLogical.y, logical.x, logical.y, side,
                                             impo.GetDisplaySize().GetWidth(), impo.IsOneSided());
        m_controller->SelectPositionsInRect(rect, event.ShiftDown(), event.ControlDown(), side);
        Refresh();
        break;
    }
    default: break;
    }
    m_mouseState = kIdle;
    m_controller->RequestRedraw();
}

void wxPlocha::OnLeftDClick(int x, int y, const wxPoint& logical, const DPoint& point, bool side)
{
    // With the zoom tool the release that follows zooms in once more.
    if (PressZoomTool(x, y, logical))
        return;
    m_mouseState = kIdle;
    if (m_controller->GetJobMode() == JobMode::kQuick)
        return;
    int hit = -1;
    if (!GetImpo()->HitTestPositionIndex(point.GetX(), point.GetY(), false, false, false, hit, side))
        return;
    m_pressedIndex = hit;
    m_pressedSide = side;
    OpenNumberEditor(hit, side);
}

// Zoom in waits for the release, zoom out acts at once; true when one of them is in effect.
bool wxPlocha::PressZoomTool(int x, int y, const wxPoint& logical)
{
    if (CurrentTool() == ToolState::kZoomIn) {
        m_mouseState = kZoomPressed;
        m_trackPoint = logical;
        return true;
    }
    if (CurrentTool() != ToolState::kZoomOut)
        return false;
    ZoomOutAt(x, y);
    return true;
}

// Any event with the left button down: the first movement turns a press into a rectangle;
// a rubber band repaints only where it was and where it goes; a pan moves the sheet along.
void wxPlocha::TrackLeftButton(int x, int y, const wxPoint& logical)
{
    if ((m_mouseState == kZoomPressed || m_mouseState == kSelectPressed) && logical != m_trackPoint) {
        m_mouseState = m_mouseState == kZoomPressed ? kZoomRectangle : kSelectRectangle;
        CaptureOnce();
    }
    if (m_mouseState == kZoomRectangle || m_mouseState == kSelectRectangle) {
        wxRect area(m_pressLogical, m_trackPoint);
        area.Union(wxRect(m_pressLogical, logical));
        area.SetPosition(CalcScrolledPosition(area.GetPosition()));
        // The dotted pen reaches a pixel beyond the rectangle's corners.
        RefreshRect(area.Inflate(1));
        m_trackPoint = logical;
        return;
    }
    if (m_mouseState == kPanning) {
        Scroll(std::max(m_trackPoint.x + m_pressPoint.x - x, 0), std::max(m_trackPoint.y + m_pressPoint.y - y, 0));
        Refresh();
    }
}

// The drag runs the toolkit's own loop; a drop on this canvas comes back through the drop
// target while the gesture is still under way, also when the button was up before the loop.
void wxPlocha::DragPressedPage()
{
    const SheetPosition* position = GetImpo()->GetPosition(m_pressedIndex);
    if (!position) {
        m_mouseState = kIdle;
        return;
    }
    AddDialogImages();
    wxStranaDataObject data(this, wxDataFormat(kStranaFormatName));
    data.SetPageReference(position->GetPageIndex(m_pressedSide), position->GetPageSource(m_pressedSide),
                          wxStranaDataObject::kFromCanvas);
    wxDropSource source(data, this, LookupIcon("IDC_STRANADROP"), LookupIcon("IDC_SCROLL"), LookupIcon("dnd_none"));
    PointerDrag(source, data).Run(wxDrag_AllowMove);
    m_mouseState = kIdle;
    m_controller->ClearDropHighlight();
}

void wxPlocha::ZoomOutAt(int x, int y)
{
    m_controller->ZoomViewAt(*this, x, y, false);
    Refresh();
}

// Another window took the pointer (a message box, say): the gesture ends where it is.
void wxPlocha::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_mouseState = kIdle;
    Refresh();
}

void wxPlocha::CaptureOnce()
{
    if (!HasCapture())
        CaptureMouse();
}

void wxPlocha::ReleaseCapture()
{
    if (HasCapture())
        ReleaseMouse();
}

// The editor stands in the middle of the position side and shows the page's number within
// its whole group, with the group's letter when the job has several groups.
void wxPlocha::OpenNumberEditor(int positionIndex, bool side)
{
    Impo& impo = *GetImpo();
    const SheetPosition& position = *impo.GetPosition(positionIndex);
    wxRect rect = impo.GetViewTransform().RectToPixelsSide(position.GetRect(), side, impo.IsOneSided(),
                                                           impo.GetDisplaySize().GetWidth());
    if (side)
        rect.x -= rect.width;
    const wxPoint centre = CalcScrolledPosition(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    const int groupId = position.GetPageSource(side);
    const PageGroup& group = m_controller->GetPageSources().GetGroup(groupId);
    const int number = group.GetIndexInView(m_controller->GetCurrentUsageKey(), position.GetPageIndex(side)) + 1;
    const int letter = m_controller->HasSeveralPageGroups() ? groupId : -1;
    m_popupEditor = new wxNumberEditor(this, MainWindowId::kPopupEditor, centre.x, centre.y, letter, number,
                                       positionIndex, side);
}
