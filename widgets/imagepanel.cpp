/*
 * Draws a flat picture button and turns pointer, focus and key events, from the panel and its
 * children alike, into a few state flags. Handlers that change the state call UpdateBitmap, which
 * takes the matching picture from ChooseBitmap and requests a repaint; OnPaint then draws the
 * edges from the same flags. On a mouse click the inner control gets its new value first, and
 * SendClick then reports the click as a button event. The constructor has to bind the events of
 * the children it creates, because mouse and focus events do not travel up to a parent window.
 */
#include "widgets/imagepanel.h"

#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "widgets/label.h"
#include "widgets/xradiobutton.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxImagePanel, wxPanel);

wxBEGIN_EVENT_TABLE(wxImagePanel, wxPanel)
    EVT_PAINT(wxImagePanel::OnPaint)
    EVT_ERASE_BACKGROUND(wxImagePanel::OnEraseBackground)
    EVT_LEFT_DOWN(wxImagePanel::OnLeftDown)
    EVT_LEFT_UP(wxImagePanel::OnLeftUp)
    EVT_ENTER_WINDOW(wxImagePanel::OnEnterLeave)
    EVT_LEAVE_WINDOW(wxImagePanel::OnEnterLeave)
    EVT_MOUSE_CAPTURE_LOST(wxImagePanel::OnCaptureLost)
    EVT_SET_FOCUS(wxImagePanel::OnFocus)
    EVT_KILL_FOCUS(wxImagePanel::OnFocus)
    EVT_KEY_DOWN(wxImagePanel::OnKeyDown)
    EVT_KEY_UP(wxImagePanel::OnKeyUp)
wxEND_EVENT_TABLE()

