// The rulers' geometry of a 2 x 2 grid of 100 x 150 positions 10 apart, one pixel per
// millimetre from pixel (0, 0), the canvas scrolled by (5, 7): positions at x 0 and 110,
// y 0 and 160 in the document.
#include <gtest/gtest.h>

#include "tests/engine/fakecanvas.h"
#include "tests/engine/layoutfixture.h"

namespace {

// Each test gets its own grid tied to a fake canvas, whose scroll offset turns document positions
// into client pixels: client = document - offset, so column 1 at x 110 appears at 105.
class RulerGeometry : public testing::Test {
protected:
    RulerGeometry()
    {
        m_job.AddPages(8, 100, 150);
        Impo& impo = m_job.Grid(2, 2);
        m_job.FixGaps(impo, 10);
        impo.Recalculate(false);
        m_canvas.virtualSize = wxSize(1000, 1000);
        m_canvas.offset = wxPoint(5, 7);
        impo.SetCanvas(&m_canvas);
    }
    // m_canvas is declared after m_job and so destroyed first; taking the pointer back here keeps
    // the job from holding a dead canvas while it is torn down.
    ~RulerGeometry() override { m_job.First().SetCanvas(nullptr); }

    LayoutJob m_job;
    FakeCanvas m_canvas{wxSize(200, 200)};
};

} // namespace

TEST_F(RulerGeometry, RowsColumnsAndGapsInClientPixels)
{
    const Impo& impo = m_job.First();
    wxRect pixels;
    double length = 0;
    // Row 1 starts at y 160, which less the scroll of 7 is 153. Its rectangle is one position
    // wide, and the length is the row's height in millimetres.
    ASSERT_TRUE(impo.GetRowPixelRect(1, pixels, length));
    EXPECT_EQ(pixels, wxRect(-5, 153, 100, 150));
    EXPECT_DOUBLE_EQ(length, 150);
    ASSERT_TRUE(impo.GetColumnPixelRect(1, pixels, length));
    EXPECT_EQ(pixels, wxRect(105, -7, 100, 150));
    EXPECT_DOUBLE_EQ(length, 100);
    EXPECT_FALSE(impo.GetRowPixelRect(2, pixels, length));
    EXPECT_FALSE(impo.GetColumnPixelRect(2, pixels, length));

    int gapPixels = 0;
    ASSERT_TRUE(impo.GetColumnGapPixels(0, gapPixels, length));
    EXPECT_EQ(gapPixels, 10);
    EXPECT_DOUBLE_EQ(length, 10);
    // Two rows leave a single gap, so index 0 is found and index 1 fails.
    EXPECT_TRUE(impo.GetRowGapPixels(0, gapPixels, length));
    EXPECT_FALSE(impo.GetRowGapPixels(1, gapPixels, length));

    impo.GetLayoutPixelRect(pixels);
    EXPECT_EQ(pixels, wxRect(-5, -7, 210, 310));
    impo.GetSheetPixelRect(pixels);
    EXPECT_EQ(pixels, wxRect(-5, -7, 210, 310));
}

TEST_F(RulerGeometry, LockButtonsSitInTheMiddleOfTheirGaps)
{
    const Impo& impo = m_job.First();
    int at = 0;
    bool fixed = false;
    ASSERT_TRUE(impo.GetRowLockButtonPos(at, fixed, 0));
    EXPECT_EQ(at, 155 - 7);
    EXPECT_TRUE(fixed);
    ASSERT_TRUE(impo.GetColumnLockButtonPos(at, fixed, 0));
    EXPECT_EQ(at, 105 - 5);
    EXPECT_FALSE(impo.GetRowLockButtonPos(at, fixed, 1));
    EXPECT_FALSE(impo.GetColumnLockButtonPos(at, fixed, -1));
}

TEST_F(RulerGeometry, LockingTwiceRestoresTheFlagAndRecordsTwoSteps)
{
    Impo& impo = m_job.First();
    // Building the grid may have recorded steps of its own, so only the difference counts.
    const size_t steps = m_job.controller.undoNames.size();
    // The gaps start fixed, so the first call frees the gap and the second fixes it again; true
    // picks the column gaps, false the row gaps.
    impo.LockSpacing(0, true);
    EXPECT_FALSE(impo.columnGaps[0].fixed);
    EXPECT_FALSE(impo.IsLayoutValid());
    impo.LockSpacing(0, true);
    EXPECT_TRUE(impo.columnGaps[0].fixed);
    EXPECT_EQ(m_job.controller.undoNames.size(), steps + 2);
    impo.LockSpacing(5, false);
    EXPECT_TRUE(impo.rowGaps[0].fixed) << "an index outside the list changes no gap";
    EXPECT_EQ(m_job.controller.undoNames.size(), steps + 3) << "but still counts as an edit";
}
