/*
 * Draws the main window's toolbar pictures, logo, program icon and canvas cursors in code, so no
 * image files are needed for them. Each table row pairs a name with a function that paints the
 * picture when called. Tool and Cursor fix the size and hand the painter to Paint, which supplies
 * a canvas filled with the key colour and turns that colour into a mask afterwards. The small Draw
 * helpers share one device context and leave their pen and brush set in it, so the order of calls
 * within a painter decides both what covers what and which colours apply.
 */
#include "mainwindow/mainwindowimages.h"

#include <functional>

#include <wx/dcmemory.h>

namespace {

// Pixels of this colour are transparent in every picture below.
const wxColour kKey(255, 0, 255);
const wxColour kOutline(50, 50, 60);
const wxColour kPaper(255, 255, 255);
const wxColour kFolder(232, 190, 60);
const wxColour kBlue(40, 90, 180);
const wxColour kRed(200, 40, 40);
const wxColour kGreen(40, 150, 60);
const wxColour kGrid(120, 150, 200);

using Painter = std::function<void(wxDC&)>;

// Runs the painter on a 24-bit bitmap and returns it as an image with a mask. The mask matches the
// key colour exactly: a pixel blended from the key and another colour stays visible, so shapes
// painted straight onto the key background need hard edges.
wxImage Paint(int width, int height, const Painter& paint)
{
    wxBitmap bitmap(width, height, 24);
    {
        // The inner block ends the memory DC before the bitmap is converted: a bitmap must not be
        // read while a DC still has it selected.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kKey));
        dc.Clear();
        paint(dc);
    }
    wxImage image = bitmap.ConvertToImage();
    image.SetMaskColour(kKey.Red(), kKey.Green(), kKey.Blue());
    return image;
}

wxImage Tool(const Painter& paint)
{
    return Paint(16, 16, paint);
}

// Stores the hot spot as image options, which is where wxCursor looks for it when it is built from
// a wxImage. The coordinates are pixels of the 32 x 32 picture.
wxImage Cursor(int hotX, int hotY, const Painter& paint)
{
    wxImage image = Paint(32, 32, paint);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, hotX);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, hotY);
    return image;
}

// Both settings stay in force after the call, so later drawing inherits them until something
// replaces them.
void Pens(wxDC& dc, const wxColour& line, const wxColour& fill, int width = 1)
{
    dc.SetPen(wxPen(line, width));
    dc.SetBrush(wxBrush(fill));
}

// A sheet of paper with its corner folded.
void DrawPage(wxDC& dc, int x, int y, int width, int height)
{
    Pens(dc, kOutline, kPaper);
    dc.DrawRectangle(x, y, width, height);
    // The two lines close off a 4 x 4 corner; DrawLine leaves out its end point. For the page at
    // (3, 1), 10 wide, the corner covers columns 9 to 12 and rows 1 to 4.
    dc.DrawLine(x + width - 4, y, x + width - 4, y + 4);
    dc.DrawLine(x + width - 4, y + 3, x + width, y + 3);
}

void DrawFolder(wxDC& dc)
{
    Pens(dc, kOutline, kFolder);
    dc.DrawRectangle(1, 3, 6, 3);
    // Drawn after the tab, so that the body's top edge covers the tab's lowest row, row 5.
    dc.DrawRectangle(1, 5, 14, 9);
}

// The imposition: a sheet divided into four positions.
void DrawLayoutGrid(wxDC& dc, int x, int y, int size)
{
    Pens(dc, kBlue, kPaper);
    dc.DrawRectangle(x, y, size, size);
    // The division is integral: a grid of size 8 at x 7 spans columns 7 to 14 and is split at
    // column 11.
    dc.DrawLine(x + size / 2, y, x + size / 2, y + size);
    dc.DrawLine(x, y + size / 2, x + size, y + size / 2);
}

void DrawDisk(wxDC& dc, int x, int y)
{
    Pens(dc, kOutline, kBlue);
    dc.DrawRectangle(x, y, 12, 12);
    Pens(dc, kOutline, kPaper);
    dc.DrawRectangle(x + 3, y, 6, 5);
    Pens(dc, kOutline, wxColour(200, 200, 200));
    dc.DrawRectangle(x + 3, y + 8, 6, 4);
}

