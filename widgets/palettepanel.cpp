/*
 * Drives the content panel of a palette frame: it paints its own caption and edge, holds pages of
 * controls and switches between normal, minimised and expanded layouts. Added controls go into the
 * current page's sizers and are recorded as entries. A change of state or job mode runs
 * UpdateFrame, where ApplyEntries shows or hides the entries, the panel is fitted and the owning
 * frame is sized to match. MeasureStates belongs after the controls are added, because later
 * resizing relies on the sizes it records; until it clears m_building, page changes trigger no
 * relayout.
 */
#include "widgets/palettepanel.h"

#include <algorithm>
#include <utility>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/wupdlock.h>

#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "widgets/captionbutton.h"
#include "widgets/checkstateinfo.h"
#include "widgets/controlstatequery.h"
#include "widgets/imagelookup.h"
#include "widgets/msgdialog.h"
#include "widgets/paletteframe.h"
#include "widgets/paletteids.h"
#include "widgets/selectionchangeddata.h"
#include "widgets/windowstack.h"

namespace {

constexpr int kCaptionStrip = 15;      // the caption's hit strip and the vertical caption's width
constexpr int kVerticalCaptionBar = 14; // the painted strip of the vertical caption

// Where a pointer event was made on the display.
wxPoint OnScreen(const wxWindow& window, const wxMouseEvent& event)
{
    // The fallback converts the panel-relative position using where the window stands now, which
    // can differ from where it stood when the event was made.
    return PointerEventOnScreen().value_or(window.ClientToScreen(event.GetPosition()));
}

// Expanding supersedes alignment; the toolkit rejects both together.
int ExpandFlags(int flags)
{
    // Border flags pass through untouched: wxLEFT | wxALIGN_RIGHT becomes wxLEFT | wxEXPAND.
    return (flags | wxEXPAND) & ~(wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxALIGN_RIGHT | wxALIGN_BOTTOM);
}

wxFlexGridSizer* OneColumnGrid()
{
    // Zero rows means the row count follows the items added. The single column takes spare width,
    // but no row takes spare height until a caller marks it growable.
    auto* grid = new wxFlexGridSizer(0, 1, 0, 0);
    grid->AddGrowableCol(0);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    return grid;
}

wxFlexGridSizer* OneRowGrid()
{
    // The mirror case: one row and as many columns as there are items. Nothing grows yet, so
    // callers add the growable row or columns they need.
    auto* grid = new wxFlexGridSizer(1, 0, 0, 0);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    return grid;
}

} // namespace

