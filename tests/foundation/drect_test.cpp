/*
 * Pins the rectangle arithmetic of DRect and its conversion to and from the 16.16 fixed-point
 * FixedRect. Some operations turn negative extents positive and others store them untouched, so
 * inputs with negative extents are built through SetRaw. The same numbers mean different areas in
 * y-down and y-up terms: plain containment and clipping count the height downwards from larger y,
 * while the bottom-up variants and the fixed conversions subtract it from y. Comparisons share a
 * small tolerance, and fixed values clamp at the ends of their range.
 */
#include "foundation/drect.h"
#include "foundation/fixedrect.h"
#include "foundation/margins.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/rectmatcher.h"

namespace {

constexpr Fixed kFixedMax = std::numeric_limits<Fixed>::max();
constexpr Fixed kFixedMin = std::numeric_limits<Fixed>::min();
// 1.0 in 16.16: the upper 16 bits hold whole points, the lower 16 the fraction.
constexpr Fixed kOnePoint = 65536;

FixedRect MakeFixed(Fixed left, Fixed top, Fixed right, Fixed bottom)
{
    FixedRect f;
    f.left = left;
    f.top = top;
    f.right = right;
    f.bottom = bottom;
    return f;
}

// The four-argument constructor would normalise negative extents before the operation under test
// saw them; SetRaw keeps them.
DRect Raw(double x, double y, double w, double h)
{
    DRect r;
    r.SetRaw(x, y, w, h);
    return r;
}

void ExpectFixed(const FixedRect& f, Fixed left, Fixed top, Fixed right, Fixed bottom)
{
    EXPECT_EQ(f.left, left);
    EXPECT_EQ(f.top, top);
    EXPECT_EQ(f.right, right);
    EXPECT_EQ(f.bottom, bottom);
}

TEST(DRect, NormalisingOperationsMakeExtentsPositive)
{
    // A negative extent moves the origin by that amount and then loses its sign: x = 10 - 4 = 6,
    // width 4.
    EXPECT_THAT(DRect(10, 10, -4, -6), RectIs(6, 4, 4, 6));

    DRect r;
    r.Set(10, 10, -4, 6);
    EXPECT_THAT(r, RectIs(6, 10, 4, 6));
    r.SetPointSize(DPoint(1, 2), DSize(3, -5));
    EXPECT_THAT(r, RectIs(1, -3, 3, 5));
    EXPECT_THAT(Raw(10, 10, -4, -6) - DPoint(1, 1), RectIs(5, 3, 4, 6));
    // Scaling comes first and normalising second: (-2, -2, -4, -6) becomes x = -2 - 4 = -6 and y =
    // -2 - 6 = -8.
    EXPECT_THAT(Raw(1, 1, 2, 3).Scaled(-2), RectIs(-6, -8, 4, 6));
    // The extents are exchanged to 20 and -10, and then the negative height pulls y from 5 to -5.
    EXPECT_THAT(Raw(5, 5, -10, 20).Rotated(1), RectIs(5, -5, 20, 10));
}

TEST(DRect, RawSettersKeepNegativeValues)
{
    EXPECT_THAT(Raw(10, 10, -4, -6), RectIs(10, 10, -4, -6));

    DRect r;
    r.SetPosition(DPoint(-1, -2));
    r.SetSize(DSize(-3, -4));
    EXPECT_THAT(r, RectIs(-1, -2, -3, -4));

    r.SetRaw(2, 2, 8, 8);
    // Setting an edge changes the extent and not the origin: width = 0 - 2 = -2, height = 1 - 2 =
    // -1, both kept negative.
    r.SetRight(0);
    r.SetBottom(1);
    EXPECT_THAT(r, RectIs(2, 2, -2, -1));
}

TEST(DRect, ExtentSettersStoreZeroForNegative)
{
    DRect r(0, 0, 5, 5);
    // The setters return the value they stored, so a caller can see that -1 became 0. Positions
    // may be negative.
    EXPECT_EQ(r.SetWidth(-1), 0);
    EXPECT_EQ(r.SetHeight(3), 3);
    EXPECT_EQ(r.SetLeft(7), 7);
    EXPECT_EQ(r.SetTop(-2), -2);
    EXPECT_THAT(r, RectIs(7, -2, 0, 3));
}

TEST(DRect, EdgeMoves)
{
    DRect r(10, 20, 100, 50);
    EXPECT_EQ(r.GetRight(), 110);
    EXPECT_EQ(r.GetBottom(), 70);

    r.MoveLeft(15);
    r.MoveTop(10);
    EXPECT_THAT(r, RectIs(15, 10, 95, 60));   // right and bottom edges kept

    r.MoveRightTo(200);
    r.MoveBottomTo(100);
    EXPECT_THAT(r, RectIs(105, 40, 95, 60));  // size kept

    r.OffsetX(-5);
    r.OffsetY(5);
    EXPECT_THAT(r, RectIs(100, 45, 95, 60));
}

TEST(DRect, SubtractAndFlip)
{
    DRect r(10, 20, 5, 5);
    r.Subtract(DPoint(3, 4), false);
    EXPECT_THAT(r, RectIs(7, 16, 5, 5));
    // With the flag set, x is mirrored as point minus x, 3 - 7 = -4, while y is still reduced as
    // usual, 16 - 4 = 12.
    r.Subtract(DPoint(3, 4), true);
    EXPECT_THAT(r, RectIs(-4, 12, 5, 5));

    DRect flip(10, 20, 5, 5);
    // x is shifted, 10 + 1 = 11, but y is measured back from the point, 100 - 20 = 80. The extents
    // stay as they are.
    flip.OffsetFlipY(DPoint(1, 100));
    EXPECT_THAT(flip, RectIs(11, 80, 5, 5));
}

TEST(DRect, RotationExchangesExtentsForQuarterTurns)
{
    const DRect r(5, 5, 10, 20);
    EXPECT_THAT(r.Rotated(1), RectIs(5, 5, 20, 10));
    EXPECT_THAT(r.Rotated(3), RectIs(5, 5, 20, 10));
    EXPECT_THAT(r.Rotated(0), RectIs(5, 5, 10, 20));
    EXPECT_THAT(r.Rotated(2), RectIs(5, 5, 10, 20));
    // 7 is not taken modulo 4, which would give 3 and exchange the extents.
    EXPECT_THAT(r.Rotated(7), RectIs(5, 5, 10, 20));

    DRect swapped = r;
    swapped.SwapExtents();
    EXPECT_THAT(swapped, RectIs(5, 5, 20, 10));
    swapped.SwapSize();
    EXPECT_THAT(swapped, RectIs(5, 5, 10, 20));
}

TEST(DRect, IncludeGrowsToThePoint)
{
    DRect r(10, 10, 10, 10);
    r.Include(DPoint(15, 15));
    EXPECT_THAT(r, RectIs(10, 10, 10, 10));
    // The opposite edges stay at 20 while the origin moves, so the extents become 20 - 5 = 15 and
    // 20 - 2 = 18.
    r.Include(DPoint(5, 2));
    EXPECT_THAT(r, RectIs(5, 2, 15, 18));
    r.Include(DPoint(30, 40));
    EXPECT_THAT(r, RectIs(5, 2, 25, 38));
}

TEST(DRect, InflateByMargins)
{
    // The order is left, right, top, bottom. In the first case x = 10 - 1, y = 10 - 3, width = 100
    // + 1 + 2 and height = 50 + 3 + 4. Mirroring takes the right margin off x instead, giving 8,
    // and bottom-up adds the top margin to y, giving 13.
    const Margins m(1, 2, 3, 4);
    DRect down(10, 10, 100, 50);
    down.Inflate(m, false);
    EXPECT_THAT(down, RectIs(9, 7, 103, 57));

    DRect mirrored(10, 10, 100, 50);
    mirrored.Inflate(m, true);
    EXPECT_THAT(mirrored, RectIs(8, 7, 103, 57));

    DRect up(10, 10, 100, 50);
    up.InflateBottomUp(m);
    EXPECT_THAT(up, RectIs(9, 13, 103, 57));
}

// The four numbers are the rectangle expected in the output, which is filled in even when changed
// is false.
struct ClipCase {
    DRect clip;
    bool changed;
    double x, y, width, height;
};

class DRectClipTest : public testing::TestWithParam<ClipCase> {};

TEST_P(DRectClipTest, ClipsYDown)
{
    const ClipCase& c = GetParam();
    const DRect r(0, 0, 10, 10);
    DRect out;
    EXPECT_EQ(r.ClipTo(c.clip, out), c.changed);
    EXPECT_THAT(out, RectIs(c.x, c.y, c.width, c.height));

    // Here the output is the rectangle being clipped, so ClipTo must not overwrite an edge that it
    // still has to read.
    DRect inPlace = r;
    EXPECT_EQ(inPlace.ClipTo(c.clip, inPlace), c.changed);
    EXPECT_THAT(inPlace, RectIs(c.x, c.y, c.width, c.height));
}

// An empty result keeps a zero extent instead of a negative one: clipping 0..10 to 20..30 gives x
// 20 and width 0, not -10. An edge cut by less than the tolerance leaves the original number in
// place, so 0.000005 is not copied into x.
INSTANTIATE_TEST_SUITE_P(Table, DRectClipTest, testing::Values(
    ClipCase{DRect(2, 2, 4, 4), true, 2, 2, 4, 4},
    ClipCase{DRect(-5, -5, 30, 30), false, 0, 0, 10, 10},
    ClipCase{DRect(20, 0, 10, 10), true, 20, 0, 0, 10},       // outside: width 0
    ClipCase{DRect(0, -20, 10, 10), true, 0, 0, 10, 0},       // above: height 0
    ClipCase{DRect(0.000005, 0, 10, 9.999995), false, 0, 0, 10, 10},  // within tolerance
    ClipCase{DRect(5, 0, 10, 10), true, 5, 0, 5, 10}));

struct ContainCase {
    double dx, dy, dw, dh;   // how far the inner rectangle is moved and grown
    bool contained;
};

class DRectContainsTest : public testing::TestWithParam<ContainCase> {};

TEST_P(DRectContainsTest, ToleratesTinyOverhang)
{
    const ContainCase& c = GetParam();
    const DRect outer(0, 100, 50, 40);
    const DRect inner = Raw(c.dx, 100 + c.dy, 50 + c.dw, 40 + c.dh);
    EXPECT_EQ(outer.Contains(inner), c.contained);
}

// The two values lie on either side of the comparison tolerance; changing that tolerance past
// either of them breaks the tables and tests below.
constexpr double kInside = 0.000009;
constexpr double kOutside = 0.00002;

// Each row pushes out one edge. Moving by -k and growing by k shifts the left or top edge with the
// opposite one fixed; growing alone shifts the right or bottom edge.
INSTANTIATE_TEST_SUITE_P(Table, DRectContainsTest, testing::Values(
    ContainCase{0, 0, 0, 0, true},
    ContainCase{-kInside, 0, kInside, 0, true},
    ContainCase{0, -kInside, 0, kInside, true},
    ContainCase{0, 0, kInside, 0, true},
    ContainCase{0, 0, 0, kInside, true},
    ContainCase{-kOutside, 0, kOutside, 0, false},
    ContainCase{0, -kOutside, 0, kOutside, false},
    ContainCase{0, 0, kOutside, 0, false},
    ContainCase{0, 0, 0, kOutside, false}));

TEST(DRect, ContainsBottomUpMeasuresDownwards)
{
    const DRect page(0, 100, 50, 40);   // y up: bottom edge at 60
    EXPECT_TRUE(page.ContainsBottomUp(DRect(10, 90, 10, 30)));
    // Both ends overhang by kInside: the top is at 100 + k, and the bottom at 100 + k - 40 - 2k =
    // 60 - k.
    EXPECT_TRUE(page.ContainsBottomUp(DRect(0, 100 + kInside, 50, 40 + 2 * kInside)));
    EXPECT_FALSE(page.ContainsBottomUp(DRect(0, 100 + kOutside, 50, 40)));
    EXPECT_FALSE(page.ContainsBottomUp(DRect(0, 100, 50, 40 + kOutside)));
    // Lies inside in y-down terms, but below the bottom edge in y-up terms.
    EXPECT_FALSE(page.ContainsBottomUp(DRect(10, 110, 10, 5)));
    EXPECT_TRUE(page.Contains(DRect(10, 110, 10, 5)));
}

TEST(DRect, OverlapAreaIsYUp)
{
    const DRect cached(0, 100, 50, 40);
    // Starts at a value no overlap can have, so a call that leaves the area unset is noticed. The
    // result is true when the second rectangle lies wholly inside, and a partial overlap returns
    // false but still reports its area: x 40 to 50 and y 80 to 90 give 100.
    double area = -1;
    EXPECT_FALSE(cached.OverlapArea(DRect(40, 90, 20, 10), area));
    EXPECT_DOUBLE_EQ(area, 10 * 10);

    EXPECT_TRUE(cached.OverlapArea(DRect(10, 90, 10, 20), area));
    EXPECT_DOUBLE_EQ(area, 10 * 20);

    EXPECT_FALSE(cached.OverlapArea(DRect(100, 90, 10, 10), area));
    EXPECT_EQ(area, 0);

    // An edge inside by less than the tolerance does not trim the overlap.
    EXPECT_TRUE(cached.OverlapArea(DRect(kInside, 100, 50 - kInside, 40), area));
    // Trimming at kInside would give about 1999.99964, which this comparison would reject.
    EXPECT_DOUBLE_EQ(area, 50 * 40);
}

TEST(DRect, IsEqualAndRound)
{
    EXPECT_TRUE(DRect(1, 2, 3, 4).IsEqual(DRect(1.000009, 2, 3, 4)));
    EXPECT_FALSE(DRect(1, 2, 3, 4).IsEqual(DRect(1, 2, 3, 4.00002)));

    // Halves go upwards, so 0.5 gives 1 and -0.5 gives 0. Each extent is rounded by itself: the
    // height is 3, although the edges -0.5 and 2.0 would round to 0 and 2.
    EXPECT_EQ(DRect(0.5, -0.5, 2.49, 2.5).Round(), wxRect(1, 0, 2, 3));
    EXPECT_EQ(Raw(-1.5, 1e20, -1e20, 0).Round(),
              wxRect(-1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0));
}

TEST(DRect, ConvertUnitsConvertsAllFour)
{
    DRect r(1, 2, 3, 4);
    r.ConvertUnits(kUnitCentimetre, kUnitMillimetre);
    EXPECT_THAT(r, RectIs(10, 20, 30, 40));
    // Converting to kUnitNone leaves the numbers unchanged.
    r.ConvertUnits(kUnitMillimetre, kUnitNone);
    EXPECT_THAT(r, RectIs(10, 20, 30, 40));
}

TEST(DRect, SetFromFixedRectIsYUp)
{
    DRect r;
    // The top edge becomes y and the height is top minus bottom, so a box with its top above its
    // bottom gets a positive height.
    r.SetFromFixedRect(MakeFixed(0, 100 * kOnePoint, 50 * kOnePoint, 0), kUnitNone);
    EXPECT_THAT(r, RectIs(0, 100, 50, 100));

    r.SetFromFixedRect(MakeFixed(kOnePoint, 3 * kOnePoint, 2 * kOnePoint, kOnePoint), kUnitMillimetre);
    EXPECT_THAT(r, RectIs(FixedToUnit(kOnePoint, kUnitMillimetre),
                          FixedToUnit(3 * kOnePoint, kUnitMillimetre),
                          FixedToUnit(kOnePoint, kUnitMillimetre),
                          FixedToUnit(2 * kOnePoint, kUnitMillimetre)));
}

TEST(DRect, SetFromFixedRectSpansBeyond32Bits)
{
    // The spans of the widest box exceed the 32-bit range and must not wrap negative.
    DRect r;
    r.SetFromFixedRect(MakeFixed(kFixedMin, kFixedMax, kFixedMax, kFixedMin), kUnitNone);
    // The cast comes before the subtraction because the difference of the two limits does not fit
    // in Fixed.
    const double span = (static_cast<double>(kFixedMax) - kFixedMin) / 65536.0;
    EXPECT_THAT(r, RectIs(-32768, kFixedMax / 65536.0, span, span));
}

TEST(DRect, ToFixedRectInRoundsEachValue)
{
    FixedRect f;
    Raw(0, 100, 50, 100).ToFixedRectIn(f, kUnitPoint);
    ExpectFixed(f, 0, 100 * kOnePoint, 50 * kOnePoint, 0);

    // Each value rounded on its own: 0.3 + 0.3 fixed units give 0 + 0, not 1.
    const double third = 0.3 / 65536.0;
    Raw(third, 0, third, third).ToFixedRectIn(f, kUnitPoint);
    ExpectFixed(f, 0, 0, 0, 0);

    // Right and bottom are built from converted values, not by converting the sum, so the expected
    // edges must be added up in fixed units too.
    Raw(10, 20, 30, 40).ToFixedRectIn(f, kUnitMillimetre);
    ExpectFixed(f, UnitToFixed(10, kUnitMillimetre), UnitToFixed(20, kUnitMillimetre),
                UnitToFixed(10, kUnitMillimetre) + UnitToFixed(30, kUnitMillimetre),
                UnitToFixed(20, kUnitMillimetre) - UnitToFixed(40, kUnitMillimetre));

    Raw(1.5, 2, 3, 4).ToFixedRect(f);
    ExpectFixed(f, 98304, 2 * kOnePoint, 98304 + 3 * kOnePoint, -2 * kOnePoint);
}

TEST(DRect, FixedRoundTrip)
{
    const DRect original(12.25, 300.5, 200.125, 280);
    FixedRect f;
    original.ToFixedRectIn(f, kUnitMillimetre);
    DRect back;
    back.SetFromFixedRect(f, kUnitMillimetre);
    // Rounding to 1/65536 point loses a little, so the values are compared within the tolerance
    // and not exactly.
    EXPECT_TRUE(back.IsEqual(original));
}

TEST(DRect, ToFixedRectFlippedTurnsYDownIntoYUp)
{
    FixedRect f;
    // With a page height of 100, the top is 100 - 20 = 80 and the bottom 80 - 40 = 40.
    DRect(10, 20, 30, 40).ToFixedRectFlipped(f, 100, kUnitPoint);
    ExpectFixed(f, 10 * kOnePoint, 80 * kOnePoint, 40 * kOnePoint, 40 * kOnePoint);
}

TEST(DRect, FixedConversionsSaturateInsteadOfWrapping)
{
    // Each value fits in 16.16, but the edge sums do not.
    FixedRect f;
    // 30000 + 10000 = 40000 lies above the 16.16 limit of just under 32768, so the right edge
    // clamps; the bottom, -40000, clamps at the other end.
    Raw(30000, -30000, 10000, 10000).ToFixedRectIn(f, kUnitPoint);
    ExpectFixed(f, 30000 * kOnePoint, -30000 * kOnePoint, kFixedMax, kFixedMin);
    Raw(30000, -30000, 10000, 10000).ToFixedRect(f);
    ExpectFixed(f, 30000 * kOnePoint, -30000 * kOnePoint, kFixedMax, kFixedMin);

    Raw(1e12, -1e12, 1e12, 1e12).ToFixedRectIn(f, kUnitMillimetre);
    ExpectFixed(f, kFixedMax, kFixedMin, kFixedMax, kFixedMin);

    DRect(0, 0, 1e9, 1e9).ToFixedRectFlipped(f, 1e9, kUnitPoint);
    ExpectFixed(f, 0, kFixedMax, kFixedMax, 0);
    // The right edge is also the minimum, so it is summed before clamping; clamping the left first
    // and adding 10 points would give a larger value.
    DRect(-1e9, 0, 10, 1e9).ToFixedRectFlipped(f, 0, kUnitPoint);
    ExpectFixed(f, kFixedMin, 0, kFixedMin, kFixedMin);
}

} // namespace
