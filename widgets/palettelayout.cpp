// The docking layout: where the frames of the four docked lists go, how wide or high each
// band must be, and where a dragged frame would land. It moves nothing itself; the
// animation brings the frames, the spacers and the placeholder to the computed targets.
#include <algorithm>

#include <wx/panel.h>
#include <wx/sizer.h>

#include <gtk/gtk.h>

#include "foundation/jobmode.h"
#include "widgets/displayfit.h"
#include "widgets/dockminiframe.h"
#include "widgets/panelanimationtimer.h"
#include "widgets/palettecontroller.h"
#include "widgets/paletteframe.h"
#include "widgets/paletteglobals.h"
#include "widgets/palettepanel.h"

namespace {

// A frame that prefers the first place (the info palette) ends its row, except in quick mode.
constexpr int kEndsRowWidth = 5000;

int CurrentJobMode()
{
    PaletteController* controller = Palettes().controller;
    return controller ? controller->GetJobMode() : JobMode::kFull;
}

wxRect ScreenRectOf(const wxWindow* window)
{
    return window ? window->GetScreenRect() : wxRect();
}

// The size clamped to the canvas band's right edge and the left column's bottom edge.
wxSize ClampPlaceholderSize(wxSize size, const wxPoint& position)
{
    const PaletteGlobals& globals = Palettes();
    if (globals.canvasBandPanel) {
        const wxRect canvas = globals.canvasBandPanel->GetScreenRect();
        const int right = canvas.x + canvas.width - 1;
        if (right < position.x + size.x)
            size.x = std::max(0, right - position.x);
    }
    if (globals.leftColumnPanel) {
        const wxRect left = globals.leftColumnPanel->GetScreenRect();
        const int bottom = left.y + left.height - 1;
        if (bottom < position.y + size.y)
            size.y = std::max(0, bottom - position.y);
    }
    return size;
}

} // namespace

int PaletteLayoutWidth(const wxPaletteFrame& frame)
{
    if (frame.PrefersFirstPlace() && CurrentJobMode() != JobMode::kQuick)
        return kEndsRowWidth;
    return frame.GetDefaultSize().x;
}

int wxPaletteFrame::GetBandExtent(int dockType)
{
    const PaletteGlobals& globals = Palettes();
    switch (dockType) {
    case DockCanvasBand:
        return globals.canvasBandHeight;
    case DockLeftColumn:
        return globals.leftColumnWidth;
    case DockWideBand:
        return globals.wideBandHeight;
    case DockTopBand:
        return globals.topBandHeight;
    default:
        return 0;
    }
}

// ---- Size fitting ----

wxSize wxPaletteFrame::FitSizeAt(const wxPoint& position, bool& changed) const
{
    const PaletteGlobals& globals = Palettes();
    wxSize size = m_defaultSize;
    changed = false;
    if (globals.mainFrame) {
        const wxRect main = globals.mainFrame->GetScreenRect();
        if (main.x + main.width - 4 < position.x + size.x || GetSize().x != m_defaultSize.x) {
            size.x = std::max(0, std::min(m_defaultSize.x, main.x + main.width - position.x - 4));
            changed = true;
        }
    }
    if (globals.leftColumnPanel) {
        const wxRect left = globals.leftColumnPanel->GetScreenRect();
        if (left.y + left.height - 1 < position.y + size.y) {
            size.y = std::max(0, left.y + left.height - position.y - 1);
            changed = true;
        }
    }
    return size;
}

bool wxPaletteFrame::ComputeTargetSize(const wxPoint& position, wxSize& size) const
{
    size = m_defaultSize;
    if (Palettes().layoutSaved || m_dockType == DockFloating)
        return false;
    bool changed = false;
    size = FitSizeAt(position, changed);
    return changed;
}

bool wxPaletteFrame::ComputeFittedSize(wxSize& size) const
{
    size = m_defaultSize;
    if (Palettes().layoutSaved)
        return false;
    if (m_dockType == DockFloating)
        return GetSize() != m_defaultSize;
    bool changed = false;
    size = FitSizeAt(GetPosition(), changed);
    return changed;
}

void wxPaletteFrame::FitDockedFrameSize()
{
    wxSize size;
    if (!ComputeFittedSize(size))
        return;
    SettingSize guard(*this);
    SetSize(size);
}

