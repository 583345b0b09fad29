// The pages list: construction, cell geometry, painting and the status line.
#include "dialogs/pageslist.h"

#include <algorithm>
#include <cmath>

#include <wx/dcbuffer.h>
#include <wx/menu.h>
#include <wx/settings.h>

#ifdef __WXGTK3__
#include <glib-object.h>
#endif

#include "app/impocontroller.h"
#include "dialogs/autoscrolltimer.h"
#include "dialogs/dialogids.h"
#include "dialogs/pagesdroptarget.h"
#include "dialogs/pagesframelink.h"
#include "engine/drawingprimitives.h"
#include "engine/impo.h"
#include "engine/pagepreview.h"
#include "foundation/langtext.h"
#include "model/hostlink.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"

namespace {

// Gaps around the thumbnails: 5 pixels before the first, 7 between columns, 10 between rows.
constexpr int kMargin = 5;
constexpr int kColumnGap = 7;
constexpr int kRowGap = 10;
// The scroll unit is one pixel, so an arrow click moves the view by ten pixels and not by a whole
// row.
constexpr int kScrollLine = 10;

// Display-colour keys of the cells.
constexpr int kPageColour = 13;
constexpr int kUsedElsewhereColour = 14;
constexpr int kSelectedColour = 16;
constexpr int kMarkedColour = 17;

// GTK 3 draws a scroll bar over the content, and only while the pointer moves there: a list
// longer than its window would look complete. The bar keeps its own room beside the cells.
void KeepScrollBarInView(wxWindow& window)
{
#ifdef __WXGTK3__
    // The cast goes through void* because only the GLib header is included here, where the widget
    // type is not known to be a GObject. The property is looked up first, since setting one the
    // widget's class lacks would make GLib print a warning.
    auto* widget = static_cast<GObject*>(static_cast<void*>(window.GetHandle()));
    if (widget && g_object_class_find_property(G_OBJECT_GET_CLASS(widget), "overlay-scrolling"))
        g_object_set(widget, "overlay-scrolling", FALSE, nullptr);
#else
    (void)window;
#endif
}

} // namespace

// Registry of the lists now alive. The constructor adds a list and the destructor removes it, so
// the pointers are borrowed and need no null check. The static sits inside the function so that it
// exists before the first list asks for it.
std::vector<wxPagesList*>& wxPagesList::OpenLists()
{
    static std::vector<wxPagesList*> lists;
    return lists;
}

// Works on all open lists, not just this one, and on the canvas too, because a drag may have left
// its marker in another window.
void wxPagesList::ClearInsertionMarkers()
{
    for (wxPagesList* list : OpenLists())
        list->ClearInsertionMarker();
    m_controller->ClearCanvasHover();
}

