// Drawings on a memory device context, probed pixel by pixel. Pixels at the corners and
// line ends are left alone: the toolkit smooths them.
#include "engine/drawingprimitives.h"

#include <gtest/gtest.h>

#include <wx/settings.h>

#include "engine/displaycolours.h"
#include "tests/enginegui/testcanvas.h"

namespace {

// The key whose style most of the tests replace before drawing.
constexpr int kKey = 4;

// Draws one rectangle per test on a white canvas and counts colours in areas that keep clear of
// the smoothed corners.
class StyledRect : public testing::Test {
protected:
    // The display colours outlive the test's own objects, so a changed style would leak into later
    // tests without this reset.
    void TearDown() override { ResetDisplayColours(); }

    // A 20 x 20 rectangle at (10, 10) in the style of key 4 set to a red outline and a blue fill.
    TestCanvas& Draw(int penStyle, int lineFlag, int fillOpacity, bool mirrored = false)
    {
        // DrawStyledRect gets only the key, so the style must be in place before the call.
        SetDisplayColour(kKey, ColourEntry(*wxRED, penStyle, lineFlag, *wxBLUE, fillOpacity));
        // A mirrored rectangle is given by its right edge, 10 + 20 = 30, and so covers the same
        // pixels as the plain one.
        DrawStyledRect(m_canvas.Dc(), mirrored ? 30 : 10, 10, 20, 20, kKey, mirrored);
        return m_canvas;
    }

    TestCanvas m_canvas{40, 40};
    // Two pixels in from each edge, x and y from 12 to 27, so the outline does not count as fill.
    const wxRect m_inside{12, 12, 16, 16};
    const wxRect m_topEdge{12, 10, 16, 1};
};

} // namespace

TEST_F(StyledRect, SolidFillAndOutline)
{
    TestCanvas& canvas = Draw(ColourEntry::kPenSolid, 255, 255);
    EXPECT_EQ(canvas.Count(m_inside, *wxBLUE), 16 * 16);
    EXPECT_EQ(canvas.Count(m_topEdge, *wxRED), 16);
    // The outline lies within the extent: the last row is 10 + 20 - 1 = 29.
    EXPECT_EQ(canvas.Pixel(20, 29), *wxRED) << "bottom edge";
    EXPECT_TRUE(canvas.IsWhite(20, 31));
    EXPECT_TRUE(canvas.IsWhite(8, 20));
}

TEST_F(StyledRect, HatchedFill)
{
    // An opacity between 0 and 255 gives a hatch. Its pattern belongs to the toolkit, so the
    // counts are only lower bounds out of 256 pixels.
    TestCanvas& canvas = Draw(ColourEntry::kPenSolid, 255, 128);
    EXPECT_GT(canvas.CountNotWhite(m_inside), 16) << "hatch lines";
    EXPECT_GT(canvas.Count(m_inside, *wxWHITE), 16) << "between them the background shows";
}

TEST_F(StyledRect, NoFillOnlyTheOutline)
{
    TestCanvas& canvas = Draw(ColourEntry::kPenSolid, 255, 0);
    EXPECT_EQ(canvas.Count(m_inside, *wxWHITE), 16 * 16);
    EXPECT_EQ(canvas.Count(m_topEdge, *wxRED), 16);
}

TEST_F(StyledRect, DashedOutline)
{
    TestCanvas& canvas = Draw(ColourEntry::kPenShortDash, 255, 0);
    // Where the dashes fall is up to the toolkit; the test asks only for some red and some gap in
    // the 16 pixels.
    const int red = canvas.Count(m_topEdge, *wxRED);
    EXPECT_GT(red, 2);
    EXPECT_LT(red, 16) << "gaps between the dashes";
}

TEST_F(StyledRect, LineFlagOffDrawsNoOutline)
{
    TestCanvas& canvas = Draw(ColourEntry::kPenSolid, 0, 255);
    EXPECT_EQ(canvas.Count(m_topEdge, *wxRED), 0);
    // Without an outline the fill reaches the edge row itself.
    EXPECT_EQ(canvas.Pixel(20, 10), *wxBLUE);
}

TEST_F(StyledRect, MirroredIsGivenByItsRightEdge)
{
    TestCanvas& canvas = Draw(ColourEntry::kPenSolid, 255, 255, true);
    EXPECT_EQ(canvas.Count(m_inside, *wxBLUE), 16 * 16);
}

