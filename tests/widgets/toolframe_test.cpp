/*
 * Follows a tool frame from its construction to its place on the screen: where it opens, under
 * which key its placement is found, which controls it shows and what resizing it does to the
 * others. A frame is built in a fixed order: constructor, then its controls, then
 * CompleteConstruction, after which its position and size are read. Stored placements are put into
 * the controller's map beforehand, because the frame looks them up while it is being built. The
 * last test tells a floating frame from a docked one by whether a palette moved out of its place
 * is pulled back.
 */
#include "widgets/toolframe.h"

#include <gtest/gtest.h>

#include <wx/statusbr.h>

#include "tests/support/guiwait.h"
#include "tests/widgets/palettetestsupport.h"
#include "widgets/palettepanel.h"

namespace {

class ToolFrameTest : public PaletteTest {
protected:
    wxToolFrame* MakeTool(const wxString& title, int dockType, bool groupWindow = false, int groupIndex = -1)
    {
        auto* frame = new wxToolFrame(&Main(), 4150, "Pages", title, "", 0, dockType, &Controller(), 3, groupWindow,
                                      groupIndex, true);
        auto* body = new wxPanel(frame->GetPanel(), wxID_ANY, wxDefaultPosition, wxSize(160, 90));
        // The minimum size gives the body a firm height of 90, which the checks on the client area
        // count on.
        body->SetMinSize(wxSize(160, 90));
        frame->AddControl(body, 0, false, false, 0xffff, 0, 0);
        frame->CompleteConstruction();
        Settle();
        return frame;
    }

    // The user drags the status bar's size grip by the offset.
    static void DragGrip(wxToolFrame* frame, wxPoint offset)
    {
        wxStatusBar* bar = frame->GetStatusBar();
        // A point 4 pixels in from the bar's right end, at half its height, in screen coordinates.
        // The frame must have reached its final place before this is measured, or the drag misses
        // the grip.
        const wxPoint grip = bar->GetScreenPosition() + wxPoint(bar->GetSize().x - 4, bar->GetSize().y / 2);
        DragScreen(grip, grip + offset);
    }
};

TEST_F(ToolFrameTest, AGroupWindowIsKeyedByTitleAndSuffixOrGroupLetter)
{
    wxToolFrame* pages = MakeTool("pages", DockFloating, true, 1);
    // Group index 1 gives the letter B; a suffix takes the letter's place.
    EXPECT_EQ(pages->GetTitle(), "pagesB");
    pages->SetTitleSuffix("X");
    EXPECT_EQ(pages->GetTitle(), "pagesX");
    pages->SetTitleSuffix("");
    wxToolFrame* check = MakeTool("check", DockFloating);
    EXPECT_EQ(check->GetTitle(), "check");

    // Group windows keep placements of their own and store none when destroyed.
    Controller().placements.clear();
    delete pages;
    EXPECT_TRUE(Controller().placements.empty());
    // Index 2 gives the letter C, so the frame built next looks under "pagesC" and takes the
    // position, the size and the user value 4 from here.
    Controller().placements["pagesC"] = {wxRect(200, 150, 300, 250), DockFloating, 0, 4};
    wxToolFrame* third = MakeTool("pages", DockFloating, true, 2);
    EXPECT_EQ(third->GetPosition(), wxPoint(200, 150));
    EXPECT_EQ(third->GetSize(), wxSize(300, 250));
    EXPECT_EQ(third->GetUserValue(), 4);
}

// A page window saved on another monitor or a larger screen comes back wholly on this one,
// cut to it where it was larger.
TEST_F(ToolFrameTest, AStoredPlacementOffTheDisplayComesBackWhollyOnIt)
{
    const wxRect display(wxPoint(0, 0), wxGetDisplaySize());
    // The first rectangle passes the right edge by one pixel, since width - 199 + 200 is width +
    // 1. The second lies far to the left, the third passes the bottom by 150, and the fourth
    // starts above the top and is twice as high as the display.
    for (const wxRect& stored : {wxRect(display.width - 199, 50, 200, 180), wxRect(-2000, 100, 300, 250),
                                 wxRect(200, display.height - 100, 300, 250), wxRect(100, -50, 300, 2 * display.height)}) {
        Controller().placements["pagesB"] = {stored, DockFloating, 0, 4};
        wxToolFrame* frame = MakeTool("pages", DockFloating, true, 1);
        // The rectangle is measured only once no frame is moving any more.
        YieldUntil([] { return !wxPaletteFrame::IsAnimating(); });
        EXPECT_TRUE(display.Contains(frame->GetScreenRect()))
            << stored.x << "," << stored.y << " " << stored.width << "x" << stored.height;
        delete frame;
    }
}

TEST_F(ToolFrameTest, WithoutPlacementItIsCentredAndItsSizesStartExpanded)
{
    wxToolFrame* frame = MakeTool("check", DockFloating);
    const wxSize screen = wxGetDisplaySize();
    // Halving whole pixels may round either way, hence the tolerance of 1.
    EXPECT_NEAR(frame->GetPosition().x, (screen.x - frame->GetSize().x) / 2, 1);
    EXPECT_NEAR(frame->GetPosition().y, (screen.y - frame->GetSize().y) / 2, 1);
    EXPECT_EQ(frame->GetState(), wxPalettePanel::Normal);
    EXPECT_GE(frame->GetClientSize().y, 90);
    EXPECT_GT(frame->GetSize().y, frame->GetClientSize().y); // the status bar
    frame->SetStatusText("3 sheets");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "3 sheets");
}

