/*
 * Keeps the sizes, placement and title of a resizable palette frame. CompleteConstruction measures
 * the panel, picks a first size from the stored placement or the expanded panel, seeds the size
 * kept for each dock type with it and hands over to RestorePlacement, which places the frame and
 * may show it. From then on OnFrameSize records new sizes under the current dock type, and
 * GetDockedSize answers from those records. The grip handlers turn a drag on the status bar into
 * SetSize calls, bounded by the minimum size set during construction.
 */
#include "widgets/toolframe.h"

#include <algorithm>

#include <wx/statusbr.h>
#include <wx/utils.h>

#include "widgets/palettecontroller.h"
#include "widgets/palettepanel.h"

namespace {

// The corner of the status bar that works as the size grip.
constexpr int kGripSize = 16;

// Each side is compared on its own, so the result may equal neither argument: 200x300 and 250x280
// give 250x300.
wxSize Larger(const wxSize& a, const wxSize& b)
{
    return wxSize(std::max(a.x, b.x), std::max(a.y, b.y));
}

} // namespace

wxToolFrame::wxToolFrame(wxWindow* parent, wxWindowID id, const wxString& caption, const wxString& title,
                         const wxString& checkLabel, int checkId, int dockType, PaletteController* controller,
                         long panelStyle, bool groupWindow, int groupIndex, bool dockable)
    : wxPaletteFrame(parent, id, caption, title, checkLabel, checkId, dockType, controller, panelStyle, groupWindow,
                     wxRESIZE_BORDER, true, 1),
      m_groupIndex(groupIndex)
{
    if (!dockable) {
        SetDockable(false);
        Reregister(dockType);
    }
    m_statusBar = new wxStatusBar(this, wxID_ANY, wxSTB_SIZEGRIP, "statusBar");
    SetStatusBar(m_statusBar);
    // Dynamic handlers run before the status bar's own, which would ask a window manager.
    m_statusBar->Bind(wxEVT_LEFT_DOWN, &wxToolFrame::OnGripDown, this);
    m_statusBar->Bind(wxEVT_MOTION, &wxToolFrame::OnGripMotion, this);
    m_statusBar->Bind(wxEVT_LEFT_UP, &wxToolFrame::OnGripUp, this);
    m_statusBar->Bind(wxEVT_MOUSE_CAPTURE_LOST, &wxToolFrame::OnGripCaptureLost, this);
}

wxToolFrame::~wxToolFrame() = default;

void wxToolFrame::SetStatusText(const wxString& text, int field)
{
    if (m_statusBar)
        m_statusBar->SetStatusText(text, field);
}

// The panel's size is read as it stands, so m_minimisedSize is right only if the panel is
// minimised during the call. With a frame of 300x200, a client area of 290x160 and a panel of
// 280x24, the decoration is 10x40, the layout height 64 and the minimised size 290x64.
void wxToolFrame::UpdateDecorHeight()
{
    const wxSize decoration = GetSize() - GetClientSize();
    m_layoutHeight = m_panel->GetSize().y + decoration.y;
    m_minimisedSize = wxSize(m_panel->GetSize().x + decoration.x, m_layoutHeight);
}

// The minimised test comes first, so a minimised frame ignores the size remembered for its dock
// type. A dock type not named here leaves 0x0, and the panel's needs alone decide.
wxSize wxToolFrame::GetDockedSize(int dockType) const
{
    wxSize size(0, 0);
    if (m_panel->IsMinimised())
        size = m_minimisedSize;
    else if (dockType == DockCanvasBand)
        size = m_canvasBandSize;
    else if (dockType == DockLeftColumn)
        size = m_leftColumnSize;
    else if (dockType == DockFloating)
        size = m_lastSize;
    // What the panel needs in its present state plus the decoration is the floor: a remembered
    // size that is too small cannot cut off the controls.
    const wxSize needed = m_panel->GetStateSize(m_panel->GetState()) + GetSize() - GetClientSize();
    return Larger(size, needed);
}

wxSize wxToolFrame::GetDockedClientSize() const
{
    // Takes the decoration off again; the clamp keeps a side from going negative.
    return Larger(GetDockedSize(m_dockType) + GetClientSize() - GetSize(), wxSize(0, 0));
}

wxString wxToolFrame::GetTitle() const
{
    if (!m_groupWindow)
        return m_title;
    // In a group window an explicit suffix wins over the page group's letter. A negative index or
    // a missing controller leaves the bare title.
    if (!m_titleSuffix.empty())
        return m_title + m_titleSuffix;
    PaletteController* controller = GetController();
    if (m_groupIndex >= 0 && controller)
        return m_title + controller->GetPageGroupLetter(m_groupIndex);
    return m_title;
}

void wxToolFrame::OnFrameSize(wxSizeEvent& event)
{
    event.Skip();
    // While either flag is up the event is passed on but not recorded, so sizes that occur during
    // construction do not replace the remembered ones.
    if (m_settingSize || IsConstructionPending())
        return;
    m_defaultSize = GetSize();
    // m_lastSize skips minimised sizes and so still holds the last open size; the docked width
    // below relies on this, as it is taken even while the panel is minimised.
    if (!m_panel->IsMinimised())
        m_lastSize = GetSize();
    const bool open = m_panel->GetState() != wxPalettePanel::Minimised;
    if (m_dockType == DockCanvasBand && open) {
        m_canvasBandSize = m_lastSize;
    } else if (m_dockType == DockLeftColumn) {
        m_dockedWidth = m_lastSize.x;
        if (open)
            m_leftColumnSize = m_lastSize;
    }
    if (m_dockType != DockFloating)
        RelayoutAll(-1, DockFloating, false, false);
}

