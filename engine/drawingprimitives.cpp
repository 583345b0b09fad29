/*
 * Draws rectangles, lines, circles, arrows and texts on a device context. The routines select the
 * pen, brush, font and text colour they need and leave them selected, so a caller must set its own
 * again afterwards. For mirrored output, rectangles and fitted texts first move x from the right
 * edge to the left one; arrows and texts also exchange their left and right directions. Styled
 * rectangles take their look from the display-colour table, while fitted texts are measured with
 * TextFitsBox at falling font sizes and then placed by CentredTextOrigin.
 */
#include "engine/drawingprimitives.h"

#include <cmath>

#include <wx/dc.h>
#include <wx/settings.h>

#include "engine/displaycolours.h"

namespace {

constexpr int kButtonFaceKey = 3;
constexpr int kCheckBoxSize = 14;

void UnMirror(int& x, int width, bool mirrored)
{
    if (mirrored)
        x -= width;
}

// The button face and keys outside 0 to 21 get width 0. That does not hide the outline: whether
// there is one is decided by the entry's lineFlag in DrawStyledRect.
int StyledPenWidth(int key)
{
    switch (key) {
    case 2:
    case 9:
    case 10:
    case 12:
    case 15:
    case 19:
        return 2;
    case kButtonFaceKey:
        return 0;
    default:
        return key >= 0 && key <= 21 ? 1 : 0;
    }
}

// The opacity is not blended. Everything from 1 to 254 gives the same diagonal hatch, so 10 and
// 200 look alike; 0 is no fill, and values outside 0 to 255 are solid.
wxBrush StyledBrush(const wxColour& colour, int opacity)
{
    if (opacity == 0)
        return *wxTRANSPARENT_BRUSH;
    if (opacity > 0 && opacity < 255)
        return wxBrush(colour, wxBRUSHSTYLE_CROSSDIAG_HATCH);
    return wxBrush(colour, wxBRUSHSTYLE_SOLID);
}

void DrawLine(wxDC& dc, int x, int y, int dx, int dy, int width, const wxColour& colour)
{
    wxPen pen(colour, width, wxPENSTYLE_SOLID);
    // The default round cap would make a wide line stick out beyond both ends by half its width.
    pen.SetCap(wxCAP_BUTT);
    dc.SetPen(pen);
    dc.DrawLine(x, y, x + dx, y + dy);
}

// Scales the four arrow sizes down by a factor, truncating.
void ScaleArrow(int (&sizes)[4], double factor)
{
    // Truncating keeps the arrow from outgrowing its room: 7, 3, 7, 7 at factor 0.5 become 3, 1,
    // 3, 3.
    for (int& size : sizes)
        size = static_cast<int>(std::trunc(size * factor));
}

} // namespace

void DrawStyledRect(wxDC& dc, int x, int y, int width, int height, int colourKey, bool mirrored)
{
    UnMirror(x, width, mirrored);
    ColourEntry entry;
    GetDisplayColour(entry, colourKey);
    wxColour fill = entry.fillColour;
    // The button face is asked from the system at each drawing, so it follows the desktop's
    // colours; only the entry's fill colour is replaced, its opacity still counts.
    if (colourKey == kButtonFaceKey)
        fill = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    if (entry.lineFlag > 0)
        dc.SetPen(wxPen(entry.lineColour, StyledPenWidth(colourKey), static_cast<wxPenStyle>(entry.penStyle)));
    else
        dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(StyledBrush(fill, entry.fillOpacity));
    dc.DrawRectangle(x, y, width, height);
}

