/*
 * Draws the palettes' caption buttons in code and offers them as a table of names and drawing
 * functions. A request runs through one table entry into DrawButton, which prepares a small bitmap
 * and its colours, has DrawGlyph put the symbol on it, and returns the result as an image. Nothing
 * is cached here: each call of an entry draws its button afresh.
 */
#include "widgets/paletteimages.h"

#include <wx/dcmemory.h>

namespace {

// The glyph coordinates are fixed numbers for this side and don't scale with it. The largest is
// 10, so a pressed glyph reaches 11, the last pixel of a 12-pixel side; a larger shift would be
// cut off.
constexpr int kSide = 12;
const wxColour kFace(236, 233, 216);
const wxColour kPressedFace(200, 196, 180);
const wxColour kInk(40, 40, 40);
const wxColour kDisabledInk(160, 160, 160);

enum class Glyph { Minimise, Maximise, Close, Menu, Expand, Collapse };

// Relies on the caller having set pen and brush to the ink, since outlines take the pen and filled
// shapes both.
void DrawGlyph(wxDC& dc, Glyph glyph, int shift)
{
    const int o = shift;
    switch (glyph) {
    case Glyph::Minimise:
        dc.DrawRectangle(2 + o, 8 + o, 8, 2);
        break;
    case Glyph::Maximise:
        // Without this the window symbol would be a solid block. The brush stays transparent
        // afterwards, which is harmless only while each button has its own DC.
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(2 + o, 2 + o, 8, 8);
        // Doubles the top edge, as the symbol's title bar.
        dc.DrawLine(2 + o, 3 + o, 10 + o, 3 + o);
        break;
    case Glyph::Close:
        dc.DrawLine(2 + o, 2 + o, 10 + o, 10 + o);
        dc.DrawLine(9 + o, 2 + o, 1 + o, 10 + o);
        // Each diagonal is drawn twice, one pixel apart, for a thicker cross. DrawLine leaves out
        // its end point, so a line from 2 to 10 covers 2 to 9.
        dc.DrawLine(3 + o, 2 + o, 10 + o, 9 + o);
        dc.DrawLine(9 + o, 3 + o, 2 + o, 10 + o);
        break;
    case Glyph::Menu: {
        const wxPoint triangle[] = {wxPoint(2 + o, 4 + o), wxPoint(10 + o, 4 + o), wxPoint(6 + o, 8 + o)};
        dc.DrawPolygon(3, triangle);
        break;
    }
    case Glyph::Expand: {
        const wxPoint down1[] = {wxPoint(2 + o, 2 + o), wxPoint(10 + o, 2 + o), wxPoint(6 + o, 6 + o)};
        const wxPoint down2[] = {wxPoint(2 + o, 6 + o), wxPoint(10 + o, 6 + o), wxPoint(6 + o, 10 + o)};
        dc.DrawPolygon(3, down1);
        dc.DrawPolygon(3, down2);
        break;
    }
    case Glyph::Collapse: {
        // The arrows of Expand turned over, within the same 2 to 10 square.
        const wxPoint up1[] = {wxPoint(2 + o, 6 + o), wxPoint(10 + o, 6 + o), wxPoint(6 + o, 2 + o)};
        const wxPoint up2[] = {wxPoint(2 + o, 10 + o), wxPoint(10 + o, 10 + o), wxPoint(6 + o, 6 + o)};
        dc.DrawPolygon(3, up1);
        dc.DrawPolygon(3, up2);
        break;
    }
    }
}

// A flat caption button: the face, the glyph in ink; pressed ones darker and moved by a pixel.
wxImage DrawButton(Glyph glyph, bool pressed, bool disabled = false)
{
    wxBitmap bitmap(kSide, kSide, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(pressed ? kPressedFace : kFace));
    dc.Clear();
    const wxColour ink = disabled ? kDisabledInk : kInk;
    dc.SetPen(wxPen(ink));
    dc.SetBrush(wxBrush(ink));
    DrawGlyph(dc, glyph, pressed ? 1 : 0);
    // The bitmap must be released from the DC before it is read, so that the drawing is complete
    // in it.
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

} // namespace

ImageTableView PaletteImages()
{
    // Static, because the returned view is built on this array and is used after the function has
    // returned.
    static const NamedImage kImages[] = {
        {"IDB_MINIM", [] { return DrawButton(Glyph::Minimise, false); }},
        {"IDB_MINIMD", [] { return DrawButton(Glyph::Minimise, true); }},
        {"IDB_MAXIM", [] { return DrawButton(Glyph::Maximise, false); }},
        {"IDB_MAXIMD", [] { return DrawButton(Glyph::Maximise, true); }},
        {"IDB_CLOSE", [] { return DrawButton(Glyph::Close, false); }},
        {"IDB_CLOSED", [] { return DrawButton(Glyph::Close, true); }},
        {"IDB_MENU", [] { return DrawButton(Glyph::Menu, false); }},
        {"IDB_MENUD", [] { return DrawButton(Glyph::Menu, true); }},
        {"IDB_EXPAND", [] { return DrawButton(Glyph::Expand, false); }},
        {"IDB_EXPANDD", [] { return DrawButton(Glyph::Expand, true); }},
        {"IDB_INVEXPD", [] { return DrawButton(Glyph::Collapse, false); }},
        {"IDB_INVEXPDD", [] { return DrawButton(Glyph::Collapse, true); }},
        {"IDB_INVEXPDIS", [] { return DrawButton(Glyph::Collapse, false, true); }},
    };
    return {kImages, sizeof(kImages) / sizeof(kImages[0])};
}
