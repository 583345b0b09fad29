/*
 * Paints a two-part arrow button and turns clicks, wheel turns and arrow keys into spin events.
 * Every input ends in Step, which only notifies: the control holds no value or range, so limits
 * are up to the receiver. The sole state between events is the wheel rotation not yet used up.
 */
#include "widgets/spinarrows.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/settings.h>

namespace {

constexpr int kNaturalWidth = 17;
constexpr int kNaturalHeight = 22;

// A filled triangle in the middle of the half, pointing up or down.
void DrawArrow(wxDC& dc, const wxRect& half, bool up)
{
    // The last step makes the width odd, so the tip sits on a centre pixel. A half 12 wide gives
    // 6, then 7, with height 4; a very narrow one still gets 3.
    const int width = std::max(3, std::min(half.width - 6, 7)) | 1;
    const int height = width / 2 + 1;
    const int left = half.x + (half.width - width) / 2;
    const int top = half.y + (half.height - height) / 2;
    wxPoint points[3];
    if (up) {
        points[0] = wxPoint(left, top + height - 1);
        points[1] = wxPoint(left + width - 1, top + height - 1);
        points[2] = wxPoint(left + width / 2, top);
    } else {
        points[0] = wxPoint(left, top);
        points[1] = wxPoint(left + width - 1, top);
        points[2] = wxPoint(left + width / 2, top + height - 1);
    }
    dc.DrawPolygon(3, points);
}

} // namespace

SpinArrows::SpinArrows(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style, const wxString& name)
    : wxControl(parent, id, pos, size, (style & ~wxBORDER_MASK) | wxBORDER_NONE, wxDefaultValidator, name)
{
    // The system no longer erases the background, so OnPaint must fill the whole area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // A dimension left at -1 is filled in from DoGetBestSize.
    SetInitialSize(size);
    Bind(wxEVT_PAINT, &SpinArrows::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &SpinArrows::OnLeftDown, this);
    // The second of two quick presses arrives as a double click; unbound, it would be lost as a
    // step.
    Bind(wxEVT_LEFT_DCLICK, &SpinArrows::OnLeftDown, this);
    Bind(wxEVT_MOUSEWHEEL, &SpinArrows::OnWheel, this);
    if (style & wxSP_ARROW_KEYS)
        Bind(wxEVT_KEY_DOWN, &SpinArrows::OnKeyDown, this);
}

wxSize SpinArrows::DoGetBestSize() const
{
    return FromDIP(wxSize(kNaturalWidth, kNaturalHeight));
}

void SpinArrows::Step(int direction)
{
    // Zero counts as down. Handlers run before this returns, the directional event first.
    wxSpinEvent event(direction > 0 ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, GetId());
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
    wxSpinEvent any(wxEVT_SPIN, GetId());
    any.SetEventObject(this);
    GetEventHandler()->ProcessEvent(any);
}

void SpinArrows::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    const wxColour edge = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    dc.SetPen(wxPen(edge));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, size.x, size.y);
    dc.DrawLine(0, size.y / 2, size.x, size.y / 2);
    const wxColour ink = IsEnabled() ? wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT)
                                     : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    dc.SetPen(wxPen(ink));
    dc.SetBrush(wxBrush(ink));
    DrawArrow(dc, wxRect(0, 0, size.x, size.y / 2), true);
    // The lower half takes the odd pixel: a height of 23 splits into 11 and 12. OnLeftDown divides
    // at the same place, so a click matches the arrow drawn there.
    DrawArrow(dc, wxRect(0, size.y / 2, size.x, size.y - size.y / 2), false);
}

void SpinArrows::OnLeftDown(wxMouseEvent& event)
{
    // Taking the focus first lets a field that is being typed in take its text.
    SetFocus();
    Step(event.GetY() < GetClientSize().y / 2 ? 1 : -1);
}

void SpinArrows::OnWheel(wxMouseEvent& event)
{
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) {
        event.Skip();
        return;
    }
    // The fallback also keeps the loops below finite, since a delta of zero would never use up the
    // rotation.
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
    // Fine-grained wheels send fractions of a notch. With a delta of 120, three turns of 40 make
    // one step, and a turn of 300 makes two and leaves 60 for the next event.
    m_wheelRotation += event.GetWheelRotation();
    while (m_wheelRotation >= delta) {
        m_wheelRotation -= delta;
        Step(1);
    }
    while (m_wheelRotation <= -delta) {
        m_wheelRotation += delta;
        Step(-1);
    }
}

void SpinArrows::OnKeyDown(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_UP:
    case WXK_NUMPAD_UP:
        Step(1);
        return;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        Step(-1);
        return;
    default:
        // Keys not used here must go on, or Tab and character handling would stop at the arrows.
        event.Skip();
    }
}