void DrawFilledRectOutlined(wxDC& dc, int x, int y, int width, int height, const wxColour& lineColour,
                            const wxColour& fillColour, bool mirrored)
{
    UnMirror(x, width, mirrored);
    dc.SetPen(wxPen(lineColour, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(fillColour, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(x, y, width, height);
}

void DrawFilledRect(wxDC& dc, int x, int y, int width, int height, const wxColour& colour, bool mirrored)
{
    UnMirror(x, width, mirrored);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(x, y, width, height);
}

void DrawCircleShape(wxDC& dc, int centreX, int centreY, int radius, int penWidth, bool filled,
                     const wxColour& lineColour, const wxColour& fillColour)
{
    dc.SetPen(wxPen(lineColour, penWidth, wxPENSTYLE_SOLID));
    dc.SetBrush(filled ? wxBrush(fillColour, wxBRUSHSTYLE_SOLID) : *wxTRANSPARENT_BRUSH);
    // The ellipse is given by its bounding box: centre 50 and radius 10 start at 40 and span 20.
    dc.DrawEllipse(centreX - radius, centreY - radius, 2 * radius, 2 * radius);
}

void DrawVLine(wxDC& dc, int x, int y, int length, const wxColour& colour)
{
    DrawLine(dc, x, y, 0, length, 1, colour);
}

void DrawHLine(wxDC& dc, int x, int y, int length, const wxColour& colour)
{
    DrawLine(dc, x, y, length, 0, 1, colour);
}

void DrawVLineWidth(wxDC& dc, int x, int y, int length, int width, const wxColour& colour)
{
    DrawLine(dc, x, y, 0, length, width, colour);
}

void DrawHLineWidth(wxDC& dc, int x, int y, int length, int width, const wxColour& colour)
{
    DrawLine(dc, x, y, length, 0, width, colour);
}

void DrawCheckMark(wxDC& dc, const wxRect& cell, bool ticked)
{
    dc.SetPen(wxPen(*wxBLACK, 2, wxPENSTYLE_SOLID));
    dc.SetBrush(*wxWHITE_BRUSH);
    int x = cell.x + (cell.width - kCheckBoxSize) / 2;
    // An odd cell width leaves an odd pixel over, which goes to the left: width 21 puts 4 pixels
    // before the box and 3 after it.
    if (cell.width % 2 != 0)
        ++x;
    const int y = cell.y + (cell.height - kCheckBoxSize) / 2;
    dc.DrawRectangle(x, y, kCheckBoxSize, kCheckBoxSize);
    if (!ticked)
        return;
    // The two strokes of the tick share the point (x + 6, y + 10) and stay inside the box.
    dc.DrawLine(x + 2, y + 6, x + 6, y + 10);
    dc.DrawLine(x + 6, y + 10, x + 10, y + 2);
}

void DrawRulerLabel(wxDC& dc, const wxString& text, int x, int y, bool horizontal, int pointSize,
                    const wxColour& colour)
{
    dc.SetTextForeground(colour);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetFont(GuiFont(pointSize, wxFONTWEIGHT_NORMAL));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    // The extent depends on the selected font, so this has to come after SetFont.
    const wxSize extent = dc.GetTextExtent(text);
    const int tw = extent.GetWidth();
    const int th = extent.GetHeight();
    if (horizontal) {
        dc.DrawRectangle(x - tw / 2 - 1, y - th / 2 + 1, tw + 1, th - 2);
        dc.DrawText(text, x - tw / 2, y - th / 2);
        return;
    }
    dc.DrawRectangle(x - th / 2 + 2, y - tw / 2 - 1, th - 2, tw + 2);
    // Text turned by 90 degrees runs upwards from its anchor, which is therefore the lower left
    // corner. A label 20 long and 10 high at (100, 100) is anchored at (95, 110) and covers y from
    // 110 up to 90.
    dc.DrawRotatedText(text, x - th / 2, y + tw / 2, 90);
}

void DrawEdgeArrow(wxDC& dc, int edge, int x, int y, int width, int height, bool mirrored)
{
    if (mirrored) {
        x -= width;
        // Mirroring exchanges left and right, 3 - 1 = 2 and 3 - 2 = 1; top and bottom stay.
        if (edge == 1 || edge == 2)
            edge = 3 - edge;
    }
    wxPoint tip(0, 0);
    switch (edge) {
    case 1:
        tip = wxPoint(x, y + height / 2);
        break;
    case 2:
        // The last pixel inside the rectangle is at x + width - 1; the bottom edge below is
        // treated alike.
        tip = wxPoint(x + width - 1, y + height / 2);
        break;
    case 3:
        tip = wxPoint(x + width / 2, y);
        break;
    case 4:
        tip = wxPoint(x + width / 2, y + height - 1);
        break;
    default:
        break;
    }
    DrawArrowShape(dc, edge, tip, wxRect(x, y, width, height));
}

// The outline is built as offsets from the tip for a sideways arrow, then turned for the top and
// bottom edges by exchanging x and y. The rectangle only limits the size; the place comes from the
// tip alone.
void DrawArrowShape(wxDC& dc, int edge, const wxPoint& tip, const wxRect& rect)
{
    enum { kShaft, kShaftHalfWidth, kHead, kHeadHalfWidth };
    int sizes[4] = {7, 3, 7, 7};
    const bool sideways = edge == 1 || edge == 2;
    if (sideways) {
        // The full length of 7 needs six times as much width, 42. A width of 21 gives f = 0.5 and
        // the sizes 3, 1, 3, 3.
        if (rect.width < 42) {
            const double f = rect.width / 42.0;
            sizes[kShaft] = static_cast<int>(std::trunc(f * 7));
            sizes[kShaftHalfWidth] = static_cast<int>(std::trunc(f * 3));
            sizes[kHead] = sizes[kHeadHalfWidth] = sizes[kShaft];
        }
        // The second limit works on sizes the first may have reduced. If they have reached 0, the
        // test is false for any height from 0 up, so there is no division by zero; the other
        // branch relies on the same order.
        if (rect.height < 4 * sizes[kHeadHalfWidth])
            ScaleArrow(sizes, rect.height / (4.0 * sizes[kHeadHalfWidth]));
    } else {
        if (rect.height < 6 * sizes[kShaft])
            ScaleArrow(sizes, rect.height / (6.0 * sizes[kShaft]));
        if (rect.width < 4 * sizes[kHeadHalfWidth])
            ScaleArrow(sizes, rect.width / (4.0 * sizes[kHeadHalfWidth]));
    }
    // The body extends right or down from a tip on the left or top edge, and the opposite way
    // otherwise. At full size on the left edge e is 15, c is 8, b is 3 and d is 7, with the point
    // of the head at offset 1, just inside the edge.
    const int s = (edge == 1 || edge == 3) ? 1 : -1;
    const int e = s * (2 * sizes[kShaft] + 1);
    const int c = s * (sizes[kHead] + 1);
    const int b = sizes[kShaftHalfWidth];
    const int d = sizes[kHeadHalfWidth];
    wxPoint points[7] = {{e, -b}, {c, -b}, {c, -d}, {s, 0}, {c, d}, {c, b}, {e, b}};
    if (!sideways) {
        for (wxPoint& p : points)
            p = wxPoint(p.y, p.x);
    }
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawPolygon(7, points, tip.x, tip.y, wxODDEVEN_RULE);
}

void DrawFittedText(wxDC& dc, const wxString& text, const wxColour& colour, int orientation, int x, int y,
                    int width, int height, bool boxed, int pointSize, wxFontWeight weight, bool mirrored)
{
    dc.SetTextForeground(colour);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // Here the quarter turns are exchanged when not mirrored, in DrawTextRun when mirrored, so
    // orientation 1 turns the opposite way in the two.
    if (mirrored)
        x -= width;
    else
        orientation = SwapQuarterTurns(orientation);
    wxSize extent;
    int size = pointSize;
    // Leaving the loop by break keeps the fitting font selected and its extent in hand for the
    // placing and drawing below.
    for (; size > 0; --size) {
        dc.SetFont(GuiFont(size, weight));
        extent = dc.GetTextExtent(text);
        if (TextFitsBox(extent, orientation, width, height))
            break;
    }
    if (size <= 0)
        return;
    const wxPoint origin = CentredTextOrigin(wxRect(x, y, width, height), extent, orientation);
    // x already is the left edge, so the box must not be shifted a second time.
    if (boxed)
        DrawFilledRect(dc, origin.x - 2, origin.y - 1, extent.GetWidth() + 6, extent.GetHeight() + 2, *wxWHITE,
                       false);
    dc.DrawRotatedText(text, origin.x + 1, origin.y, orientation * 90);
}

wxPoint DrawTextRun(wxDC& dc, const wxString& text, const wxColour& colour, int orientation, int x, int y,
                    bool boxed, const wxFont& font, bool mirrored)
{
    if (!font.IsOk())
        return wxPoint(0, 0);
    dc.SetTextForeground(colour);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetFont(font);
    if (mirrored)
        orientation = SwapQuarterTurns(orientation);
    const wxSize extent = dc.GetTextExtent(text);
    const int tw = extent.GetWidth();
    const int th = extent.GetHeight();
    // A half-turned text reads leftwards from (x, y): its box ends at x.
    wxPoint start(x, y);
    // Rotation is about the text's own top left corner. Text reading downwards has its height to
    // the left of that corner, and half-turned text has it above, so the start moves by th to keep
    // the text right of x or below y.
    if (orientation == 3)
        start.x = x + th;
    else if (orientation == 2)
        start.y = y + th;
    // On the mirrored side a vertical text occupies x - th to x instead of x to x + th.
    if (mirrored && (orientation == 1 || orientation == 3))
        start.x -= th;
    // With point size 0 nothing is drawn, but the next position is still returned.
    if (font.GetPointSize() != 0) {
        if (boxed)
            DrawFilledRect(dc, start.x - 1, start.y - 1, tw + 2, th + 2, *wxWHITE, false);
        dc.DrawRotatedText(text, start.x, start.y, orientation * 90);
    }
    // The continuation is counted from the x and y passed in, not from the shifted start, so that
    // successive runs stay in line. A run 40 long at (10, 100) with orientation 1 continues at
    // (10, 60).
    switch (orientation) {
    case 1:
        return wxPoint(x, y - tw);
    case 2:
        return wxPoint(x - tw, y);
    case 3:
        return wxPoint(x, y + tw);
    default:
        return wxPoint(x + tw, y);
    }
}

// The 4 spare pixels come off the box's width whichever way the text runs. A box of 50 by 20 takes
// upright text up to 46 wide and 20 high, or turned text up to 20 long and 46 high.
bool TextFitsBox(const wxSize& extent, int orientation, int boxWidth, int boxHeight)
{
    if (orientation % 2 == 0)
        return extent.GetWidth() <= boxWidth - 4 && extent.GetHeight() <= boxHeight;
    return extent.GetWidth() <= boxHeight && extent.GetHeight() <= boxWidth - 4;
}

// Works with doubled centre coordinates and halves once at the end, so that halves are not lost
// twice. A box at x = 10 with width 21 has twoX = 40, and a text 10 wide starts at (40 - 10) / 2 =
// 15. The signs differ by orientation because the start is the text's own top left corner, which
// turns with it.
wxPoint CentredTextOrigin(const wxRect& box, const wxSize& extent, int orientation)
{
    const int twoX = 2 * box.x + box.width - 1;
    const int twoY = 2 * box.y + box.height - 1;
    const int tw = extent.GetWidth();
    const int th = extent.GetHeight();
    switch (orientation) {
    case 1:
        return wxPoint((twoX - th) / 2, (twoY + tw) / 2);
    case 2:
        return wxPoint((twoX + tw) / 2, (twoY + th) / 2);
    case 3:
        return wxPoint((twoX + th) / 2, (twoY - tw) / 2);
    default:
        return wxPoint((twoX - tw) / 2, (twoY - th) / 2);
    }
}

int SwapQuarterTurns(int orientation)
{
    if (orientation == 1)
        return 3;
    if (orientation == 3)
        return 1;
    return orientation;
}

wxFont GuiFont(int pointSize, wxFontWeight weight)
{
    // This is a copy, and the setters detach it from the shared data, so the system font itself is
    // unchanged.
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetWeight(weight);
    font.SetPointSize(pointSize);
    return font;
}
