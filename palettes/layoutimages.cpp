/*
 * Draws the pictures of the layout buttons in code and keeps them as a table that pairs each name
 * with a function painting one picture when called. Paint prepares the bitmap and its ground, then
 * either DrawSheets reads a layout string or one of the special drawings runs. Both kinds draw
 * their pages with DrawCell, which takes the fill from the Look. AddLayoutImages hands the table
 * to the image lookup, and LayoutImages gives it to callers that want to walk it.
 */
#include "palettes/layoutimages.h"

#include <functional>
#include <iterator>

#include <wx/dcmemory.h>

#include "widgets/imagelookup.h"

namespace {

const wxColour kGround(192, 192, 192);
const wxColour kLayoutOutline(96, 96, 96);
const wxColour kBar(128, 128, 128);
const wxColour kLayoutInk(0, 0, 0);
const wxColour kFlowArrow(0, 64, 220);

// The fill of the page cells in each state of a picture button.
enum class Look { Normal, Selected, SelectedHover, Hover, Disabled };

// Disabled cells are filled with the ground colour, so only their grey outline stands out. Normal
// leaves the switch and takes the last return.
wxColour CellFill(Look look)
{
    switch (look) {
    case Look::Selected: return LayoutCellColour(true, false);
    case Look::SelectedHover: return LayoutCellColour(true, true);
    case Look::Hover: return LayoutCellColour(false, true);
    case Look::Disabled: return kGround;
    case Look::Normal: break;
    }
    return LayoutCellColour(false, false);
}

// Digits and the letters of "AUTO", 3 x 5 pixels, one string of 15 marks per glyph.
const char* GlyphOf(char c)
{
    // The marks run row by row from the top, three to a row: '7' is 111 and then 001 four times, a
    // bar with a stem at its right.
    switch (c) {
    case '0': return "111101101101111";
    case '1': return "010110010010111";
    case '2': return "111001111100111";
    case '3': return "111001111001111";
    case '4': return "101101111001001";
    case '5': return "111100111001111";
    case '6': return "111100111101111";
    case '7': return "111001001001001";
    case '8': return "111101111101111";
    case '9': return "111101111001111";
    case 'A': return "010101111101101";
    case 'U': return "101101101101111";
    case 'T': return "111010010010010";
    case 'O': return "111101101101111";
    // Any other character draws nothing but still takes up its width.
    default: return "000000000000000";
    }
}

// How a page lies: upright, upside down, or a quarter turn.
enum class Turn { Upright, UpsideDown, Quarter };

constexpr int kGlyphWidth = 3;
constexpr int kGlyphHeight = 5;

// Text of glyphs centred in a rectangle, turned as the page is.
void DrawGlyphs(wxDC& dc, const wxRect& cell, const wxString& text, Turn turn, const wxColour& ink)
{
    const int count = static_cast<int>(text.length());
    // One empty column separates the glyphs and none follows the last: "AUTO" is 4 * 4 - 1 = 15
    // wide, "11" is 7.
    const int length = count * (kGlyphWidth + 1) - 1;
    const bool quarter = turn == Turn::Quarter;
    // A quarter turn swaps the extents, so the text is centred by the space it really covers.
    const int width = quarter ? kGlyphHeight : length;
    const int height = quarter ? length : kGlyphHeight;
    const int left = cell.x + (cell.width - width) / 2;
    const int top = cell.y + (cell.height - height) / 2;
    dc.SetPen(wxPen(ink));
    for (int i = 0; i < count; ++i) {
        const char* glyph = GlyphOf(static_cast<char>(text[i].GetValue()));
        for (int row = 0; row < kGlyphHeight; ++row) {
            for (int column = 0; column < kGlyphWidth; ++column) {
                if (glyph[row * kGlyphWidth + column] != '1')
                    continue;
                // Position along the text and across it, then turned.
                const int along = i * (kGlyphWidth + 1) + column;
                // Upside down mirrors both axes: the first column lands at the right end and the
                // top row at the bottom. The quarter turn is clockwise: the text runs downwards,
                // with row 0 at left + 4 and row 4 at left.
                switch (turn) {
                case Turn::Upright: dc.DrawPoint(left + along, top + row); break;
                case Turn::UpsideDown: dc.DrawPoint(left + length - 1 - along, top + kGlyphHeight - 1 - row); break;
                case Turn::Quarter: dc.DrawPoint(left + kGlyphHeight - 1 - row, top + along); break;
                }
            }
        }
    }
}

void DrawCell(wxDC& dc, const wxRect& cell, Look look)
{
    dc.SetPen(wxPen(look == Look::Disabled ? kBar : kLayoutOutline));
    dc.SetBrush(wxBrush(CellFill(look)));
    dc.DrawRectangle(cell);
}

// Runs the drawing on a fresh 24-bit bitmap cleared to the ground colour and returns the result as
// an image.
wxImage Paint(int width, int height, const std::function<void(wxDC&)>& paint)
{
    wxBitmap bitmap(width, height, 24);
    {
        // The DC lives only in this block: its end releases the bitmap, which must not be selected
        // into a DC any more when it is converted.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kGround));
        dc.Clear();
        paint(dc);
    }
    return bitmap.ConvertToImage();
}

// A grid of numbered cells: rows separated by "/", cells by spaces, the two sides of a sheet by
// "|" (drawn with a grey bar between them); "^" turns a page upside down, ">" a quarter turn,
// "-" leaves a cell without a number.
void DrawSheets(wxDC& dc, const wxSize& size, const wxString& layout, Look look)
{
    const wxArrayString sides = wxSplit(layout, '|');
    const int sideCount = static_cast<int>(sides.size());
    constexpr int kBarWidth = 3;
    // The bars are taken off before the width is shared out: "4 1|2 3" at 27 wide gives (27 - 3) /
    // 2 = 12 per side, the second side starting at 15. The division needs at least one side.
    const int sideWidth = (size.x - (sideCount - 1) * kBarWidth) / sideCount;
    for (int side = 0; side < sideCount; ++side) {
        const int sideLeft = side * (sideWidth + kBarWidth);
        if (side > 0) {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(kBar));
            // Narrower than the gap by a pixel at each end: in a gap from 12 to 14 the bar fills
            // only column 13, with ground to its left and right.
            dc.DrawRectangle(sideLeft - kBarWidth + 1, 0, kBarWidth - 2, size.y);
        }
        const wxArrayString rows = wxSplit(sides[side], '/');
        const int rowCount = static_cast<int>(rows.size());
        for (int row = 0; row < rowCount; ++row) {
            const wxArrayString cells = wxSplit(rows[row], ' ');
            const int columnCount = static_cast<int>(cells.size());
            for (int column = 0; column < columnCount; ++column) {
                // The start is multiplied before it is divided, so rounding does not add up from
                // cell to cell. Two columns in a width of 27 start at 0 and 13 and are 13 wide,
                // which leaves one column of ground at the right.
                const wxRect cell(sideLeft + column * sideWidth / columnCount, row * size.y / rowCount,
                                  sideWidth / columnCount, size.y / rowCount);
                DrawCell(dc, cell, look);
                wxString text = cells[column];
                Turn turn = Turn::Upright;
                // On a match StartsWith puts the rest back into text, so "^5" becomes "5" drawn
                // upside down; otherwise text stays whole for the next test. A cell can carry only
                // one turn mark.
                if (text.StartsWith("^", &text))
                    turn = Turn::UpsideDown;
                else if (text.StartsWith(">", &text))
                    turn = Turn::Quarter;
                // Disabled sheets keep their cells but lose their numbers.
                if (text != "-" && look != Look::Disabled)
                    DrawGlyphs(dc, cell, text, turn, kLayoutInk);
            }
        }
    }
}