// Entries for the same event type are tried from top to bottom, and the search goes on only when a
// handler skips the event. The catch-all entries, the wxID_ANY update and EVT_MOUSE_EVENTS, stand
// before the specific ones, so their handlers decide whether those are reached.
wxBEGIN_EVENT_TABLE(wxPagesList, wxScrolledWindow)
    EVT_SIZE(wxPagesList::OnSize)
    EVT_PAINT(wxPagesList::OnPaint)
    EVT_ERASE_BACKGROUND(wxPagesList::OnEraseBackground)
    EVT_SCROLLWIN_LINEUP(wxPagesList::OnScrollLineUp)
    EVT_SCROLLWIN_LINEDOWN(wxPagesList::OnScrollLineDown)
    EVT_UPDATE_UI(wxID_ANY, wxPagesList::OnUpdateUI)
    EVT_MOUSE_EVENTS(wxPagesList::OnMouse)
    EVT_RIGHT_DOWN(wxPagesList::OnRightDown)
    EVT_TIMER(DialogId::kAutoScrollTimer, wxPagesList::OnAutoScrollTimer)
    EVT_TIMER(DialogId::kDragTimer, wxPagesList::OnDragTimer)
    EVT_MENU_RANGE(DialogId::kSizeSmall, DialogId::kSizePreviewBig, wxPagesList::OnThumbSizeCommand)
    EVT_MENU_RANGE(DialogId::kSelAll, DialogId::kSelEverySecond, wxPagesList::OnSelectionCommand)
    EVT_MENU_RANGE(DialogId::kDeleteSelected, DialogId::kImportPdf, wxPagesList::OnPageCommand)
    EVT_MENU_RANGE(DialogId::kMarkAll, DialogId::kMarkNoneSelected, wxPagesList::OnMarkingCommand)
    EVT_MENU(DialogId::kNewGroup, wxPagesList::OnGroupCommand)
    EVT_MENU(DialogId::kDeleteGroup, wxPagesList::OnGroupCommand)
    EVT_UPDATE_UI(DialogId::kMarkNoneSelected, wxPagesList::OnUpdateNeedsSelection)
    EVT_UPDATE_UI(DialogId::kMarkSelected, wxPagesList::OnUpdateNeedsSelection)
    EVT_UPDATE_UI(DialogId::kDeleteSelected, wxPagesList::OnUpdateNeedsSelection)
    EVT_UPDATE_UI(DialogId::kNewGroup, wxPagesList::OnUpdateNewGroup)
    EVT_UPDATE_UI(DialogId::kDeleteGroup, wxPagesList::OnUpdateDeleteGroup)
    EVT_UPDATE_UI(DialogId::kRenameGroup, wxPagesList::OnUpdateRenameGroup)
    EVT_UPDATE_UI(DialogId::kRepeatMenu, wxPagesList::OnUpdateRepeat)
    EVT_UPDATE_UI(DialogId::kScaleMenu, wxPagesList::OnUpdateScale)
    EVT_UPDATE_UI_RANGE(DialogId::kRotateMenu, DialogId::kRotateLeft, wxPagesList::OnUpdateRotate)
    EVT_MENU_RANGE(DialogId::kGroupLetterFirst, DialogId::kGroupLetterLast, wxPagesList::RenameGroup)
    EVT_MENU_RANGE(DialogId::kRepeatNone, DialogId::kRepeatOther, wxPagesList::OnRepeatCommand)
    EVT_MENU_RANGE(DialogId::kScaleNone, DialogId::kScaleOther, wxPagesList::OnScaleCommand)
    EVT_MENU_RANGE(DialogId::kRotateNone, DialogId::kRotateLeft, wxPagesList::OnRotateCommand)
wxEND_EVENT_TABLE()

wxSize wxPagesList::ThumbnailPixels(int size)
{
    // Sizes run from 1 to 5. An unknown size gives an empty cell, and the geometry and paint code
    // treats a zero width or height as nothing to lay out.
    switch (size) {
    case 1:
        return {23, 31};
    case 2:
        return {37, 50};
    case 3:
        return {53, 60};
    case 4:
        return {80, 80};
    case 5:
        return {200, 200};
    default:
        return {0, 0};
    }
}

wxPagesList::wxPagesList(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                         wxImpoController* controller, int groupId, PagesFrameLink* frame)
    : wxScrolledWindow(parent, id, position, size, wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE, "panel"),
      m_controller(controller), m_frame(frame), m_groupId(groupId)
{
    // Painting covers the whole client area through a buffer, so the system must not clear the
    // window first; that would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Vertical steps of one pixel make scroll positions equal to pixels, which ScrollByLine relies
    // on. The zero rate leaves the horizontal direction unscrolled.
    SetScrollRate(0, 1);
    // Without physical scrolling the window is repainted after a scroll instead of having its old
    // pixels shifted.
    EnableScrolling(false, false);
    KeepScrollBarInView(*this);
    // The window takes ownership of the drop target, so the destructor does not delete it. The two
    // timers and the context menu stay with this class and are deleted there.
    SetDropTarget(new wxPagesDropTarget(this));
    m_autoScrollTimer = new wxAutoScrollTimer;
    m_autoScrollTimer->SetOwner(this, DialogId::kAutoScrollTimer);
    m_dragTimer = new wxAutoScrollTimer;
    m_dragTimer->SetOwner(this, DialogId::kDragTimer);
    BuildContextMenu();
    OpenLists().push_back(this);
}