wxPalettePanel::wxPalettePanel(wxPaletteFrame* owner, wxWindowID id, const wxString& caption, const wxString& checkLabel,
                               int checkId, long style, bool contentResizable, int jobMode, int columns)
    : wxPanel(owner, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN, "panel"),
      m_jobMode(jobMode), m_owner(owner), m_hasCaption((style & PaletteNoCaption) == 0), m_columns(std::max(1, columns)),
      m_verticalCaption((style & PaletteVerticalCaption) != 0), m_caption(caption), m_contentResizable(contentResizable)
{
    // wxAutoBufferedPaintDC in OnPaint requires this style, and it must be set before the first
    // paint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!m_verticalCaption) {
        if (checkId != 0) {
            m_enableCheck = new wxCheckBox(this, checkId, checkLabel, wxDefaultPosition, wxDefaultSize, 0,
                                           wxDefaultValidator, "check");
            m_enableCheck->Bind(wxEVT_CHECKBOX, &wxPalettePanel::OnEnableCheck, this);
        }
        m_outerGrid = OneColumnGrid();
        if (m_hasCaption) {
            m_captionSizer = new wxBoxSizer(wxHORIZONTAL);
            wxFont bold = GetFont();
            bold.MakeBold();
            int width = 0;
            int height = 0;
            // An empty caption is measured as "Ag", so the strip still gets a full line's height
            // rather than none. The bold font matches the one OnPaint draws with.
            GetTextExtent(caption.empty() ? wxString("Ag") : caption, &width, &height, nullptr, nullptr, &bold);
            m_captionExtent = height;
            // This spacer reserves room for text that OnPaint draws directly. A caption 60 pixels
            // wide reserves 70, leaving 5 on either side because the text starts at x = 5.
            m_captionSizer->Add(width + 10, height);
            m_captionSizer->AddStretchSpacer();
            if (style & PaletteExpandButton)
                m_expandButton = CreateCaptionButton(PaletteId::kExpandButton, "IDB_EXPAND", "PAL/EXPANDTIP");
            if (style & PaletteMenuButton)
                m_menuButton = CreateCaptionButton(PaletteId::kMenuButton, "IDB_MENU", "PAL/MENUTIP");
            if (style & PaletteMinimiseButton)
                m_minimiseButton = CreateCaptionButton(PaletteId::kMinimiseButton, "IDB_MINIM", "PAL/MINTIP");
            if (style & PaletteCloseButton)
                m_closeButton = CreateCaptionButton(PaletteId::kCloseButton, "IDB_CLOSE", "PAL/CLOSETIP");
            for (CaptionButton* button : {m_expandButton, m_menuButton, m_minimiseButton, m_closeButton})
                if (button)
                    m_captionSizer->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
            // The 1-pixel top and bottom borders are the 2 that CaptionRect adds to
            // m_captionExtent.
            m_outerGrid->Add(m_captionSizer, 0, wxEXPAND | wxTOP | wxBOTTOM, 1);
        }
        wxSizer* page = CreatePageGrid();
        m_outerGrid->Add(page, 1, wxEXPAND);
        m_pages.emplace_back(m_pageGrid, m_pageBoxSizer, page);
        if (m_enableCheck) {
            m_pageGrid->Add(m_enableCheck, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
            auto* line = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL,
                                          "staticLine");
            // Recorded as not shown when minimised, so the line disappears with the content. The
            // check box is not recorded at all, so ApplyEntries never hides it and it stays usable
            // on a minimised palette.
            RecordEntry(line, false, false, false, JobMode::kEveryModeMask);
            m_pageGrid->Add(line, 0, wxEXPAND);
        }
    } else {
        m_outerGrid = OneRowGrid();
        m_outerGrid->AddGrowableRow(0);
        if (m_hasCaption) {
            m_captionSizer = new wxBoxSizer(wxVERTICAL);
            if (style & PaletteCloseButton)
                m_closeButton = CreateCaptionButton(PaletteId::kCloseButton, "IDB_CLOSE", "PAL/CLOSETIP");
            if (style & PaletteMinimiseButton)
                m_minimiseButton = CreateCaptionButton(PaletteId::kMinimiseButton, "IDB_MINIM", "PAL/MINTIP");
            if (style & PaletteMenuButton)
                m_menuButton = CreateCaptionButton(PaletteId::kMenuButton, "IDB_MENU", "PAL/MENUTIP");
            if (style & PaletteExpandButton)
                m_expandButton = CreateCaptionButton(PaletteId::kExpandButton, "IDB_EXPAND", "PAL/EXPANDTIP");
            // The order is the reverse of the horizontal caption's: the close button comes first,
            // at the top, where the horizontal one puts it last, at the right.
            for (CaptionButton* button : {m_closeButton, m_minimiseButton, m_menuButton, m_expandButton})
                if (button)
                    m_captionSizer->Add(button, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, 1);
            m_captionSizer->AddStretchSpacer();
            m_captionSizer->AddSpacer(kCaptionStrip);
            m_captionExtent = kCaptionStrip;
            m_outerGrid->Add(m_captionSizer, 0, wxEXPAND);
        }
        wxSizer* page = CreateWidePage();
        m_outerGrid->Add(page, 1, wxEXPAND);
        // With a caption, column 0 holds the buttons and the page is column 1; without one, the
        // page itself is column 0. Only the page should take spare width.
        m_outerGrid->AddGrowableCol(m_hasCaption ? 1 : 0);
        m_pages.emplace_back(m_pageGrid, m_pageBoxSizer, page);
    }
    SetSizer(m_outerGrid);
    m_outerGrid->Fit(this);
    Layout();
    // While OnUpdateUI finds an active expanded-only control, the button is disabled so that the
    // user cannot collapse the palette and hide that control.
    if (m_expandButton)
        m_expandButton->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(!m_forcedExpanded); });

    Bind(wxEVT_BUTTON, &wxPalettePanel::OnMinimiseButton, this, PaletteId::kMinimiseButton);
    Bind(wxEVT_BUTTON, &wxPalettePanel::OnCloseButton, this, PaletteId::kCloseButton);
    Bind(wxEVT_BUTTON, &wxPalettePanel::OnMenuButton, this, PaletteId::kMenuButton);
    Bind(wxEVT_BUTTON, &wxPalettePanel::OnExpandButton, this, PaletteId::kExpandButton);
    Bind(wxEVT_PAINT, &wxPalettePanel::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, &wxPalettePanel::OnEraseBackground, this);
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MOTION})
        Bind(type, &wxPalettePanel::OnMouse, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &wxPalettePanel::OnCaptureLost, this);
    Bind(wxEVT_UPDATE_UI, &wxPalettePanel::OnUpdateUI, this);
    Bind(wxEVT_SIZE, &wxPalettePanel::OnSize, this);
}

