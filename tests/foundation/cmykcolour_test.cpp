/*
 * Checks how ink values become an opaque screen colour, and how the setters replace one another. A
 * colour is either a process colour of four inks or a named separation with a tint, and a
 * separation may carry a display colour that takes precedence over the computed grey. Tables of
 * values run through one shared comparison of the shown channels.
 */
#include "foundation/cmykcolour.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct Rgb {
    int red;
    int green;
    int blue;
};

void ExpectShownAs(const CmykColour& colour, Rgb expected)
{
    const wxColour shown = colour.ToWxColour();
    EXPECT_EQ(shown.Red(), expected.red);
    EXPECT_EQ(shown.Green(), expected.green);
    EXPECT_EQ(shown.Blue(), expected.blue);
    EXPECT_EQ(shown.Alpha(), wxALPHA_OPAQUE);
}

struct ProcessCase {
    double cyan;
    double magenta;
    double yellow;
    double black;
    Rgb shown;
};

class CmykProcessTest : public testing::TestWithParam<ProcessCase> {};

TEST_P(CmykProcessTest, ShowsTruncatedAndClampedChannels)
{
    const ProcessCase& c = GetParam();
    CmykColour colour;
    colour.Set(c.cyan, c.magenta, c.yellow, c.black);
    EXPECT_TRUE(colour.IsProcess());
    // The inks come back exactly as set, even a black of 2; only the shown colour is clamped.
    EXPECT_EQ(colour.GetCyan(), c.cyan);
    EXPECT_EQ(colour.GetMagenta(), c.magenta);
    EXPECT_EQ(colour.GetYellow(), c.yellow);
    EXPECT_EQ(colour.GetBlack(), c.black);
    ExpectShownAs(colour, c.shown);
}

// Each channel is 255 x (1 - ink) x (1 - black), with the fraction cut off. Cyan 0.5 with black
// 0.5 gives red 63.75, shown as 63, and green 127.5, shown as 127. Cyan -1 would give 510 and is
// held at 255.
INSTANTIATE_TEST_SUITE_P(Table, CmykProcessTest, testing::Values(
    ProcessCase{0, 0, 0, 0, {255, 255, 255}},
    ProcessCase{1, 0, 0, 0, {0, 255, 255}},
    ProcessCase{0, 1, 1, 0, {255, 0, 0}},
    ProcessCase{0, 0, 0, 0.5, {127, 127, 127}},
    ProcessCase{0.5, 0, 0, 0.5, {63, 127, 127}},
    ProcessCase{0, 0, 0, 1, {0, 0, 0}},
    // Out of range values are held to the channel instead of wrapping round.
    ProcessCase{-1, 0, 0, 0, {255, 255, 255}},
    ProcessCase{0, 0, 0, 2, {0, 0, 0}},
    ProcessCase{2, 0, 0, 0, {0, 255, 255}},
    ProcessCase{0, 0, 0, -1, {255, 255, 255}}));

TEST(CmykColour, NanShowsAsAnEmptyChannel)
{
    CmykColour colour;
    // Converting NaN to an integer is undefined in C++, so it needs a defined result: red becomes
    // 0, while green and blue, which do not depend on cyan, stay 255.
    colour.Set(std::numeric_limits<double>::quiet_NaN(), 0, 0, 0);
    ExpectShownAs(colour, {0, 255, 255});
}

struct SeparationCase {
    double tint;
    Rgb shown;
};

class CmykSeparationTest : public testing::TestWithParam<SeparationCase> {};

TEST_P(CmykSeparationTest, ShowsGreyOfTheTint)
{
    CmykColour colour;
    colour.Set(1, 1, 1, 0); // forgotten by the separation
    colour.SetSeparation("Gold", GetParam().tint);
    EXPECT_FALSE(colour.IsProcess());
    EXPECT_EQ(colour.GetName(), "Gold");
    // The tint takes the place of black and is kept unclamped, so 1.5 is still 1.5 here although
    // it shows as plain black.
    EXPECT_EQ(colour.GetBlack(), GetParam().tint);
    ExpectShownAs(colour, GetParam().shown);
}

// Grey is 255 x (1 - tint), cut off: a tint of 0.25 gives 191.25 and shows as 191.
INSTANTIATE_TEST_SUITE_P(Table, CmykSeparationTest, testing::Values(
    SeparationCase{0.25, {191, 191, 191}},
    SeparationCase{0, {255, 255, 255}},
    SeparationCase{1, {0, 0, 0}},
    SeparationCase{1.5, {0, 0, 0}},
    SeparationCase{-0.5, {255, 255, 255}}));

TEST(CmykColour, StartsAsWhiteProcessColour)
{
    const CmykColour colour;
    EXPECT_TRUE(colour.IsProcess());
    EXPECT_EQ(colour.GetName(), "");
    ExpectShownAs(colour, {255, 255, 255});
}

TEST(CmykColour, DisplayColourIsShownUntilTheColourIsSetAgain)
{
    CmykColour colour;
    // The display colour is shown as given; the tint of 0.5 does not lighten it.
    colour.SetSeparationWithColour("All", RgbColour{10, 20, 30}, 0.5);
    EXPECT_EQ(colour.GetName(), "All");
    EXPECT_EQ(colour.GetBlack(), 0.5);
    EXPECT_EQ(colour.ToWxColour(), wxColour(10, 20, 30));

    const CmykColour copy = colour;
    EXPECT_EQ(copy.ToWxColour(), wxColour(10, 20, 30));

    // The same name and tint without a colour must drop the earlier display colour and fall back
    // to the grey of 127.
    colour.SetSeparation("All", 0.5);
    ExpectShownAs(colour, {127, 127, 127});
    // Puts a display colour back, so that the following process colour has one to remove.
    colour.SetSeparationWithColour("All", RgbColour{10, 20, 30}, 0.5);
    colour.Set(0, 0, 0, 0);
    EXPECT_TRUE(colour.IsProcess());
    ExpectShownAs(colour, {255, 255, 255});
}

} // namespace
