/*
 * Checks which part of a placed page the preview code asks for, and how that part is turned. The
 * fixture ties a placement to a default view and a 400 x 300 canvas; the clip tests set size,
 * origin or turns and then call Clip, which takes the pixel rectangle from the same view. Clip and
 * source come back in the page's own coordinates, not the sheet's.
 */
#include "engine/clippedpreview.h"

#include <gtest/gtest.h>

#include "engine/viewtransform.h"
#include "tests/engine/fakecanvas.h"
#include "tests/support/rectmatcher.h"

namespace {

constexpr double kTolerance = 1e-9;

TEST(ClippedPreviewTest, TheMirroredBackTurnsOddQuartersTheOtherWay)
{
    struct Case {
        int turns;
        bool side;
        int expected;
    };
    // On the back the turns become (4 - turns) mod 4, so 1 and 3 change places while 0 and 2 stay.
    const Case cases[] = {{0, false, 0}, {1, false, 1}, {2, false, 2}, {3, false, 3},
                          {0, true, 0},  {1, true, 3},  {2, true, 2},  {3, true, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(SideTurns(c.turns, c.side), c.expected) << c.turns << (c.side ? " back" : " front");
}

class ClipPreviewTest : public testing::Test {
protected:
    ClipPreviewTest()
    {
        placed.view = &view;
        placed.oneSided = true;
        canvas.virtualSize = wxSize(4000, 4000);
    }

    ClippedPreview Clip(const DRect& shown, int margin) const
    {
        const wxRect pixels = view.RectToPixelsSide(shown, false, true, 0);
        return ClipPreview(placed, canvas, shown, shown, pixels, margin);
    }

    ViewTransform view;
    FakeCanvas canvas{wxSize(400, 300)};
    PlacedPreview placed;
};

TEST_F(ClipPreviewTest, AWhollyVisiblePageIsAskedForWhole)
{
    const DRect shown(10, 20, 50, 40);
    placed.origin = DPoint(10, 20);
    placed.placedSize = DSize(50, 40);
    // The origin (10, 20) is taken off, so the clip starts at 0. The margin of 100 adds nothing
    // beyond the page's own edges.
    const ClippedPreview preview = Clip(shown, 100);
    EXPECT_THAT(preview.clip, RectIs(0, 0, 50, 40, kTolerance));
    EXPECT_THAT(preview.source, RectIs(0, 0, 50, 40, kTolerance));
    EXPECT_EQ(preview.pixels, view.RectToPixelsSide(shown, false, true, 0));
    EXPECT_EQ(preview.orientation, 0);
}

TEST_F(ClipPreviewTest, AQuarterTurnMapsTheClipIntoThePagesOrientation)
{
    const DRect shown(0, 0, 40, 50);
    placed.placedSize = DSize(40, 50);
    placed.quarterTurns = 1;
    const ClippedPreview preview = Clip(shown, 100);
    // The odd turn swaps the sides: 40 x 50 on the sheet is 50 x 40 on the page.
    EXPECT_THAT(preview.clip, RectIs(0, 0, 50, 40, kTolerance));
    EXPECT_EQ(preview.orientation, 1);
}

// A page too large to render whole is cut to the visible area grown by the caller's margin.
TEST_F(ClipPreviewTest, ALargeSourceIsCutNearTheVisibleArea)
{
    const DRect shown(0, 0, 3000, 3000);
    placed.placedSize = DSize(3000, 3000);
    const ClippedPreview narrow = Clip(shown, 20);
    const ClippedPreview wide = Clip(shown, 100);
    EXPECT_LT(wide.source.GetWidth(), 3000);
    EXPECT_LT(wide.source.GetHeight(), 3000);
    // The margins differ by 100 - 20 = 80 pixels, which count once in each direction, not twice.
    EXPECT_NEAR(wide.source.GetWidth() - narrow.source.GetWidth(), view.ToUnits(80), 1.0);
    EXPECT_NEAR(wide.source.GetHeight() - narrow.source.GetHeight(), view.ToUnits(80), 1.0);
    EXPECT_THAT(wide.clip, RectIs(narrow.clip.GetX(), narrow.clip.GetY(), narrow.clip.GetWidth(),
                                  narrow.clip.GetHeight(), kTolerance))
        << "the margin widens the source only";
}

} // namespace