wxPagesList::~wxPagesList()
{
    // Leave the registry first, so that neither FindList nor ClearInsertionMarkers can reach a
    // list that is being torn down.
    auto& lists = OpenLists();
    lists.erase(std::remove(lists.begin(), lists.end(), this), lists.end());
    delete m_autoScrollTimer;
    delete m_dragTimer;
    delete m_contextMenu;
    // At shut-down the job is left alone. The flag covers a list whose frame was detached earlier,
    // when there is no frame left to ask. Otherwise the group's window id is reset to 0 and the
    // preview requests made under this window's id are cancelled.
    if (m_shuttingDown || (m_frame && m_frame->IsShuttingDown()))
        return;
    m_controller->SetPagesWindowId(0, m_groupId);
    HostLink::Get().CancelPreviewRequests(GetId());
}

void wxPagesList::DetachFrame()
{
    // Keep the frame's answer before dropping the pointer; the destructor still needs it and can
    // no longer ask.
    m_shuttingDown = m_frame && m_frame->IsShuttingDown();
    m_frame = nullptr;
}

// Returns the first open list showing the group, or null when there is none. The caller does not
// own it.
wxPagesList* wxPagesList::FindList(int groupId)
{
    for (wxPagesList* list : OpenLists()) {
        if (list->GetGroupId() == groupId)
            return list;
    }
    return nullptr;
}

void wxPagesList::SetThumbSize(int size)
{
    // Zero stands for no stored choice and becomes the middle size, 53 by 60 pixels. Other values
    // outside 1 to 5 leave the size, cell and menu as they are.
    if (size == 0)
        size = 3;
    if (size < 1 || size > 5)
        return;
    m_thumbnailSize = size;
    const wxSize pixels = ThumbnailPixels(size);
    m_thumbWidth = pixels.x;
    m_thumbHeight = pixels.y;
    // Only the two largest sizes draw previews.
    if (size <= 3)
        HostLink::Get().CancelPreviewRequests(GetId());
    // The size items have consecutive ids in size order: size 1 checks kSizeSmall itself, size 4
    // the id three above it.
    if (m_contextMenu)
        m_contextMenu->Check(DialogId::kSizeSmall + size - 1, true);
}

void wxPagesList::SetThumbnailSize(int size)
{
    m_thumbnailSize = size;
    SetThumbSize(size);
}

void wxPagesList::GetCellSize(int& width, int& height) const
{
    width = m_thumbWidth;
    height = m_thumbHeight;
}

void wxPagesList::SetMinimumListSize(int width, int height)
{
    m_minimumWidth = width;
    m_minimumHeight = height;
}

int wxPagesList::GetColumnCount() const
{
    if (m_thumbWidth <= 0)
        return 1;
    // Taking off 3 pixels leaves a right margin as wide as the left one. At size 3 a column takes
    // 53 + 7 = 60 pixels, so a client width of 183 gives 3 columns; the last cell ends at 178, 5
    // short of the edge. A narrower window still gets one column.
    return std::max(1, (GetClientSize().x - 3) / (m_thumbWidth + kColumnGap));
}

int wxPagesList::GetWholeRowsShown() const
{
    if (m_thumbHeight <= 0)
        return 1;
    return std::max(1, GetClientSize().y / (m_thumbHeight + kRowGap));
}

wxRect wxPagesList::GetThumbnailRect(int index) const
{
    // Cells fill row by row, in unscrolled coordinates. With 3 columns at size 3, index 4 is
    // column 1 of row 1, at x = 5 + 60 = 65 and y = 5 + 70 = 75.
    const int columns = GetColumnCount();
    return {kMargin + (index % columns) * (m_thumbWidth + kColumnGap),
            kMargin + (index / columns) * (m_thumbHeight + kRowGap), m_thumbWidth, m_thumbHeight};
}