TEST_F(StyledRect, TheStripBetweenTheSidesTakesTheButtonFace)
{
    // Key 3 is drawn without setting a style first.
    DrawStyledRect(m_canvas.Dc(), 10, 10, 20, 20, 3, false);
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    // Rebuilding the colour from red, green and blue leaves any transparency of the system colour
    // out of the comparison.
    EXPECT_EQ(m_canvas.Pixel(10, 10), wxColour(face.Red(), face.Green(), face.Blue())) << "no outline";
    EXPECT_EQ(m_canvas.Pixel(20, 20), wxColour(face.Red(), face.Green(), face.Blue()));
}

TEST_F(StyledRect, WidePenForSelections)
{
    SetDisplayColour(9, ColourEntry(*wxRED, ColourEntry::kPenSolid, 255, *wxBLUE, 255));
    DrawStyledRect(m_canvas.Dc(), 10, 10, 20, 20, 9, false);
    // One column across the top edge, rows 8 to 12. It is wide enough to hold both rows of the pen
    // on whichever side of y = 10 they fall.
    EXPECT_EQ(m_canvas.Count(wxRect(20, 8, 1, 5), *wxRED), 2) << "two pixels wide";
    EXPECT_EQ(m_canvas.Pixel(20, 20), *wxBLUE);
}

TEST(Primitives, FilledRectanglesAndLines)
{
    TestCanvas canvas(60, 60);
    DrawFilledRect(canvas.Dc(), 10, 10, 10, 10, *wxGREEN, false);
    DrawFilledRect(canvas.Dc(), 50, 30, 10, 10, *wxBLUE, true);
    DrawHLineWidth(canvas.Dc(), 5, 50, 20, 2, *wxBLACK);
    DrawVLine(canvas.Dc(), 45, 5, 20, *wxRED);
    EXPECT_EQ(canvas.Count(wxRect(10, 10, 10, 10), *wxGREEN), 100) << "no outline";
    EXPECT_EQ(canvas.Count(wxRect(40, 30, 10, 10), *wxBLUE), 100) << "mirrored: x is the right edge";
    // 16 columns by 2 rows make 32. The area is three rows high, so it does not matter on which
    // side of y = 50 the second row lies; the line's ends at 5 and 24 stay outside.
    EXPECT_EQ(canvas.Count(wxRect(7, 49, 16, 3), *wxBLACK), 32) << "two rows";
    EXPECT_EQ(canvas.Count(wxRect(44, 7, 3, 16), *wxRED), 16) << "one column";
}

TEST(Primitives, CheckMarkIsCentredInItsCell)
{
    TestCanvas canvas(60, 40);
    DrawCheckMark(canvas.Dc(), wxRect(0, 0, 31, 30), true);
    // The box starts 9 pixels in (8 + 1 for the odd width): its left edge is black.
    EXPECT_TRUE(canvas.IsWhite(7, 16));
    EXPECT_FALSE(canvas.IsWhite(9, 16));
    EXPECT_FALSE(canvas.IsWhite(22, 16)) << "right edge at 9 + 14";
    EXPECT_TRUE(canvas.IsWhite(25, 16));
    // This area lies inside the box's frame, so dark pixels here come from the tick.
    EXPECT_GT(canvas.CountNotWhite(wxRect(11, 10, 10, 10)), 4) << "the tick";

    // A second canvas, so the tick drawn above cannot count against the empty box.
    TestCanvas empty(60, 40);
    DrawCheckMark(empty.Dc(), wxRect(0, 0, 31, 30), false);
    EXPECT_EQ(empty.CountNotWhite(wxRect(12, 11, 8, 8)), 0);
}

TEST(Primitives, FittedTextShrinksIntoItsBoxOrIsLeftOut)
{
    TestCanvas canvas(200, 60);
    // At the starting size of 40 the six wide letters cannot fit into 60 pixels, so text inside
    // the box and none beyond it shows that the size was reduced.
    DrawFittedText(canvas.Dc(), "WWWWWW", *wxBLACK, 0, 10, 10, 60, 30, false, 40, wxFONTWEIGHT_NORMAL, false);
    const wxRect box(10, 10, 60, 30);
    EXPECT_GT(canvas.CountNotWhite(box), 20);
    EXPECT_EQ(canvas.CountNotWhite(wxRect(0, 0, 200, 10)), 0) << "nothing above the box";
    EXPECT_EQ(canvas.CountNotWhite(wxRect(70, 0, 130, 60)), 0) << "nothing right of it";

    TestCanvas tooSmall(60, 60);
    // With 2 pixels kept free on each side, a box 4 pixels wide has no room for text of any size,
    // and nothing may be drawn.
    DrawFittedText(tooSmall.Dc(), "WWWWWW", *wxBLACK, 0, 10, 10, 4, 30, true, 12, wxFONTWEIGHT_NORMAL, false);
    EXPECT_EQ(tooSmall.CountNotWhite(wxRect(0, 0, 60, 60)), 0);
}