CaptionButton* wxPalettePanel::CreateCaptionButton(int id, const char* bitmapName, const char* tipKey)
{
    auto* button = new CaptionButton(this, id, LookupBitmap(bitmapName));
    // The pressed picture's name is the normal one plus "D": IDB_MENU gives IDB_MENUD. The bitmap
    // updates further down follow the same rule, so a new button needs both pictures.
    button->SetBitmapPressed(LookupBitmap(wxString(bitmapName) + "D"));
    button->SetToolTip(LangText(tipKey));
    return button;
}

wxSizer* wxPalettePanel::CreatePageGrid()
{
    // A null box sizer marks a page without a top row; AddTrackedControl then falls back to the
    // page grid.
    m_pageBoxSizer = nullptr;
    if (m_columns < 2) {
        m_pageGrid = OneColumnGrid();
        return m_pageGrid;
    }
    m_pageGrid = OneRowGrid();
    for (int column = 0; column < m_columns; ++column) {
        // Each column is its own one-column grid, stored at the index equal to its column number.
        // TargetSizer finds it again by that index.
        m_pageGrid->Add(OneColumnGrid(), 1, wxEXPAND);
        m_pageGrid->AddGrowableCol(static_cast<size_t>(column));
    }
    return m_pageGrid;
}

// Builds a page of two rows: a horizontal box for tracked controls above a one-row grid that takes
// the remaining height. m_pageGrid and m_pageBoxSizer are left pointing at the inner sizers, while
// the returned outer one is what gets shown or hidden as a page.
wxSizer* wxPalettePanel::CreateWidePage()
{
    wxFlexGridSizer* page = OneColumnGrid();
    m_pageBoxSizer = new wxBoxSizer(wxHORIZONTAL);
    m_pageGrid = OneRowGrid();
    m_pageGrid->AddGrowableRow(0);
    page->Add(m_pageBoxSizer, 0, wxEXPAND);
    page->Add(m_pageGrid, 1, wxEXPAND);
    return page;
}

// ---- Controls and pages ----

void wxPalettePanel::RecordEntry(wxObject* item, bool isSizer, bool shownMinimised, bool expandedOnly, int modeMask)
{
    // The entry is tied to the page current at this moment, so select the page before adding to
    // it. isSizer must be right, since ApplyEntries uses it to choose the type it casts the item
    // back to. The item has to outlive its entry.
    m_entries.emplace_back(item, isSizer, m_currentPage, shownMinimised, expandedOnly, modeMask);
}

wxSizer* wxPalettePanel::TargetSizer(int column) const
{
    // A column outside the range means the page grid itself. With two columns, column 1 gives the
    // second column's grid, while -1 or 2 gives m_pageGrid.
    if (m_columns < 2 || column < 0 || column >= m_columns || !m_pageGrid->GetItem(static_cast<size_t>(column)))
        return m_pageGrid;
    return m_pageGrid->GetItem(static_cast<size_t>(column))->GetSizer();
}

void wxPalettePanel::AddControl(wxWindow* window, int border, bool shownMinimised, bool expandedOnly, int modeMask,
                                int flags, int column)
{
    RecordEntry(window, false, shownMinimised, expandedOnly, modeMask);
    TargetSizer(column)->Add(window, 1, ExpandFlags(flags), border);
}

void wxPalettePanel::AddSizer(wxSizer* sizer, int border, bool shownMinimised, bool expandedOnly, int modeMask,
                              int flags, int column)
{
    RecordEntry(sizer, true, shownMinimised, expandedOnly, modeMask);
    TargetSizer(column)->Add(sizer, 1, ExpandFlags(flags), border);
}

void wxPalettePanel::AddTrackedControl(wxWindow* window, int border, bool shownMinimised, bool expandedOnly,
                                       int modeMask, bool stretch)
{
    RecordEntry(window, false, shownMinimised, expandedOnly, modeMask);
    wxSizer* row = m_pageBoxSizer ? static_cast<wxSizer*>(m_pageBoxSizer) : m_pageGrid;
    int flags = wxLEFT | wxRIGHT | wxTOP;
    if (stretch) {
        // On a page with a box row, the spacer absorbs the free width and pushes the control to
        // the far end.
        row->AddStretchSpacer();
        flags |= wxEXPAND;
    }
    row->Add(window, 0, flags, border);
}

