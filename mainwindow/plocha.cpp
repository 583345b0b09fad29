#include "mainwindow/plocha.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/utils.h>

#include "engine/impo.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxPlocha, wxScrolledWindow);

wxPlocha::wxPlocha(wxWindow* parent, wxWindowID id)
    : wxScrolledWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL)
{
    SetScrollRate(1, 1);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &wxPlocha::OnPaint, this);
}

void wxPlocha::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    DoPrepareDC(dc);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (m_impo)
        m_impo->PaintSheets(dc, true);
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
    return !GetClientRect().Contains(ScreenToClient(wxGetMousePosition()));
}