void wxPaletteFrame::KeepFloatingOnDisplay()
{
    if (m_dockType != DockFloating || !IsShown())
        return;
    const wxRect rect = GetRect();
    const wxPoint place = FitOntoDisplay(rect).GetPosition();
    if (place != rect.GetPosition())
        Move(place);
}

void wxPaletteFrame::FitDockedFrameHeight()
{
    wxSize size;
    if (!ComputeFittedSize(size))
        return;
    SettingSize guard(*this);
    SetSize(GetSize().x, size.y);
}

void wxPaletteFrame::ResetSizeLimits()
{
    m_columnMinWidth = 0;
    const wxSize minimum(std::max(0, m_requestedMinWidth), GetMinSize().y);
    wxSize maximum = GetMaxSize();
    if (maximum.x != -1 && maximum.x < minimum.x)
        maximum.x = minimum.x;
    if (maximum.y != -1 && minimum.y != -1 && maximum.y < minimum.y)
        maximum.y = minimum.y;
    SetMaxSize(maximum);
    wxFrame::SetMinSize(minimum);
}

void wxPaletteFrame::ApplyColumnMinWidth(int width)
{
    m_columnMinWidth = width;
    const wxSize minimum(std::max(width, m_requestedMinWidth), GetMinSize().y);
    wxSize maximum = GetMaxSize();
    if (maximum.x != -1 && maximum.x < minimum.x)
        maximum.x = minimum.x;
    SetMaxSize(maximum);
    wxFrame::SetMinSize(minimum);
}

// ---- Rows, columns and the placeholder ----

namespace {

// Which row or column the placeholder was placed in, so that finishing it can size the placeholder.
bool g_placeholderInRow = false;

// The widest the left column may grow (0: no limit): the main window keeps it within what
// the display leaves beside the canvas.
int g_leftColumnLimit = 0;
// Past the limit the last column holds more frames than it shows: the page of them shown,
// and whether frames are hidden on pages before or after it.
int g_leftColumnPage = 0;
// The frame the user asked to see (by its id): the column pages to it once it is laid out.
int g_revealId = wxID_NONE;
bool g_hiddenAbove = false;
bool g_hiddenBelow = false;

constexpr int kColumnGap = 3;
// The column's width when it holds nothing, and the gap in front of its first frame.
constexpr int kEmptyColumnWidth = 5;

// Whether frames of the docked sizes, filling columns of the height from top to bottom as
// the layout fills them, keep the left column within the limit without any frame left over.
bool FitsColumns(const std::vector<wxSize>& sizes, int height, int limit)
{
    std::vector<int> widestFrom(sizes.size() + 1, 0);
    for (size_t k = sizes.size(); k-- > 0;)
        widestFrom[k] = std::max(widestFrom[k + 1], sizes[k].x);
    int width = kEmptyColumnWidth;
    int columnWidth = 0;
    int y = 0;
    for (size_t k = 0; k < sizes.size(); ++k) {
        if (height < y + sizes[k].y && columnWidth > 0) {
            if (width + columnWidth + kColumnGap + widestFrom[k] > limit)
                return false;
            width += columnWidth + kColumnGap;
            columnWidth = 0;
            y = 0;
        }
        columnWidth = std::max(columnWidth, sizes[k].x);
        y += sizes[k].y + kColumnGap;
    }
    return width + columnWidth <= limit;
}

// The first frame of the page, from the page of each frame of the column from FIRST on.
size_t FirstOfPage(const std::vector<int>& pageOf, size_t first, int page)
{
    size_t k = first;
    while (k < pageOf.size() && pageOf[k] != page)
        ++k;
    return k;
}

} // namespace

