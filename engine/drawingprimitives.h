#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;

// Drawing in device pixels. A mirrored rectangle is given by its right edge (the back of a
// sheet is shown mirrored): x moves left by the width before drawing. Orientations are
// quarter turns, text turning counter-clockwise on the screen.

// A rectangle in the style of a display-colour key.
void DrawStyledRect(wxDC& dc, int x, int y, int width, int height, int colourKey, bool mirrored);
// A one-pixel outline and a solid fill.
void DrawFilledRectOutlined(wxDC& dc, int x, int y, int width, int height, const wxColour& lineColour,
                            const wxColour& fillColour, bool mirrored);
// A solid fill without outline.
void DrawFilledRect(wxDC& dc, int x, int y, int width, int height, const wxColour& colour, bool mirrored);
void DrawCircleShape(wxDC& dc, int centreX, int centreY, int radius, int penWidth, bool filled,
                     const wxColour& lineColour, const wxColour& fillColour);
// Lines from (x, y) down, respectively to the right, with flat ends.
void DrawVLine(wxDC& dc, int x, int y, int length, const wxColour& colour);
void DrawHLine(wxDC& dc, int x, int y, int length, const wxColour& colour);
void DrawVLineWidth(wxDC& dc, int x, int y, int length, int width, const wxColour& colour);
void DrawHLineWidth(wxDC& dc, int x, int y, int length, int width, const wxColour& colour);
// A check box of 14 pixels centred in the cell.
void DrawCheckMark(wxDC& dc, const wxRect& cell, bool ticked);
// A number centred on (x, y) on a white box.
void DrawRulerLabel(wxDC& dc, const wxString& text, int x, int y, bool horizontal, int pointSize,
                    const wxColour& colour);
// An arrow at the middle of an edge of the rectangle, pointing at it: 1 left, 2 right,
// 3 top, 4 bottom.
void DrawEdgeArrow(wxDC& dc, int edge, int x, int y, int width, int height, bool mirrored);
void DrawArrowShape(wxDC& dc, int edge, const wxPoint& tip, const wxRect& rect);

// A text in the default GUI font, shrunk from pointSize until it fits the box; nothing when
// it fits at no size.
void DrawFittedText(wxDC& dc, const wxString& text, const wxColour& colour, int orientation, int x, int y,
                    int width, int height, bool boxed, int pointSize, wxFontWeight weight, bool mirrored);
// A text starting at (x, y) in the font; returns where a following text continues, (0, 0)
// when the font is not usable.
wxPoint DrawTextRun(wxDC& dc, const wxString& text, const wxColour& colour, int orientation, int x, int y,
                    bool boxed, const wxFont& font, bool mirrored);

// Shared by the fitted texts and the queued labels.
// Whether a text of that extent fits the box turned by the orientation.
bool TextFitsBox(const wxSize& extent, int orientation, int boxWidth, int boxHeight);
// Where a text of that extent starts so that it is centred in the box.
wxPoint CentredTextOrigin(const wxRect& box, const wxSize& extent, int orientation);
// Exchanges the orientations 1 and 3.
int SwapQuarterTurns(int orientation);
// The default GUI font with the given size and weight.
wxFont GuiFont(int pointSize, wxFontWeight weight);