wxImagePanel::wxImagePanel(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxString& caption,
                           int kind, long radioStyle)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(50, 20),
              wxTAB_TRAVERSAL | wxCLIP_CHILDREN | wxFULL_REPAINT_ON_RESIZE, "panel")
{
    // wxAutoBufferedPaintDC in OnPaint requires this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    auto* grid = new wxFlexGridSizer(1, 4, 0, 3);
    // Counts the cells filled so far, which is also the index of the next free column. With
    // picture, check box and caption, the spacer takes column 2 and the label column 3, the one
    // made growable.
    int columns = 0;
    if (bitmap.IsOk()) {
        // GetSubBitmap over the full area gives the panel a bitmap of its own instead of a
        // reference to the caller's shared data.
        m_normalBitmap = bitmap.GetSubBitmap(wxRect(bitmap.GetSize()));
        m_shownBitmap = m_normalBitmap;
        m_bitmapControl = new wxStaticBitmap(this, kBitmapId, m_normalBitmap, wxDefaultPosition, wxDefaultSize, 0,
                                             "staticBitmap");
        grid->Add(m_bitmapControl, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
        BindChildEvents(m_bitmapControl);
        columns = 1;
    }
    wxWindow* inner = nullptr;
    if (kind == 2) {
        m_radioButton = new wxXRadioButton(this, kRadioButtonId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                           radioStyle);
        // Bound on the inner control itself. Its command event is not skipped in OnInnerClick, so
        // parents get the panel's button event instead.
        m_radioButton->Bind(wxEVT_RADIOBUTTON, &wxImagePanel::OnInnerClick, this);
        inner = m_radioButton;
    } else if (kind == 1) {
        m_checkBox = new wxCheckBox(this, kCheckBoxId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "check");
        m_checkBox->Bind(wxEVT_CHECKBOX, &wxImagePanel::OnInnerClick, this);
        inner = m_checkBox;
    }
    if (inner) {
        grid->Add(inner, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
        BindChildEvents(inner);
        ++columns;
    }
    if (!caption.empty()) {
        m_label = new wxLabel(this, kLabelId, caption);
        // A one-pixel spacer cell sets the caption further off: the column gap of 3 then applies
        // on both sides of it.
        grid->Add(1, 1);
        ++columns;
        grid->Add(m_label, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 1);
        grid->AddGrowableCol(columns);
        BindChildEvents(m_label);
    }
    grid->AddGrowableRow(0);
    SetSizer(grid);
    grid->SetSizeHints(this);
    Layout();
    const wxSize fitted = GetSize();
    const bool tallWithControl = fitted.y >= 20 && kind != 0;
    // The minimum leaves room for the edges that OnPaint draws around the children. A fitted
    // height of 24 becomes 26 with an inner control and 28 without one; a height of 18 becomes 22
    // in either case.
    SetMinSize(wxSize(fitted.x + 1, fitted.y + (tallWithControl ? 2 : 4)));
}

// An invalid bitmap leaves the slot as it was, so a picture once set cannot be cleared this way. A
// slot that stays invalid makes ChooseBitmap fall back to the normal picture.
void wxImagePanel::StoreBitmap(wxBitmap& slot, const wxBitmap& bitmap)
{
    if (bitmap.IsOk())
        slot = bitmap.GetSubBitmap(wxRect(bitmap.GetSize()));
}

// The handlers run on the panel but receive the child's id in the event, which PointerFlagFor and
// OnLeftUp use to tell the sources apart.
void wxImagePanel::BindChildEvents(wxWindow* child)
{
    child->Bind(wxEVT_MOUSE_CAPTURE_LOST, &wxImagePanel::OnCaptureLost, this);
    child->Bind(wxEVT_ENTER_WINDOW, &wxImagePanel::OnEnterLeave, this);
    child->Bind(wxEVT_LEAVE_WINDOW, &wxImagePanel::OnEnterLeave, this);
    child->Bind(wxEVT_LEFT_DOWN, &wxImagePanel::OnLeftDown, this);
    child->Bind(wxEVT_LEFT_UP, &wxImagePanel::OnLeftUp, this);
    child->Bind(wxEVT_SET_FOCUS, &wxImagePanel::OnFocus, this);
    child->Bind(wxEVT_KILL_FOCUS, &wxImagePanel::OnFocus, this);
}

// One flag for each window, because moving from the panel onto a child gives a leave event for one
// and an enter event for the other; with a single flag the order of the two would decide the
// result. An unknown id gives null, and the caller then changes nothing.
bool* wxImagePanel::PointerFlagFor(int id)
{
    switch (id) {
    case kCheckBoxId:
        return &m_pointerOnCheck;
    case kRadioButtonId:
        return &m_pointerOnRadio;
    case kBitmapId:
        return &m_pointerOnBitmap;
    case kLabelId:
        return &m_pointerOnLabel;
    default:
        return id == GetId() ? &m_pointerOnPanel : nullptr;
    }
}

// True when the focus alone causes the highlight, with neither pointer nor space key involved;
// OnPaint then draws the outline dotted.
bool wxImagePanel::HasFocusOnly() const
{
    const wxWindow* focus = FindFocus();
    const bool focused = focus && (focus == this || focus->GetParent() == this);
    const bool pointerOrSpace = m_pointerOnPanel || m_pointerOnLabel || m_pointerOnBitmap || m_pointerOnRadio ||
                                m_pointerOnCheck || m_spaceHeld;
    return focused && !pointerOrSpace;
}

// Focus on the panel or a direct child counts as much as the pointer does, so the highlight can
// stay after the pointer has left.
bool wxImagePanel::IsHighlighted() const
{
    const wxWindow* focus = FindFocus();
    if (focus && (focus == this || focus->GetParent() == this))
        return true;
    return m_pointerOnPanel || m_pointerOnLabel || m_pointerOnBitmap || m_pointerOnRadio || m_pointerOnCheck ||
           m_spaceHeld;
}

// The panel itself takes the focus, not its first child as a panel would hand it on.
void wxImagePanel::TakeFocus()
{
    wxWindow::SetFocus();
}

// Without an inner control only SetCurrent receives the value, and IsChecked goes on returning
// false.
void wxImagePanel::SetValue(bool checked)
{
    if (m_radioButton)
        m_radioButton->SetValue(checked);
    else if (m_checkBox)
        m_checkBox->SetValue(checked);
    SetCurrent(checked);
    UpdateBitmap();
}

bool wxImagePanel::Enable(bool enable)
{
    SetEnabled(enable);
    // This has to come before UpdateBitmap, which reads IsEnabled to choose between the disabled
    // picture and the others.
    const bool changed = wxPanel::Enable(enable);
    UpdateBitmap();
    return changed;
}

bool wxImagePanel::IsChecked() const
{
    if (m_radioButton)
        return m_radioButton->GetValue();
    return m_checkBox && m_checkBox->GetValue();
}

// Without a radio button the answer is true; with one, the radio button decides.
bool wxImagePanel::IsLocked() const
{
    return !m_radioButton || m_radioButton->IsTakingKeyboardFocus();
}

// The children cover parts of the panel and show tool tips of their own, so each existing child
// needs the text as well.
void wxImagePanel::SetToolTip(const wxString& text)
{
    for (wxWindow* child : {static_cast<wxWindow*>(m_radioButton), static_cast<wxWindow*>(m_checkBox),
                            static_cast<wxWindow*>(m_bitmapControl), static_cast<wxWindow*>(m_label)}) {
        if (child)
            child->SetToolTip(text);
    }
    wxPanel::SetToolTip(text);
}

// ProcessEvent runs the handlers before it returns, so the UpdateBitmap that follows in the
// callers already sees whatever they changed.
void wxImagePanel::SendClick()
{
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    click.SetEventObject(this);
    GetEventHandler()->ProcessEvent(click);
}

// While pressed, the picture previews the change: an unchecked, highlighted button shows the
// selected picture, and a checked, highlighted one stays with the normal picture.
const wxBitmap& wxImagePanel::ChooseBitmap() const
{
    const bool checked = IsChecked();
    const bool highlighted = IsHighlighted();
    const wxBitmap* chosen = &m_normalBitmap;
    if (!m_pressing) {
        if (checked)
            chosen = highlighted ? &m_selectedHoverBitmap : &m_selectedBitmap;
        else if (highlighted)
            chosen = &m_hoverBitmap;
    } else if (checked && !highlighted) {
        chosen = &m_selectedHoverBitmap;
    } else if (!checked && highlighted) {
        chosen = &m_selectedBitmap;
    }
    return chosen->IsOk() ? *chosen : m_normalBitmap;
}

// While disabled, the state is not consulted: the disabled picture is shown if there is one,
// otherwise the last picture stays.
void wxImagePanel::UpdateBitmap()
{
    if (!IsEnabled()) {
        if (m_disabledBitmap.IsOk() && m_bitmapControl) {
            m_shownBitmap = m_disabledBitmap;
            m_bitmapControl->SetBitmap(m_shownBitmap);
        }
        Refresh(true);
        return;
    }
    const wxBitmap& chosen = ChooseBitmap();
    // IsSameAs compares the shared bitmap data, not the pixels. Assigning chosen to m_shownBitmap
    // shares that data, so an unchanged state does not set the control's bitmap again.
    if (m_bitmapControl && !chosen.IsSameAs(m_shownBitmap)) {
        m_shownBitmap = chosen;
        m_bitmapControl->SetBitmap(m_shownBitmap);
    }
    Refresh(true);
}

void wxImagePanel::OnEnterLeave(wxMouseEvent& event)
{
    if (bool* flag = PointerFlagFor(event.GetId())) {
        *flag = event.GetEventType() == wxEVT_ENTER_WINDOW;
        UpdateBitmap();
    }
    event.Skip();
}

// The press is the panel's: the inner control does not see it.
void wxImagePanel::OnLeftDown(wxMouseEvent&)
{
    m_pressing = true;
    // With the capture, the release reaches the panel even when the pointer has left it by then.
    if (!HasCapture())
        CaptureMouse();
    UpdateBitmap();
}

void wxImagePanel::OnLeftUp(wxMouseEvent& event)
{
    m_pressing = false;
    if (HasCapture())
        ReleaseMouse();
    // IsHighlighted decides whether the release counts as a click.
    if (IsHighlighted()) {
        if (m_radioButton) {
            // A release reported by the inner control itself is left to that control, whose own
            // command event arrives through OnInnerClick; handling it here too would send the
            // click twice.
            if (event.GetId() != kRadioButtonId) {
                m_radioButton->SetValue(true);
                TakeFocus();
                SendClick();
            }
        } else if (m_checkBox) {
            if (event.GetId() != kCheckBoxId) {
                // wxCheckBox::SetValue sends no command event, so the click is sent explicitly,
                // after the change, and its handlers read the new value.
                m_checkBox->SetValue(!m_checkBox->GetValue());
                TakeFocus();
                SendClick();
            }
        } else {
            TakeFocus();
            SendClick();
        }
    }
    UpdateBitmap();
    event.Skip();
}

void wxImagePanel::OnFocus(wxFocusEvent& event)
{
    UpdateBitmap();
    event.Skip();
}

// wxWidgets requires a window that captures the mouse to handle this event. No release will
// follow, so the press is dropped without a click and the flags start afresh.
void wxImagePanel::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_pointerOnPanel = m_pointerOnLabel = m_pointerOnBitmap = m_pointerOnRadio = m_pointerOnCheck = false;
    m_pressing = false;
    m_spaceHeld = false;
    UpdateBitmap();
}

void wxImagePanel::OnInnerClick(wxCommandEvent&)
{
    SendClick();
    UpdateBitmap();
}

void wxImagePanel::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_SPACE)
        return;
    // Key repeat may come through here several times while space is held; the flags just stay set,
    // and the click waits for OnKeyUp.
    m_pressing = true;
    m_spaceHeld = true;
    UpdateBitmap();
}

