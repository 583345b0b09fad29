/*
 * Checks how document units and canvas pixels map to each other, and how fits, zooms, unit changes
 * and centring alter that mapping. A display has one side, or a front with a mirrored back to its
 * right, across an 8-pixel gap that does not scale with the zoom. Many tests start from
 * TransformAt's known zoom and origin and run a table of cases whose pixels follow from those two
 * values. Tests that scroll use a FakeCanvas: its scroll offset turns a client point into a
 * virtual pixel, which PixelsToPoint turns into a document point and a side.
 */
#include "engine/viewtransform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/fakecanvas.h"

namespace {

constexpr double kSide = 100; // display width and height of the sides in most cases

// A transform at the zoom with its origin at (120, 140), set through a fit as the canvas does.
ViewTransform TransformAt(double zoom)
{
    ViewTransform transform;
    // Works the fit backwards: with the margin added, exactly zoom * kSide pixels remain for the
    // side. The zoom must give a whole number of pixels for 100 units, as 2.6 does with 260;
    // otherwise lround changes it and the check below fails.
    const int extent = static_cast<int>(std::lround(zoom * kSide)) + ViewTransform::kFitMargin;
    DSize size(kSide, kSide);
    transform.FitToClient(wxSize(extent, extent), size, true);
    EXPECT_DOUBLE_EQ(transform.GetZoom(), zoom);
    // The client is square, yet the axes differ: the width counts as the limiting axis and starts
    // at 120, while y gets 120 plus half of the 40 pixels left over.
    EXPECT_EQ(transform.GetOrigin(), wxPoint(120, 140));
    return transform;
}

// Document units between two ruler ticks: step 5 with exponent -1 gives 0.5.
double TickInterval(const ViewTransform& transform)
{
    int exponent = 0;
    const int step = transform.GetRulerStep(exponent);
    return step * std::pow(10.0, exponent);
}

TEST(ViewTransformTest, LengthsBecomeWholePixelsRoundedHalfUp)
{
    struct Case {
        double length;
        int pixels;
    };
    const ViewTransform transform = TransformAt(2);
    // At zoom 2 the lengths are 2.5, 2.4, -0.5, -0.6 and 0 pixels. Halves go towards positive
    // infinity, so -0.5 becomes 0, where std::lround would give -1.
    for (const Case& c : {Case{1.25, 3}, Case{1.2, 2}, Case{-0.25, 0}, Case{-0.3, -1}, Case{0, 0}})
        EXPECT_EQ(transform.ToPixels(c.length), c.pixels) << c.length;
    EXPECT_DOUBLE_EQ(transform.ToUnits(5), 2.5);
    // 20.4 and 1.5 pixels: width and height are rounded separately.
    EXPECT_EQ(transform.SizeToPixels(DSize(10.2, 0.75)), wxSize(20, 2));
    const DSize units = transform.SizeToUnits(20, 3);
    EXPECT_DOUBLE_EQ(units.GetWidth(), 10);
    EXPECT_DOUBLE_EQ(units.GetHeight(), 1.5);
    EXPECT_DOUBLE_EQ(RoundHalfUp(-2.5), -2);
}

TEST(ViewTransformTest, RectanglesOnTheBackAreMirroredAndAnchoredRight)
{
    struct Case {
        DRect rect;
        bool back;
        bool oneSided;
        wxRect pixels;
        const char* what;
    };
    const ViewTransform transform = TransformAt(2);
    // On the front, x = 10 lies at 120 + 2 * 10 = 140. In the last case the left and right edges,
    // 0.4 and 1, round to 0 and 1 and leave a width of 1; the top and bottom, 0 and 0.4, both
    // round to 0 and leave no height.
    const Case cases[] = {
        {DRect(10, 20, 30, 40), false, false, wxRect(140, 180, 60, 80), "front"},
        // The back starts 8 pixels after the front's 200: 128 + 400 - 20.
        {DRect(10, 20, 30, 40), true, false, wxRect(508, 180, 60, 80), "back, right edge"},
        {DRect(10, 20, 30, 40), true, true, wxRect(140, 180, 60, 80), "one-sided ignores back"},
        {DRect(0.2, 0, 0.3, 0.2), false, false, wxRect(120, 140, 1, 0), "extents from rounded edges"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(transform.RectToPixelsSide(c.rect, c.back, c.oneSided, kSide), c.pixels) << c.what;
        // RectToPixels takes no one-sided flag, so its caller has to clear the back flag for a
        // one-sided display.
        EXPECT_EQ(transform.RectToPixels(c.rect, c.back && !c.oneSided, kSide), c.pixels) << c.what;
    }
    // Drawn mirrored (x moved left by the width) it covers the mirror image of the rectangle:
    // the back's left edge mirrors document x = 40.
    const wxRect back = transform.RectToPixels(DRect(10, 20, 30, 40), true, kSide);
    // 508 - 60 = 448, and document x = 40 on the back is 528 - 2 * 40 = 448.
    EXPECT_EQ(back.x - back.width, transform.PointToPixels(DPoint(40, 20), true, kSide).x);
}

TEST(ViewTransformTest, PointsRoundTripOnBothSides)
{
    struct Case {
        DPoint point;
        bool back;
        bool oneSided;
        wxPoint pixel;
    };
    const ViewTransform transform = TransformAt(2);
    // The back's x = 0 is its right edge, 120 + 200 + 8 + 200 = 528, and x grows to the left from
    // there.
    const Case cases[] = {
        {DPoint(10, 20), false, false, wxPoint(140, 180)},
        {DPoint(10, 20), true, false, wxPoint(508, 180)},
        {DPoint(10, 20), true, true, wxPoint(140, 180)},
        {DPoint(0, 0), true, false, wxPoint(528, 140)},
    };
    for (const Case& c : cases) {
        const wxPoint pixel = transform.PointToPixelsSide(c.point, c.back, c.oneSided, kSide);
        EXPECT_EQ(pixel, c.pixel) << c.point.GetX() << (c.back ? " back" : " front");
        bool back = false;
        // The side is an output here, found from the pixel. The points lie on whole pixels, so the
        // way back loses nothing to rounding.
        const DPoint point = transform.PixelsToPoint(pixel.x, pixel.y, back, kSide, c.oneSided, true);
        EXPECT_EQ(back, c.back && !c.oneSided);
        EXPECT_DOUBLE_EQ(point.GetX(), c.point.GetX());
        EXPECT_DOUBLE_EQ(point.GetY(), c.point.GetY());
    }
}

TEST(ViewTransformTest, TheMiddleOfTheGapDividesTheSides)
{
    struct Case {
        int pixelX;
        bool oneSided;
        bool unmirror;
        bool back;
        double x;
    };
    // W + 4/zoom = 102 lies at pixel 324.
    const ViewTransform transform = TransformAt(2);
    // Pixel 324 still belongs to the front; 325 is the first of the back. Unmirrored, 325 is (325
    // - 120) / 2 = 102.5 from the front's left edge; mirrored back it is 204 - 102.5 = 101.5,
    // where 204 is both sides plus the gap in units. Pixels in the gap therefore give an x beyond
    // the side's width of 100.
    const Case cases[] = {
        {324, false, true, false, 102},
        {325, false, false, true, 102.5},
        {325, false, true, true, 101.5},
        {325, true, true, false, 102.5},
    };
    for (const Case& c : cases) {
        // Starts as the wrong answer, so a call that left the flag unset would fail.
        bool back = !c.back;
        const DPoint point = transform.PixelsToPoint(c.pixelX, 140, back, kSide, c.oneSided, c.unmirror);
        EXPECT_EQ(back, c.back) << c.pixelX;
        EXPECT_DOUBLE_EQ(point.GetX(), c.x) << c.pixelX;
    }
}

TEST(ViewTransformTest, PixelRectanglesBecomeDocumentRectangles)
{
    struct Case {
        wxRect corners; // x1, y1 as x, y and x2, y2 as width, height
        bool back;
        bool oneSided;
        DRect rect;
    };
    const ViewTransform transform = TransformAt(2);
    // The second case swaps the corners and must still give a positive extent. On the back, pixels
    // 448 and 508 are (528 - 448) / 2 = 40 and (528 - 508) / 2 = 10, so the mirrored left pixel
    // becomes the right document edge.
    const Case cases[] = {
        {wxRect(140, 180, 200, 260), false, false, DRect(10, 20, 30, 40)},
        {wxRect(200, 260, 140, 180), false, false, DRect(10, 20, 30, 40)},
        {wxRect(448, 180, 508, 260), true, false, DRect(10, 20, 30, 40)},
        {wxRect(140, 180, 200, 260), true, true, DRect(10, 20, 30, 40)},
    };
    for (const Case& c : cases) {
        // Unlike PixelsToPoint, this call is told the side, so both corners are read on the same
        // one.
        const DRect rect = transform.PixelsToRect(c.corners.x, c.corners.y, c.corners.width,
                                                  c.corners.height, c.back, kSide, c.oneSided);
        EXPECT_TRUE(rect.IsEqual(c.rect)) << rect.GetX() << " " << rect.GetY() << " " << rect.GetWidth();
    }
}

TEST(ViewTransformTest, FitLeavesTwentyPixelsOnTheLimitingAxisAndCentresTheOther)
{
    struct Case {
        wxSize client;
        bool oneSided;
        double zoom;
        wxPoint origin;
        // The size is also an output: after a two-sided fit its width is that of both sides, 2 *
        // 100, without the gap.
        double widthAfter;
    };
    // In the first case the height limits: (340 - 40) / 100 = 3. That axis starts at 120; the
    // other adds half of its free space, (440 - 300) / 2 = 70, and starts at 190.
    const Case cases[] = {
        {wxSize(440, 340), true, 3, wxPoint(190, 120), 100},
        {wxSize(340, 440), true, 3, wxPoint(120, 190), 100},
        // Two sides and the 8-pixel gap: (448 - 8 - 40) / 200.
        {wxSize(448, 340), false, 2, wxPoint(120, 190), 200},
        {wxSize(648, 240), false, 2, wxPoint(240, 120), 200},
    };
    for (const Case& c : cases) {
        ViewTransform transform;
        // Made anew for each case, because a two-sided fit doubles the width in place.
        DSize size(kSide, kSide);
        transform.FitToClient(c.client, size, c.oneSided);
        EXPECT_DOUBLE_EQ(transform.GetZoom(), c.zoom) << c.client.x;
        EXPECT_EQ(transform.GetOrigin(), c.origin) << c.client.x;
        EXPECT_DOUBLE_EQ(size.GetWidth(), c.widthAfter) << c.client.x;
    }
}

TEST(ViewTransformTest, ZoomStaysFiniteAndPositiveWhenAFitHasNoRoom)
{
    struct Case {
        wxSize client;
        DSize size;
        bool oneSided;
        double zoom;
        const char* what;
    };
    // The first three cases leave -10, 0 and 47 - 8 - 40 = -1 pixels for the sheet, and the fourth
    // would divide by a zero width. Such fits keep the previous zoom of 2. The last would give
    // 1000 / 0.01 = 100000 and is held at the maximum.
    const Case cases[] = {
        {wxSize(30, 300), DSize(100, 100), true, 2, "narrower than the margins"},
        {wxSize(300, 40), DSize(100, 100), true, 2, "exactly the margins high"},
        {wxSize(47, 300), DSize(100, 100), false, 2, "two-sided, no room for the gap"},
        {wxSize(300, 300), DSize(0, 100), true, 2, "no width"},
        {wxSize(1040, 1040), DSize(0.01, 0.01), true, ViewTransform::kMaxZoom, "capped"},
    };
    for (const Case& c : cases) {
        ViewTransform transform = TransformAt(2);
        DSize size = c.size;
        transform.FitToClient(c.client, size, c.oneSided);
        EXPECT_DOUBLE_EQ(transform.GetZoom(), c.zoom) << c.what;
        // A zero or infinite zoom would spoil the ruler too, since its interval is derived from 10
        // / zoom.
        EXPECT_GT(TickInterval(transform), 0) << c.what;
    }
}

TEST(ViewTransformTest, ZoomStepsStopAtTheirLimits)
{
    struct Case {
        double start;
        bool in;
        double zoom;
    };
    // A step multiplies or divides by 1.3. Zooming in does nothing once the zoom has reached 1000,
    // so the largest step starts just below it: 999 * 1.3 = 1298.7.
    const Case cases[] = {
        {999, true, 1298.7},
        {1000, true, 1000},
        {2, true, 2.6},
        {2.6, false, 2},
    };
    for (const Case& c : cases) {
        ViewTransform transform = TransformAt(c.start);
        if (c.in)
            transform.ZoomInAt(0, 0, nullptr, DSize(kSide, kSide), true);
        else
            transform.ZoomOutAt(0, 0, nullptr, DSize(kSide, kSide), true);
        EXPECT_NEAR(transform.GetZoom(), c.zoom, 1e-9) << c.start;
    }
}

TEST(ViewTransformTest, ZoomingOutStopsAtTheLeastZoom)
{
    ViewTransform transform;
    // Dividing by 1.3 this often gives a factor near 10 to the power -570, which a double can only
    // hold as zero. Without the lower limit the zoom would vanish and 10 / zoom would be infinite.
    for (int i = 0; i < 5000; ++i)
        transform.ZoomOutAt(0, 0, nullptr, DSize(kSide, kSide), true);
    EXPECT_DOUBLE_EQ(transform.GetZoom(), ViewTransform::kMinZoom);
    EXPECT_GT(TickInterval(transform), 0);
}

TEST(ViewTransformTest, RulerStepIsTheLargestNiceIntervalWithinTenPixels)
{
    struct Case {
        double zoom;
        int step;
        int exponent;
    };
    // The comments give 10 / zoom, the units that ten pixels cover. The step is the largest of 1,
    // 2 or 5 times a power of ten that does not exceed it: 3.33 gives 2, and 0.00769 gives 5 *
    // 10^-3. An exact match such as 10 counts as within.
    const Case cases[] = {
        {3, 2, 0},     // 3.33
        {0.2, 5, 1},   // 50
        {10, 1, 0},    // 1
        {1, 1, 1},     // 10
        {4, 2, 0},     // 2.5
        {0.5, 2, 1},   // 20
        {1300, 5, -3}, // 0.00769 at the cap
    };
    for (const Case& c : cases) {
        const ViewTransform transform = TransformAt(c.zoom);
        // No expected exponent is 99, so a call that failed to write it would show.
        int exponent = 99;
        EXPECT_EQ(transform.GetRulerStep(exponent), c.step) << c.zoom;
        EXPECT_EQ(exponent, c.exponent) << c.zoom;
    }
    int exponent = 99;
    EXPECT_EQ(ViewTransform().GetRulerStep(exponent), 1) << "before any zoom";
    EXPECT_EQ(exponent, 1);
}

TEST(ViewTransformTest, UnitChangeKeepsWhatTheViewShows)
{
    FakeCanvas canvas(wxSize(240, 240));
    ViewTransform transform = TransformAt(2);
    canvas.SetCanvasVirtualSize(wxSize(1000, 1000));
    canvas.ScrollCanvasTo(wxPoint(100, 60)); // client middle (120, 120) is pixel (220, 180)
    transform.RememberCenter(&canvas, DSize(kSide, kSide), true);
    // Ten times fewer units need ten times more pixels each, so zoom 2 becomes 20. The remembered
    // centre, ((220 - 120) / 2, (180 - 140) / 2) = (50, 20) millimetres, must be converted along
    // with it, or a later restore would scroll elsewhere.
    transform.ConvertUnits(kUnitMillimetre, kUnitCentimetre);
    EXPECT_DOUBLE_EQ(transform.GetZoom(), 20);
    EXPECT_DOUBLE_EQ(transform.GetRememberedCenter().GetX(), 5);
    EXPECT_DOUBLE_EQ(transform.GetRememberedCenter().GetY(), 2);
    int exponent = 0;
    EXPECT_EQ(transform.GetRulerStep(exponent), 5); // 10 / 20 = 0.5 cm
    EXPECT_EQ(exponent, -1);
}

// The document point under a client point of the canvas, with its side.
DPoint PointUnder(const ViewTransform& transform, const FakeCanvas& canvas, wxPoint client,
                  bool oneSided, bool& back)
{
    // PixelsToPoint expects pixels of the whole virtual area, so the scroll offset has to be added
    // first.
    const wxPoint pixel = canvas.ClientToVirtual(client);
    return transform.PixelsToPoint(pixel.x, pixel.y, back, kSide, oneSided, true);
}

TEST(ViewTransformTest, ZoomKeepsThePointUnderThePointer)
{
    struct Case {
        wxPoint client;
        bool oneSided;
        bool in;
        wxPoint scrollFirst;
        bool back;
    };
    const Case cases[] = {
        {wxPoint(100, 80), true, true, wxPoint(200, 100), false},
        {wxPoint(350, 250), true, false, wxPoint(200, 100), false},
        {wxPoint(200, 150), false, true, wxPoint(300, 200), false},
        {wxPoint(200, 150), false, true, wxPoint(900, 100), true},
        {wxPoint(300, 40), false, false, wxPoint(900, 100), true},
    };
    for (const Case& c : cases) {
        FakeCanvas canvas(wxSize(400, 300));
        ViewTransform transform;
        const DSize side(kSide, kSide);
        for (int i = 0; i < 8; ++i) // larger than the client area on both axes
            transform.ZoomInAt(200, 150, &canvas, side, c.oneSided);
        canvas.ScrollCanvasTo(c.scrollFirst);
        bool backBefore = false;
        const DPoint before = PointUnder(transform, canvas, c.client, c.oneSided, backBefore);
        // Makes sure that the scroll put the pointer on the side the case is meant for, before the
        // zoom is judged.
        ASSERT_EQ(backBefore, c.back);
        if (c.in)
            transform.ZoomInAt(c.client.x, c.client.y, &canvas, side, c.oneSided);
        else
            transform.ZoomOutAt(c.client.x, c.client.y, &canvas, side, c.oneSided);
        bool backAfter = false;
        const DPoint after = PointUnder(transform, canvas, c.client, c.oneSided, backAfter);
        EXPECT_EQ(backAfter, c.back);
        // One pixel of tolerance, in document units: scroll offsets are whole pixels, so the point
        // cannot be kept exactly.
        EXPECT_NEAR(after.GetX(), before.GetX(), 1 / transform.GetZoom()) << c.client.x;
        EXPECT_NEAR(after.GetY(), before.GetY(), 1 / transform.GetZoom()) << c.client.y;
        EXPECT_EQ(canvas.GetCanvasVirtualSize(), transform.GetVirtualSize(side, c.oneSided));
        // Each freeze of the canvas must be matched by a thaw, or the window would stay without
        // repaints.
        EXPECT_EQ(canvas.freezeDepth, 0);
    }
}

TEST(ViewTransformTest, ZoomToADraggedRectangleCentresIt)
{
    struct Case {
        double startZoom;
        wxRect corners; // x1, y1 as x, y and x2, y2 as width, height
        double zoom;
        DPoint middle;
        const char* what;
    };
    // The zoom is the smaller of the two ratios of client to rectangle. The first is 30 x 40
    // units: 400 / 30 = 13.3 and 300 / 40 = 7.5. Across the gap, its 8 pixels come off the client
    // width first, because they stay 8 at the new zoom.
    const Case cases[] = {
        {2, wxRect(140, 180, 200, 260), 7.5, DPoint(25, 40), "front: the height limits"},
        {2, wxRect(200, 260, 140, 180), 7.5, DPoint(25, 40), "corners in any order"},
        {2, wxRect(140, 180, 240, 240), 8, DPoint(35, 35), "front: the width limits"},
        // Front x 60 to the back's x 60: 40 + 40 units and the gap: (400 - 8) / 80.
        {2, wxRect(240, 180, 408, 260), 4.9, DPoint(-1, 40), "across the gap"},
        {100, wxRect(140, 180, 141, 181), ViewTransform::kMaxZoom, DPoint(-1, -1), "capped"},
    };
    for (const Case& c : cases) {
        FakeCanvas canvas(wxSize(400, 300));
        ViewTransform transform = TransformAt(c.startZoom);
        const DSize side(kSide, kSide);
        transform.ZoomToPixelRect(c.corners.x, c.corners.y, c.corners.width, c.corners.height,
                                  &canvas, side, false);
        EXPECT_NEAR(transform.GetZoom(), c.zoom, 1e-9) << c.what;
        EXPECT_EQ(canvas.GetCanvasVirtualSize(), transform.GetVirtualSize(side, false)) << c.what;
        EXPECT_EQ(canvas.freezeDepth, 0);
        // A negative x marks cases whose middle is not checked; across the gap the middle falls
        // between the sides, where no document point lies.
        if (c.middle.GetX() < 0)
            continue;
        bool back = false;
        const DPoint middle = PointUnder(transform, canvas, wxPoint(200, 150), false, back);
        EXPECT_NEAR(middle.GetX(), c.middle.GetX(), 1 / c.zoom) << c.what;
        EXPECT_NEAR(middle.GetY(), c.middle.GetY(), 1 / c.zoom) << c.what;
    }
}

TEST(ViewTransformTest, ZoomToARectangleWithoutExtentKeepsTheZoom)
{
    struct Case {
        wxRect corners;
        const char* what;
    };
    const Case cases[] = {
        {wxRect(140, 180, 140, 180), "a click"},
        {wxRect(140, 180, 200, 180), "no height"},
        {wxRect(140, 180, 140, 260), "no width"},
    };
    for (const Case& c : cases) {
        FakeCanvas canvas(wxSize(400, 300));
        ViewTransform transform = TransformAt(2);
        transform.ZoomToPixelRect(c.corners.x, c.corners.y, c.corners.width, c.corners.height,
                                  &canvas, DSize(kSide, kSide), false);
        EXPECT_DOUBLE_EQ(transform.GetZoom(), 2) << c.what;
        // The call has to give up before it touches the canvas, so that a mere click causes
        // neither a resize nor a repaint.
        EXPECT_EQ(canvas.virtualSizeChanges, 0) << c.what;
        EXPECT_EQ(canvas.freezeCount, 0) << c.what;
    }
}

TEST(ViewTransformTest, RestoringTheCentreShowsItAgainAfterTheSheetChanged)
{
    FakeCanvas canvas(wxSize(400, 300));
    ViewTransform transform = TransformAt(8);
    const DSize side(kSide, kSide);
    canvas.SetCanvasVirtualSize(transform.GetVirtualSize(side, false));
    canvas.ScrollCanvasTo(wxPoint(1000, 300));
    // The client middle (200, 150) is virtual pixel (1200, 450). With the back's right edge at 120
    // + 1600 + 8 = 1728, that is x = (1728 - 1200) / 8 = 66 on the back.
    transform.RememberCenter(&canvas, side, false);
    const DPoint center = transform.GetRememberedCenter();
    ASSERT_TRUE(transform.IsCenterOnBack());

    const DSize larger(kSide + 20, kSide);
    // Both sides grow by 20 units, so at the same zoom and origin a point on the back moves right
    // by 2 * 20 * 8 = 320 pixels. The old scroll offset would show another place.
    transform.RestoreCenter(&canvas, larger, false);
    bool back = false;
    const wxPoint pixel = canvas.ClientToVirtual(wxPoint(200, 150));
    // PointUnder would not do here: it mirrors with kSide, while the back now has to be mirrored
    // with the larger width.
    const DPoint shown = transform.PixelsToPoint(pixel.x, pixel.y, back, larger.GetWidth(), false, true);
    EXPECT_TRUE(back);
    EXPECT_NEAR(shown.GetX(), center.GetX(), 1.0 / 8);
    EXPECT_NEAR(shown.GetY(), center.GetY(), 1.0 / 8);
    EXPECT_EQ(canvas.freezeDepth, 0);

    // The virtual area has its size already: nothing moves.
    canvas.ScrollCanvasTo(wxPoint(0, 0));
    transform.RestoreCenter(&canvas, larger, false);
    EXPECT_EQ(canvas.GetScrollOffset(), wxPoint(0, 0));
}

TEST(ViewTransformTest, CentringKeepsTheViewMargin)
{
    struct Case {
        wxSize client;
        bool oneSided;
        wxPoint origin;
        bool changed;
    };
    // Zoom 2 from TransformAt: 200 pixels a side, the origin (120, 140) before.
    const Case cases[] = {
        {wxSize(1000, 800), true, wxPoint(400, 300), true},
        {wxSize(1008, 800), false, wxPoint(300, 300), true},
        {wxSize(300, 300), false, wxPoint(120, 120), true},
        {wxSize(300, 480), true, wxPoint(120, 140), false},
    };
    for (const Case& c : cases) {
        ViewTransform transform = TransformAt(2);
        EXPECT_EQ(transform.CenterInClient(c.client, DSize(kSide, kSide), c.oneSided), c.changed);
        EXPECT_EQ(transform.GetOrigin(), c.origin) << c.client.x;
    }
}

} // namespace
