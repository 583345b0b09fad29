/*
 * Checks how a set of four margins stores, changes, converts and turns its sides. Two orders are
 * in play: the constructor, RaiseAll and ExpectMargins take left, right, top, bottom, while side
 * indexes run 0 top, 1 right, 2 bottom, 3 left. The constructor and SetSide keep negative numbers,
 * but the named setters ignore them. Rotated and Unrotated give new margins, whereas Rotate90
 * turns the object itself.
 */
#include "foundation/margins.h"

#include "foundation/fixedrect.h"

#include <gtest/gtest.h>

namespace {

void ExpectMargins(const Margins& m, double left, double right, double top, double bottom)
{
    EXPECT_DOUBLE_EQ(m.GetLeft(), left);
    EXPECT_DOUBLE_EQ(m.GetRight(), right);
    EXPECT_DOUBLE_EQ(m.GetTop(), top);
    EXPECT_DOUBLE_EQ(m.GetBottom(), bottom);
}

TEST(Margins, SidesRunClockwiseFromTheTop)
{
    const Margins m(1, 2, 3, 4);
    EXPECT_EQ(m.GetSide(0), 3);
    EXPECT_EQ(m.GetSide(1), 2);
    EXPECT_EQ(m.GetSide(2), 4);
    EXPECT_EQ(m.GetSide(3), 1);
    // An index outside 0 to 3 reads as 0, so a caller cannot tell it from an empty side.
    EXPECT_EQ(m.GetSide(7), 0);
    EXPECT_EQ(m.GetSide(-1), 0);
    EXPECT_EQ(m.Left(), 1);
    EXPECT_EQ(m.Right(), 2);
    EXPECT_EQ(m.Top(), 3);
    EXPECT_EQ(m.Bottom(), 4);
}

TEST(Margins, SettersAndNegativeValues)
{
    Margins m(1, 2, 3, 4);
    // The negative values for left and top are dropped, so the old 1 and 3 survive; zero is
    // accepted.
    m.SetLeft(-1);
    m.SetRight(0);
    m.SetTop(-0.1);
    m.SetBottom(5);
    ExpectMargins(m, 1, 0, 3, 5);

    // Unlike SetLeft, SetSide stores the -1; index 4 changes nothing.
    m.SetSide(3, -1);
    m.SetSide(4, 9);
    ExpectMargins(m, -1, 0, 3, 5);

    m.SetSide(0, 4);
    // 4 - 10 = -6 is held at 0, so adding cannot push this side below zero.
    m.AddToSide(0, -10);
    m.AddToSide(1, 2.5);
    m.AddToSide(9, 1);
    ExpectMargins(m, -1, 2.5, 0, 5);

    // Raising keeps the larger number: bottom stays 5 against 3, and left goes from -1 to 0.5.
    m.RaiseSide(2, 3);
    m.RaiseSide(3, 0.5);
    m.RaiseSide(4, 100);
    ExpectMargins(m, 0.5, 2.5, 0, 5);

    m.RaiseAll(0, 3, -2, 6);
    ExpectMargins(m, 0.5, 3, 0, 6);

    EXPECT_EQ(&m.Clear(), &m);
    ExpectMargins(m, 0, 0, 0, 0);
    m = Margins(-1, -2, -3, -4);
    ExpectMargins(m, -1, -2, -3, -4);
    m.Reset();
    ExpectMargins(m, 0, 0, 0, 0);
}

TEST(Margins, ScaleConvertCompare)
{
    const Margins m(1, 2, 3, 4);
    ExpectMargins(m.Scaled(0.5), 0.5, 1, 1.5, 2);

    Margins cm = m;
    cm.ConvertUnits(kUnitCentimetre, kUnitMillimetre);
    ExpectMargins(cm, 10, 20, 30, 40);

    EXPECT_TRUE(m.IsEqual(Margins(1.000009, 2, 3, 4)));
    EXPECT_TRUE(m.IsNotEqual(Margins(1, 2, 3, 4.00002)));
}

TEST(Margins, SetFromFixedTakesEachSide)
{
    FixedRect widths;
    widths.left = 65536;
    widths.top = 2 * 65536;
    widths.right = 3 * 65536;
    widths.bottom = 4 * 65536;
    Margins m;
    m.SetFromFixedRect(widths, kUnitNone);
    // FixedRect is filled as left, top, right, bottom, and the four distinct widths expose any
    // side taken from the wrong field.
    ExpectMargins(m, 1, 3, 2, 4);
    m.SetFromFixed(widths, kUnitMillimetre);
    ExpectMargins(m, FixedToUnit(65536, kUnitMillimetre), FixedToUnit(3 * 65536, kUnitMillimetre),
                  FixedToUnit(2 * 65536, kUnitMillimetre), FixedToUnit(4 * 65536, kUnitMillimetre));
}

TEST(Margins, Rotate90InPlace)
{
    Margins m(1, 2, 3, 4);
    m.Rotate90(true);
    ExpectMargins(m, 4, 3, 1, 2);   // old left on top
    m.Rotate90(false);
    ExpectMargins(m, 1, 2, 3, 4);
}

// Codes 1 to 3 count clockwise quarter turns: with code 1 the old bottom 4 lands on the left, the
// old left 1 on top and the old top 3 on the right. With the mirror set, quarter turns run the
// other way before left and right are exchanged.
struct RotationCase {
    int code;
    bool mirror;
    double left, right, top, bottom;   // Rotated of left 1, right 2, top 3, bottom 4
};

class MarginsRotationTest : public testing::TestWithParam<RotationCase> {};

TEST_P(MarginsRotationTest, RotatedTurnsTheSides)
{
    const RotationCase& c = GetParam();
    ExpectMargins(Margins(1, 2, 3, 4).Rotated(c.code, c.mirror), c.left, c.right, c.top, c.bottom);
}

INSTANTIATE_TEST_SUITE_P(Table, MarginsRotationTest, testing::Values(
    RotationCase{0, false, 1, 2, 3, 4},
    RotationCase{1, false, 4, 3, 1, 2},
    RotationCase{2, false, 2, 1, 4, 3},
    RotationCase{3, false, 3, 4, 2, 1},
    RotationCase{5, false, 1, 2, 3, 4},   // unknown codes do nothing
    RotationCase{0, true, 2, 1, 3, 4},
    RotationCase{1, true, 4, 3, 2, 1},    // as code 3, then left and right exchanged
    RotationCase{2, true, 1, 2, 4, 3},
    RotationCase{3, true, 3, 4, 1, 2}));

TEST(Margins, UnrotatedUndoesRotatedWithoutMirror)
{
    const Margins m(1, 2, 3, 4);
    // Code 4 is unknown and leaves the sides alone in both directions, so it round-trips too.
    for (int code = 0; code <= 4; ++code) {
        SCOPED_TRACE(code);
        ExpectMargins(m.Rotated(code, false).Unrotated(code, false), 1, 2, 3, 4);
        ExpectMargins(m.Unrotated(code, false).Rotated(code, false), 1, 2, 3, 4);
    }
}

TEST(Margins, MirroredRoundTrip)
{
    // Mirroring comes last in both directions, so half turns and no turn come back whole,
    // while a mirrored quarter turn followed by its unrotation nets a half turn.
    const Margins m(1, 2, 3, 4);
    ExpectMargins(m.Rotated(0, true).Unrotated(0, true), 1, 2, 3, 4);
    ExpectMargins(m.Rotated(2, true).Unrotated(2, true), 1, 2, 3, 4);
    // Rotated gives left 4, right 3, top 2, bottom 1. Unrotated turns that clockwise to 1, 2, 4, 3
    // and exchanges left and right, giving 2, 1, 4, 3.
    ExpectMargins(m.Rotated(1, true).Unrotated(1, true), 2, 1, 4, 3);
    ExpectMargins(m.Rotated(3, true).Unrotated(3, true), 2, 1, 4, 3);
    ExpectMargins(m.Unrotated(1, true), 3, 4, 1, 2);   // turned as code 1, then mirrored
    ExpectMargins(m.Unrotated(3, true), 4, 3, 2, 1);
}

TEST(Margins, MirrorDoesNotCarryNegativeSidesAcross)
{
    // Left takes the 2 from the right, but right refuses the -1 and keeps its own 2. With both
    // sides negative neither moves.
    ExpectMargins(Margins(-1, 2, 3, 4).Rotated(0, true), 2, 2, 3, 4);
    ExpectMargins(Margins(1, -2, 3, 4).Rotated(0, true), 1, 1, 3, 4);
    ExpectMargins(Margins(-1, -2, 3, 4).Rotated(0, true), -1, -2, 3, 4);
}

} // namespace
