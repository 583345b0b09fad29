/*
 * Checks the ruler's tick walk and number format against hand-computed pixel positions. Each
 * walking test builds a view at a known zoom, and Walk records the ticks in the order
 * WalkRulerTicks reports them: from the origin forward, then from the origin backward. The tests
 * index into that order, so a change to it breaks them even if the same ticks come out.
 */
#include "mainwindow/rulerscale.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/viewtransform.h"
#include "foundation/dpoint.h"

namespace {

struct Tick {
    double value;
    int position;
    bool major;
};

// A view whose zoom fits a sheet of that width into a client of that many pixels.
ViewTransform ViewAtZoom(double zoom)
{
    ViewTransform view;
    DSize side(100, 1);
    // The margin is added so that 100 * zoom pixels remain for the 100 units; zoom 10 leaves 1000.
    // The huge height makes the width decide the fit.
    view.FitToClient(wxSize(static_cast<int>(100 * zoom) + ViewTransform::kFitMargin, 1000000), side, true);
    return view;
}

std::vector<Tick> Walk(const ViewTransform& view, int origin, int end)
{
    std::vector<Tick> ticks;
    WalkRulerTicks(view, origin, end, [&](double value, int position, int& counter) {
        // The counter is a reference shared with the walk: unless it is reset here, no later tick
        // finds it at 10 again.
        const bool major = counter == 10;
        if (major)
            counter = 0;
        ticks.push_back({value, position, major});
    });
    return ticks;
}

} // namespace

TEST(RulerScaleTest, DecimalsFollowTheStepExponent)
{
    EXPECT_EQ(RulerDecimals(1), 0);
    EXPECT_EQ(RulerDecimals(0), 0);
    // Numbers stand at every tenth step, so steps of 0.1 are numbered in whole units and need no
    // decimals.
    EXPECT_EQ(RulerDecimals(-1), 0);
    EXPECT_EQ(RulerDecimals(-2), 1);
    EXPECT_EQ(RulerDecimals(-3), 2);
    EXPECT_EQ(FormatRulerValue(5, 0), "5");
    EXPECT_EQ(FormatRulerValue(-0.5, 1), "-0.5");
    EXPECT_EQ(FormatRulerValue(0.30000000000000004, 1), "0.3");
}

// Ten pixels per unit: a step of 1, a major tick with its number every 10 units.
TEST(RulerScaleTest, TicksRunFromTheOriginBothWays)
{
    const ViewTransform view = ViewAtZoom(10);
    int exponent = 0;
    ASSERT_EQ(view.GetRulerStep(exponent), 1);
    ASSERT_EQ(exponent, 0);
    const std::vector<Tick> ticks = Walk(view, 125, 400);
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front().value, 0);
    EXPECT_EQ(ticks.front().position, 125);
    EXPECT_TRUE(ticks.front().major) << "the origin has its number, 0";
    // Forward up to the first tick at or beyond the end.
    std::size_t i = 0;
    // Stops at the last forward tick; the next one, -1, opens the backward run.
    while (i + 1 < ticks.size() && ticks[i + 1].value > 0)
        ++i;
    // 125 + 28 * 10 = 405, while tick 27 at 395 is still short of 400.
    EXPECT_EQ(ticks[i].position, 405);
    EXPECT_EQ(ticks[i - 1].position, 395);
    EXPECT_TRUE(ticks[10].major);
    EXPECT_EQ(ticks[10].value, 10);
    EXPECT_FALSE(ticks[9].major);
    // Backward: negative values, every tenth major, down to the first at or before 0.
    const Tick& before = ticks[i + 1];
    EXPECT_EQ(before.value, -1);
    EXPECT_EQ(before.position, 115);
    EXPECT_FALSE(before.major);
    EXPECT_TRUE(ticks[i + 10].major);
    EXPECT_EQ(ticks[i + 10].value, -10);
    // 125 - 13 * 10 = -5; tick -12 at 5 is still on the ruler.
    EXPECT_EQ(ticks.back().position, -5);
    EXPECT_EQ(ticks.back().value, -13);
}

TEST(RulerScaleTest, AnOriginBeforeTheRulerSkipsTheTicksBeforeIt)
{
    const std::vector<Tick> ticks = Walk(ViewAtZoom(10), -1000, 300);
    ASSERT_FALSE(ticks.empty());
    for (const Tick& tick : ticks) {
        if (tick.position > 0) {
            EXPECT_GE(tick.value, 0);
        }
    }
    EXPECT_LE(ticks.front().position, 0) << "the scale starts at or before the ruler";
    // 300 pixels hold about 30 ticks; walking from the origin would give about 130.
    EXPECT_LT(ticks.size(), 40u) << "the ticks far before the ruler are skipped";
    // Majors still count from the origin.
    for (const Tick& tick : ticks) {
        if (tick.value >= 0) {
            EXPECT_EQ(tick.major, static_cast<long>(tick.value) % 10 == 0) << tick.value;
        }
    }
}

TEST(RulerScaleTest, AnyZoomAndOriginEndsTheWalk)
{
    for (double zoom : {ViewTransform::kMinZoom, 0.001, 0.37, 1.0, 3.3, 99.0, ViewTransform::kMaxZoom}) {
        for (int origin : {-2000000000, -100000, 0, 250, 100000, 2000000000}) {
            const std::vector<Tick> ticks = Walk(ViewAtZoom(zoom), origin, 800);
            EXPECT_LT(ticks.size(), 400u) << zoom << " " << origin;
        }
    }
}
