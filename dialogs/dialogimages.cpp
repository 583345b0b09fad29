#include "dialogs/dialogimages.h"

#include <wx/dcmemory.h>

#include "widgets/imagelookup.h"

namespace {

constexpr int kSide = 32;
// Drawn on this colour, which becomes transparent.
const wxColour kClear(255, 0, 255);

class Canvas {
public:
    Canvas() : m_bitmap(kSide, kSide, 24), m_dc(m_bitmap)
    {
        m_dc.SetBackground(wxBrush(kClear));
        m_dc.Clear();
    }
    wxDC& dc() { return m_dc; }
    wxImage Finish(int hotX, int hotY)
    {
        m_dc.SelectObject(wxNullBitmap);
        wxImage image = m_bitmap.ConvertToImage();
        image.SetMaskColour(kClear.Red(), kClear.Green(), kClear.Blue());
        image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, hotX);
        image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, hotY);
        return image;
    }

private:
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};

// A sheet with a folded corner and a green plus: the page goes where it is dropped.
wxImage DrawPageDrop()
{
    Canvas canvas;
    wxDC& dc = canvas.dc();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    const wxPoint page[] = {{8, 2}, {22, 2}, {28, 8}, {28, 28}, {8, 28}};
    dc.DrawPolygon(5, page);
    dc.DrawLine(22, 2, 22, 8);
    dc.DrawLine(22, 8, 28, 8);
    dc.SetPen(wxPen(wxColour(0, 140, 0), 3));
    dc.DrawLine(4, 22, 14, 22);
    dc.DrawLine(9, 17, 9, 27);
    return canvas.Finish(0, 0);
}

// An arrow up and an arrow down: the list scrolls under the pointer.
wxImage DrawScroll()
{
    Canvas canvas;
    wxDC& dc = canvas.dc();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(wxColour(0, 70, 160)));
    const wxPoint up[] = {{16, 1}, {26, 12}, {6, 12}};
    const wxPoint down[] = {{16, 30}, {26, 19}, {6, 19}};
    dc.DrawPolygon(3, up);
    dc.DrawPolygon(3, down);
    dc.DrawRectangle(13, 12, 6, 8);
    return canvas.Finish(16, 16);
}

// A red ring with a bar: nothing can be dropped here.
wxImage DrawNoDrop()
{
    Canvas canvas;
    wxDC& dc = canvas.dc();
    dc.SetPen(wxPen(wxColour(200, 0, 0), 4));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawCircle(16, 16, 12);
    dc.DrawLine(8, 8, 24, 24);
    return canvas.Finish(16, 16);
}

const NamedImage kDialogImages[] = {
    {"IDC_STRANADROP", DrawPageDrop},
    {"IDC_SCROLL", DrawScroll},
    {"dnd_none", DrawNoDrop},
};

} // namespace

void AddDialogImages()
{
    AddImageTable(kDialogImages);
}