void wxToolFrame::CompleteConstruction()
{
    SetConstructionPending(true);
    m_panel->SetStateMinimised();
    m_panel->MeasureStates();
    // Only UpdateDecorHeight sets m_minimisedSize; until it has run, the height read here is 0.
    m_layoutHeight = m_minimisedSize.y;
    m_panel->SetBuilding(true);

    wxRect rect;
    int dockType = m_dockType;
    int state = m_panel->GetState();
    int userValue = m_userValue;
    // Only the state from this lookup is used, to choose the size. RestorePlacement looks the
    // placement up again and applies the rest.
    if (LookUpPlacement(rect, dockType, state, userValue)) {
        m_constructedSize = m_panel->GetStateSize(state) + GetSize() - GetClientSize();
    } else {
        m_panel->Expand();
        m_constructedSize = m_defaultSize;
    }
    m_panel->SetBuilding(false);
    // All remembered sizes start out equal, so GetDockedSize has an answer for a dock type the
    // user has not resized in yet.
    m_canvasBandSize = m_constructedSize;
    m_leftColumnSize = m_constructedSize;
    m_lastSize = m_constructedSize;
    m_dockedWidth = m_defaultSize.x;
    // RestorePlacement checks the stored rectangle against this minimum and OnGripMotion clamps to
    // it, so it must be set before either runs.
    SetMinSize(m_constructedSize);

    m_panel->ResetState();
    RestorePlacement();
    m_settingSize = false;
}

void wxToolFrame::RestorePlacement()
{
    wxRect rect;
    int dockType = m_dockType;
    int state = m_panel->GetState();
    int userValue = m_userValue;
    const bool stored = LookUpPlacement(rect, dockType, state, userValue);
    if (stored) {
        // A frame that may not dock floats, whatever dock type was stored.
        Reregister(m_dockable ? dockType : DockFloating);
        m_userValue = userValue;
        if (state == wxPalettePanel::Minimised) {
            m_panel->Minimise();
        } else {
            if (state == wxPalettePanel::Expanded)
                m_panel->Expand();
            else
                m_panel->Restore();
            // A stored side below the minimum becomes -1, the toolkit's mark for an unspecified
            // size. With a minimum of 200x150, a stored 180x400 turns into -1x400.
            const wxSize minimum = GetMinSize();
            if (rect.width < minimum.x)
                rect.width = -1;
            if (rect.height < minimum.y)
                rect.height = -1;
            SetDefaultRect(rect);
        }
    } else {
        CentreAtDefaultSize();
    }
    SetConstructionPending(false);
    RelayoutAll(-1, DockFloating, true, false);
    // Placed at the expanded size, the panel shows the normal state's controls in it.
    if (!stored)
        m_panel->Restore();
    // During the controller's initial layout the frame is left unshown here; without a controller
    // it is shown at once.
    PaletteController* controller = GetController();
    if (!controller || !controller->IsInitialLayout())
        Show();
}

// ---- The size grip ----

void wxToolFrame::OnGripDown(wxMouseEvent& event)
{
    // Only the horizontal place counts, so the grip is the last 16 pixels over the bar's full
    // height: in a bar 300 wide, x = 283 is passed on and x = 284 starts a resize.
    const wxSize bar = m_statusBar->GetClientSize();
    if (event.GetX() < bar.x - kGripSize) {
        event.Skip();
        return;
    }
    m_gripping = true;
    m_gripStart = m_statusBar->ClientToScreen(event.GetPosition());
    m_gripStartSize = GetSize();
    // With the capture, motions and the release still arrive once the pointer has left the bar.
    m_statusBar->CaptureMouse();
}

void wxToolFrame::OnGripMotion(wxMouseEvent& event)
{
    if (!m_gripping || !event.LeftIsDown()) {
        event.Skip();
        return;
    }
    // The pointer itself, not the event's place in the bar: the bar moves with each resize,
    // and motions queued before it moved would count the move twice.
    const wxPoint delta = wxGetMousePosition() - m_gripStart;
    const wxSize minimum = GetMinSize();
    // Computed from the starting size and the whole distance, so clamping does not add up: from
    // width 300 with minimum 200, a move of -150 gives 200, and coming back to -50 gives 250. An
    // unset minimum is -1, hence the floor of 1.
    SetSize(std::max(m_gripStartSize.x + delta.x, std::max(minimum.x, 1)),
            std::max(m_gripStartSize.y + delta.y, std::max(minimum.y, 1)));
}

void wxToolFrame::OnGripUp(wxMouseEvent& event)
{
    if (!m_gripping) {
        event.Skip();
        return;
    }
    m_gripping = false;
    // The toolkit asserts when a window without the capture releases it.
    if (m_statusBar->HasCapture())
        m_statusBar->ReleaseMouse();
}

void wxToolFrame::OnGripCaptureLost(wxMouseCaptureLostEvent&)
{
    // The capture is already gone here, so only the flag is cleared; releasing would be an error.
    m_gripping = false;
}
