/*
 * Checks how a palette slide is divided into six steps and what the steps do to frames, band
 * spacers and previews. Progress counts the sixteenths of the distance still to go, so a step
 * places a value at target + (current - target) * progress / 16. The first two tests check that
 * arithmetic alone; the others switch animation on before they make a palette, then drive the
 * slide by AnimationStep or let the timer run.
 */
#include <gtest/gtest.h>

#include "tests/support/guiwait.h"
#include "tests/widgets/palettetestsupport.h"
#include "widgets/palettepanel.h"

namespace {

class PaletteAnimationTest : public PaletteTest {};

TEST_F(PaletteAnimationTest, SixStepsKeepThirteenTenEightFiveTwoAndNoSixteenths)
{
    PanelAnimationTimer timer(&Main(), 1002);
    timer.StartAnimation(1000000);
    std::vector<int> kept;
    for (int step = 0; step < 6; ++step) {
        // Progress is read after the step, so the full 16 is not in the list and the last entry is
        // the 0 that ends the animation.
        timer.Step();
        kept.push_back(timer.GetProgress());
    }
    EXPECT_EQ(kept, (std::vector<int>{13, 10, 8, 5, 2, 0}));
    EXPECT_FALSE(timer.IsAnimating());
    timer.StopAnimation();
    EXPECT_EQ(timer.GetProgress(), 0);
}

struct InterpolationCase {
    int current;
    int target;
    int progress;
    int expected;
};

TEST_F(PaletteAnimationTest, EachStepCoversItsShareOfTheRemainingDistanceTruncatedTowardTheTarget)
{
    // From 100 to 0 keeping 13, 1300 / 16 is 81.25 and gives 81; from 0 to 100 the same 81 is
    // taken off the target and gives 19. A distance of 7 keeping 2 is 14 / 16, which truncates to
    // 0 from either side.
    const InterpolationCase cases[] = {
        {100, 0, 13, 81}, {-100, 0, 13, -81}, {0, 100, 13, 19}, {7, 0, 2, 0}, {-7, 0, 2, 0}, {55, 20, 0, 20},
        {20, 20, 16, 20},
    };
    for (const InterpolationCase& c : cases)
        EXPECT_EQ(Interpolate(c.current, c.target, c.progress), c.expected)
            << c.current << " -> " << c.target << " keeping " << c.progress;
}

TEST_F(PaletteAnimationTest, AnImmediateLayoutPlacesEverythingInOneStepAndReleasesThePreviews)
{
    wxPaletteFrame::SetNoAnimation(false);
    wxPaletteFrame* palette = MakePalette(4101, "repeat", DockLeftColumn, 3, 0, wxSize(120, 50));
    const wxPoint placed = palette->GetPosition();
    // The main window moves: the bands, and the places in them, move with it.
    Main().Move(Main().GetPosition() + wxPoint(64, 32));
    Settle();
    const wxPoint target = placed + wxPoint(64, 32);

    // A slide: the frame moves part of the way, previews are held back meanwhile.
    Suspension().calls.clear();
    const int refreshes = Controller().previewRefreshes;
    ASSERT_TRUE(wxPaletteFrame::RelayoutAll(-1, DockFloating, false, false));
    EXPECT_TRUE(Main().timer->IsRunning());
    wxPaletteFrame::AnimationStep(false);
    // The first step keeps 13 sixteenths: 52 of the 64 pixels and 26 of the 32 remain, so the
    // frame has moved by 12 and 6.
    EXPECT_EQ(palette->GetPosition(), target - wxPoint(64 * 13 / 16, 32 * 13 / 16));
    ASSERT_FALSE(Suspension().calls.empty());
    EXPECT_TRUE(Suspension().calls.back());

    ASSERT_TRUE(wxPaletteFrame::RelayoutAll(-1, DockFloating, true, false));
    EXPECT_EQ(palette->GetPosition(), target);
    EXPECT_FALSE(Main().timer->IsRunning());
    EXPECT_FALSE(Suspension().calls.back());
    EXPECT_EQ(Controller().previewRefreshes, refreshes + 1);
}

TEST_F(PaletteAnimationTest, TheTimerSlidesTheBandSpacersToTheirExtents)
{
    wxPaletteFrame::SetNoAnimation(false);
    MakePalette(4101, "repeat", DockLeftColumn, 3, 0, wxSize(150, 50));
    const int width = wxPaletteFrame::GetBandExtent(DockLeftColumn);
    ASSERT_GT(width, 150);
    // The width was read before the wait, so the spacer must arrive at the extent already
    // announced.
    EXPECT_TRUE(YieldUntil([this] { return !Main().timer->IsRunning(); }));
    EXPECT_EQ(Main().leftColumn->GetSize().x, width);
}

TEST_F(PaletteAnimationTest, AMinimisedFrameKeepsItsSizeFixedAfterEachStep)
{
    wxPaletteFrame::SetNoAnimation(false);
    wxPaletteFrame* palette = MakePalette(4101, "repeat", DockLeftColumn, 3, 0, wxSize(120, 50));
    palette->GetPanel()->Minimise();
    for (int step = 0; step < 6; ++step) {
        wxPaletteFrame::AnimationStep(false);
        // Equal minimum and maximum sizes fix the frame, so both limits have to follow each new
        // size.
        EXPECT_EQ(palette->GetMinSize(), palette->GetSize()) << "step " << step;
        EXPECT_EQ(palette->GetMaxSize(), palette->GetSize()) << "step " << step;
    }
}

} // namespace
