/*
 * Draws a flat bitmap button and turns a press and release of the left button into a button
 * command event. The press sets a flag and captures the mouse, the release clears both, and the
 * click is sent only if the pointer is still inside. The flag and the enabled state decide which
 * bitmap is painted, so a change to either asks for a repaint.
 */
#include "widgets/captionbutton.h"

#include <wx/dcbuffer.h>

CaptionButton::CaptionButton(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap)
    : wxWindow(parent, id, wxDefaultPosition, bitmap.IsOk() ? bitmap.GetSize() : wxSize(12, 12), wxBORDER_NONE,
               "button"),
      m_label(bitmap)
{
    // wxAutoBufferedPaintDC requires this style; OnPaint then fills the whole background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(GetSize());
    Bind(wxEVT_PAINT, &CaptionButton::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CaptionButton::OnLeftDown, this);
    // The second press of a quick pair arrives as a double click; without this binding it would be
    // lost.
    Bind(wxEVT_LEFT_DCLICK, &CaptionButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CaptionButton::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CaptionButton::OnCaptureLost, this);
}

void CaptionButton::SetBitmapLabel(const wxBitmap& bitmap)
{
    m_label = bitmap;
    Refresh(false);
}

void CaptionButton::SetBitmapPressed(const wxBitmap& bitmap)
{
    m_pressed = bitmap;
    Refresh(false);
}

void CaptionButton::SetBitmapDisabled(const wxBitmap& bitmap)
{
    m_disabled = bitmap;
    Refresh(false);
}

// Disabled wins over pressed, and a state without a valid bitmap of its own falls back to the
// normal one.
const wxBitmap& CaptionButton::GetShownBitmap() const
{
    if (!IsEnabled() && m_disabled.IsOk())
        return m_disabled;
    if (m_pressing && m_pressed.IsOk())
        return m_pressed;
    return m_label;
}

bool CaptionButton::Enable(bool enable)
{
    const bool changed = wxWindow::Enable(enable);
    if (changed)
        Refresh(false);
    return changed;
}

void CaptionButton::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    const wxBitmap& bitmap = GetShownBitmap();
    if (bitmap.IsOk())
        dc.DrawBitmap(bitmap, 0, 0, true);
}

void CaptionButton::OnLeftDown(wxMouseEvent&)
{
    if (!IsEnabled())
        return;
    m_pressing = true;
    // With the capture, the release arrives here even when the pointer has left the button.
    if (!HasCapture())
        CaptureMouse();
    Refresh(false);
}

void CaptionButton::OnLeftUp(wxMouseEvent& event)
{
    if (!m_pressing)
        return;
    m_pressing = false;
    if (HasCapture())
        ReleaseMouse();
    Refresh(false);
    if (!wxRect(GetClientSize()).Contains(event.GetPosition()))
        return;
    // Sent last, so the handler finds the press ended and the mouse released.
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    click.SetEventObject(this);
    ProcessWindowEvent(click);
}

// The capture is already gone, so the press is dropped without a click and ReleaseMouse must not
// be called.
void CaptionButton::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_pressing = false;
    Refresh(false);
}