void wxPalettePanel::ShowPage(int index, bool show)
{
    // The recursive show also reveals items inside the page that their state had hidden.
    // ApplyEntries has to run afterwards to hide them again, which Relayout does, or MeasureStates
    // while building.
    m_outerGrid->Show(m_pages[static_cast<size_t>(index)].top, show, true);
}

void wxPalettePanel::AddPage()
{
    // The old page is hidden while m_currentPage still names it. The new page's index is then
    // taken as the current one plus one, which matches its place in m_pages when the last page is
    // the selected one.
    ShowPage(m_currentPage, false);
    ++m_currentPage;
    wxSizer* page = m_owner->PrefersFirstPlace() ? CreateWidePage() : CreatePageGrid();
    m_outerGrid->Add(page, 1, wxEXPAND);
    m_pages.emplace_back(m_pageGrid, m_pageBoxSizer, page);
    if (!m_building)
        Relayout();
}

void wxPalettePanel::SelectPage(int index)
{
    if (index < 0 || index >= GetPageCount() || index == m_currentPage)
        return;
    ShowPage(m_currentPage, false);
    m_currentPage = index;
    // Both insertion targets move with the page, so controls added from here on land on the
    // selected page.
    m_pageGrid = m_pages[static_cast<size_t>(index)].pageGrid;
    m_pageBoxSizer = m_pages[static_cast<size_t>(index)].pageBoxSizer;
    ShowPage(index, true);
    if (!m_building)
        Relayout();
}

void wxPalettePanel::SetGrowableRow(int row)
{
    // wxFlexGridSizer rejects marking the same row growable twice, hence the test before adding.
    if (row >= 0 && !m_pageGrid->IsRowGrowable(static_cast<size_t>(row)))
        m_pageGrid->AddGrowableRow(static_cast<size_t>(row));
}

void wxPalettePanel::SetGrowablePage(int index)
{
    // The index counts rows of the outer grid, not entries of m_pages: under a horizontal caption,
    // row 0 is the caption and the first page is row 1.
    if (index >= 0 && static_cast<size_t>(index) < m_outerGrid->GetItemCount()
        && !m_outerGrid->IsRowGrowable(static_cast<size_t>(index)))
        m_outerGrid->AddGrowableRow(static_cast<size_t>(index));
}

void wxPalettePanel::SetCaption(const wxString& text)
{
    if (text == m_caption)
        return;
    m_caption = text;
    Refresh();
}

void wxPalettePanel::SetCheckToolTip(const wxString& text)
{
    if (m_enableCheck)
        m_enableCheck->SetToolTip(text);
}

// ---- Visibility of the tracked controls ----

bool wxPalettePanel::WantsShown(const PaletteEntry& entry) const
{
    // The expanded state matches neither branch below and so shows everything the job mode
    // permits, including entries not marked for the minimised state.
    bool shown = true;
    if (m_state == Normal)
        shown = !entry.expandedOnly;
    else if (m_state == Minimised)
        shown = entry.shownMinimised;
    // Every bit of the job mode must be in the mask. Mode 2 with mask 3 gives 2 and passes; mode 2
    // with mask 1 gives 0 and hides the entry, whatever the state decided.
    if ((m_jobMode & entry.modeMask) != m_jobMode)
        shown = false;
    return shown;
}

void wxPalettePanel::ApplyEntries()
{
    wxSizer* page = m_pages[static_cast<size_t>(m_currentPage)].top;
    for (const PaletteEntry& entry : m_entries) {
        // Entries of other pages are skipped, since showing one would bring back a control on a
        // hidden page. They are brought up to date when their page is selected.
        if (entry.page != m_currentPage)
            continue;
        bool show = WantsShown(entry);
        if (entry.isSizer) {
            // A sizer has no window id or event handler to query, so state and mode alone decide.
            page->Show(static_cast<wxSizer*>(entry.item), show, true);
            continue;
        }
        auto* window = static_cast<wxWindow*>(entry.item);
        // The controller may keep a control hidden whatever the state (valid answer 0); a
        // query no one answers leaves the control to its state.
        SelectionChangedData answer(0, true);
        wxCommandEvent query(wxEVT_QUERY_CONTROL_STATE, window->GetId());
        query.SetEventObject(window);
        query.SetClientObject(&answer);
        const bool answered = window->GetEventHandler()->ProcessEvent(query);
        // The event only borrows answer, a local variable, so the pointer is dropped as soon as
        // the query is done.
        query.SetClientObject(nullptr);
        // An answer can only hide: a control that its state already hides stays hidden even when
        // the answer is non-zero.
        if (answered && answer.IsValid())
            show = show && answer.GetValue() != 0;
        page->Show(window, show, true);
    }
    UpdateExpandBitmaps();
}