void wxPaletteFrame::FinishDockRow(int dockType, int width, int extent, size_t first, size_t end, bool column,
                                   bool& changed)
{
    std::vector<wxPaletteFrame*>& list = Palettes().lists[dockType];
    end = std::min(end, list.size());
    for (size_t i = first; i < end; ++i) {
        wxPaletteFrame* frame = list[i];
        frame->m_lastInRow = false;
        frame->m_rowExtent = extent;
        if (column && width > 0 && !frame->PrefersFirstPlace() && frame->m_defaultSize.x != width) {
            frame->m_defaultSize.x = width;
            changed = true;
        }
    }
    if (column) {
        for (size_t i = first; i < end; ++i) {
            int widest = 0;
            for (size_t j = first; j < end; ++j)
                if (j != i)
                    widest = std::max(widest, list[j]->m_dockedWidth);
            list[i]->ApplyColumnMinWidth(widest);
        }
    }
    if (end > first)
        list[end - 1]->m_lastInRow = true;
    wxDockMiniFrame* placeholder = Palettes().placeholder;
    if (!g_placeholderInRow || !placeholder)
        return;
    wxSize size = placeholder->GetDropSize(column);
    if (column)
        size.x = width;
    size = ClampPlaceholderSize(size, placeholder->GetTargetPosition());
    if (placeholder->GetAlpha() == 0)
        placeholder->ResizeNow(size.x, size.y);
    else
        placeholder->SetTargetSize(size.x, size.y);
}

bool wxPaletteFrame::PlacePlaceholder(int x, int y, bool show, bool keep, bool column)
{
    wxDockMiniFrame* placeholder = Palettes().placeholder;
    if (!placeholder)
        return false;
    const bool defaultPosition = wxPoint(x, y) == wxDefaultPosition;
    const wxPoint position = defaultPosition ? placeholder->GetTargetPosition() : wxPoint(x, y);
    const wxSize size = ClampPlaceholderSize(placeholder->GetDropSize(column), position);
    if (!show)
        return placeholder->RequestHide();
    bool changed = false;
    if (!defaultPosition) {
        changed = position != placeholder->GetTargetPosition();
        if (placeholder->GetAlpha() > 0) {
            placeholder->SetTargetPosition(position.x, position.y);
            placeholder->SetTargetSize(size.x, size.y);
        } else {
            placeholder->MoveNow(position.x, position.y);
            placeholder->ResizeNow(size.x, size.y);
        }
    }
    const bool requestChanged = keep ? placeholder->RequestShow() : placeholder->RequestHide();
    return changed || requestChanged;
}

void wxPaletteFrame::PlaceRows(int dockType, const wxRect& band, int insertIndex, int insertType, int gap,
                               int firstX, int rowX, bool& changed, int& height)
{
    std::vector<wxPaletteFrame*>& list = Palettes().lists[dockType];
    wxDockMiniFrame* placeholder = Palettes().placeholder;
    const int right = band.x + band.width - 1;
    int x = firstX;
    int y = band.y;
    int rowHeight = 0;
    int extra = 0;
    size_t rowStart = 0;
    g_placeholderInRow = false;

    auto newRow = [&](size_t end) {
        FinishDockRow(dockType, 0, rowHeight + 2, rowStart, end, false, changed);
        x = rowX;
        if (rowHeight > 0) {
            y += rowHeight + gap;
            extra += rowHeight + gap;
        }
        rowHeight = 0;
        rowStart = end;
        g_placeholderInRow = false;
    };
    auto placeHere = [&](size_t index) {
        if (!placeholder)
            return;
        if (right < x + placeholder->GetSize().x)
            newRow(index);
        changed = PlacePlaceholder(x, y, true, true, false) || changed;
        g_placeholderInRow = true;
        x += placeholder->GetLayoutWidth() + gap;
        rowHeight = std::max(rowHeight, placeholder->GetLayoutHeight());
    };

    const bool inserting = insertType == dockType && insertIndex >= 0;
    for (size_t i = 0; i < list.size(); ++i) {
        wxPaletteFrame* frame = list[i];
        if (inserting && static_cast<size_t>(insertIndex) == i)
            placeHere(i);
        if (right < x + frame->m_defaultSize.x)
            newRow(i);
        if (frame->m_targetPosition != wxPoint(x, y)) {
            frame->m_targetPosition = wxPoint(x, y);
            changed = true;
        }
        frame->m_layoutCell = wxRect(x, y, frame->m_defaultSize.x, frame->m_defaultSize.y);
        x += PaletteLayoutWidth(*frame) + gap;
        rowHeight = std::max(rowHeight, frame->m_layoutHeight);
    }
    if (inserting && static_cast<size_t>(insertIndex) >= list.size())
        placeHere(list.size());
    FinishDockRow(dockType, 0, rowHeight + 2, rowStart, list.size(), false, changed);
    g_placeholderInRow = false;
    height = rowHeight + extra;
    if (height != 0)
        height += 2;
}