TEST_F(ToolFrameTest, WithoutPlacementItShowsExactlyTheNormalStatesControls)
{
    // Built by hand because MakeTool adds just one control, and this test needs a second one that
    // belongs to the expanded state.
    auto* frame = new wxToolFrame(&Main(), 4150, "Pages", "check", "", 0, DockFloating, &Controller(), 3, false, -1,
                                  true);
    auto* always = new wxPanel(frame->GetPanel(), wxID_ANY, wxDefaultPosition, wxSize(160, 90));
    always->SetMinSize(wxSize(160, 90));
    auto* expandedOnly = new wxPanel(frame->GetPanel(), wxID_ANY, wxDefaultPosition, wxSize(160, 40));
    expandedOnly->SetMinSize(wxSize(160, 40));
    frame->AddControl(always, 0, false, false, 0xffff, 0, 0);
    frame->AddControl(expandedOnly, 0, false, true, 0xffff, 0, 0);
    frame->CompleteConstruction();
    Settle();

    EXPECT_EQ(frame->GetState(), wxPalettePanel::Normal);
    EXPECT_TRUE(always->IsShown());
    EXPECT_FALSE(expandedOnly->IsShown());
    EXPECT_FALSE(frame->GetPanel()->IsExpandedBefore());
    EXPECT_GE(frame->GetClientSize().y, 90);
    // The decoration is what the frame adds around its client area. The smallest size must include
    // it, or the Normal state's controls would be cut.
    const wxSize decoration = frame->GetSize() - frame->GetClientSize();
    EXPECT_EQ(frame->GetMinSize(), frame->GetPanel()->GetStateSize(wxPalettePanel::Normal) + decoration);
}

TEST_F(ToolFrameTest, ResizingAFloatingToolFrameRelaysOutNothingADockedOneAll)
{
    wxPaletteFrame* palette = MakePalette(4101, "repeat", DockLeftColumn);
    const wxPoint placed = palette->GetPosition();
    wxToolFrame* floating = MakeTool("check", DockFloating);
    floating->Move(700, 500);
    WaitUntilPlaced(floating);

    // Moved out of its docked place as a marker: a new layout would bring it back to where it was.
    palette->Move(placed + wxPoint(200, 200));
    // On a busy machine the floating frame and its status bar take their places in their own
    // time; the grip is measured once they stand still: the frame at its place, its size kept
    // through another round.
    wxSize before = floating->GetSize();
    WaitUntil(
        [&] {
            Settle();
            const bool still = floating->GetSize() == before;
            before = floating->GetSize();
            return still && floating->ClientToScreen(wxPoint(0, 0)) == floating->GetPosition();
        },
        "the floating frame to stand still");
    DragGrip(floating, wxPoint(40, 30));
    EXPECT_EQ(floating->GetSize(), before + wxSize(40, 30));
    EXPECT_EQ(floating->GetDefaultSize(), floating->GetSize());
    // Still where it was put, so resizing the floating frame started no new layout.
    EXPECT_EQ(palette->GetPosition(), placed + wxPoint(200, 200));

    wxToolFrame* docked = MakeTool("pages", DockLeftColumn);
    // Its grip is found from where the server has the frame.
    WaitUntilPlaced(docked);
    // Moved out again after the docked frame was built, so that its return can only follow from
    // the drag.
    palette->Move(placed + wxPoint(200, 200));
    DragGrip(docked, wxPoint(30, 20));
    // The palette goes back in its own time, so its position is polled.
    EXPECT_TRUE(YieldUntil([&] { return palette->GetPosition() == placed; }));
    EXPECT_EQ(docked->GetDockedWidth(), docked->GetSize().x);
}

} // namespace
