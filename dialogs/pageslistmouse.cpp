// The pages list: hit tests, selection and marking by mouse, drag and drop.
#include "dialogs/pageslist.h"

#include <wx/dcclient.h>

#include "app/impocontroller.h"
#include "dialogs/autoscrolltimer.h"
#include "dialogs/dialogimages.h"
#include "dialogs/stranadataobject.h"
#include "foundation/langtext.h"
#include "model/pagegroup.h"
#include "widgets/imagelookup.h"
#include "widgets/pointerdrag.h"

namespace {

constexpr int kMarkBoxSide = 15;
// Bands at the top and the bottom of the list where a drag scrolls instead of inserting.
constexpr int kScrollBand = 8;
// Counted in scroll units, as Scroll and GetViewStart do, not in pixels.
constexpr int kScrollStep = 10;

// Shared by all lists. It is set by a plain press on a thumbnail, before the pointer has moved,
// and cleared when the button is up or the drag has ended.
bool g_dragging = false;

} // namespace

bool wxPagesList::IsDragging()
{
    return g_dragging;
}

// Cells repeat every thumbnail width + 7 and height + 10 pixels after a border of 5. With 100 x
// 140 thumbnails in 3 columns, the unscrolled point (230, 170) gives column 2, row 1 and so index
// 5. On failure index is -1.
bool wxPagesList::CellAt(int x, int y, int& index, wxRect& cell) const
{
    index = -1;
    const PageGroup* group = GetGroup();
    if (!group || m_thumbWidth <= 0)
        return false;
    const wxPoint at = CalcUnscrolledPosition(wxPoint(x, y));
    const int column = (at.x - 5) / (m_thumbWidth + 7);
    const int row = (at.y - 5) / (m_thumbHeight + 10);
    const int columns = GetColumnCount();
    // The border is tested on the point itself because integer division would round small negative
    // values to column or row 0. A column too far right would otherwise name a page of the next
    // row.
    if (at.x < 5 || at.y < 5 || column >= columns)
        return false;
    const int found = row * columns + column;
    if (found >= group->GetCount())
        return false;
    cell = GetThumbnailRect(found);
    // Rejects points in the gaps between thumbnails.
    if (!cell.Contains(at))
        return false;
    index = found;
    return true;
}

wxRect wxPagesList::MarkBoxRect(const wxRect& cell) const
{
    const int x = cell.x + (cell.width - kMarkBoxSide) / 2;
    // The smallest thumbnails have the box centred in their lower half: in a cell 60 high it
    // starts at 30 + 7 = 37, otherwise at 22.
    if (m_thumbnailSize == 1) {
        const int half = cell.height / 2;
        return {x, cell.y + half + (half - kMarkBoxSide) / 2, kMarkBoxSide, kMarkBoxSide};
    }
    return {x, cell.y + (cell.height - kMarkBoxSide) / 2, kMarkBoxSide, kMarkBoxSide};
}

bool wxPagesList::HitTestThumbnail(int x, int y, int& index) const
{
    wxRect cell;
    return CellAt(x, y, index, cell);
}

bool wxPagesList::HitTestMarkBox(int x, int y, int& index) const
{
    wxRect cell;
    if (CellAt(x, y, index, cell) && MarkBoxRect(cell).Contains(CalcUnscrolledPosition(wxPoint(x, y))))
        return true;
    // CellAt may have found a thumbnail whose box was missed, so the index is reset.
    index = -1;
    return false;
}

bool wxPagesList::GetInsertionSlot(int x, int y, int& slot) const
{
    slot = 0;
    const PageGroup* group = GetGroup();
    // Nothing can be dropped in the scroll bands.
    if (!group || m_thumbWidth <= 0 || y < kScrollBand || y > GetClientSize().y - kScrollBand)
        return false;
    const wxPoint at = CalcUnscrolledPosition(wxPoint(x, y));
    const int columns = GetColumnCount();
    // The + 2 assigns the gap to the left of a thumbnail to that thumbnail. The column may equal
    // the column count: behind the third of 3 columns in row 0 lies slot 3, the start of the next
    // row.
    const int column = std::min(std::max(at.x + 2, 0) / (m_thumbWidth + 7), columns);
    const int row = std::max(at.y - 5, 0) / (m_thumbHeight + 10);
    slot = std::min(row * columns + column, group->GetCount());
    return true;
}

void wxPagesList::OnMouse(wxMouseEvent& event)
{
    event.Skip();
    if (event.LeftDown() && GetGroup()) {
        int index = -1;
        // The box lies inside the thumbnail, so it must be tested first or a click on it would
        // select the page.
        if (HitTestMarkBox(event.GetX(), event.GetY(), index)) {
            ToggleInclusion(index);
        } else if (HitTestThumbnail(event.GetX(), event.GetY(), index)) {
            SelectByClick(index, event);
            UpdateProperties();
            Refresh();
        } else {
            m_controller->ClearPageSelection(m_groupId);
            UpdateProperties();
            Refresh();
        }
    }
    if (!event.LeftIsDown()) {
        g_dragging = false;
        return;
    }
    // The press itself is no dragging event, so the drag starts with the first movement while the
    // button is held.
    if (g_dragging && event.Dragging())
        StartDrag();
}

