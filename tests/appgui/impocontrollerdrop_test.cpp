/*
 * Drives the controller through page drops, a blank page, side swaps, and the moving and deletion
 * of impositions, then checks what each left behind. The fixture builds a small job and starts
 * with an empty frame log, so a test sees just the notices of its own calls. Three records are
 * compared: the model itself, read through the current imposition and group 0; the undo count and
 * name; and what the frame was told. Questions to the user are answered by a handler that stores
 * their texts, so a refusal can be checked without a box on the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/impocontroller.h"
#include "engine/impo.h"
#include "foundation/userquery.h"
#include "model/impolist.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "tests/appgui/controllertestsupport.h"

namespace {

using Log = std::vector<std::string>;

// A 1 x 2 grid over six pages of group 0, nothing selected, the first undo step recorded.
class DropTest : public ControllerTest {
protected:
    DropTest()
    {
        // The handler is shared beyond this fixture, so the one it displaces is kept and put back
        // by the destructor. Without that, later tests would call a lambda whose fixture no longer
        // exists.
        m_previous = SetUserQueryHandler([this](const UserQuery& query) {
            asked.push_back(query.message.ToStdString());
            return static_cast<int>(kAnswerOk);
        });
        Controller().SetJobMode(4, false);
        AddSourcePages(Controller().GetPageSources(), 0, 6, {Current().GetKey()});
        Current().autoMargins = false;
        EXPECT_TRUE(Current().SetGridSize(1, 2, false));
        Current().Recalculate(false);
        Controller().PushUndo("start", true);
        // The setup may have told the frame things already. Tests compare the whole log, so it has
        // to start empty.
        frame.log.clear();
    }
    ~DropTest() override { SetUserQueryHandler(m_previous); }

    // Looked up on each call and not kept, since a test may change which imposition is current or
    // delete one.
    Impo& Current() { return *Controller().GetCurrentImpo(); }
    PageGroup& Group() { return Controller().GetPageSources().GetGroup(0); }
    // Page numbers in group order. Numbers start at 1 while the indices used for selecting start
    // at 0, so index 3 of the untouched group is page 4.
    std::vector<int> Order()
    {
        std::vector<int> numbers;
        for (int i = 0; i < Group().GetCount(); ++i)
            numbers.push_back(Group().GetPageNumberAt(i));
        return numbers;
    }
    wxString UndoName()
    {
        wxString name;
        Controller().GetUndoName(name);
        return name;
    }

    std::vector<std::string> asked;

private:
    UserQueryHandler m_previous;
};

// The job changes, the layout is recalculated, the step recorded, and the windows hear of it
// once: the palettes the job uses, the controls, then one notice for the views.
TEST_F(DropTest, APageDropReachesTheWindowsOnce)
{
    Group().Select(1, true, false, false);
    Group().Select(3, true, false, false);
    // The mark lets the move happen, and the whole selection goes along: indices 1 and 3 are pages
    // 2 and 4, which land in front in their old order, giving 2, 4, 1, 3, 5, 6.
    Group().MarkOnly(3);
    ASSERT_TRUE(Controller().MovePagesToSlot(0, 0, 3, 0));
    EXPECT_EQ(Order(), (std::vector<int>{2, 4, 1, 3, 5, 6}));
    // The fixture recorded the first step, so one drop makes two.
    EXPECT_EQ(Controller().GetUndoCount(), 2);
    EXPECT_EQ(UndoName(), "UNDO/PAGESCHANGEORDER");
    EXPECT_EQ(frame.log, (Log{"job changed", "units 1,5", "show layout pages"}));
    EXPECT_EQ(frame.CountShown("layout"), 1);
}

TEST_F(DropTest, NothingMarkedMovesNothing)
{
    // Index 1 is selected but not marked. Selection alone does not start a move, and a refused
    // move must leave the order, the undo steps and the log untouched.
    Group().Select(1, true, false, false);
    EXPECT_FALSE(Controller().MovePagesToSlot(0, 0, 1, 0));
    EXPECT_FALSE(Controller().MovePagesToSlot(0, 0, 1, 5));
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Controller().GetUndoCount(), 1);
    EXPECT_TRUE(frame.log.empty());
}

// A group past the job file's page limit could be saved but never opened again: pages dropped
// into another group, and a blank page, come only while the group has room, and a box says
// how many still fit. Pages that fill the group exactly are taken.
TEST_F(DropTest, PagesComeIntoAGroupOnlyWhileAJobFileTakesIt)
{
    const struct {
        const char* name;
        int before;
        bool blank;
        bool taken;
    } cases[] = {
        {"two dropped pages, room for one", PageGroup::kMaxStoredPages - 1, false, false},
        {"two dropped pages filling the group", PageGroup::kMaxStoredPages - 2, false, true},
        {"a blank page into a full group", PageGroup::kMaxStoredPages, true, false},
        {"a blank page filling the group", PageGroup::kMaxStoredPages - 1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PageSources& sources = Controller().GetPageSources();
        // A taken case changes both groups, so each case builds them again from nothing.
        for (int id : {0, 1})
            sources.RemoveGroup(id);
        AddSourcePages(sources, 0, 6, {Current().GetKey()});
        AddSourcePages(sources, 1, c.before, {Current().GetKey()});
        Group().Select(1, true, true, false);
        Group().Select(3, true, false, false);
        Group().MarkOnly(3);
        // Undo steps pile up over the cases, so the count is compared with the one just before the
        // action.
        const int steps = Controller().GetUndoCount();
        asked.clear();

        if (c.blank)
            Controller().InsertBlankPage(1);
        else
            EXPECT_EQ(Controller().MovePagesToSlot(1, 0, 0, 0), c.taken);

        EXPECT_EQ(sources.GetGroup(1).GetCount(), c.taken ? PageGroup::kMaxStoredPages : c.before);
        // Two of the six pages leave group 0 only when a drop is taken: 6 - 2 = 4. A refused drop
        // must not take them out first, and a blank page comes from no group.
        EXPECT_EQ(Group().GetCount(), c.taken && !c.blank ? 4 : 6);
        EXPECT_EQ(Controller().GetUndoCount(), c.taken ? steps + 1 : steps);
        if (c.taken) {
            EXPECT_TRUE(asked.empty());
            continue;
        }
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], "MSG/GROUPFULL");
    }
}

TEST_F(DropTest, SwappedSidesTradeTheirPages)
{
    Current().GetPosition(0)->SetPage(0, 4, false);
    Current().GetPosition(1)->SetPage(0, 5, false);
    Controller().SwapPositionSides(0, false, 1, false);
    // The last argument picks the side in SetPage as in GetPageIndex, so 4 and 5 trade places
    // between the same sides of two positions.
    EXPECT_EQ(Current().GetPosition(0)->GetPageIndex(false), 5);
    EXPECT_EQ(Current().GetPosition(1)->GetPageIndex(false), 4);
    EXPECT_EQ(UndoName(), "UNDO/PUTPAGE");
    EXPECT_EQ(frame.CountShown("layout"), 1);

    // A side dropped on itself changes nothing and records nothing; the canvas repaints.
    const int steps = Controller().GetUndoCount();
    frame.log.clear();
    Controller().SwapPositionSides(1, false, 1, false);
    EXPECT_EQ(Controller().GetUndoCount(), steps);
    EXPECT_EQ(frame.log, Log{"show"});
}

TEST_F(DropTest, ADroppedPageGoesOnTheSideItLandedOn)
{
    Controller().DropPageOnPosition(0, 1, 1, false);
    EXPECT_EQ(Current().GetPosition(1)->GetPageSource(false), 0);
    // Placing a page must also enter its use under the imposition's usage key; the position alone
    // does not show that.
    EXPECT_TRUE(Group().IsPageIncluded(Current().GetUsageKey(), 1));
    EXPECT_EQ(UndoName(), "UNDO/PUTPAGE");
    EXPECT_EQ(Controller().GetUndoCount(), 2);
    EXPECT_EQ(frame.CountShown("layout"), 1);
}

TEST_F(DropTest, RemovedImpositionsTakeTheirPageUseAlong)
{
    ImpoList& impositions = Controller().GetImpoList();
    const int first = Current().GetKey();
    const int added = Controller().AppendImpo(1, true);
    Group().GetPage(0).Include(added);
    // The keys are given in the wanted order, so the imposition added last comes to index 0 and
    // the first one to index 1.
    Controller().MoveImpos({added, first});
    EXPECT_EQ(impositions.FindImpo(added)->GetIndex(), 0);
    EXPECT_EQ(impositions.FindImpo(first)->GetIndex(), 1);
    Controller().DeleteImpo(added, first);
    EXPECT_EQ(impositions.FindImpo(added), nullptr);
    // No page may keep a use entry for a key that the list no longer finds.
    EXPECT_FALSE(Group().GetPage(0).IsIncluded(added));
    // The current imposition stays one that exists.
    Controller().SetCurrentImpo(added);
    EXPECT_EQ(Current().GetKey(), first);
}

} // namespace
