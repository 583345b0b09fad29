/*
 * Pins down the length unit conversions, the fixed-point arithmetic, the unit suffix texts and the
 * tolerant comparisons. Millimetres are the fallback: a source code of zero, percent, factor or an
 * unknown number converts as if it were millimetres, while a target of zero returns the number
 * untouched. Fixed values count 65536 to the point, so the fixed tests move between points and
 * that integer scale and check rounding and saturation at both ends. The tests share no state.
 */
#include "foundation/lengthunit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct ConversionCase {
    double value;
    LengthUnit from;
    LengthUnit to;
    double expected;
};

class ConvertLengthTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConvertLengthTest, ConvertsBetweenUnits)
{
    const ConversionCase& c = GetParam();
    // ConvertLength writes its result back into its argument and the row is const, so a copy goes
    // in; the returned number and the changed copy must both match.
    double value = c.value;
    EXPECT_DOUBLE_EQ(ConvertLength(value, c.from, c.to), c.expected);
    EXPECT_DOUBLE_EQ(value, c.expected);
    EXPECT_DOUBLE_EQ(ConvertLengthValue(c.value, c.from, c.to), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ConvertLengthTest, testing::Values(
    ConversionCase{10, kUnitMillimetre, kUnitNone, 10},       // target 0 leaves the value alone
    ConversionCase{10, kUnitCentimetre, kUnitNone, 10},       // even from another unit
    ConversionCase{10, kUnitNone, kUnitPoint, 28.346456692913385},   // source 0 reads as mm
    ConversionCase{10, kUnitPercent, kUnitPoint, 28.346456692913385},
    ConversionCase{10, kUnitFactor, kUnitCentimetre, 1},
    ConversionCase{1, kUnitInchQuote, kUnitMillimetre, 25.4},
    ConversionCase{72, kUnitPoint, kUnitInch, 1.0},
    ConversionCase{210, kUnitMillimetre, kUnitPoint, 595.275590551181},
    ConversionCase{2, kUnitCentimetre, kUnitMillimetre, 20},
    ConversionCase{5, 42, kUnitMillimetre, 5}));              // unknown codes count as mm

// Into its own unit a value stays bit for bit what it was.
TEST(ConvertLength, TheSameUnitLeavesTheValueExact)
{
    for (LengthUnit unit = kFirstSuffixUnit; unit <= kLastUnit; ++unit) {
        for (const double value : {0.1, 0.19685039370078738, 30.3, 1234.5678}) {
            double converted = value;
            // EXPECT_DOUBLE_EQ would tolerate a few last-place steps and miss the drift that a
            // detour through another unit can cause, so this compares exactly.
            EXPECT_EQ(ConvertLength(converted, unit, unit), value) << unit << " " << value;
            EXPECT_EQ(ConvertLengthValue(value, unit, unit), value) << unit << " " << value;
        }
    }
}

TEST(ConvertLength, ExactConstantsAreUsed)
{
    // One millimetre in points is the constant itself, not 72 / 25.4 recomputed.
    EXPECT_EQ(ConvertLengthValue(1, kUnitMillimetre, kUnitPoint), 2.8346456692913384);
    EXPECT_EQ(ConvertLengthValue(1, kUnitMillimetre, kUnitInch), 0.03937007874015748);
    EXPECT_EQ(ConvertLengthValue(1, kUnitPointB, kUnitMillimetre), 0.3527777777777778);
}

TEST(FixedToUnit, ReadsPointsPerUnit)
{
    EXPECT_EQ(FixedToUnit(65536, kUnitNone), 1.0);
    EXPECT_EQ(FixedToUnit(65536, kUnitMillimetre), 0.3527777777777778);
    EXPECT_DOUBLE_EQ(FixedToUnit(65536, kUnitPointB), 1.0);
    // 72 points make an inch, so 65536 * 72 = 4718592 fixed units must read as 1.
    EXPECT_DOUBLE_EQ(FixedToUnit(65536 * 72, kUnitInch), 1.0);
    EXPECT_EQ(FixedToUnit(-65536, kUnitNone), -1.0);
}

TEST(UnitToFixed, RoundsHalfAwayFromZero)
{
    EXPECT_EQ(UnitToFixed(1.0, kUnitPoint), 65536);
    EXPECT_EQ(UnitToFixed(-1.0, kUnitPoint), -65536);
    const double product = 2.8346456692913384 * 65536;
    // The product is about 185771.34, so adding 0.5 and truncating gives 185771. The cast
    // truncates towards zero, so this formula suits positive values only.
    EXPECT_EQ(UnitToFixed(1.0, kUnitMillimetre), static_cast<Fixed>(product + 0.5));
    // 2.5 / 65536 points is exactly 2.5 fixed units.
    EXPECT_EQ(UnitToFixed(2.5 / 65536, kUnitPoint), 3);
    // Rounding by floor(x + 0.5) would give -2 here.
    EXPECT_EQ(UnitToFixed(-2.5 / 65536, kUnitPoint), -3);
    EXPECT_EQ(PointsToFixed(2.5 / 65536), 3);
    EXPECT_EQ(PointsToFixed(-2.5 / 65536), -3);
}

TEST(UnitToFixed, CodeZeroReadsMillimetresWhileFixedToUnitGivesPoints)
{
    // Passing code zero both ways is therefore no round trip: 1.0 becomes 185771 fixed units,
    // which FixedToUnit reads back as about 2.83.
    EXPECT_EQ(UnitToFixed(1.0, kUnitNone), UnitToFixed(1.0, kUnitMillimetre));
    EXPECT_EQ(FixedToUnit(65536, kUnitNone), 1.0);
}

TEST(UnitToFixed, SaturatesBeyondTheFixedRange)
{
    constexpr Fixed kMax = std::numeric_limits<Fixed>::max();
    constexpr Fixed kMin = std::numeric_limits<Fixed>::min();
    // 40000 points would need 2621440000 fixed units, which is out of range, while the 2147418112
    // for 32767 points still fit.
    EXPECT_EQ(UnitToFixed(40000, kUnitPoint), kMax);
    EXPECT_EQ(UnitToFixed(-40000, kUnitPoint), kMin);
    EXPECT_EQ(UnitToFixed(1e300, kUnitMillimetre), kMax);
    EXPECT_EQ(UnitToFixed(-std::numeric_limits<double>::infinity(), kUnitInch), kMin);
    EXPECT_EQ(UnitToFixed(std::nan(""), kUnitPoint), 0);
    EXPECT_EQ(UnitToFixed(32767, kUnitPoint), 32767 * 65536);
}

TEST(AddFixed, SaturatesTheSum)
{
    constexpr Fixed kMax = std::numeric_limits<Fixed>::max();
    constexpr Fixed kMin = std::numeric_limits<Fixed>::min();
    EXPECT_EQ(AddFixed(kMax, 1), kMax);
    EXPECT_EQ(AddFixed(kMin, -1), kMin);
    EXPECT_EQ(AddFixed(5, -7), -2);
}

TEST(GetUnitSuffix, GivesTheTableTexts)
{
    // Indexed by unit code, so the order must follow the codes, and a new last unit needs an entry
    // here or the loop reads past the array.
    const char* const expected[] = {"", " mm", " cm", "\"", " inch", " pt", " b", "x", " %"};
    for (LengthUnit unit = 0; unit <= kLastUnit; ++unit)
        EXPECT_EQ(std::string(GetUnitSuffix(unit)), expected[unit]) << unit;
    EXPECT_STREQ(GetUnitSuffix(9), "");
    EXPECT_STREQ(GetUnitSuffix(-1), "");
}

TEST(Fuzzy, ComparesWithAbsoluteTolerances)
{
    EXPECT_TRUE(FuzzyEqual(1.0, 1.000005));
    EXPECT_FALSE(FuzzyEqual(1.0, 1.00002));
    // Ordering has a wider tolerance than equality: a gap of 0.0004 is too small for less or
    // greater, yet 0.00002 is already too large for FuzzyEqual.
    EXPECT_FALSE(FuzzyLess(1.0, 1.0004));
    EXPECT_TRUE(FuzzyLess(1.0, 1.001));
    EXPECT_TRUE(FuzzyGreater(1.001, 1.0));
    EXPECT_FALSE(FuzzyGreater(1.0004, 1.0));
    EXPECT_FALSE(FuzzyLess(1.0, 1.0));
    EXPECT_FALSE(FuzzyGreater(1.0, 1.0));
}

} // namespace