void wxPaletteFrame::PlaceLeftColumn(const wxRect& band, int insertIndex, int insertType, bool& changed)
{
    PaletteGlobals& globals = Palettes();
    std::vector<wxPaletteFrame*>& list = globals.lists[DockLeftColumn];
    wxDockMiniFrame* placeholder = globals.placeholder;
    const int bottom = band.y + band.height - 1;
    int x = band.x + 3;
    int y = band.y;
    int columnWidth = 0;
    int width = 5;
    size_t columnStart = 0;
    g_placeholderInRow = false;

    auto newColumn = [&](size_t end) {
        FinishDockRow(DockLeftColumn, columnWidth, x + columnWidth + 2, columnStart, end, true, changed);
        if (columnWidth > 0) {
            x += columnWidth + 3;
            width += columnWidth + 3;
        }
        y = band.y;
        columnWidth = 0;
        columnStart = end;
        g_placeholderInRow = false;
    };
    // Past the limit a frame stays in the last column, below the bottom, until the main
    // window has grown tall enough for the columns the limit allows. A new column may end up
    // holding all the frames still to come: the widest of them decides.
    std::vector<int> widestFrom(list.size() + 1, 0);
    for (size_t k = list.size(); k-- > 0;)
        widestFrom[k] = std::max(widestFrom[k + 1], list[k]->GetDockedSize(DockLeftColumn).x);
    size_t next = 0;
    auto roomFor = [&](int frameWidth) {
        return g_leftColumnLimit <= 0 || columnWidth == 0
               || width + columnWidth + kColumnGap + std::max(frameWidth, widestFrom[next]) <= g_leftColumnLimit;
    };
    auto placeHere = [&](size_t index) {
        if (!placeholder)
            return;
        if (bottom < y + placeholder->GetDropSize(true).y && roomFor(placeholder->GetDropSize(true).x))
            newColumn(index);
        changed = PlacePlaceholder(x, y, true, true, true) || changed;
        g_placeholderInRow = true;
        columnWidth = std::max(columnWidth, placeholder->GetDropSize(true).x);
        y += placeholder->GetSize().y + 3;
    };

    const bool inserting = insertType == DockLeftColumn && insertIndex >= 0;
    for (size_t k = 0; k < list.size(); ++k) {
        wxPaletteFrame* frame = list[k];
        if (inserting && static_cast<size_t>(insertIndex) == k)
            placeHere(k);
        const wxSize docked = frame->GetDockedSize(DockLeftColumn);
        next = k;
        if (bottom < y + docked.y && roomFor(docked.x))
            newColumn(k);
        if (frame->m_targetPosition != wxPoint(x, y)) {
            frame->m_targetPosition = wxPoint(x, y);
            changed = true;
        }
        frame->m_layoutCell = wxRect(x, y, frame->m_defaultSize.x + 2, frame->m_defaultSize.y);
        columnWidth = std::max(columnWidth, docked.x);
        y += docked.y + 3;
    }
    if (inserting && static_cast<size_t>(insertIndex) == list.size())
        placeHere(list.size());
    FinishDockRow(DockLeftColumn, columnWidth, x + columnWidth + 2, columnStart, list.size(), true, changed);
    g_placeholderInRow = false;
    PageLastColumn(band, columnStart, changed);
    const int leftWidth = columnWidth + width;
    if (leftWidth != globals.leftColumnWidth) {
        globals.leftColumnWidth = leftWidth;
        changed = true;
    }
}

void wxPaletteFrame::ResetLeftColumn()
{
    g_leftColumnLimit = 0;
    g_leftColumnPage = 0;
    g_revealId = wxID_NONE;
    g_hiddenAbove = g_hiddenBelow = false;
}

void wxPaletteFrame::RevealInLeftColumn(int id)
{
    g_revealId = id;
    RelayoutAll(-1, DockFloating, true, false);
}

void wxPaletteFrame::SetLeftColumnLimit(int width)
{
    g_leftColumnLimit = std::max(width, 0);
}

int wxPaletteFrame::GetLeftColumnLimit()
{
    return g_leftColumnLimit;
}

