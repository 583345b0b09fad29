/*
 * Checks which element of a grid the horizontal and vertical rulers report for a pixel. Tables
 * hold virtual pixels with the expected kind, index, size and middle; one helper turns each row
 * into a client coordinate, calls the hit test of the chosen ruler and compares its outputs. The
 * same tables run unscrolled and scrolled, which shows that scrolling shifts only the coordinate.
 * Single cases then change the grid to reach a negative gap and a grid without gaps.
 */
#include "engine/impo.h"

#include <gtest/gtest.h>

#include "tests/engine/fakecanvas.h"
#include "tests/engine/gridviewfixture.h"

namespace {

// Put into the outputs before the call; margins have no index, so finding this value afterwards
// shows that the hit test left index alone.
constexpr int kUnset = -7;

struct RulerCase {
    int pixel;
    bool hit;
    int kind;
    int index;
    double value;
    int result; // the middle of the element on a hit, the virtual pixel otherwise
    const char* what;
};

void ExpectRulerCase(const Impo& impo, bool horizontal, const RulerCase& c, int scroll)
{
    int coordinate = c.pixel - scroll;
    int kind = kUnset;
    int index = kUnset;
    double value = -1;
    const bool hit = horizontal ? impo.HitTestHorizontalRuler(coordinate, kind, index, value)
                                : impo.HitTestVerticalRuler(coordinate, kind, index, value);
    EXPECT_EQ(hit, c.hit) << c.what;
    // A hit snaps the coordinate to the element's middle, still in client pixels, while a miss
    // leaves it converted to the virtual pixel. With scroll 100, client 77 comes back as 85 for
    // the gap (185 - 100), but the miss at client 16 comes back as 116.
    EXPECT_EQ(coordinate, c.hit ? c.result - scroll : c.pixel) << c.what;
    if (!c.hit)
        return;
    EXPECT_EQ(kind, c.kind) << c.what;
    EXPECT_EQ(index, c.index) << c.what;
    EXPECT_DOUBLE_EQ(value, c.value) << c.what;
}

// Gaps and margins take pixels from 4 before to 2 after their edges (exclusive); the gap and
// margin tests come before the widths.
const RulerCase kHorizontalCases[] = {
    {177, true, Impo::kRulerColumnGap, 0, 10, 185, "3 pixels before the gap"},
    {176, true, Impo::kRulerColumnWidth, 0, 50, 155, "4 before the gap: the width"},
    {191, true, Impo::kRulerColumnGap, 0, 10, 185, "1 into the next column"},
    {192, true, Impo::kRulerColumnWidth, 1, 50, 215, "2 into the next column"},
    {185, true, Impo::kRulerColumnGap, 0, 10, 185, "inside the gap"},
    {117, true, Impo::kRulerLeftMargin, kUnset, 10, 125, "3 before the layout block"},
    {116, false, 0, 0, 0, 0, "4 before the layout block"},
    {131, true, Impo::kRulerLeftMargin, kUnset, 10, 125, "1 into the first column"},
    {132, true, Impo::kRulerColumnWidth, 0, 50, 155, "2 into the first column"},
    {237, true, Impo::kRulerRightMargin, kUnset, 10, 245, "3 before the last column's edge"},
    {251, true, Impo::kRulerRightMargin, kUnset, 10, 245, "1 beyond the layout block"},
    {252, false, 0, 0, 0, 0, "2 beyond the layout block"},
};

const RulerCase kVerticalCases[] = {
    {187, true, Impo::kRulerRowGap, 0, 10, 195, "3 pixels before the gap"},
    {186, true, Impo::kRulerRowHeight, 0, 40, 170, "4 before the gap: the height"},
    {201, true, Impo::kRulerRowGap, 0, 10, 195, "1 into the next row"},
    {202, true, Impo::kRulerRowHeight, 1, 40, 220, "2 into the next row"},
    {137, true, Impo::kRulerTopMargin, kUnset, 10, 145, "3 above the layout block"},
    {136, false, 0, 0, 0, 0, "4 above the layout block"},
    {237, true, Impo::kRulerBottomMargin, kUnset, 10, 245, "3 above the last row's edge"},
    {251, true, Impo::kRulerBottomMargin, kUnset, 10, 245, "1 below the layout block"},
    {252, false, 0, 0, 0, 0, "2 below the layout block"},
};

TEST(RulerHitTest, HorizontalRulerFindsGapsMarginsAndWidths)
{
    GridViewJob fixture;
    for (const RulerCase& c : kHorizontalCases)
        ExpectRulerCase(fixture.Grid(), true, c, 0);
}

TEST(RulerHitTest, VerticalRulerFindsGapsMarginsAndHeights)
{
    GridViewJob fixture;
    for (const RulerCase& c : kVerticalCases)
        ExpectRulerCase(fixture.Grid(), false, c, 0);
}

TEST(RulerHitTest, ClientCoordinatesFollowTheScrollPosition)
{
    GridViewJob fixture;
    FakeCanvas canvas(wxSize(100, 100));
    canvas.SetCanvasVirtualSize(wxSize(1000, 1000));
    canvas.ScrollCanvasTo(wxPoint(100, 50));
    fixture.Grid().SetCanvas(&canvas);
    for (const RulerCase& c : kHorizontalCases)
        ExpectRulerCase(fixture.Grid(), true, c, 100);
    for (const RulerCase& c : kVerticalCases)
        ExpectRulerCase(fixture.Grid(), false, c, 50);
}

TEST(RulerHitTest, NegativeGapReportsZero)
{
    GridViewJob fixture;
    // Only the stored gap changes, not the positions: the hit and its middle still come from the
    // space between the columns, the size from the gap, raised to 0.
    fixture.Grid().columnGaps[0].value = -3;
    ExpectRulerCase(fixture.Grid(), true, {185, true, Impo::kRulerColumnGap, 0, 0, 185, "negative gap"}, 0);
}

TEST(RulerHitTest, OneColumnHasNoGapToFind)
{
    GridViewJob fixture;
    Impo& impo = fixture.Grid();
    ASSERT_TRUE(impo.SetGridSize(1, 1, false));
    // The block still ends at pixel 250 both ways, so the right margin's middle lies between 180
    // and 250, at 215, and the bottom margin's between 190 and 250, at 220. The reported size
    // stays the margin's own 10.
    impo.GetPosition(0)->SetRect(DRect(10, 10, 50, 40));
    // Where the gap was, the right margin now begins.
    ExpectRulerCase(impo, true, {181, true, Impo::kRulerRightMargin, kUnset, 10, 215, "right margin"}, 0);
    ExpectRulerCase(impo, false, {191, true, Impo::kRulerBottomMargin, kUnset, 10, 220, "bottom margin"}, 0);
}

} // namespace