// A small clock face: the recent files.
void DrawClock(wxDC& dc, int x, int y)
{
    Pens(dc, kOutline, kPaper);
    dc.DrawCircle(x, y, 4);
    dc.DrawLine(x, y, x, y - 3);
    dc.DrawLine(x, y, x + 2, y);
}

void DrawArrowRight(wxDC& dc, int x, int y, const wxColour& colour)
{
    // The shaft takes 5 columns and the tip lies at x + 9. Started at x 6, as in the export
    // picture, the tip reaches 15, the last column of a tool.
    Pens(dc, colour, colour);
    dc.DrawRectangle(x, y - 1, 5, 3);
    const wxPoint head[] = {{x + 5, y - 4}, {x + 9, y}, {x + 5, y + 4}};
    dc.DrawPolygon(3, head);
}

void DrawMagnifier(wxDC& dc, int x, int y, int radius, int handle)
{
    Pens(dc, kOutline, wxColour(210, 230, 250), 2);
    dc.DrawCircle(x, y, radius);
    dc.SetPen(wxPen(kOutline, 3));
    // The handle leaves the rim diagonally and ends at x + radius + handle, which has to fit the
    // picture: 6 + 4 + 4 = 14 of 16 for the tool, 10 + 8 + 8 = 26 of 32 for the cursors.
    dc.DrawLine(x + radius - 1, y + radius - 1, x + radius + handle, y + radius + handle);
}

// Rows or columns of positions; one of them stands out in the given colour.
void DrawPositions(wxDC& dc, bool rows, int marked, const wxColour& markColour)
{
    // Cells are 5 pixels thick and 5 apart, so they cover 1 to 5, 6 to 10 and 11 to 15. The marked
    // index counts from 0: the delete pictures mark the middle cell, the duplicate pictures the
    // last.
    for (int i = 0; i < 3; ++i) {
        Pens(dc, kOutline, i == marked ? markColour : kPaper);
        if (rows)
            dc.DrawRectangle(1, 1 + i * 5, 14, 5);
        else
            dc.DrawRectangle(1 + i * 5, 1, 5, 14);
    }
}

void DrawCross(wxDC& dc, int x, int y, int size)
{
    dc.SetPen(wxPen(kRed, 2));
    dc.DrawLine(x, y, x + size, y + size);
    dc.DrawLine(x + size, y, x, y + size);
}

void DrawPlus(wxDC& dc, int x, int y, int half, const wxColour& colour)
{
    dc.SetPen(wxPen(colour, 2));
    // The extra 1 makes up for the end point that DrawLine leaves out: with half 3 at x 11 the bar
    // runs evenly from 8 to 14.
    dc.DrawLine(x - half, y, x + half + 1, y);
    dc.DrawLine(x, y - half, x, y + half + 1);
}

// An open hand for panning, a closed one while the button is down.
void DrawHand(wxDC& dc, int x, int y, int scale, bool closed)
{
    Pens(dc, kOutline, wxColour(250, 225, 190));
    // The length moves just the fingertips. The fingers end at y + 6 * scale either way and tuck
    // one scale unit under the palm, so the palm stays put when the cursor changes from open to
    // closed. At scale 2 and y 4 the tips are at row 4 when open and at row 10 when closed.
    const int fingerLength = closed ? 2 * scale : 5 * scale;
    for (int i = 0; i < 4; ++i)
        dc.DrawRoundedRectangle(x + i * 2 * scale, y + 5 * scale - fingerLength, 2 * scale, fingerLength + scale,
                                scale / 2 + 1);
    dc.DrawRoundedRectangle(x, y + 5 * scale, 8 * scale, 6 * scale, scale);
    if (!closed)
        dc.DrawRoundedRectangle(x - 2 * scale, y + 6 * scale, 3 * scale, 2 * scale, scale / 2 + 1);
}

