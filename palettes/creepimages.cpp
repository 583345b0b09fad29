#include "palettes/creepimages.h"

#include <wx/dcmemory.h>

#include "widgets/imagelookup.h"

namespace {

constexpr int kButtonSide = 16;
const wxColour kFace(236, 236, 236);
const wxColour kPressedFace(170, 190, 215);
const wxColour kPage(255, 255, 255);
const wxColour kArrow(0, 0, 200);
// Drawn on this colour, which becomes transparent.
const wxColour kClear(255, 0, 255);

// The direction a button's arrow points to; none draws a dot.
enum class Edge { None, Left, Right, Up, Down };

class Canvas {
public:
    Canvas(int width, int height, const wxColour& background) : m_bitmap(width, height, 24), m_dc(m_bitmap)
    {
        m_dc.SetBackground(wxBrush(background));
        m_dc.Clear();
    }
    wxDC& dc() { return m_dc; }
    wxImage Finish(bool clearBackground)
    {
        m_dc.SelectObject(wxNullBitmap);
        wxImage image = m_bitmap.ConvertToImage();
        if (clearBackground)
            image.SetMaskColour(kClear.Red(), kClear.Green(), kClear.Blue());
        return image;
    }

private:
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};

// A page with an arrow towards the edge the creep shift goes to; pressed buttons are
// darker with a sunken frame.
wxImage DrawDirection(Edge edge, bool pressed)
{
    Canvas canvas(kButtonSide, kButtonSide, pressed ? kPressedFace : kFace);
    wxDC& dc = canvas.dc();
    dc.SetPen(wxPen(pressed ? wxColour(90, 90, 90) : wxColour(255, 255, 255)));
    dc.DrawLine(0, 0, kButtonSide - 1, 0);
    dc.DrawLine(0, 0, 0, kButtonSide - 1);
    dc.SetPen(wxPen(pressed ? wxColour(255, 255, 255) : wxColour(120, 120, 120)));
    dc.DrawLine(kButtonSide - 1, 0, kButtonSide - 1, kButtonSide);
    dc.DrawLine(0, kButtonSide - 1, kButtonSide, kButtonSide - 1);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(kPage));
    dc.DrawRectangle(3, 3, 10, 10);
    dc.SetPen(wxPen(kArrow));
    dc.SetBrush(wxBrush(kArrow));
    switch (edge) {
    case Edge::None: dc.DrawRectangle(7, 7, 2, 2); break;
    case Edge::Left: {
        const wxPoint head[] = {{4, 8}, {7, 5}, {7, 11}};
        dc.DrawPolygon(3, head);
        dc.DrawLine(7, 8, 12, 8);
        break;
    }
    case Edge::Right: {
        const wxPoint head[] = {{11, 8}, {8, 5}, {8, 11}};
        dc.DrawPolygon(3, head);
        dc.DrawLine(4, 8, 8, 8);
        break;
    }
    case Edge::Up: {
        const wxPoint head[] = {{8, 4}, {5, 7}, {11, 7}};
        dc.DrawPolygon(3, head);
        dc.DrawLine(8, 7, 8, 12);
        break;
    }
    case Edge::Down: {
        const wxPoint head[] = {{8, 11}, {5, 8}, {11, 8}};
        dc.DrawPolygon(3, head);
        dc.DrawLine(8, 4, 8, 8);
        break;
    }
    }
    return canvas.Finish(false);
}

// The leaves of a folded booklet fanned out from the spine at the bottom left, the inner
// leaves reaching further than the outer ones.
void DrawFannedPages(wxDC& dc, int width, int height, int arrowY)
{
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    const int spineX = 2;
    const int bottom = height - 3;
    for (int leaf = 0; leaf < 4; ++leaf) {
        const int top = arrowY + 6 + 3 * leaf;
        const int right = width - 12 + 2 * leaf;
        const wxPoint outline[] = {{spineX, bottom}, {spineX, top}, {right, top}, {right, bottom}};
        dc.DrawPolygon(4, outline);
    }
}

// A black arrow along y from x0 to x1, its head at x1.
void DrawArrow(wxDC& dc, int x0, int x1, int y)
{
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawLine(x0, y, x1, y);
    const int back = x1 > x0 ? x1 - 4 : x1 + 4;
    const wxPoint head[] = {{x1, y}, {back, y - 3}, {back, y + 3}};
    dc.DrawPolygon(3, head);
}

// The pages move outward, away from the spine.
wxImage DrawOutward()
{
    const int width = 29;
    const int height = 36;
    Canvas canvas(width, height, kClear);
    DrawFannedPages(canvas.dc(), width, height, 4);
    DrawArrow(canvas.dc(), 6, width - 2, 4);
    return canvas.Finish(true);
}

// The pages move inward, towards the spine: two arrows point left.
wxImage DrawInward()
{
    const int width = 33;
    const int height = 35;
    Canvas canvas(width, height, kClear);
    DrawFannedPages(canvas.dc(), width, height, 5);
    DrawArrow(canvas.dc(), width - 2, 10, 2);
    DrawArrow(canvas.dc(), width - 2, 16, 7);
    return canvas.Finish(true);
}

template <Edge edge, bool pressed>
wxImage Direction()
{
    return DrawDirection(edge, pressed);
}

const NamedImage kCreepImages[] = {
    {"IDB_POSNONE", Direction<Edge::None, false>},   {"IDB_POSNONED", Direction<Edge::None, true>},
    {"IDB_POSLEFT", Direction<Edge::Left, false>},   {"IDB_POSLEFTD", Direction<Edge::Left, true>},
    {"IDB_POSRIGHT", Direction<Edge::Right, false>}, {"IDB_POSRIGHTD", Direction<Edge::Right, true>},
    {"IDB_POSUP", Direction<Edge::Up, false>},       {"IDB_POSUPD", Direction<Edge::Up, true>},
    {"IDB_POSDOWN", Direction<Edge::Down, false>},   {"IDB_POSDOWND", Direction<Edge::Down, true>},
    {"PROM_OD", DrawOutward},                        {"PROM_K", DrawInward},
};

} // namespace

void AddCreepImages()
{
    AddImageTable(kCreepImages);
}