wxImage Sheets(int width, int height, const char* layout, Look look = Look::Normal)
{
    // Capturing by reference is enough, because Paint calls the function before it returns.
    return Paint(width, height, [&](wxDC& dc) { DrawSheets(dc, wxSize(width, height), layout, look); });
}

// The tip is at x, y; direction 1 points right and -1 left, the two strokes running back from the
// tip.
void DrawArrowHead(wxDC& dc, int x, int y, int direction)
{
    dc.DrawLine(x, y, x - 2 * direction, y - 2);
    dc.DrawLine(x, y, x - 2 * direction, y + 2);
}

// A single page with a double-headed arrow above the word "AUTO".
void DrawAutoSize(wxDC& dc, const wxSize& size, Look look)
{
    DrawCell(dc, wxRect(4, 1, size.x - 8, size.y - 2), look);
    const wxColour ink = look == Look::Disabled ? kBar : kLayoutInk;
    dc.SetPen(wxPen(ink));
    // DrawLine leaves out its end point: at 29 wide the line covers 7 to 21, and 21 is the tip of
    // the right head. The 15 columns of "AUTO" below, centred in the same page, also cover 7 to
    // 21.
    dc.DrawLine(7, 4, size.x - 7, 4);
    DrawArrowHead(dc, 7, 4, -1);
    DrawArrowHead(dc, size.x - 8, 4, 1);
    DrawGlyphs(dc, wxRect(4, 7, size.x - 8, 6), "AUTO", Turn::Upright, ink);
}

