#pragma once

#include "widgets/popupeditor.h"

// The in-place editor of the page on one side of a position, opened by a double click on the
// canvas: it shows the page's number in its group ("B12"; "7" in a job with one group; empty
// for no page) and delivers the typed reference as a page-number edit of that side.
class wxNumberEditor : public wxPopupEditor {
public:
    // Centred on (x, y) in the canvas's client pixels; a group letter index below 0 shows no
    // letter, a page number below 1 shows nothing.
    wxNumberEditor(wxWindow* canvas, wxWindowID id, int x, int y, int groupLetterIndex, int pageNumber,
                   int positionIndex, bool side);

    // The text the editor opens with.
    static wxString FormatPage(int groupLetterIndex, int pageNumber);
};