// Only the last column can hold more than the band: the limit kept further columns from
// opening. It is cut into pages from its top, each holding as many whole frames as fit above
// the pager strip at the bottom of the band; the frames of the other pages are hidden until
// the column is paged to them.
void wxPaletteFrame::PageLastColumn(const wxRect& band, size_t first, bool& changed)
{
    std::vector<wxPaletteFrame*>& list = Palettes().lists[DockLeftColumn];
    const int bottom = band.y + band.height - 1;
    const bool overflows = !list.empty() && list.back()->m_targetPosition.y + list.back()->m_defaultSize.y - 1 > bottom
                           && list.size() - first > 1;
    const auto revealed = std::find_if(list.begin(), list.end(),
                                       [](const wxPaletteFrame* frame) { return frame->GetId() == g_revealId; });
    if (revealed != list.end())
        g_revealId = wxID_NONE;
    // A frame shown again still stands where it was hidden, which may be where another frame
    // stands now: the layout counts as changed, so that the slide brings it to its place.
    auto setOut = [&changed](wxPaletteFrame* frame, bool out) {
        if (frame->m_scrolledOut == out)
            return;
        frame->SetScrolledOut(out);
        changed = true;
    };
    // The earlier columns are never paged: a frame hidden while it stood in the last column
    // shows again wherever a later layout puts it.
    for (size_t k = 0; k < std::min(first, list.size()); ++k)
        setOut(list[k], false);
    if (!overflows) {
        g_leftColumnPage = 0;
        g_hiddenAbove = g_hiddenBelow = false;
        for (wxPaletteFrame* frame : list)
            setOut(frame, false);
        return;
    }
    // The page of each frame: a page ends before the frame that would reach into the strip;
    // a frame higher than the band has a page of its own, cut, as ever.
    const int shownBottom = bottom - kColumnPagerHeight;
    auto heightOf = [&](size_t k) { return list[k]->GetDockedSize(DockLeftColumn).y; };
    std::vector<int> pageOf(list.size(), 0);
    int page = 0;
    int y = band.y;
    for (size_t k = first; k < list.size(); ++k) {
        if (y > band.y && y + heightOf(k) - 1 > shownBottom) {
            ++page;
            y = band.y;
        }
        pageOf[k] = page;
        y += heightOf(k) + kColumnGap;
    }
    // The last page is as full as the others: it holds the column's last frames, as many as
    // fit, some of them on the page before it too.
    size_t lastStart = list.size() - 1;
    for (int used = heightOf(lastStart); lastStart > first; --lastStart) {
        used += heightOf(lastStart - 1) + kColumnGap;
        if (used > shownBottom - band.y + 1)
            break;
    }
    // A palette just opened or shown from the menu is paged to.
    if (revealed != list.end() && revealed >= list.begin() + static_cast<std::ptrdiff_t>(first))
        g_leftColumnPage = pageOf[static_cast<size_t>(revealed - list.begin())];
    g_leftColumnPage = std::clamp(g_leftColumnPage, 0, page);
    g_hiddenAbove = g_leftColumnPage > 0;
    g_hiddenBelow = g_leftColumnPage < page;
    y = band.y;
    for (size_t k = first; k < list.size(); ++k) {
        wxPaletteFrame* frame = list[k];
        const bool out = g_leftColumnPage == page ? k < std::min(lastStart, FirstOfPage(pageOf, first, page))
                                                  : pageOf[k] != g_leftColumnPage;
        setOut(frame, out);
        if (out)
            continue;
        const wxPoint at(frame->m_targetPosition.x, y);
        if (frame->m_targetPosition != at) {
            frame->m_targetPosition = at;
            changed = true;
        }
        frame->m_layoutCell.y = y;
        y += heightOf(k) + kColumnGap;
    }
}

// Frames scrolled out of the left column are hidden; they come back when the column shows
// them again, once the palettes are shown at all.
void wxPaletteFrame::SetScrolledOut(bool out)
{
    if (out == m_scrolledOut)
        return;
    m_scrolledOut = out;
    const wxFrame* main = Palettes().mainFrame;
    if (out) {
        Hide();
        return;
    }
    if (!main || !main->IsShown() || m_inDockBar)
        return;
    Show();
    // Moved while hidden, the frame is mapped where it was hidden, while the toolkit takes
    // it to be at its new place and would not move it there: it is sent there again.
    if (GtkWidget* native = GetHandle())
        gtk_window_move(GTK_WINDOW(native), GetPosition().x, GetPosition().y);
}