wxImage DrawLogo()
{
    return Paint(360, 110, [](wxDC& dc) {
        // Replaces the key colour by white over the whole picture, so the logo has no transparent
        // parts and smoothed text blends with white instead of the key.
        dc.SetBackground(wxBrush(kPaper));
        dc.Clear();
        // Eight pages on a sheet, the program's work in one picture.
        for (int i = 0; i < 8; ++i) {
            // Column is i % 4 and row is i / 4: page 5 lands at x 42, y 56. The steps of 22 and 36
            // leave 2 pixels between pages of 20 x 34.
            const int x = 20 + (i % 4) * 22;
            const int y = 20 + (i / 4) * 36;
            Pens(dc, kOutline, i % 2 ? wxColour(220, 232, 250) : kPaper);
            dc.DrawRectangle(x, y, 20, 34);
        }
        dc.SetTextForeground(kBlue);
        dc.SetFont(wxFont(wxFontInfo(30).Family(wxFONTFAMILY_SWISS).Bold()));
        dc.DrawText("Trovane", 130, 22);
        dc.SetTextForeground(kOutline);
        dc.SetFont(wxFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS)));
        dc.DrawText("Duzudid", 132, 70);
    });
}

wxImage DrawIcon()
{
    return Paint(32, 32, [](wxDC& dc) {
        Pens(dc, kOutline, kPaper);
        dc.DrawRectangle(2, 4, 28, 24);
        for (int i = 0; i < 4; ++i) {
            // i % 3 is 0 for cells 0 and 3, so the darker fill falls on the diagonal of the 2 x 2
            // grid.
            Pens(dc, kBlue, i % 3 ? wxColour(220, 232, 250) : kGrid);
            dc.DrawRectangle(5 + (i % 2) * 12, 7 + (i / 2) * 10, 11, 9);
        }
    });
}