void wxImagePanel::OnKeyUp(wxKeyEvent& event)
{
    if (m_pressing)
        SendClick();
    m_pressing = false;
    m_spaceHeld = false;
    UpdateBitmap();
    event.Skip();
}

// Sunken needs both the press and the highlight. A state that is neither sunken nor highlighted
// gets the plain background and no edges.
void wxImagePanel::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const bool highlighted = IsHighlighted();
    const bool sunken = m_pressing && highlighted;
    wxColour background = GetBackgroundColour();
    if (!background.IsOk())
        background = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    if (sunken)
        background = wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT);
    dc.SetBrush(wxBrush(background));
    dc.SetPen(wxPen(background));
    const wxSize client = GetClientSize();
    dc.DrawRectangle(0, 0, client.x, client.y);

    const wxSize outer = GetSize();
    const int w = outer.x;
    const int h = outer.y;
    if (sunken) {
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW)));
        // DrawLine leaves out its end point, so ending at w still paints the last pixel, w - 1.
        dc.DrawLine(0, 0, w, 0);
        dc.DrawLine(0, h, 0, 0);
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
        // The second dark line, one pixel further in, gives the top and left edges their depth;
        // the light lines close the bottom and right.
        dc.DrawLine(0, 1, w, 1);
        dc.DrawLine(1, h, 1, 0);
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
        dc.DrawLine(0, h - 1, w, h - 1);
        dc.DrawLine(w - 1, h, w - 1, 0);
        return;
    }
    if (!highlighted)
        return;
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW), 1, HasFocusOnly() ? wxPENSTYLE_DOT
                                                                                            : wxPENSTYLE_SOLID));
    dc.DrawLine(0, 0, w, 0);
    dc.DrawLine(0, h, 0, 0);
    dc.DrawLine(0, h - 1, w, h - 1);
    dc.DrawLine(w - 1, h, w - 1, 0);
}