// A two by two sheet with a line through its cells in reading order.
void DrawAutoFill(wxDC& dc, const wxSize& size, Look look)
{
    DrawSheets(dc, size, "- -/- -", look);
    dc.SetPen(wxPen(look == Look::Disabled ? kBar : kFlowArrow, 2));
    // The quarter points are the middles of the four cells; at 30 x 17 the path runs (7, 4), (22,
    // 4), (7, 12), (22, 12).
    const int left = size.x / 4;
    const int right = size.x * 3 / 4;
    const int top = size.y / 4;
    const int bottom = size.y * 3 / 4;
    const wxPoint path[] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    dc.DrawLines(4, path);
    // Back to a thin pen, as the head is too small for strokes 2 wide.
    dc.SetPen(wxPen(look == Look::Disabled ? kBar : kFlowArrow, 1));
    DrawArrowHead(dc, right + 1, bottom, 1);
}

void DrawChain(wxDC& dc, const wxSize& size, Look look)
{
    DrawSheets(dc, size, "-|-", look);
    dc.SetPen(wxPen(look == Look::Disabled ? kBar : kLayoutInk, 1));
    // Without a fill, the second ring does not hide the part of the first that it crosses.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // At 30 wide the rings start at 7 and 14 and are 9 wide, so they interlock in the middle, over
    // the bar between the two pages.
    const int middle = size.x / 2;
    dc.DrawEllipse(middle - 8, size.y / 2 - 3, 9, 6);
    dc.DrawEllipse(middle - 1, size.y / 2 - 3, 9, 6);
}

void DrawOnePage(wxDC& dc, const wxSize& size, Look look)
{
    DrawCell(dc, wxRect(size.x / 2 - 5, 1, 10, size.y - 2), look);
}

// Three equal pages, each 4 further right and 2 lower than the last and drawn over it. At 29 x 15
// they are 9 x 9 and start at (6, 1), (10, 3) and (14, 5).
void DrawStack(wxDC& dc, const wxSize& size, Look look)
{
    for (int i = 0; i < 3; ++i)
        DrawCell(dc, wxRect(6 + 4 * i, 1 + 2 * i, size.x - 20, size.y - 6), look);
}

using Drawing = void (*)(wxDC&, const wxSize&, Look);

// The counterpart of Sheets for pictures that a layout string cannot describe.
wxImage Picture(int width, int height, Drawing draw, Look look)
{
    return Paint(width, height, [&](wxDC& dc) { draw(dc, wxSize(width, height), look); });
}

// Four table entries for one layout, one for each look but Disabled. The names are passed whole
// because their endings are not regular, as in IDB_TWOSIDES1 and IDB_TWOSIDSH. The arguments are
// pasted into lambdas without captures, so they must be constants.
#define LAYOUT_STATES(stem1, stemS, stemSH, stemH, width, height, layout)                                           \
    {stem1, [] { return Sheets(width, height, layout, Look::Normal); }},                                          \
        {stemS, [] { return Sheets(width, height, layout, Look::Selected); }},                                    \
        {stemSH, [] { return Sheets(width, height, layout, Look::SelectedHover); }},                              \
        {stemH, [] { return Sheets(width, height, layout, Look::Hover); }}

// One entry for one look, since the drawn buttons do not share a set of states: IDB_LOCK1 comes
// with a disabled picture, IDB_AUTO1 does not.
#define DRAWN_STATE(name, width, height, draw, look)                                                               \
    {                                                                                                              \
        name, [] { return Picture(width, height, draw, look); }                                                   \
    }