// Nothing is painted while this table is built; the functions run when a picture is asked for,
// since bitmaps and DCs need an initialised toolkit. A name is the key by which callers find its
// picture, so renaming one here means renaming it at its users too.
const NamedImage kImages[] = {
    {"IDB_NEWIMPO", [] { return Tool([](wxDC& dc) { DrawPage(dc, 3, 1, 10, 14); DrawPlus(dc, 11, 11, 3, kGreen); }); }},
    {"IDB_OPENIMPO", [] { return Tool([](wxDC& dc) { DrawFolder(dc); }); }},
    {"IDB_OPENTEMP", [] { return Tool([](wxDC& dc) { DrawFolder(dc); DrawLayoutGrid(dc, 7, 7, 8); }); }},
    {"IDB_SAVEIMPO", [] { return Tool([](wxDC& dc) { DrawDisk(dc, 2, 2); }); }},
    {"IDB_SAVETEMP", [] { return Tool([](wxDC& dc) { DrawDisk(dc, 0, 0); DrawLayoutGrid(dc, 7, 7, 8); }); }},
    {"IDB_LASTIMPO", [] { return Tool([](wxDC& dc) { DrawFolder(dc); DrawClock(dc, 10, 10); }); }},
    {"IDB_LASTTEMP", [] { return Tool([](wxDC& dc) { DrawLayoutGrid(dc, 1, 1, 10); DrawClock(dc, 10, 10); }); }},
    {"IDB_MAIN", [] {
         return Tool([](wxDC& dc) {
             Pens(dc, kOutline, kPaper);
             const wxPoint arrow[] = {{3, 1}, {3, 13}, {6, 10}, {9, 15}, {11, 14}, {8, 9}, {12, 9}};
             dc.DrawPolygon(7, arrow);
         });
     }},
    {"IDB_LUPA", [] { return Tool([](wxDC& dc) { DrawMagnifier(dc, 6, 6, 4, 4); }); }},
    {"IDB_POSUN", [] { return Tool([](wxDC& dc) { DrawHand(dc, 4, 2, 1, false); }); }},
    {"IDB_LUPAX", [] {
         return Tool([](wxDC& dc) {
             dc.SetPen(wxPen(kGreen));
             // Without a fill the inside of the frame keeps the key colour and so stays
             // transparent.
             dc.SetBrush(*wxTRANSPARENT_BRUSH);
             dc.DrawRectangle(0, 0, 16, 16);
             DrawMagnifier(dc, 6, 6, 3, 3);
         });
     }},
    {"IDB_PRAVITKA", [] {
         return Tool([](wxDC& dc) {
             Pens(dc, kOutline, kFolder);
             dc.DrawRectangle(0, 5, 16, 7);
             // The ticks stand at 2, 5, 8, 11 and 14; the even ones are one pixel longer than the
             // odd ones, like the divisions of a ruler.
             for (int x = 2; x < 15; x += 3)
                 dc.DrawLine(x, 5, x, x % 2 ? 8 : 9);
         });
     }},
    {"IDB_QUICK", [] {
         return Tool([](wxDC& dc) {
             Pens(dc, kOutline, wxColour(250, 210, 40));
             const wxPoint bolt[] = {{9, 0}, {3, 9}, {7, 9}, {5, 15}, {13, 6}, {9, 6}, {11, 0}};
             dc.DrawPolygon(7, bolt);
         });
     }},
    {"IDB_IMPORT", [] { return Tool([](wxDC& dc) { DrawPage(dc, 6, 1, 9, 14); DrawArrowRight(dc, 0, 8, kGreen); }); }},
    {"IDB_EXPORT", [] { return Tool([](wxDC& dc) { DrawPage(dc, 0, 1, 9, 14); DrawArrowRight(dc, 6, 8, kRed); }); }},
    {"IDB_DELEROW", [] { return Tool([](wxDC& dc) { DrawPositions(dc, true, 1, kRed); }); }},
    {"IDB_DELECOL", [] { return Tool([](wxDC& dc) { DrawPositions(dc, false, 1, kRed); }); }},
    {"IDB_DUPLROW", [] { return Tool([](wxDC& dc) { DrawPositions(dc, true, 2, kGreen); }); }},
    {"IDB_DUPLCOL", [] { return Tool([](wxDC& dc) { DrawPositions(dc, false, 2, kGreen); }); }},
    {"IDB_DELEPOZ", [] { return Tool([](wxDC& dc) { DrawPage(dc, 1, 1, 12, 14); DrawCross(dc, 5, 5, 8); }); }},
    {"IDB_ROT", [] {
         return Tool([](wxDC& dc) {
             dc.SetPen(wxPen(kBlue, 2));
             dc.SetBrush(*wxTRANSPARENT_BRUSH);
             // DrawArc runs counter-clockwise from the first point to the second round the third.
             // From the right of the centre to below it that is three quarters of a circle of
             // radius 5, and the arrowhead sits at its start.
             dc.DrawArc(13, 8, 8, 13, 8, 8);
             Pens(dc, kBlue, kBlue);
             const wxPoint head[] = {{10, 5}, {15, 5}, {13, 10}};
             dc.DrawPolygon(3, head);
         });
     }},
    {"IDB_Trovane", DrawLogo},
    {"main32", DrawIcon},
    {"IDC_LUPA_PLUS", [] {
         return Cursor(10, 10, [](wxDC& dc) { DrawMagnifier(dc, 10, 10, 8, 8); DrawPlus(dc, 10, 10, 4, kOutline); });
     }},
    {"IDC_LUPA_MINUS", [] {
         return Cursor(10, 10, [](wxDC& dc) {
             DrawMagnifier(dc, 10, 10, 8, 8);
             dc.SetPen(wxPen(kOutline, 2));
             // Spans the same columns, 6 to 14, as the bar of the plus in the other cursor, so the
             // two signs match in place and size.
             dc.DrawLine(6, 10, 15, 10);
         });
     }},
    {"WXCURSOR_HAND", [] { return Cursor(14, 14, [](wxDC& dc) { DrawHand(dc, 8, 4, 2, false); }); }},
    {"WXCURSOR_HD", [] { return Cursor(14, 14, [](wxDC& dc) { DrawHand(dc, 8, 4, 2, true); }); }},
    {"WXCURSOR_CROSS", [] {
         return Cursor(15, 15, [](wxDC& dc) {
             // A white border keeps the black cross visible on dark pages.
             dc.SetPen(wxPen(kPaper, 3));
             dc.DrawLine(15, 2, 15, 29);
             dc.DrawLine(2, 15, 29, 15);
             // The black lines must come second. They are 1 pixel wide over white ones of 3, which
             // leaves a white pixel on either side.
             dc.SetPen(wxPen(*wxBLACK, 1));
             dc.DrawLine(15, 2, 15, 29);
             dc.DrawLine(2, 15, 29, 15);
         });
     }},
};

} // namespace

void AddMainWindowImages()
{
    AddImageTable(kImages);
}

// The count comes from the array itself, so an added row is included without further change. The
// returned table is static and the caller must not free it.
const NamedImage* MainWindowImages(std::size_t& count)
{
    count = sizeof(kImages) / sizeof(kImages[0]);
    return kImages;
}
