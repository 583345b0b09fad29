// The automatic margins of an imposition shown on a canvas make room for everything the
// marks drawing puts beyond the grid, bars, strip and info line included.
#include <gtest/gtest.h>

#include "tests/engine/fakecanvas.h"
#include "tests/engine/layoutfixture.h"

TEST(AutomaticMargins, MakeRoomForBarsStripAndInfoLine)
{
    LayoutJob fixture;
    Impo& impo = fixture.First();
    FakeCanvas canvas;
    impo.SetCanvas(&canvas);
    impo.autoMargins = true;
    impo.GetPosition(0)->SetRect(DRect(0, 0, 100, 150));
    impo.bleeds = Margins(1, 1, 12, 1);
    impo.layoutRect = DRect(0, 0, 100, 150);
    MarksSettings& marks = impo.GetMarks();
    marks.SetOption(3775, true); // grey bar, left
    marks.SetOption(3774, true); // colour bar
    marks.SetOption(3702, true); // on the right
    marks.SetOption(3761, true); // info line, top
    marks.SetOption(3777, true); // strip
    marks.SetOption(3718, true); // at the bottom
    impo.ComputeAutoMargins();
    const double text = ConvertLengthValue(marks.GetFontSize(), kUnitPoint, kUnitMillimetre);
    EXPECT_DOUBLE_EQ(impo.margins.GetLeft(), 15) << "a 5 mm cell and the 10 mm gap";
    EXPECT_DOUBLE_EQ(impo.margins.GetRight(), 15);
    EXPECT_DOUBLE_EQ(impo.margins.GetTop(), 12 + text) << "the text and the gap, widened to the bleed";
    EXPECT_DOUBLE_EQ(impo.margins.GetBottom(), 15);
    impo.SetCanvas(nullptr);
}
