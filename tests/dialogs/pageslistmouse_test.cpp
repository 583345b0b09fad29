// The pages list under the pointer: mark boxes, clicks with Shift and Ctrl, and the press
// that keeps a selection for a drag. Real pointer events through the display.
#include <utility>
#include <vector>

#include <wx/uiaction.h>

#include "dialogs/pageslist.h"
#include "foundation/langtext.h"
#include "model/pagegroup.h"
#include "tests/dialogs/pageswindowtestsupport.h"
#include "tests/support/guiwait.h"
#include "tests/support/pointerscript.h"
#include "tests/widgets/widgettestsupport.h"

namespace {

class PagesListMouse : public PagesListTest {
protected:
    PagesListMouse()
    {
        AddPages(8);
        // Four columns of size-3 cells.
        SetListClientSize(300, 200);
    }

    // A click in the top part of a thumbnail, away from its mark box.
    void ClickPage(int index, int modifier = 0)
    {
        const wxRect cell = List().GetThumbnailRect(index);
        ClickAt(wxPoint(cell.x + cell.width / 2, cell.y + 6), modifier);
    }

    void ClickAt(wxPoint at, int modifier = 0) { ::ClickAt(&List(), at, modifier); }

};

} // namespace

TEST_F(PagesListMouse, MarkBoxTogglesInclusionAndLeavesTheSelection)
{
    SelectPages({0}, 0);
    const wxRect cell = List().GetThumbnailRect(2);
    ClickAt(wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
    EXPECT_FALSE(Group().IsPageIncluded(UsageKey(), 2));
    EXPECT_EQ(LastUndoName(), LangText("UNDO/PAGESMARK"));
    EXPECT_EQ(Selected(), (std::vector<int>{0}));
    EXPECT_EQ(Group().FindMarked(), 0);
    // Step first, then the refresh.
    EXPECT_EQ(frame.log, (std::vector<std::string>{"refresh 1"}));
    ClickAt(wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
    EXPECT_TRUE(Group().IsPageIncluded(UsageKey(), 2));
    EXPECT_EQ(Steps(), 2);
}

TEST_F(PagesListMouse, PlainClickSelectsAndMarksOnePageWithoutAStep)
{
    SelectPages({1, 4}, 1);
    ClickPage(6);
    EXPECT_EQ(Selected(), (std::vector<int>{6}));
    EXPECT_EQ(Group().FindMarked(), 6);
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(link.pageText.Left(LangText("PAGES/SIZE").length()), LangText("PAGES/SIZE"));
    // Outside every thumbnail the selection goes.
    ClickAt(wxPoint(290, 190));
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(Group().FindMarked(), -1);
}

TEST_F(PagesListMouse, ShiftSelectsTheRangeFromTheMarkedPage)
{
    SelectPages({2}, 2);
    ClickPage(6, WXK_SHIFT);
    EXPECT_EQ(Selected(), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(Group().FindMarked(), 6);
    // Backwards from the new marked page.
    ClickPage(4, WXK_SHIFT);
    EXPECT_EQ(Selected(), (std::vector<int>{4, 5, 6}));
}

TEST_F(PagesListMouse, ShiftWithoutAMarkedPageAddsThePage)
{
    SelectPages({0, 1}, -1);
    ClickPage(5, WXK_SHIFT);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 5}));
    EXPECT_EQ(Group().FindMarked(), 5);
}

TEST_F(PagesListMouse, CtrlOnTheMarkedPageClearsIt)
{
    SelectPages({1, 3}, 3);
    ClickPage(3, WXK_CONTROL);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    EXPECT_EQ(Group().FindMarked(), -1);
    ClickPage(5, WXK_CONTROL);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 5}));
    EXPECT_EQ(Group().FindMarked(), 5);
}

TEST_F(PagesListMouse, PressOnASelectedPageKeepsTheSelectionForADrag)
{
    SelectPages({1, 3, 5}, 1);
    ClickPage(3);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(Group().FindMarked(), 3);
    EXPECT_FALSE(wxPagesList::IsDragging());
}