// ---- States ----

void wxPalettePanel::Minimise()
{
    SetStateAndUpdate(Minimised);
}

void wxPalettePanel::Restore()
{
    // m_expandedBefore survives minimising, so a palette minimised while expanded comes back
    // expanded.
    SetStateAndUpdate(m_expandedBefore ? Expanded : Normal);
}

void wxPalettePanel::Expand()
{
    m_expandedBefore = true;
    SetStateAndUpdate(Expanded);
}

// Changes only the fields and the expand button's pictures. Visibility and sizes keep the old
// state until UpdateFrame next runs.
void wxPalettePanel::ResetState()
{
    m_state = Normal;
    m_expandedBefore = false;
    UpdateExpandBitmaps();
}

wxSize wxPalettePanel::GetStateSize(int state) const
{
    switch (state) {
    case Normal:
        return m_normalSize;
    case Minimised:
        return m_minimisedSize;
    case Expanded:
        return m_expandedSize;
    default:
        return wxSize(0, 0);
    }
}

void wxPalettePanel::SetStateAndUpdate(int state)
{
    m_state = state;
    AfterStateChange();
}

void wxPalettePanel::AfterStateChange()
{
    UpdateMinimiseBitmaps();
    UpdateExpandBitmaps();
    // Runs before RelayoutAll so that the other palettes are arranged around this one's new size,
    // not its old one.
    UpdateFrame();
    wxPaletteFrame::RelayoutAll(-1, DockFloating, false, false);
    if (m_state != Minimised && m_owner->IsGroupWindow())
        m_owner->OnShowContent();
}

void wxPalettePanel::UpdateMinimiseBitmaps()
{
    if (!m_minimiseButton)
        return;
    const wxString name = IsMinimised() ? "IDB_MAXIM" : "IDB_MINIM";
    m_minimiseButton->SetBitmapLabel(LookupBitmap(name));
    m_minimiseButton->SetBitmapPressed(LookupBitmap(name + "D"));
}

void wxPalettePanel::UpdateExpandBitmaps()
{
    if (!m_expandButton)
        return;
    const bool expanded = m_state == Expanded;
    const wxString name = expanded ? "IDB_INVEXPD" : "IDB_EXPAND";
    m_expandButton->SetBitmapLabel(LookupBitmap(name));
    m_expandButton->SetBitmapPressed(LookupBitmap(name + "D"));
    m_expandButton->SetBitmapDisabled(LookupBitmap("IDB_INVEXPDIS"));
}

// ---- Sizes ----

void wxPalettePanel::MeasureState(int state)
{
    // Leaves the panel in the measured state; MeasureStates saves the real state and puts it back.
    // Entries are applied before fitting because hidden items add nothing to a sizer's minimum
    // size.
    m_state = state;
    ApplyEntries();
    FitAndRecordState(true);
}

void wxPalettePanel::FitAndRecordState(bool measuring)
{
    m_outerGrid->Fit(this);
    Layout();
    const wxSize size = GetSize();
    if (m_state == Normal) {
        m_normalSize = size;
        // The content width is what a minimised horizontal palette keeps. If normal measures 200
        // and expanded 260, it is 200 after measuring and becomes 260 once a real expansion is
        // fitted here.
        m_contentWidth = size.x;
    } else if (m_state == Minimised) {
        m_minimisedSize = size;
        if (measuring)
            m_owner->UpdateDecorHeight();
    } else {
        m_expandedSize = size;
        // Measured at construction the normal width is the palette's; later the expanded one.
        if (!measuring)
            m_contentWidth = size.x;
    }
}

void wxPalettePanel::MeasureStates()
{
    const int saved = m_state;
    m_expandedBefore = false;
    MeasureState(Normal);
    MeasureState(Expanded);
    MeasureState(Minimised);
    m_state = saved;
    UpdateMinimiseBitmaps();
    UpdateExpandBitmaps();
    // m_building is still unchanged here, so a palette under construction is fitted to its content
    // rather than treated as one the user has resized. Clearing the flag comes last for that
    // reason.
    UpdateFrame();
    wxPaletteFrame::RelayoutAll(-1, DockFloating, false, false);
    m_building = false;
}

wxSize wxPalettePanel::MinimisedClientSize() const
{
    // A horizontal caption keeps the palette's width when only the caption is left.
    if (m_verticalCaption)
        return m_minimisedSize;
    // With a minimised size of 90 by 18 and a content width of 200, the result is 200 by 18.
    return wxSize(std::max(m_minimisedSize.x, m_contentWidth), m_minimisedSize.y);
}