// Only a plain click can start a drag.
void wxPagesList::SelectByClick(int index, const wxMouseEvent& event)
{
    if (!event.ShiftDown() && !event.ControlDown())
        g_dragging = true;
    m_controller->ClickPage(m_groupId, index, event.ShiftDown(), event.ControlDown());
}

void wxPagesList::ToggleInclusion(int index)
{
    m_controller->TogglePageInclusion(m_groupId, index);
}

void wxPagesList::StartDrag()
{
    const PageGroup* group = GetGroup();
    if (!group)
        return;
    AddDialogImages();
    m_marker = wxRect(-1, -1, 0, 0);
    wxStranaDataObject data(this, wxDataFormat(kStranaFormatName));
    data.SetPageReference(group->FindMarked(), m_groupId, wxStranaDataObject::kFromPagesList);
    wxDropSource source(data, this, LookupIcon("IDC_STRANADROP"), LookupIcon("IDC_SCROLL"), LookupIcon("dnd_none"));
    // Started before the drag so that markers are cleared while it runs; OnDragTimer stops it once
    // the flag is down.
    m_dragTimer->StartDefault();
    PointerDrag(source, data).Run(wxDrag_AllowMove);
    m_autoScrollTimer->Stop();
    g_dragging = false;
    ClearInsertionMarkers();
}

wxDragResult wxPagesList::OnDragOver(int x, int y)
{
    m_controller->ClearDropHighlight();
    ClearInsertionMarkers();
    const int height = GetClientSize().y;
    m_autoScrollZone = 0;
    if (y < kScrollBand)
        m_autoScrollZone = 1;
    if (y > height - kScrollBand)
        m_autoScrollZone = 2;
    if (m_autoScrollZone != 0) {
        m_autoScrollTimer->StartIfIdle();
        return wxDragMove;
    }
    m_autoScrollTimer->Stop();
    const PageGroup* group = GetGroup();
    if (!group || m_thumbWidth <= 0)
        return wxDragNone;
    const wxPoint at = CalcUnscrolledPosition(wxPoint(x, y));
    const int columns = GetColumnCount();
    const int count = group->GetCount();
    const int column = std::min(std::max(at.x + 2, 0) / (m_thumbWidth + 7), columns);
    const int row = std::max(at.y - 5, 0) / (m_thumbHeight + 10);
    wxRect marker(column * (m_thumbWidth + 7), 5 + row * (m_thumbHeight + 10), 3, m_thumbHeight);
    // Behind the last page the marker moves to the end of the group: 5 pages in 3 columns put it
    // at column 2, row 1.
    if (row * columns + column > count)
        marker = wxRect((count % columns) * (m_thumbWidth + 7), 5 + (count / columns) * (m_thumbHeight + 10), 3,
                        m_thumbHeight);
    if (marker != m_marker) {
        Refresh();
        // Paints at once, which erases the old marker; a paint still pending would wipe out the
        // new one drawn below.
        Update();
    }
    wxClientDC dc(this);
    // Shifts the origin by the scroll position, since the marker is in unscrolled coordinates.
    DoPrepareDC(dc);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawRectangle(marker);
    m_marker = marker;
    return wxDragCopy;
}

bool wxPagesList::IsPointerOutside() const
{
    const wxRect screen(ClientToScreen(wxPoint(0, 0)), GetSize());
    return !screen.Contains(wxGetMousePosition());
}

void wxPagesList::ClearInsertionMarker()
{
    // An x of -1 means no marker; real markers start at 0. While the pointer is inside, OnDragOver
    // looks after the marker.
    if (!IsPointerOutside() || m_marker.x == -1)
        return;
    m_marker = wxRect(-1, -1, 0, 0);
    Refresh();
}

void wxPagesList::OnAutoScrollTimer(wxTimerEvent&)
{
    if (IsPointerOutside()) {
        m_autoScrollTimer->Stop();
        return;
    }
    const wxPoint start = GetViewStart();
    if (m_autoScrollZone == 1)
        Scroll(start.x, start.y - kScrollStep);
    else if (m_autoScrollZone == 2)
        Scroll(start.x, start.y + kScrollStep);
    Refresh();
}

void wxPagesList::OnDragTimer(wxTimerEvent&)
{
    ClearInsertionMarkers();
    if (!g_dragging)
        m_dragTimer->Stop();
}

void wxPagesList::OnDropReorder(int x, int y, const wxStranaDataObject& data)
{
    int slot = 0;
    if (!GetInsertionSlot(x, y, slot))
        return;
    // The slot counts in this group, while the page index belongs to the group named in the data,
    // which may be another list's.
    m_controller->MovePagesToSlot(m_groupId, slot, data.GetPageIndex(), data.GetGroupId());
}
