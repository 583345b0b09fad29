/*
 * Draws the padlock and preset button images in code and lists them in a table that pairs each
 * name with a drawing function. ControlImages only hands out a view of that table: an image is
 * drawn when its function is called, and anew at each call. Pressed variants get a darker face and
 * move one pixel right and down.
 */
#include "widgets/controlbitmaps.h"

#include <wx/dcmemory.h>

namespace {

const wxColour kFace(236, 233, 216);
const wxColour kPressedFace(200, 196, 180);

// A padlock: the body below, the shackle above, open shackles lifted to the right.
wxImage DrawLock(bool closed, bool pressed)
{
    wxBitmap bitmap(12, 12, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(pressed ? kPressedFace : kFace));
    dc.Clear();
    // Pressed, the 8 by 6 body covers x 2 to 9 and y 6 to 11, which is the last row of the
    // 12-pixel bitmap.
    const int shift = pressed ? 1 : 0;
    const wxColour metal = closed ? wxColour(160, 40, 30) : wxColour(40, 120, 40);
    dc.SetPen(wxPen(wxColour(60, 60, 60)));
    dc.SetBrush(wxBrush(metal));
    dc.DrawRectangle(1 + shift, 5 + shift, 8, 6);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(wxColour(60, 60, 60), 1));
    if (closed) {
        dc.DrawLine(2 + shift, 5 + shift, 2 + shift, 2 + shift);
        dc.DrawLine(2 + shift, 1 + shift, 7 + shift, 1 + shift);
        dc.DrawLine(7 + shift, 2 + shift, 7 + shift, 5 + shift);
    } else {
        dc.DrawLine(6 + shift, 5 + shift, 6 + shift, 1 + shift);
        dc.DrawLine(6 + shift, 0 + shift, 10 + shift, 0 + shift);
        // The right leg stops at about y 3, above the body's top edge at y 5, and that gap makes
        // the lock read as open.
        dc.DrawLine(10 + shift, 1 + shift, 10 + shift, 3 + shift);
    }
    // The bitmap has to leave the device context before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

// A floppy disk for saving, a red cross for deleting.
wxImage DrawPresetButton(bool save, bool pressed)
{
    wxBitmap bitmap(19, 19, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(pressed ? kPressedFace : kFace));
    dc.Clear();
    const int shift = pressed ? 1 : 0;
    if (save) {
        dc.SetPen(wxPen(wxColour(20, 40, 90)));
        dc.SetBrush(wxBrush(wxColour(50, 80, 160)));
        // Pressed, the 15-pixel square covers 3 to 17, still inside the 19 pixels.
        dc.DrawRectangle(2 + shift, 2 + shift, 15, 15);
        dc.SetBrush(wxBrush(*wxWHITE));
        dc.DrawRectangle(5 + shift, 2 + shift, 9, 6);
        dc.SetBrush(wxBrush(wxColour(200, 200, 200)));
        dc.DrawRectangle(5 + shift, 11 + shift, 9, 6);
    } else {
        dc.SetPen(wxPen(wxColour(190, 30, 30), 3));
        dc.DrawLine(4 + shift, 4 + shift, 15 + shift, 15 + shift);
        dc.DrawLine(15 + shift, 4 + shift, 4 + shift, 15 + shift);
    }
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

} // namespace

ImageTableView ControlImages()
{
    // Static because the returned view only points at it; the image index also recognises a table
    // it has already taken by this address.
    static const NamedImage kImages[] = {
        {"IDB_ZAMEKO", [] { return DrawLock(false, false); }},
        {"IDB_ZAMEKOD", [] { return DrawLock(false, true); }},
        {"IDB_ZAMEKZ", [] { return DrawLock(true, false); }},
        {"IDB_ZAMEKZD", [] { return DrawLock(true, true); }},
        {"IDB_SAVE", [] { return DrawPresetButton(true, false); }},
        {"IDB_SAVED", [] { return DrawPresetButton(true, true); }},
        {"IDB_DELETE", [] { return DrawPresetButton(false, false); }},
        {"IDB_DELETED", [] { return DrawPresetButton(false, true); }},
    };
    return {kImages, sizeof(kImages) / sizeof(kImages[0])};
}