void wxPaletteFrame::GetLeftColumnPages(bool& hiddenAbove, bool& hiddenBelow)
{
    hiddenAbove = g_hiddenAbove;
    hiddenBelow = g_hiddenBelow;
}

void wxPaletteFrame::PageLeftColumn(bool down)
{
    if (down ? !g_hiddenBelow : !g_hiddenAbove)
        return;
    g_leftColumnPage += down ? 1 : -1;
    RelayoutAll(-1, DockFloating, true, false);
}

int wxPaletteFrame::GetLeftColumnHeightNeeded()
{
    std::vector<wxSize> sizes;
    int height = 0;
    int total = 0;
    for (const wxPaletteFrame* frame : Palettes().lists[DockLeftColumn]) {
        sizes.push_back(frame->GetDockedSize(DockLeftColumn));
        height = std::max(height, sizes.back().y);
        total += sizes.back().y + kColumnGap;
    }
    // A frame fits while its last row lies above the spacer's last one, hence the 1.
    if (sizes.empty() || g_leftColumnLimit <= 0 || FitsColumns(sizes, height, g_leftColumnLimit))
        return height + 1;
    // Taller columns never need more of them: the lowest height that keeps to the limit, or
    // one column of them all when even that is wider.
    int low = height;
    int high = std::max(total, height);
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (FitsColumns(sizes, middle, g_leftColumnLimit))
            high = middle;
        else
            low = middle + 1;
    }
    return low + 1;
}

bool wxPaletteFrame::RelayoutAll(int insertIndex, int insertType, bool immediate, bool showPlaceholder)
{
    PaletteGlobals& globals = Palettes();
    if (!globals.leftColumnPanel || !globals.canvasBandPanel || globals.relayoutRunning)
        return false;
    if (globals.layoutSaved || globals.constructionPending || globals.layoutSuspended)
        return false;
    globals.relayoutRunning = true;

    for (wxPaletteFrame* frame : globals.lists[DockWideBand])
        frame->FitDockedFrameSize();
    for (wxPaletteFrame* frame : globals.lists[DockLeftColumn])
        frame->FitDockedFrameHeight();
    for (wxPaletteFrame* frame : globals.lists[DockCanvasBand])
        frame->FitDockedFrameSize();
    for (const auto& list : globals.lists)
        for (wxPaletteFrame* frame : list)
            frame->ResetSizeLimits();

    bool changed = false;
    const bool hasSizer = globals.mainFrame && globals.mainFrame->GetSizer();
    auto takeExtent = [&](int& extent, int height) {
        if (hasSizer && height != extent) {
            extent = height;
            changed = true;
        }
    };

    const wxRect top = ScreenRectOf(globals.topBandPanel);
    if (globals.topBandPanel) {
        int height = 0;
        PlaceRows(DockTopBand, top, insertIndex, insertType, 0, top.x, top.x, changed, height);
        takeExtent(globals.topBandHeight, height);
    }
    const int topGrowth = globals.topBandPanel ? globals.topBandHeight - top.height : 0;

    int wideGrowth = 0;
    if (globals.wideBandPanel) {
        wxRect wide = globals.wideBandPanel->GetScreenRect();
        wide.y += topGrowth;
        int height = 0;
        PlaceRows(DockWideBand, wide, insertIndex, insertType, 3, wide.x + 3, wide.x + 2, changed, height);
        takeExtent(globals.wideBandHeight, height);
        wideGrowth = globals.wideBandHeight - globals.wideBandPanel->GetSize().y;
    }

    wxRect left = globals.leftColumnPanel->GetScreenRect();
    left.y += topGrowth + wideGrowth;
    left.height -= topGrowth + wideGrowth;
    PlaceLeftColumn(left, insertIndex, insertType, changed);

    wxRect canvas = globals.canvasBandPanel->GetScreenRect();
    const int leftGrowth = globals.leftColumnWidth - globals.leftColumnPanel->GetSize().x;
    canvas.y = left.y;
    canvas.x += leftGrowth;
    canvas.width -= leftGrowth;
    int canvasHeight = 0;
    PlaceRows(DockCanvasBand, canvas, insertIndex, insertType, 3, canvas.x + 2, canvas.x + 2, changed, canvasHeight);
    takeExtent(globals.canvasBandHeight, canvasHeight);

    if (globals.placeholder) {
        if (insertIndex < 0)
            changed = globals.placeholder->RequestHide() || changed;
        if (globals.placeholder->GetSize().x != globals.placeholder->GetTargetSize().x)
            changed = true;
    }
    (void)showPlaceholder;

    // An immediate layout also ends a slide still under way, so that everything is in place.
    const bool sliding = globals.timer && globals.timer->IsRunning();
    if (changed || globals.sizeChanged || ((immediate || globals.noAnimation) && sliding)) {
        if (immediate || globals.noAnimation) {
            if (globals.timer)
                globals.timer->StopAnimation();
            AnimationStep(true);
        } else if (globals.timer) {
            globals.timer->StartAnimation(20);
        } else {
            AnimationStep(true);
        }
    }
    globals.sizeChanged = false;

    for (const auto& list : globals.lists)
        for (wxPaletteFrame* frame : list)
            if (!frame->m_tornOff)
                frame->m_panel->ApplySizeLimits();
    globals.relayoutRunning = false;
    return true;
}

