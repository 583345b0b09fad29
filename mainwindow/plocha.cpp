#include "mainwindow/plocha.h"

#include <algorithm>

#include <wx/utils.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxPlocha, wxScrolledWindow);

wxPlocha::wxPlocha(wxWindow* parent, wxWindowID id)
    : wxScrolledWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL)
{
    SetScrollRate(1, 1);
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