void wxPalettePanel::FitContentResizable()
{
    const wxSize current = GetSize();
    if (m_state == Minimised) {
        m_owner->SetClientSizeLimits(MinimisedClientSize());
        SetSize(MinimisedClientSize());
        return;
    }
    const bool expanded = m_state == Expanded;
    const wxSize own = expanded ? m_expandedSize : m_normalSize;
    const wxSize other = expanded ? m_normalSize : m_expandedSize;
    // A panel as high as the minimised layout is taken to be coming back from it. Its height says
    // nothing about the user's extra size, so the frame's docked size is used.
    if (current.y == m_minimisedSize.y) {
        SetSize(m_owner->GetDockedClientSize());
    } else {
        // The user's extra size; a panel smaller than the other state's (not yet laid out in
        // it) has none, and a negative one is no size at all.
        wxSize size = own + (current - other);
        size.IncTo(own);
        SetSize(size);
    }
    m_owner->SetMinClientSize(own);
}

// The central update, used after changes of state, mode or page. Entries are applied first because
// fitting depends on what is visible, and the frame is synchronised last because it reads the
// fitted panel size.
void wxPalettePanel::UpdateFrame()
{
    // Only the call that froze the panel thaws it; under SetMode's update lock the panel is
    // already frozen and stays so until the lock goes.
    const bool freeze = !IsFrozen();
    if (freeze)
        Freeze();
    const wxSize kept = GetSize();
    ApplyEntries();
    if (m_expandButton)
        m_outerGrid->Show(m_expandButton, m_state != Minimised && m_jobMode != JobMode::kQuick, true);
    if (!m_contentResizable || m_building) {
        FitAndRecordState(false);
    } else {
        FitContentResizable();
        Layout();
    }
    SyncFrameSize();
    if (m_owner->PrefersFirstPlace())
        m_owner->Refresh();
    SetSizeAroundContent(kept);
    if (freeze)
        Thaw();
}

void wxPalettePanel::SetSizeAroundContent(wxSize size)
{
    // Each dimension is raised separately: a kept size of 200 by 100 with content needing 180 by
    // 240 becomes 200 by 240. Hidden items do not count towards the minimum.
    size.IncTo(m_outerGrid->GetMinSize());
    SetSize(size);
}

void wxPalettePanel::SyncFrameSize()
{
    // The frame's width outside its client area. With a decoration of 6, a content width of 200
    // and a panel 180 wide, the docked width is 206. If the column minimum is 220, the panel is
    // then widened to 214.
    const int decoration = m_owner->GetSize().x - m_owner->GetClientSize().x;
    const int width = GetSize().x;
    m_owner->SetDockedWidth(width >= m_contentWidth || m_verticalCaption ? decoration + width
                                                                          : decoration + m_contentWidth);
    if (GetSize().x < m_owner->GetColumnMinWidth() - decoration)
        SetSize(m_owner->GetColumnMinWidth() - decoration, GetSize().y);
    if (!m_verticalCaption && GetSize().x < m_contentWidth)
        SetSize(m_contentWidth, GetSize().y);
    // The panel's width is settled by the steps above before the frame is fitted around it;
    // fitting earlier would use a width that is still too small.
    m_owner->FitToClient(GetSize().x, GetSize().y);
    if (m_verticalCaption || m_owner->IsTopBandOnly())
        m_owner->UpdateDecorHeight();
}

void wxPalettePanel::ApplySizeLimits()
{
    if (m_state == Minimised)
        m_owner->SetClientSizeLimits(MinimisedClientSize());
    else
        m_owner->SetMinClientSize(m_state == Expanded ? m_expandedSize : m_normalSize);
}

void wxPalettePanel::ApplyDefaultSize()
{
    UpdateFrame();
    m_owner->ApplyDefaultSize();
}

void wxPalettePanel::Relayout()
{
    UpdateFrame();
    wxPaletteFrame::RelayoutAll(-1, DockFloating, false, false);
}

void wxPalettePanel::SetMode(int jobMode)
{
    wxWindowUpdateLocker frozen(this);
    m_jobMode = jobMode;
    // Quick mode turns an expanded palette back to normal but leaves m_expandedBefore set, which
    // is how full mode knows to expand it again. A minimised palette keeps its state in both
    // cases.
    if (m_expandButton) {
        if (jobMode == JobMode::kQuick && m_state == Expanded)
            m_state = Normal;
        else if (jobMode == JobMode::kFull && m_state == Normal && m_expandedBefore)
            m_state = Expanded;
        UpdateExpandBitmaps();
    }
    UpdateFrame();
}