// ---- Dragging ----

bool wxPaletteFrame::HitTestDock(const wxPaletteFrame& frame, int& band, int& index)
{
    const PaletteGlobals& globals = Palettes();
    if (!globals.leftColumnPanel || !globals.canvasBandPanel || !globals.wideBandPanel)
        return false;
    const wxPoint position = frame.GetPosition();
    const int x = position.x;
    const int y = position.y;
    const wxSize size = frame.GetDefaultSize();
    const bool first = frame.PrefersFirstPlace();
    const int r = (frame.IsTopBandOnly() || first) ? y + size.y : x + size.x / 2;

    // Rows: before the first frame the point lies before; after the last frame of a row.
    auto rowIndex = [&](int dockType, int shift, bool skipFirst) {
        const std::vector<wxPaletteFrame*>& list = globals.lists[dockType];
        for (size_t i = 0; i < list.size(); ++i) {
            const wxPaletteFrame* other = list[i];
            if (skipFirst && other->PrefersFirstPlace())
                continue;
            const wxRect cell = other->m_layoutCell;
            const bool above = y < other->m_rowExtent + cell.y + shift;
            if (x < cell.x + cell.width - 1 && above)
                return static_cast<int>(i);
            if (other->m_lastInRow && above)
                return static_cast<int>(i + 1);
        }
        return static_cast<int>(list.size());
    };
    auto cellIndex = [&](int dockType) {
        const std::vector<wxPaletteFrame*>& list = globals.lists[dockType];
        for (size_t i = 0; i < list.size(); ++i) {
            const wxRect cell = list[i]->m_layoutCell;
            const bool before = x < cell.x + cell.width - 1;
            if (y < cell.y + cell.height - 1 && before)
                return static_cast<int>(i);
            if (list[i]->m_lastInRow && before)
                return static_cast<int>(i + 1);
        }
        return static_cast<int>(list.size());
    };

    if (frame.IsTopBandOnly()) {
        if (!globals.topBandPanel)
            return false;
        const wxRect top = globals.topBandPanel->GetScreenRect();
        if (!(top.x <= x && x <= top.x + top.width - 1 && r >= top.y && y <= top.y + top.height + 5))
            return false;
        band = DockTopBand;
        index = rowIndex(DockTopBand, -6, false);
        return true;
    }
    const wxRect canvas = globals.canvasBandPanel->GetScreenRect();
    if ((first ? x : r) >= canvas.x && x <= canvas.x + canvas.width - 1 && (first ? r : y) >= canvas.y - 6
        && y <= canvas.y + canvas.height + 5) {
        band = DockCanvasBand;
        index = rowIndex(DockCanvasBand, 6, true);
        return true;
    }
    const wxRect wide = globals.wideBandPanel->GetScreenRect();
    if (first && wide.x <= x && x <= wide.x + wide.width - 1 && r >= wide.y && y <= wide.y + wide.height - 1) {
        band = DockWideBand;
        index = cellIndex(DockWideBand);
        return true;
    }
    const wxRect left = globals.leftColumnPanel->GetScreenRect();
    if (r < left.x - 3 || left.x + left.width + 5 < x || y < left.y || y > left.y + left.height - 1)
        return false;
    band = DockLeftColumn;
    index = cellIndex(DockLeftColumn);
    return true;
}

