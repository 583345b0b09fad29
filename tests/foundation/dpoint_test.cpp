/*
 * Pins the arithmetic and unit conversion of DPoint, and which DSize calls refuse, keep or
 * exchange extents.
 */
#include "foundation/dpoint.h"

#include <gtest/gtest.h>

namespace {

TEST(DPoint, DifferenceAndUnits)
{
    DPoint p(10, 20);
    p.AddX(1);
    p.AddY(-2);
    const DPoint d = p - DPoint(1, 1);
    EXPECT_EQ(d.GetX(), 10);
    EXPECT_EQ(d.GetY(), 17);

    DPoint inch(1, 2);
    inch.ConvertUnits(kUnitInch, kUnitMillimetre);
    EXPECT_DOUBLE_EQ(inch.GetX(), 25.4);
    EXPECT_DOUBLE_EQ(inch.GetY(), 50.8);
}

TEST(DSize, NegativeExtentsAreRefusedOneByOne)
{
    DSize s(3, 4);
    // Each extent is judged alone: -1 leaves the width at 3 while 7 still replaces the height.
    // Zero counts as valid.
    s.SetNonNegative(-1, 7);
    EXPECT_EQ(s.GetWidth(), 3);
    EXPECT_EQ(s.GetHeight(), 7);
    s.SetWidthIfValid(0);
    s.SetHeightIfValid(-0.5);
    EXPECT_EQ(s.GetWidth(), 0);
    EXPECT_EQ(s.GetHeight(), 7);
}

TEST(DSize, ConstructionKeepsNegativeValues)
{
    const DSize s(-2, 5);
    EXPECT_EQ(s.GetWidth(), -2);
    EXPECT_EQ(s.Scaled(-2).GetWidth(), 4);
    EXPECT_EQ(s.Scaled(-2).GetHeight(), -10);
}

TEST(DSize, QuarterTurnsExchangeExtents)
{
    const DSize s(2, 5);
    for (int code : {1, 3}) {
        EXPECT_EQ(s.Rotated(code).GetWidth(), 5) << code;
        EXPECT_EQ(s.Rotated(code).GetHeight(), 2) << code;
    }
    // Codes are not reduced modulo 4, so 4 and -1 leave the extents as they are.
    for (int code : {0, 2, 4, -1}) {
        EXPECT_EQ(s.Rotated(code).GetWidth(), 2) << code;
        EXPECT_EQ(s.Rotated(code).GetHeight(), 5) << code;
    }
}

} // namespace
