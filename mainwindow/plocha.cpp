/*
 * Paints the current imposition's sheets in a scrolled window and works out which tool the held
 * keys put in effect. Key and focus events keep three flags for Ctrl, Alt and space; UpdateCursor
 * combines them with the chosen tool and sets the matching cursor, unless a mouse gesture is
 * running. Painting and resizing rely on the imposition and its controller; with no imposition the
 * canvas shows just its background. Changes of virtual size and scroll events carry the two rulers
 * along.
 */
#include "mainwindow/plocha.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/impocontroller.h"
#include "engine/impo.h"
#include "host/hostbridge.h"
#include "mainwindow/mainwindowimages.h"
#include "mainwindow/plochadroptarget.h"
#include "mainwindow/toolstate.h"
#include "widgets/imagelookup.h"

namespace {

constexpr int kStartSize = 500;

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(wxPlocha, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(wxPlocha, wxScrolledWindow)
    EVT_MOUSE_EVENTS(wxPlocha::OnMouse)
    EVT_KILL_FOCUS(wxPlocha::OnKillFocus)
    EVT_SET_FOCUS(wxPlocha::OnSetFocus)
    EVT_KEY_DOWN(wxPlocha::OnKeyDown)
    EVT_KEY_UP(wxPlocha::OnKeyUp)
    EVT_SIZE(wxPlocha::OnSize)
    EVT_PAINT(wxPlocha::OnPaint)
    EVT_ERASE_BACKGROUND(wxPlocha::OnEraseBackground)
    EVT_SCROLLWIN_LINEUP(wxPlocha::OnScrollLineUp)
    EVT_SCROLLWIN_LINEDOWN(wxPlocha::OnScrollLineDown)
    EVT_SCROLLWIN(wxPlocha::OnScroll)
    EVT_MOUSE_CAPTURE_LOST(wxPlocha::OnCaptureLost)
wxEND_EVENT_TABLE()

wxPlocha::wxPlocha(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                   wxImpoController* controller, ToolState* toolState)
    : wxScrolledWindow(parent, id, pos, size, wxHSCROLL | wxVSCROLL | wxALWAYS_SHOW_SB, "panel"),
      m_toolState(toolState), m_controller(controller)
{
    Init();
}

wxPlocha::wxPlocha(wxWindow* parent, wxWindowID id)
    : wxScrolledWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL, "panel")
{
    Init();
}

void wxPlocha::Init()
{
    AddMainWindowImages();
    // wxAutoBufferedPaintDC needs this style. The background is not erased separately, so OnPaint
    // has to fill the whole client area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetVirtualSizeWithRulers(kStartSize, kStartSize);
    // At one pixel per unit, GetViewStart and Scroll count in pixels, so OnScrollLine can add its
    // step to the view start directly.
    SetScrollRate(1, 1);
    // Every scroll repaints: the sheet is drawn around the view's origin, not blitted.
    EnableScrolling(false, false);
    SetDropTarget(new wxPlochaDropTarget(this));
}

Impo* wxPlocha::GetImpo() const
{
    return m_controller ? m_controller->GetCurrentImpo() : nullptr;
}

void wxPlocha::SetVirtualSizeWithRulers(int width, int height)
{
    SetVirtualSize(width, height);
    // The lookup by id is not limited to this window's children, so the rulers can sit beside the
    // canvas. Each ruler takes the extent of its own axis, and a hidden one keeps its old size.
    wxWindow* horizontal = FindWindowById(kHorizontalRulerId);
    if (horizontal && horizontal->IsShown())
        horizontal->SetVirtualSize(width, -1);
    wxWindow* vertical = FindWindowById(kVerticalRulerId);
    if (vertical && vertical->IsShown())
        vertical->SetVirtualSize(-1, height);
}

wxPoint wxPlocha::GetScrollOffset() const
{
    return CalcUnscrolledPosition(wxPoint(0, 0));
}

void wxPlocha::ScrollCanvasTo(const wxPoint& offset)
{
    // wxScrolled reads -1 as "leave this axis alone"; the view wants the start.
    Scroll(std::max(offset.x, 0), std::max(offset.y, 0));
}

bool wxPlocha::IsCursorOutside() const
{
    // Both sides are in screen coordinates, and GetSize includes the scroll bars, so a cursor over
    // them still counts as inside.
    return !wxRect(GetScreenPosition(), GetSize()).Contains(wxGetMousePosition());
}

void wxPlocha::ClosePopupEditor()
{
    if (!m_popupEditor)
        return;
    // Cleared before Close, so that a nested call made while the editor closes returns at the
    // check above.
    m_popupEditor = nullptr;
    // The editor may have gone by itself already: then there is nothing to close.
    if (auto* editor = dynamic_cast<wxTextCtrl*>(FindWindowById(kPopupEditorId)))
        editor->Close(false);
}

void wxPlocha::UpdateCursor()
{
    if (m_mouseState != 0 || !m_toolState)
        return;
    ToolState& tools = *m_toolState;
    tools.Reset();
    // With zoom chosen, space wins over Alt, so holding both pans. With another tool, Ctrl and
    // space zoom in, adding Alt zooms out, and Ctrl without space leaves the tool as it was reset.
    if (tools.IsZoomChosen()) {
        if (m_spaceDown)
            tools.Set(ToolState::kPan);
        else if (m_altDown)
            tools.Set(ToolState::kZoomOut);
    } else if (m_ctrlDown) {
        if (m_spaceDown)
            tools.Set(m_altDown ? ToolState::kZoomOut : ToolState::kZoomIn);
    } else if (m_spaceDown || m_altDown) {
        tools.Set(ToolState::kPan);
    }
    SetCursor(LookupCursor(GetCursorName()));
}

int wxPlocha::CurrentTool() const
{
    return m_toolState ? m_toolState->Get() : ToolState::kSelect;
}

wxString wxPlocha::GetCursorName() const
{
    switch (CurrentTool()) {
    case ToolState::kZoomIn: return "IDC_LUPA_PLUS";
    case ToolState::kZoomOut: return "IDC_LUPA_MINUS";
    // The left button is read at the moment of the call, so the cursor name can change while the
    // tool stays the same.
    case ToolState::kPan: return wxGetMouseState().LeftIsDown() ? "WXCURSOR_HD" : "WXCURSOR_HAND";
    default: return "WXCURSOR_CROSS";
    }
}

void wxPlocha::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_SPACE)
        m_spaceDown = true;
    m_ctrlDown = event.ControlDown();
    m_altDown = event.AltDown();
    UpdateCursor();
    if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE && m_controller)
        m_controller->DeselectAllPositions();
    // Alt alone must not reach the menu bar while the canvas has the focus; Alt with a letter
    // goes on to the menu bar, which opens the menu of that letter.
    if (!m_altDown || event.GetKeyCode() != WXK_ALT)
        event.Skip();
}

