/*
 * Checks how rectangles are matched to displays and moved into their work areas. The first two
 * tests use two made-up displays, so their numbers hold on any machine; the last two use the real
 * display and need a running toolkit. The pure calculations are compared with exact results, while
 * the real window is only required to end up inside the area.
 */
#include "widgets/displayfit.h"

#include <climits>

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/display.h>

#include "tests/support/guiwait.h"

namespace {

// Two displays side by side, the primary on the left with a panel of 32 pixels at its top;
// the other one smaller and lower.
const std::vector<wxRect> kAreas = {wxRect(0, 32, 1600, 1168), wxRect(1600, 200, 1024, 768)};

// A rectangle and the work area expected for it; the text names the case when it fails.
struct HoldingCase {
    const char* what;
    wxRect rect;
    wxRect area;
};

TEST(DisplayFitTest, TheDisplayThatHoldsMostOfARectangleIsChosen)
{
    // The shared edge is at x = 1600. The rectangle from 1500 to 1900 has 100 columns on the
    // primary and 300 on the second, so the second wins; from 1300 to 1700 it is the other way
    // round. Without any overlap the first area in the list is expected.
    const HoldingCase cases[] = {
        {"wholly on the primary", wxRect(100, 100, 200, 80), kAreas[0]},
        {"wholly on the second", wxRect(1700, 300, 200, 80), kAreas[1]},
        {"mostly on the second", wxRect(1500, 300, 400, 80), kAreas[1]},
        {"mostly on the primary", wxRect(1300, 300, 400, 80), kAreas[0]},
        {"on no display: the primary", wxRect(5000, 3000, 200, 80), kAreas[0]},
        {"left of every display: the primary", wxRect(-900, 300, 200, 80), kAreas[0]},
        {"below the second only: the primary", wxRect(1700, 1100, 200, 80), kAreas[0]},
        {"no size: the primary", wxRect(1700, 300, 0, 0), kAreas[0]},
    };
    for (const HoldingCase& c : cases)
        EXPECT_EQ(WorkAreaHolding(c.rect, kAreas), c.area) << c.what;
    // With no displays at all the answer is an empty rectangle.
    EXPECT_EQ(WorkAreaHolding(wxRect(1, 1, 1, 1), {}), wxRect());
}

// A rectangle and what it must become in the primary's work area, which spans x 0 to 1600 and y 32
// to 1200.
struct FitCase {
    const char* what;
    wxRect rect;
    wxRect fitted;
};

TEST(DisplayFitTest, ARectangleIsBroughtWhollyIntoTheArea)
{
    const wxRect area = kAreas[0];
    // Size is cut first, then the position moved: a width of 200 allows x up to 1600 - 200 = 1400,
    // a height of 80 allows y up to 1200 - 80 = 1120. A width of 2457 becomes 1600, which leaves
    // only x = 0. Negative sizes count as zero. The cases with INT_MAX and INT_MIN need sums that
    // don't overflow, since x + width doesn't fit an int there.
    const FitCase cases[] = {
        {"inside stays", wxRect(100, 100, 200, 80), wxRect(100, 100, 200, 80)},
        {"off to the right", wxRect(3000, 100, 200, 80), wxRect(1400, 100, 200, 80)},
        {"one pixel over the right edge", wxRect(1401, 100, 200, 80), wxRect(1400, 100, 200, 80)},
        {"above the panel", wxRect(100, 0, 200, 80), wxRect(100, 32, 200, 80)},
        {"off to the left and above", wxRect(-40, -7, 200, 80), wxRect(0, 32, 200, 80)},
        {"below", wxRect(300, 5000, 200, 80), wxRect(300, 1120, 200, 80)},
        {"wider and higher than the area", wxRect(-100, 50, 2457, 1400), wxRect(0, 32, 1600, 1168)},
        {"wider, off to the right", wxRect(900, 50, 2457, 600), wxRect(0, 50, 1600, 600)},
        {"no size", wxRect(5000, 5000, 0, 0), wxRect(1600, 1200, 0, 0)},
        {"a negative size", wxRect(10, 40, -50, -5), wxRect(10, 40, 0, 0)},
        {"numbers at the ends of int", wxRect(INT_MAX, INT_MIN, INT_MAX, INT_MAX), wxRect(0, 32, 1600, 1168)},
        {"far left and tall", wxRect(INT_MIN, INT_MAX, 10, 10), wxRect(0, 1190, 10, 10)},
    };
    for (const FitCase& c : cases) {
        const wxRect fitted = FitRectInto(c.rect, area);
        EXPECT_EQ(fitted, c.fitted) << c.what;
        // An empty result holds no pixel and may sit on the far corner (1600, 1200), just outside
        // the area, so it is excused.
        EXPECT_TRUE(fitted.IsEmpty() || area.Contains(fitted)) << c.what;
    }
    // On the second display a window is kept there, not pulled to the primary.
    EXPECT_EQ(FitRectInto(wxRect(2400, 900, 400, 300), kAreas[1]), wxRect(2224, 668, 400, 300));
}

TEST(DisplayFitTest, APlacementComesBackOnTheDisplayOfThisMachine)
{
    const std::vector<wxRect> areas = DisplayWorkAreas();
    ASSERT_FALSE(areas.empty());
    // The primary display must come first, because the choice falls back to the first area.
    EXPECT_EQ(areas.front(), wxDisplay(0u).GetClientArea());
    // One place far to the left, one far to the right and below, and one rectangle larger than a
    // display.
    for (const wxRect& stored : {wxRect(-3000, 50, 300, 200), wxRect(9000, 9000, 300, 200),
                                 wxRect(100, 100, 20000, 20000)}) {
        const wxRect placed = FitOntoDisplay(stored);
        EXPECT_TRUE(areas.front().Contains(placed)) << stored.x << "," << stored.y;
    }
}

// A window the toolkit makes larger than the display as it shows it (the file chooser, sized
// from its font) is brought onto the display, where its buttons can be reached.
TEST(DisplayFitTest, AWindowShownLargerThanTheDisplayIsBroughtOntoIt)
{
    const wxRect area = DisplayWorkAreas().front();
    // Every edge sticks out: 40 pixels on the left, 30 at the top, 160 on the right and 120 at the
    // bottom.
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "Too large", wxPoint(area.x - 40, area.y - 30),
                                wxSize(area.width + 200, area.height + 150));
    // Set up before Show, since the correction is tied to the window being shown.
    KeepOnDisplayWhenShown(*dialog);
    dialog->Show();
    // The window system moves and resizes in its own time, so the geometry is polled, not read
    // once.
    EXPECT_TRUE(WaitUntil([&] { return area.Contains(dialog->GetScreenRect()); }, "the window on the display"))
        << dialog->GetScreenRect().x << "," << dialog->GetScreenRect().y << " " << dialog->GetScreenRect().width
        << "x" << dialog->GetScreenRect().height;
    // Destroy only queues a top-level window for deletion; Settle lets that happen before the test
    // ends.
    dialog->Destroy();
    Settle();
}

} // namespace
