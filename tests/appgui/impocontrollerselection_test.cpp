/*
 * Drives the controller the way a pages list, the canvas and a page window would, and checks three
 * things after each act: the selection, the number of undo steps and what the frame was told. Two
 * selections are involved, that of the pages in a group and that of the positions on the sheet.
 * The fixture records one step and empties the frame's log, so an undo count of 1 and an empty log
 * mean that nothing was recorded or announced. Clicks, presses and highlights leave the count at
 * 1, whereas a selection command on pages adds a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/impocontroller.h"
#include "engine/impo.h"
#include "engine/sheetposition.h"
#include "foundation/drect.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "tests/appgui/controllertestsupport.h"

namespace {

using Log = std::vector<std::string>;

// Four pages in group 0 and a 1 x 2 grid; one undo step recorded, the frame's log empty.
class SelectionTest : public ControllerTest {
protected:
    SelectionTest()
    {
        Controller().SetJobMode(4, false);
        AddSourcePages(Controller().GetPageSources(), 0, 4, {});
        EXPECT_TRUE(Current().SetGridSize(1, 2, false));
        // The positions' rectangles come from the layout, and Middle reads them, so the layout is
        // recalculated after the grid changes. The log is emptied last, to drop whatever this
        // set-up announced.
        Current().Recalculate(false);
        Controller().PushUndo("start", true);
        frame.log.clear();
    }

    Impo& Current() { return *Controller().GetCurrentImpo(); }
    PageGroup& Group() { return Controller().GetPageSources().GetGroup(0); }
    bool Highlighted(int index) { return Current().GetPosition(index)->IsHighlighted(); }
    bool Selected(int index) { return Current().GetPosition(index)->IsSelected(false); }
    // The middle of a position's front side, in sheet coordinates.
    void Middle(int index, double& x, double& y)
    {
        // The left edge plus half the width, and likewise for the height: left 10 and width 100
        // give x = 60.
        const DRect& rect = Current().GetPosition(index)->GetRect();
        x = rect.GetLeft() + rect.GetWidth() / 2;
        y = rect.GetTop() + rect.GetHeight() / 2;
    }
};

// A click is no step: the user does not undo a click, and the list repaints itself.
TEST_F(SelectionTest, ClicksInAPagesListRecordNothing)
{
    Controller().ClickPage(0, 1, false, false);
    // The third argument extends the selection from the page clicked before: pages 1 to 3 are
    // selected, three in all, and the mark moves to page 3.
    Controller().ClickPage(0, 3, true, false);
    EXPECT_EQ(Group().CountSelected(), 3);
    EXPECT_EQ(Group().FindMarked(), 3);
    Controller().ClearPageSelection(0);
    EXPECT_EQ(Group().CountSelected(), 0);
    EXPECT_EQ(Group().FindMarked(), -1);
    // A group that is gone takes no click.
    Controller().ClickPage(7, 0, false, false);
    Controller().ClearPageSelection(7);
    EXPECT_EQ(Controller().GetUndoCount(), 1);
    EXPECT_TRUE(frame.log.empty());
}

TEST_F(SelectionTest, ASelectionCommandIsOneStepTheViewsHearOfOnce)
{
    // The click leaves page 2 selected and marked. The command below replaces that selection and
    // takes the mark away, so FindMarked gives -1.
    Controller().ClickPage(0, 2, false, false);
    // The function is asked for each page by index and its answer becomes the page's new state. Of
    // the four pages, 0 and 2 end up selected.
    Controller().SelectPages(0, [](int i, int, bool) { return i % 2 == 0; });
    EXPECT_TRUE(Group().IsSelected(0));
    EXPECT_FALSE(Group().IsSelected(1));
    EXPECT_TRUE(Group().IsSelected(2));
    EXPECT_EQ(Group().FindMarked(), -1);
    wxString name;
    Controller().GetUndoName(name);
    EXPECT_EQ(name, "UNDO/PAGESCHANGESELECTED");
    EXPECT_EQ(Controller().GetUndoCount(), 2);
    EXPECT_EQ(frame.CountShown("layout"), 1);
}

TEST_F(SelectionTest, APressOnTheCanvasSelectsAndTheViewsFollow)
{
    double x = 0;
    double y = 0;
    Middle(1, x, y);
    // Starts at a value that is no position, so the 1 checked below must have been set by the
    // press.
    int hit = -1;
    EXPECT_TRUE(Controller().PressPosition(x, y, false, false, hit, false));
    EXPECT_EQ(hit, 1);
    EXPECT_TRUE(Selected(1));
    EXPECT_FALSE(Selected(0));
    EXPECT_EQ(frame.CountShown("pages"), 1);

    // Beside every position the selection goes, and the views hear of that too.
    frame.log.clear();
    // A point so far out meets no position. The press returns false, yet it still clears the
    // selection.
    EXPECT_FALSE(Controller().PressPosition(-1e6, -1e6, false, false, hit, false));
    EXPECT_FALSE(Selected(1));
    EXPECT_EQ(frame.CountShown("pages"), 1);
    EXPECT_EQ(Controller().GetUndoCount(), 1);
}

TEST_F(SelectionTest, RubberBandAndSelectAll)
{
    double x = 0;
    double y = 0;
    Middle(0, x, y);
    // The band is a small square about the middle of position 0 and doesn't enclose it, so
    // touching a position is enough to select it.
    Controller().SelectPositionsInRect(DRect(x - 1, y - 1, 2, 2), false, false, false);
    EXPECT_TRUE(Selected(0));
    EXPECT_FALSE(Selected(1));
    EXPECT_TRUE(frame.log.empty()) << "the canvas asks for the views once the button is up";

    Controller().SelectAllPositions(true);
    EXPECT_TRUE(Selected(0) && Selected(1));
    Controller().SelectAllPositions(false);
    EXPECT_FALSE(Selected(0) || Selected(1));
    // Two calls make two notices. The band before them added none.
    EXPECT_EQ(frame.CountShown("pages"), 2) << "one notice for each";
    EXPECT_EQ(Controller().GetUndoCount(), 1);
}

TEST_F(SelectionTest, DropHighlightFollowsThePointerAndGoesOnce)
{
    Controller().HighlightDropSide(0, false);
    EXPECT_TRUE(Highlighted(0));
    // Moving to another side clears the old highlight in the same call, so there is one at most.
    // Index -1 stands for no side.
    Controller().HighlightDropSide(1, false);
    EXPECT_FALSE(Highlighted(0));
    EXPECT_TRUE(Highlighted(1));
    Controller().HighlightDropSide(-1, false);
    EXPECT_FALSE(Highlighted(1));
    EXPECT_TRUE(frame.log.empty()) << "the canvas repaints itself while it is dragged over";

    // Clearing repaints the canvas only when a side was highlighted.
    Controller().HighlightDropSide(1, false);
    // The second call finds nothing highlighted and must stay silent, which is why the log holds a
    // single "show".
    Controller().ClearDropHighlight();
    Controller().ClearDropHighlight();
    EXPECT_FALSE(Highlighted(1));
    EXPECT_EQ(frame.log, Log{"show"});
    EXPECT_EQ(Controller().GetUndoCount(), 1);
}

TEST_F(SelectionTest, PageWindowBookkeeping)
{
    Controller().GetPageSources().CreateGroup(1);
    Controller().SetCurrentPageGroup(1);
    EXPECT_EQ(Controller().GetPageSources().GetCurrentGroupId(), 1);
    // Without an active page window the first group stands for the current one.
    Controller().SetCurrentPageGroup(-1);
    EXPECT_EQ(Controller().GetPageSources().GetCurrentGroupId(), 0);

    // The window id is kept in the imposition's own list of groups, so the group's id is first
    // turned into its place there. Setting the id back to 0 clears it.
    const int entry = Current().GetGroupNumber(0);
    Controller().SetPagesWindowId(4321, 0);
    EXPECT_EQ(Current().GetPagesWindowId(entry), 4321);
    Controller().SetPagesWindowId(0, 0);
    EXPECT_EQ(Current().GetPagesWindowId(entry), 0);
    EXPECT_TRUE(frame.log.empty());
    EXPECT_EQ(Controller().GetUndoCount(), 1);
}

} // namespace