// Tells whether the palette may close. Without a close button it may not, unless the frame is a
// top band. With no check box, or an unticked one, it may close without asking; otherwise the user
// must confirm, and the option is switched off first.
bool wxPalettePanel::QueryClose()
{
    if (!m_closeButton && !m_owner->IsTopBandOnly())
        return false;
    if (!m_enableCheck || !m_enableCheck->GetValue())
        return true;
    wxMsgDialog box(this, 3, false, 1 | 2, LangText("MSG/ANNULCLOSE"), LangText("MSG/QUERY"));
    if (box.ShowModal() != 1)
        return false;
    // Switch the palette's option off as if the user had unticked the box.
    m_enableCheck->SetValue(false);
    // SetValue sends no event, so one is built by hand for the listeners. It goes to the panel's
    // handler and on to its parents; OnEnableCheck is bound to the check box itself and does not
    // run.
    wxCommandEvent click(wxEVT_CHECKBOX, m_enableCheck->GetId());
    click.SetEventObject(m_enableCheck);
    click.SetInt(0);
    GetEventHandler()->ProcessEvent(click);
    return true;
}

// The whole painted strip: at the GUI font a horizontal caption is taller than its 15-pixel
// hit strip, and rows left out kept the colours of the last full repaint.
void wxPalettePanel::RefreshCaption()
{
    RefreshRect(CaptionRect());
}

// ---- Events ----

void wxPalettePanel::OnMinimiseButton(wxCommandEvent&)
{
    if (IsMinimised())
        Restore();
    else
        Minimise();
}

void wxPalettePanel::OnCloseButton(wxCommandEvent&)
{
    // Destruction is delayed, so a second click can still arrive after the first was accepted. The
    // guard keeps it from asking again or destroying the frame twice.
    if (m_closing || wxTheApp->IsScheduledForDestruction(m_owner))
        return;
    if (QueryClose()) {
        // Destroyed once this handler and every other pending one have returned.
        m_closing = true;
        m_owner->Destroy();
        return;
    }
    if (!IsMinimised() && m_owner->IsGroupWindow())
        m_owner->OnShowContent();
}

void wxPalettePanel::OnMenuButton(wxCommandEvent&)
{
    // The position is relative to the panel, and is (0, 0) when there is no menu button.
    const wxPoint at = m_menuButton ? m_menuButton->GetPosition() : wxPoint();
    m_owner->OnMenuButton(at.x, at.y);
    if (!IsMinimised() && m_owner->IsGroupWindow())
        m_owner->OnShowContent();
}

void wxPalettePanel::OnExpandButton(wxCommandEvent&)
{
    // Unlike Expand, this toggles, and collapsing also clears m_expandedBefore, so a later Restore
    // returns to normal. Nothing happens while minimised.
    if (m_state == Normal) {
        m_expandedBefore = true;
        SetStateAndUpdate(Expanded);
    } else if (m_state == Expanded) {
        m_expandedBefore = false;
        SetStateAndUpdate(Normal);
    }
}

wxRect wxPalettePanel::CaptionRect() const
{
    const wxSize size = GetClientSize();
    if (m_verticalCaption)
        return wxRect(0, 0, kVerticalCaptionBar, size.y);
    // A text height of 16 gives a strip of 18.
    return wxRect(0, 0, size.x, m_captionExtent + 2);
}

void wxPalettePanel::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    const wxColour face = GetBackgroundColour().IsOk() ? GetBackgroundColour()
                                                       : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    // Without a pen the rectangles get no outline, so the fill reaches their edges. The face
    // colour goes first, then the caption, then the edge lines, each painting over the last.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(face));
    dc.DrawRectangle(0, 0, size.x, size.y);
    if (m_hasCaption) {
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(m_frameActive ? wxSYS_COLOUR_ACTIVECAPTION
                                                                      : wxSYS_COLOUR_INACTIVECAPTION)));
        dc.DrawRectangle(CaptionRect());
        if (!m_verticalCaption) {
            wxFont bold = GetFont();
            bold.MakeBold();
            dc.SetFont(bold);
            dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
            dc.SetTextForeground(wxSystemSettings::GetColour(m_frameActive ? wxSYS_COLOUR_CAPTIONTEXT
                                                                           : wxSYS_COLOUR_INACTIVECAPTIONTEXT));
            dc.DrawText(m_caption, 5, 0);
        }
    }
    // The raised edge that the frame, having no border of its own, leaves to the panel.
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
    dc.DrawLine(0, size.y - 1, 0, 0);
    dc.DrawLine(0, 0, size.x - 1, 0);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.DrawLine(size.x - 1, 0, size.x - 1, size.y - 1);
    dc.DrawLine(size.x - 1, size.y - 1, 0, size.y - 1);
}