wxSize wxPagesList::ComputeVirtualSize() const
{
    const int width = GetClientSize().x;
    const PageGroup* group = GetGroup();
    const int count = group ? group->GetCount() : 0;
    const int columns = GetColumnCount();
    // A partly filled last row counts as a whole one: 7 pages in 3 columns make 3 rows. The gap
    // counted after the last row also covers the top margin, so 5 pixels remain below the last
    // cell.
    const int rows = count / columns + (count % columns ? 1 : 0);
    return {width, rows * (m_thumbHeight + kRowGap)};
}

const PageGroup* wxPagesList::GetGroup() const
{
    PageSources& sources = m_controller->GetPageSources();
    // The group can vanish while its list is still open. Callers must expect null, which they
    // treat as a group without pages.
    if (!sources.HasGroup(m_groupId))
        return nullptr;
    return &sources.GetGroup(m_groupId);
}

int wxPagesList::GetUsageKey() const
{
    const Impo* impo = m_controller->GetCurrentImpo();
    // Without a current impo the key is -1, and painting passes it on to the group's usage queries
    // as it is.
    return impo ? impo->GetUsageKey() : -1;
}

void wxPagesList::MakeCurrentGroup()
{
    m_controller->SetCurrentPageGroup(m_groupId);
}

void wxPagesList::RefreshAll()
{
    Impo* impo = m_controller->GetCurrentImpo();
    // The status line and properties need both a frame and a current impo; the repaint happens
    // regardless, so a detached list still redraws.
    if (m_frame && impo) {
        const PageGroup* group = GetGroup();
        const int count = group ? group->GetCount() : 0;
        m_frame->ShowStatus(LangText("PAGES/INFO1") + wxString::Format("%i", count) + LangText("PAGES/INFO2") +
                               wxString::Format("%i", impo->GetGroupPageCount(m_groupId)));
        UpdateProperties();
    }
    Refresh();
}

void wxPagesList::OnSize(wxSizeEvent& event)
{
    SetVirtualSize(ComputeVirtualSize());
    event.Skip();
}

void wxPagesList::OnUpdateUI(wxUpdateUIEvent& event)
{
    // The number of pages can change without a resize, so the scroll range is worked out again on
    // each update event. The event must then be skipped, or the menu items' own update handlers
    // further down the table would never run.
    SetVirtualSize(ComputeVirtualSize());
    event.Skip();
}

void wxPagesList::OnEraseBackground(wxEraseEvent&) {}

void wxPagesList::OnScrollLineUp(wxScrollWinEvent& event)
{
    ScrollByLine(event.GetOrientation(), -kScrollLine);
}

void wxPagesList::OnScrollLineDown(wxScrollWinEvent& event)
{
    ScrollByLine(event.GetOrientation(), kScrollLine);
}

void wxPagesList::ScrollByLine(int orientation, int pixels)
{
    EnableScrolling(false, false);
    const wxPoint start = GetViewStart();
    if (orientation == wxHORIZONTAL)
        Scroll(start.x + pixels, start.y);
    else
        Scroll(start.x, start.y + pixels);
    Refresh();
}

void wxPagesList::PaintBackground(wxDC& dc)
{
    const wxColour workspace = wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE);
    dc.SetBrush(wxBrush(workspace));
    dc.SetPen(wxPen(workspace, 1));
    dc.DrawRectangle(wxRect(CalcUnscrolledPosition(wxPoint(0, 0)), GetClientSize()));
}

void wxPagesList::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    // Shifts the origin by the scroll position, so everything below draws in unscrolled
    // coordinates. The background and visible rectangles are converted to match.
    DoPrepareDC(dc);
    PaintBackground(dc);
    ResetNewPreviewsFlag(GetId());
    const PageGroup* group = GetGroup();
    if (group && m_thumbWidth > 0) {
        const wxRect visible(CalcUnscrolledPosition(wxPoint(0, 0)), GetSize());
        const int usageKey = GetUsageKey();
        for (int i = 0; i < group->GetCount(); ++i) {
            const wxRect cell = GetThumbnailRect(i);
            if (cell.Intersects(visible))
                PaintCell(dc, *group, i, cell, usageKey);
        }
    }
    RegisterPreviewPaint(GetId());
}