TEST(Primitives, TextRunReportsWhereTheNextPieceStarts)
{
    TestCanvas canvas(300, 300);
    const wxFont font(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
    // The extent has to be measured with the font that is passed to DrawTextRun, or the expected
    // ends would not match.
    canvas.Dc().SetFont(font);
    const wxSize extent = canvas.Dc().GetTextExtent("Sheet");
    struct Case {
        int orientation;
        bool mirrored;
        wxPoint end;
    };
    // The end is the start moved by the text's width along its direction: right for 0, up for 1,
    // left for 2 and down for 3. Mirroring turns 1 from up to down.
    const Case cases[] = {
        {0, false, wxPoint(150 + extent.GetWidth(), 150)},
        {1, false, wxPoint(150, 150 - extent.GetWidth())},
        {3, false, wxPoint(150, 150 + extent.GetWidth())},
        {2, false, wxPoint(150 - extent.GetWidth(), 150)},
        {1, true, wxPoint(150, 150 + extent.GetWidth())},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DrawTextRun(canvas.Dc(), "Sheet", *wxBLACK, c.orientation, 150, 150, false, font, c.mirrored),
                  c.end)
            << c.orientation;
    // An invalid font gives (0, 0), not the start (10, 10), so a caller cannot use that result to
    // place the next piece.
    EXPECT_EQ(DrawTextRun(canvas.Dc(), "Sheet", *wxBLACK, 0, 10, 10, false, wxFont(), false), wxPoint(0, 0));

    TestCanvas run(300, 100);
    DrawTextRun(run.Dc(), "Sheet", *wxBLACK, 0, 20, 20, false, font, false);
    EXPECT_GT(run.CountNotWhite(wxRect(20, 20, extent.GetWidth(), extent.GetHeight())), 10);
    EXPECT_EQ(run.CountNotWhite(wxRect(0, 0, 300, 19)), 0) << "the text hangs below its start";
}

TEST(Primitives, TextFitAndOriginRules)
{
    // The margin applies to the box's width alone: 26 + 4 = 30 fits, and a height of 10 fits
    // exactly into 10. Turned text swaps its extents, so its height of 6 + 4 must fit into the
    // width of 10.
    EXPECT_TRUE(TextFitsBox(wxSize(26, 10), 0, 30, 10));
    EXPECT_FALSE(TextFitsBox(wxSize(27, 10), 0, 30, 10)) << "2 pixels each side";
    EXPECT_TRUE(TextFitsBox(wxSize(30, 6), 1, 10, 30));
    EXPECT_FALSE(TextFitsBox(wxSize(30, 7), 1, 10, 30));
    // Box (10, 20, 40, 30), text 20 x 10: halves truncate toward zero.
    const wxRect box(10, 20, 40, 30);
    const wxSize text(20, 10);
    // The results fit a box middle of (29, 34) and half extents of 10 and 5. Orientation 0
    // subtracts both, giving (19, 29); 1 starts at the lower end, (29 - 5, 34 + 10) = (24, 44); 2
    // adds both; 3 gives (29 + 5, 34 - 10) = (34, 24).
    EXPECT_EQ(CentredTextOrigin(box, text, 0), wxPoint(19, 29));
    EXPECT_EQ(CentredTextOrigin(box, text, 1), wxPoint(24, 44));
    EXPECT_EQ(CentredTextOrigin(box, text, 2), wxPoint(39, 39));
    EXPECT_EQ(CentredTextOrigin(box, text, 3), wxPoint(34, 24));
}

TEST(Primitives, EdgeArrowPointsAtItsEdge)
{
    TestCanvas canvas(100, 100);
    DrawEdgeArrow(canvas.Dc(), 1, 20, 20, 60, 60, false);
    EXPECT_FALSE(canvas.IsWhite(21, 50)) << "the tip sits at the left edge's middle";
    EXPECT_EQ(canvas.CountNotWhite(wxRect(60, 0, 40, 100)), 0) << "a 15-pixel arrow";
    TestCanvas top(100, 100);
    // Direction 3 is the top edge, with the tip at the middle of the width, 20 + 60 / 2 = 50.
    DrawEdgeArrow(top.Dc(), 3, 20, 20, 60, 60, false);
    EXPECT_FALSE(top.IsWhite(50, 21));
    EXPECT_EQ(top.CountNotWhite(wxRect(0, 60, 100, 40)), 0);
}
