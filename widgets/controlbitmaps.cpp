#include "widgets/controlbitmaps.h"

#include <wx/dcmemory.h>

namespace {

const wxColour kFace(236, 233, 216);
const wxColour kPressedFace(200, 196, 180);

// A padlock: the body below, the shackle above, open shackles lifted to the right.
wxBitmap DrawLock(bool closed, bool pressed)
{
    wxBitmap bitmap(12, 12, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(pressed ? kPressedFace : kFace));
    dc.Clear();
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
        dc.DrawLine(10 + shift, 1 + shift, 10 + shift, 3 + shift);
    }
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// A floppy disk for saving, a red cross for deleting.
wxBitmap DrawPresetButton(bool save, bool pressed)
{
    wxBitmap bitmap(19, 19, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(pressed ? kPressedFace : kFace));
    dc.Clear();
    const int shift = pressed ? 1 : 0;
    if (save) {
        dc.SetPen(wxPen(wxColour(20, 40, 90)));
        dc.SetBrush(wxBrush(wxColour(50, 80, 160)));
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
    return bitmap;
}

} // namespace

wxBitmap ControlBitmap(const wxString& name)
{
    struct Named {
        const char* name;
        wxBitmap (*draw)(bool, bool);
        bool first;
        bool pressed;
    };
    static const Named kBitmaps[] = {
        {"IDB_ZAMEKO", DrawLock, false, false},          {"IDB_ZAMEKOD", DrawLock, false, true},
        {"IDB_ZAMEKZ", DrawLock, true, false},           {"IDB_ZAMEKZD", DrawLock, true, true},
        {"IDB_SAVE", DrawPresetButton, true, false},     {"IDB_SAVED", DrawPresetButton, true, true},
        {"IDB_DELETE", DrawPresetButton, false, false},  {"IDB_DELETED", DrawPresetButton, false, true},
    };
    for (const Named& entry : kBitmaps) {
        if (name == entry.name)
            return entry.draw(entry.first, entry.pressed);
    }
    return wxNullBitmap;
}