bool wxPaletteFrame::TrackDrag(wxPaletteFrame* frame, bool live)
{
    int band = -1;
    int index = 0;
    bool accepted = HitTestDock(*frame, band, index);
    const bool first = frame->PrefersFirstPlace();
    if (accepted) {
        if (frame->IsTopBandOnly())
            accepted = band == DockTopBand;
        else if (first)
            accepted = band == DockCanvasBand || band == DockWideBand;
        else
            accepted = band == DockCanvasBand || band == DockLeftColumn || band == DockTopBand;
    }
    if (accepted && first)
        index = 0;
    if (!accepted) {
        RelayoutAll(-1, DockFloating, false, live);
        return false;
    }
    if (live) {
        RelayoutAll(index, band, false, true);
        return true;
    }
    auto& lists = Palettes().lists;
    auto& floating = lists[DockFloating];
    floating.erase(std::remove(floating.begin(), floating.end(), frame), floating.end());
    auto& target = lists[band];
    if (static_cast<size_t>(index) >= target.size())
        target.push_back(frame);
    else
        target.insert(target.begin() + index, frame);
    const wxSize docked = frame->GetDockedSize(band == DockLeftColumn ? DockLeftColumn : DockCanvasBand);
    if (docked.x != -1)
        frame->m_defaultSize.x = docked.x;
    if (docked.y != -1)
        frame->m_defaultSize.y = docked.y;
    frame->m_dockType = band;
    frame->m_tornOff = false;
    RelayoutAll(-1, DockFloating, false, false);
    return true;
}

void wxPaletteFrame::FollowUserDrag()
{
    if (!m_userDragging || !m_dockable)
        return;
    m_tornOff = true;
    auto& lists = Palettes().lists;
    for (int type : {1, 0, 2, 4})
        lists[type].erase(std::remove(lists[type].begin(), lists[type].end(), this), lists[type].end());
    auto& floating = lists[DockFloating];
    if (std::find(floating.begin(), floating.end(), this) == floating.end())
        floating.push_back(this);
    m_dockType = DockFloating;
    if (wxDockMiniFrame* placeholder = Palettes().placeholder) {
        const wxSize row = GetDockedSize(DockCanvasBand);
        const wxSize column = GetDockedSize(DockLeftColumn);
        placeholder->SetDropSize(row.x, row.y, m_layoutHeight, false);
        placeholder->SetDropSize(column.x, column.y, m_layoutHeight, true);
        placeholder->SetDockState(PrefersFirstPlace(), CurrentJobMode());
    }
    TrackDrag(this, true);
}

bool wxPaletteFrame::DropDraggedFrame()
{
    PaletteGlobals& globals = Palettes();
    wxPaletteFrame* dragged = nullptr;
    for (wxPaletteFrame* frame : globals.lists[DockFloating]) {
        if (frame->m_userDragging && frame->m_dockable && !frame->m_tornOff) {
            dragged = frame;
            break;
        }
    }
    if (!dragged)
        return false;
    dragged->m_tornOff = false;
    if (TrackDrag(dragged, false))
        return true;
    wxSize fitted;
    if (dragged->ComputeFittedSize(fitted)) {
        SettingSize guard(*dragged);
        dragged->SetSize(fitted);
    }
    const wxSize floatingSize = dragged->GetDockedSize(DockFloating);
    if (floatingSize != dragged->m_defaultSize) {
        dragged->m_defaultSize = floatingSize;
        if (globals.timer && !globals.timer->IsRunning())
            globals.timer->StartAnimation(30);
        else if (!globals.timer)
            AnimationStep(true);
    }
    return false;
}

void wxPaletteFrame::RestoreFloating()
{
    for (wxPaletteFrame* frame : Palettes().lists[DockFloating]) {
        if (frame->m_userDragging && frame->m_dockable && !frame->m_tornOff) {
            // Asked only when a drag may have ended: the pointer's state is a round trip to
            // the display, and the main window's layout comes here on every change of size.
            if (wxGetMouseState().LeftIsDown())
                return;
            DropDraggedFrame();
            frame->m_userDragging = false;
            return;
        }
    }
}

bool wxPaletteFrame::IsLayoutBusy()
{
    const PaletteGlobals& globals = Palettes();
    return globals.relayoutRunning || (globals.placeholder && globals.placeholder->GetAlpha() > 0);
}