void wxPagesList::PaintCell(wxDC& dc, const PageGroup& group, int index, const wxRect& cell, int usageKey)
{
    // Later tests override earlier ones: marked wins over selected, selected over used elsewhere.
    // A page that is both selected and marked shows the marked colour, 17.
    int colour = kPageColour;
    if (group.IsPageUsedElsewhere(usageKey, index))
        colour = kUsedElsewhereColour;
    if (group.IsSelected(index))
        colour = kSelectedColour;
    if (group.IsMarked(index))
        colour = kMarkedColour;
    // The cell is painted from back to front: fill, preview, texts, check mark. A preview drawn
    // later would cover the texts.
    DrawStyledRect(dc, cell.x, cell.y, cell.width, cell.height, colour, false);
    if (m_thumbnailSize >= 4)
        PaintPreview(dc, group, index, cell);

    const wxColour black = *wxBLACK;
    const wxString position = wxString::Format("%i", index + 1);
    const int w = cell.width;
    const int h = cell.height;
    wxRect markBox = cell;
    if (m_thumbnailSize == 1) {
        DrawFittedText(dc, position, black, 0, cell.x, cell.y, w, h / 2, false, 12, wxFONTWEIGHT_BOLD, false);
        // The smallest cell has no room for a caption: the position takes the upper half and the
        // check mark the lower. Larger cells use the upper and lower thirds for text and give the
        // check mark the whole cell.
        markBox = wxRect(cell.x, cell.y + h / 2, w, h / 2);
    } else {
        DrawFittedText(dc, position, black, 0, cell.x, cell.y, w, h / 3, false, 12, wxFONTWEIGHT_BOLD, false);
        wxString caption;
        if (group.IsBlankAt(index))
            caption = LangText("PAGES/BLANK");
        else if (m_thumbnailSize == 2)
            caption = wxString::Format("(%i)", group.GetPageNumberAt(index));
        else
            caption = wxString::Format("%s%i", LangText("PAGES/PDF"), group.GetPageNumberAt(index));
        DrawFittedText(dc, caption, black, 0, cell.x, cell.y + (2 * h) / 3, w, h / 3, false, 10,
                       wxFONTWEIGHT_NORMAL, false);
    }
    DrawCheckMark(dc, markBox, group.IsPageIncluded(usageKey, index));
}

void wxPagesList::PaintPreview(wxDC& dc, const PageGroup& group, int index, const wxRect& cell)
{
    const SourcePage& page = group.GetPage(index);
    // One pixel is kept free on each side so that the preview does not cover the cell's edge.
    const wxRect inner = wxRect(cell).Deflate(1);
    const DRect rotated = page.GetRotatedTrimBox();
    double scale = 1.0;
    wxRect target = inner;
    DRect box = rotated;
    // A page without area would divide by zero; it keeps scale 1 and the full inner rectangle.
    if (rotated.GetWidth() > 0 && rotated.GetHeight() > 0) {
        // The smaller ratio fits the whole page, which is then centred with rounding. A 500 by 700
        // box in the 198 pixel square of size 5 gets scale 0.283 and becomes 141 by 198, starting
        // 28 pixels in.
        scale = std::min(inner.width / rotated.GetWidth(), inner.height / rotated.GetHeight());
        const double width = rotated.GetWidth() * scale;
        const double height = rotated.GetHeight() * scale;
        target = wxRect(inner.x + static_cast<int>(std::floor((inner.width - width) * 0.5 + 0.5)),
                        inner.y + static_cast<int>(std::floor((inner.height - height) * 0.5 + 0.5)),
                        static_cast<int>(std::floor(width + 0.5)), static_cast<int>(std::floor(height + 0.5)));
        const DRect& trim = page.GetTrimBox();
        // The fit uses the rotated box, but the drawing call receives the unrotated trim size,
        // moved to the origin, with the rotation as a separate argument.
        box = DRect(0, 0, trim.GetWidth(), trim.GetHeight());
    }
    DrawSourcePagePreview(dc, page, GetId(), scale, 1.0, box, box, page.GetRotation(), target);
}