// The whole way through the toolkit: press, drag with the button held, release over a slot.
// Also with the release made before the list handles the movement that starts its drag (a
// quick hand on a busy machine): the drag ends with that release and drops there.
class PagesListDrag : public PagesListMouse {
protected:
    // On the screen, over the left part of the thumbnail at the index: the slot before it.
    wxPoint SlotBefore(int index)
    {
        const wxRect cell = List().GetThumbnailRect(index);
        return List().ClientToScreen(wxPoint(cell.x + 5, cell.y + 20));
    }

    // The first page pressed and dragged to the screen point, the release made there; released
    // first, the pointer then moves on along movedOn, all before the list handles the drag.
    bool DragFirstPage(wxPoint target, bool releasedFirst, const std::vector<wxPoint>& movedOn = {})
    {
        SelectPages({}, -1);
        wxUIActionSimulator sim;
        const wxRect first = List().GetThumbnailRect(0);
        const wxRect third = List().GetThumbnailRect(2);
        const wxPoint start = List().ClientToScreen(wxPoint(first.x + 20, first.y + 8));
        std::vector<wxPoint> way;
        for (int i = 1; i <= 10; ++i)
            way.push_back(start + wxPoint((third.x + 20 - first.x - 20) * i / 10, 12 * i / 10));
        way.push_back(target);
        way.push_back(target + wxPoint(1, 1));
        PointerScript script(std::move(way));

        sim.MouseMove(start);
        Settle();
        WaitOutDoubleClickTime();
        PressAtDisplay();
        Settle();
        EXPECT_EQ(Selected(), (std::vector<int>{0}));
        return script.Play(start + wxPoint(4, 4), releasedFirst, movedOn);
    }
};

class PagesListRealDrag : public PagesListDrag, public testing::WithParamInterface<bool> {};

TEST_P(PagesListRealDrag, MovesThePageToTheSlot)
{
    EXPECT_TRUE(DragFirstPage(SlotBefore(3), GetParam()));
    EXPECT_EQ(Order(), (std::vector<int>{2, 3, 1, 4, 5, 6, 7, 8}));
    EXPECT_EQ(LastUndoName(), LangText("UNDO/PAGESCHANGEORDER"));
    EXPECT_FALSE(wxPagesList::IsDragging());
}

// The pointer goes on after the early release, over another slot or off the list, before the
// list catches up: the page goes where the button went up, or nowhere when that was off the
// list; never where the pointer went after.
TEST_F(PagesListDrag, AReleaseMadeBeforeTheDragStartsDropsThereWhereverThePointerGoesOn)
{
    constexpr int kOff = -1;
    struct Case {
        int releasedBefore; // the slot before this thumbnail, or kOff: beside the list
        std::vector<int> movedOnBefore;
    };
    const Case cases[] = {
        {3, {6}},
        {kOff, {3}},
        {kOff, {6, 3}},
        {3, {kOff}},
        {6, {kOff, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "released before " << c.releasedBefore << ", moved on before "
                                        << testing::PrintToString(c.movedOnBefore));
        const auto over = [this](int slot) {
            return slot == kOff ? List().ClientToScreen(wxPoint(List().GetClientSize().x + 60, 100)) : SlotBefore(slot);
        };
        std::vector<wxPoint> movedOn;
        for (int slot : c.movedOnBefore)
            movedOn.push_back(over(slot));
        const std::vector<int> before = Order();
        const int steps = Steps();
        EXPECT_TRUE(DragFirstPage(over(c.releasedBefore), true, movedOn));
        std::vector<int> expected = before;
        if (c.releasedBefore != kOff) {
            expected.erase(expected.begin());
            expected.insert(expected.begin() + c.releasedBefore - 1, before.front());
        }
        EXPECT_EQ(Order(), expected);
        EXPECT_EQ(Steps(), steps + (c.releasedBefore != kOff ? 1 : 0));
        EXPECT_FALSE(wxPagesList::IsDragging());
    }
}

INSTANTIATE_TEST_SUITE_P(Release, PagesListRealDrag, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "MadeBeforeTheDragStarts" : "AtTheEndOfTheWay";
                         });
