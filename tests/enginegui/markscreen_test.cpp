// The marks painted on the canvas through the same routines that post them for the output:
// a 60 x 60 position at (20, 20), one pixel per millimetre from pixel (0, 0); the back lies
// 8 pixels right of a 100-wide front, mirrored.
#include <gtest/gtest.h>

#include "engine/marksurface.h"
#include "engine/sheetposition.h"
#include "engine/viewtransform.h"
#include "model/markssettings.h"
#include "tests/enginegui/testcanvas.h"

namespace {

class MarksOnScreen : public testing::Test {
protected:
    void Paint(MarksSettings& marks, const DRect& block, bool back = false)
    {
        MarkSheet sheet;
        sheet.positions = &m_positions;
        sheet.rows = 1;
        sheet.columns = 1;
        sheet.layoutBlock = block;
        sheet.title = "T";
        sheet.sheetNumber = 1;
        marks.Draw(&m_canvas.Dc(), nullptr, &m_view, back, false, DPoint(), sheet, 100, false, false);
    }

    std::vector<SheetPosition> m_positions{SheetPosition::SheetPositionXYWH(20, 20, 60, 60, 0)};
    ViewTransform m_view;
    TestCanvas m_canvas{240, 130};
};

} // namespace

TEST_F(MarksOnScreen, TrimMarksAreClippedToTheLayoutBlock)
{
    MarksSettings marks;
    marks.SetOption(3755, true);
    Paint(marks, DRect(15, 15, 70, 70));
    // The top-left horizontal mark runs from x = 12 to 17 on y = 20; the block starts at 15.
    EXPECT_TRUE(m_canvas.IsWhite(13, 20)) << "outside the block";
    EXPECT_EQ(m_canvas.Pixel(16, 20), *wxBLACK) << "inside it, in the registration colour's grey";
    EXPECT_EQ(m_canvas.Pixel(20, 16), *wxBLACK) << "the vertical mark at x = 20 from y = 12, clipped at 15";
    EXPECT_TRUE(m_canvas.IsWhite(20, 13));
    EXPECT_TRUE(m_canvas.IsWhite(40, 40)) << "nothing on the page";
}

TEST_F(MarksOnScreen, TheBackIsMirrored)
{
    MarksSettings marks;
    marks.SetOption(3755, true);
    Paint(marks, DRect(15, 15, 70, 70), true);
    // Front x maps to 208 - x: the same mark covers pixels 191 to 196, clipped at 193.
    EXPECT_EQ(m_canvas.Pixel(192, 20), *wxBLACK);
    EXPECT_TRUE(m_canvas.IsWhite(195, 20));
    EXPECT_EQ(m_canvas.Pixel(188, 16), *wxBLACK) << "the vertical mark at 208 - 20";
    EXPECT_TRUE(m_canvas.IsWhite(16, 20)) << "nothing on the front";
}

TEST_F(MarksOnScreen, ColourBarCellsInTheirColours)
{
    MarksSettings marks;
    marks.SetOption(3774, true);
    Paint(marks, DRect(0, 0, 100, 100));
    // Left edge, from y = 50: yellow, then magenta, 5 mm left of the grid's 10 mm gap.
    EXPECT_EQ(m_canvas.Pixel(7, 52), wxColour(255, 255, 0));
    EXPECT_EQ(m_canvas.Pixel(7, 57), wxColour(255, 0, 255));
    EXPECT_EQ(m_canvas.Pixel(7, 82), wxColour(0, 0, 0)) << "cell 6: black";
    EXPECT_TRUE(m_canvas.IsWhite(7, 48));
}

TEST_F(MarksOnScreen, RegistrationCircleAndCross)
{
    MarksSettings marks;
    marks.SetOption(3759, true);
    marks.SetOption(3766, false);
    marks.SetOption(3767, true);
    marks.SetValue(3914, 20); // common length: a mark of 20
    Paint(marks, DRect(0, 0, 100, 100));
    // The left mark: a square from x = -3 to 17 centred on (7, 50), its ring of radius 6.
    EXPECT_EQ(m_canvas.Pixel(7, 45), *wxBLACK) << "cross, vertical";
    EXPECT_EQ(m_canvas.Pixel(2, 50), *wxBLACK) << "cross, horizontal";
    EXPECT_FALSE(m_canvas.IsWhite(13, 50)) << "ring";
    EXPECT_TRUE(m_canvas.IsWhite(10, 47)) << "inside the ring";
}

TEST_F(MarksOnScreen, InfoLineTextAboveTheGrid)
{
    MarksSettings marks;
    marks.SetOption(3761, true);
    marks.SetOption(3779, false);
    marks.SetValue(3914, 1); // small registration marks leave room for the text
    marks.UpdateFont();
    Paint(marks, DRect(0, 0, 100, 100));
    // 10 points is 3.53 mm and the gap 5: the text lies between y = 11.5 and 15.
    EXPECT_GT(m_canvas.CountNotWhite(wxRect(31, 10, 40, 6)), 5);
    EXPECT_EQ(m_canvas.CountNotWhite(wxRect(0, 16, 100, 4)), 0) << "clear of the grid";
}