// The names are the keys the images are looked up by. Entries without a look in their layout call
// use Look::Normal.
const NamedImage kImages[] = {
    // The layout palette: sides, kinds and the four switches.
    DRAWN_STATE("IDB_ONESIDE1", 29, 15, DrawOnePage, Look::Normal),
    DRAWN_STATE("IDB_ONESIDES", 29, 15, DrawOnePage, Look::Selected),
    DRAWN_STATE("IDB_ONESIDSH", 29, 15, DrawOnePage, Look::SelectedHover),
    DRAWN_STATE("IDB_ONESIDEH", 29, 15, DrawOnePage, Look::Hover),
    LAYOUT_STATES("IDB_TWOSIDES1", "IDB_TWOSIDESS", "IDB_TWOSIDSH", "IDB_TWOSIDESH", 29, 15, "-|-"),
    LAYOUT_STATES("IDB_NUP1", "IDB_NUPS", "IDB_NUPSH", "IDB_NUPH", 27, 18, "1 2/3 4"),
    LAYOUT_STATES("IDB_CUTSTACK1", "IDB_CUTSTACKS", "IDB_CUTSTACKSH", "IDB_CUTSTACKH", 27, 18, "1 11/21 31"),
    LAYOUT_STATES("IDB_BOOKLET1", "IDB_BOOKLETS", "IDB_BOOKLETSH", "IDB_BOOKLETH", 27, 18, "4 1|2 3"),
    DRAWN_STATE("IDB_AUTO1", 29, 15, DrawAutoSize, Look::Normal),
    DRAWN_STATE("IDB_AUTO1S", 29, 15, DrawAutoSize, Look::Selected),
    DRAWN_STATE("IDB_AUTO1H", 29, 15, DrawAutoSize, Look::Hover),
    DRAWN_STATE("IDB_AUTOFIL1", 30, 17, DrawAutoFill, Look::Normal),
    DRAWN_STATE("IDB_AUTOFILS", 30, 17, DrawAutoFill, Look::Selected),
    DRAWN_STATE("IDB_AUTOFILH", 30, 17, DrawAutoFill, Look::Hover),
    DRAWN_STATE("IDB_AUTOFILD", 30, 17, DrawAutoFill, Look::Disabled),
    DRAWN_STATE("IDB_LOCK1", 30, 16, DrawChain, Look::Normal),
    DRAWN_STATE("IDB_LOCKS", 30, 16, DrawChain, Look::Selected),
    DRAWN_STATE("IDB_LOCKH", 30, 16, DrawChain, Look::Hover),
    DRAWN_STATE("IDB_LOCKD", 30, 16, DrawChain, Look::Disabled),
    DRAWN_STATE("IDB_VICEARCHU1", 29, 15, DrawStack, Look::Normal),
    DRAWN_STATE("IDB_VICEARCHUS", 29, 15, DrawStack, Look::Selected),
    DRAWN_STATE("IDB_VICEARCHUH", 29, 15, DrawStack, Look::Hover),
    // The quick layouts: two-sided with front | back, then one-sided.
    {"IDB_1x2", [] { return Sheets(52, 10, "1 3|4 2"); }},
    {"IDB_2x1R", [] { return Sheets(26, 20, "1/3|2/4"); }},
    {"IDB_2x2", [] { return Sheets(52, 20, "1 3/5 7|4 2/8 6"); }},
    {"IDB_2x1", [] { return Sheets(26, 20, "^1/3|^2/4"); }},
    {"IDB_QBOOKLET", [] { return Sheets(52, 10, "4 1|2 3"); }},
    {"IDB_BOOKLET2", [] { return Sheets(52, 20, "8 1/6 3|2 7/4 5"); }},
    {"IDB_BOOKLETDUP", [] { return Sheets(52, 20, "4 1/4 1|2 3/2 3"); }},
    {"IDB_KRIZ", [] { return Sheets(52, 20, "^5 ^4/8 1|^3 ^6/2 7"); }},
    {"IDB_KRIZ3", [] { return Sheets(52, 30, "8 5/^9 ^4/12 1|6 7/^3 ^10/2 11"); }},
    {"IDB_1x2J", [] { return Sheets(24, 10, "1 2"); }},
    {"IDB_2x1JO", [] { return Sheets(12, 20, "^1/2"); }},
    {"IDB_2x2J", [] { return Sheets(24, 20, "1 2/3 4"); }},
    {"IDB_3x2J", [] { return Sheets(36, 20, "1 2 3/4 5 6"); }},
    {"IDB_2x2JO", [] { return Sheets(24, 20, ">1 >2/>3 >4"); }},
    {"IDB_2x2JK", [] { return Sheets(24, 20, "^1 ^3/2 4"); }},
    {"IDB_VIZJ", [] { return Sheets(24, 24, ">1 >1/>1 >1/>1 >1/>1 >1"); }},
    {"IDB_QBOOKLETO", [] { return Sheets(24, 20, ">4 >3/>1 >2"); }},
    {"IDB_QBOOKLETK", [] { return Sheets(24, 20, "^3 ^2/4 1"); }},
};

#undef LAYOUT_STATES
#undef DRAWN_STATE

} // namespace

wxColour LayoutCellColour(bool selected, bool hovered)
{
    // Hovering makes a selected cell paler and an unselected one stronger, so the two stay
    // distinct in either case.
    if (selected)
        return hovered ? wxColour(110, 235, 255) : wxColour(0, 220, 255);
    return hovered ? wxColour(170, 245, 250) : wxColour(215, 240, 240);
}

void AddLayoutImages()
{
    AddImageTable(kImages);
}

// The pointer leads to the static table, which the caller must not free; count receives its number
// of entries, taken from the array itself so that it follows any change to the table.
const NamedImage* LayoutImages(std::size_t& count)
{
    count = std::size(kImages);
    return kImages;
}
