#pragma once

#include <memory>
#include <vector>

#include <wx/font.h>
#include <wx/string.h>

class wxDC;

// A text drawn after every frame of a sheet, centred in a box of pixels.
struct QueuedLabel {
    wxString text;
    int orientation = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool boxed = false;
    bool bold = false;
};

using QueuedLabelList = std::vector<std::unique_ptr<QueuedLabel>>;

// Three lists of labels, kept from one sheet painting to the next: "top" markers, large and
// small labels. Labels whose boxes have the same size share one font size, the largest at
// which the longest of them fits. GUI thread only.
void ClearQueuedLabels();
// The text of "DRAW/TOP", bold, without a box.
void QueueTopLabel(int orientation, int x, int y, int width, int height, bool mirrored);
void QueueLargeLabel(const wxString& text, int orientation, int x, int y, int width, int height, bool boxed,
                     bool bold, bool mirrored);
void QueueSmallLabel(const wxString& text, int orientation, int x, int y, int width, int height, bool boxed,
                     bool mirrored);
// Draws and empties the three lists.
void DrawQueuedLabels(wxDC& dc);

// One list, group by group; every label is removed, drawn or not.
void DrawLabelList(QueuedLabelList& list, wxDC& dc, wxFont& font);
// Lowers the font one point at a time until the label fits its box; 0 when it never does.
int FitLabelFont(wxDC& dc, wxFont& font, const QueuedLabel& label);

// For tests and the painting: the labels waiting in each list.
const QueuedLabelList& GetTopLabels();
const QueuedLabelList& GetLargeLabels();
const QueuedLabelList& GetSmallLabels();