void wxPlocha::OnKeyUp(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_SPACE)
        m_spaceDown = false;
    m_ctrlDown = event.ControlDown();
    m_altDown = event.AltDown();
    UpdateCursor();
    event.Skip();
}

void wxPlocha::OnSetFocus(wxFocusEvent& event)
{
    // Keys may have gone down or up while another window had the focus and got their events, so
    // the real key state is read here.
    m_ctrlDown = wxGetKeyState(WXK_CONTROL);
    m_altDown = wxGetKeyState(WXK_ALT);
    m_spaceDown = wxGetKeyState(WXK_SPACE);
    UpdateCursor();
    event.Skip();
}

void wxPlocha::OnKillFocus(wxFocusEvent& event)
{
    // Releases after this point go to another window. Without the reset, a space held while
    // leaving would keep the pan tool in effect.
    m_ctrlDown = false;
    m_altDown = false;
    m_spaceDown = false;
    UpdateCursor();
    event.Skip();
}

void wxPlocha::OnPaint(wxPaintEvent&)
{
    // Created before the early return below, because a paint handler has to make a paint DC even
    // when it draws no sheet.
    wxAutoBufferedPaintDC dc(this);
    DoPrepareDC(dc);
    const wxColour workspace = wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE);
    dc.SetBrush(wxBrush(workspace));
    dc.SetPen(wxPen(workspace, 1));
    const wxSize client = GetClientSize();
    // DoPrepareDC shifted the origin by the scroll offset. With the view at (200, 300), the
    // visible area starts at logical (200, 300), so the fill starts there and not at (0, 0).
    dc.DrawRectangle(CalcUnscrolledPosition(wxPoint(0, 0)), client);
    Impo* impo = GetImpo();
    // The host thread may be filling the job in while the window waits for it; the change
    // that follows the wait paints the sheet again.
    if (!impo || HostBridge::IsWaitingForHost())
        return;
    impo->PaintSheets(dc, true);
    if (m_mouseState == kZoomRectangle || m_mouseState == kSelectRectangle) {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
        // Drawn after the sheets so that it lies on top. A wxRect made from two points sorts its
        // corners, so a drag up or to the left works too.
        dc.DrawRectangle(wxRect(m_pressLogical, m_trackPoint));
    }
    m_controller->RememberViewCenter(*this);
}

void wxPlocha::OnSize(wxSizeEvent&)
{
    // GetImpo also returns null without a controller, so this check covers the use of m_controller
    // below.
    if (m_fitSuspended || !GetImpo())
        return;
    m_controller->KeepViewAfterResize(*this);
    RefreshRulers();
}

void wxPlocha::OnScrollLineUp(wxScrollWinEvent& event)
{
    OnScrollLine(event, -kLineStep);
}

void wxPlocha::OnScrollLineDown(wxScrollWinEvent& event)
{
    OnScrollLine(event, kLineStep);
}

void wxPlocha::OnScrollLine(wxScrollWinEvent& event, int step)
{
    // A skipped event goes on to OnScroll, which closes the number editor and refreshes the
    // rulers.
    event.Skip();
    if (m_mouseState == kPanning)
        return;
    EnableScrolling(false, false);
    wxPoint start = GetViewStart();
    if (event.GetOrientation() == wxHORIZONTAL)
        start.x += step;
    else
        start.y += step;
    // A step down from y = 25 goes to 35; a step up from y = 4 gives -6, which ScrollCanvasTo
    // raises to 0.
    ScrollCanvasTo(start);
    Refresh();
}

void wxPlocha::OnScroll(wxScrollWinEvent& event)
{
    ClosePopupEditor();
    RefreshRulers();
    event.Skip();
}

void wxPlocha::RefreshRulers()
{
    // Without a controller there is no setting to ask, so any rulers found are refreshed.
    if (m_controller && !m_controller->AreRulersShown())
        return;
    for (int id : {kHorizontalRulerId, kVerticalRulerId}) {
        if (wxWindow* ruler = FindWindowById(id))
            ruler->Refresh();
    }
}