// Left empty on purpose: OnPaint covers the whole client area, and erasing first would only add
// flicker.
void wxPalettePanel::OnEraseBackground(wxEraseEvent&) {}

// The frame follows the pointer by where each event was made on the display, not by the
// event's place in the panel: on a busy machine the events queued behind a move are placed
// where the frame stood before it, and a frame moved by those places ran away from the
// pointer. The drag is the panel's from the caption's press to its release, whatever the
// button does on the display meanwhile; it ends where the button went up.
void wxPalettePanel::OnMouse(wxMouseEvent& event)
{
    event.Skip();
    const wxPoint at = event.GetPosition();
    if (event.LeftDown()) {
        // Only the first 15 pixels, 0 to 14, start a drag, measured across for a vertical caption
        // and down for a horizontal one.
        if (!m_hasCaption || (m_verticalCaption ? at.x >= kCaptionStrip : at.y >= kCaptionStrip))
            return;
        // The offset stays fixed for the whole drag. Pressing at (500, 300) with the frame at
        // (480, 290) stores (20, 10); a pointer at (530, 310) then puts the frame at (510, 300).
        m_grabOffset = OnScreen(*this, event) - m_owner->GetPosition();
        m_draggingCaption = true;
        // Capture keeps motion and the release coming to the panel when the pointer leaves it.
        if (!HasCapture())
            CaptureMouse();
        return;
    }
    if (event.Dragging() && m_draggingCaption) {
        // Set on the first motion rather than on the press, so a plain click never counts as a
        // drag.
        m_owner->SetUserDragging(true);
        m_owner->Move(OnScreen(*this, event) - m_grabOffset);
        m_owner->FollowUserDrag();
        return;
    }
    if (event.LeftUp()) {
        // wxWidgets asserts when a window releases a mouse it has not captured, and a release can
        // arrive here without a caption press.
        if (HasCapture())
            ReleaseMouse();
        // The final move needs both a caption press and some motion. IsUserDragging must be read
        // before the flag is cleared below.
        if (std::exchange(m_draggingCaption, false) && m_owner->IsUserDragging())
            m_owner->Move(OnScreen(*this, event) - m_grabOffset);
        m_owner->SetTornOff(false);
        wxPaletteFrame::DropDraggedFrame();
        m_owner->SetUserDragging(false);
    }
}

// wxWidgets expects any window that captures the mouse to handle this event. The capture is
// already gone, so it must not be released here; clearing the flag stops later motion from moving
// the frame.
void wxPalettePanel::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_draggingCaption = false;
}

void wxPalettePanel::OnUpdateUI(wxUpdateUIEvent& event)
{
    event.Skip();
    // Update events from child controls propagate up to the panel, so only the panel's own is
    // acted on. A minimised palette is not opened by an active control, and m_forcedExpanded keeps
    // its last value.
    if (event.GetEventObject() != this || IsMinimised())
        return;
    bool active = false;
    for (const PaletteEntry& entry : m_entries) {
        if (entry.page != m_currentPage || !entry.expandedOnly || entry.isSizer)
            continue;
        // Entries that do not implement CheckStateInfo give null and are passed over. Sizers were
        // skipped above because this cast treats the item as a window.
        const auto* info = dynamic_cast<const CheckStateInfo*>(static_cast<wxWindow*>(entry.item));
        if (info && info->IsActive()) {
            active = true;
            break;
        }
    }
    m_forcedExpanded = active;
    if (active && m_state == Normal) {
        // Recorded as a real expansion, so the palette stays expanded after the control becomes
        // inactive, until the user collapses it.
        m_expandedBefore = true;
        SetStateAndUpdate(Expanded);
    }
}

void wxPalettePanel::OnSize(wxSizeEvent& event)
{
    event.Skip();
}

// Ticking the box on a minimised palette opens it in the state Restore would choose. Unticking it,
// or ticking it while the palette is open, changes no layout. The event is skipped first so that
// other handlers still see it.
void wxPalettePanel::OnEnableCheck(wxCommandEvent& event)
{
    event.Skip();
    if (!event.IsChecked() || !IsMinimised())
        return;
    m_state = m_expandedBefore ? Expanded : Normal;
    UpdateMinimiseBitmaps();
    UpdateExpandBitmaps();
    UpdateFrame();
    wxPaletteFrame::RelayoutAll(-1, DockFloating, false, false);
}
