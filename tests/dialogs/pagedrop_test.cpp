// Moving the selected pages to a slot of a group: the order they arrive in, and the
// references that move nothing.
#include "model/pagedrop.h"

#include "dialogs/pageslist.h"
#include "dialogs/stranadataobject.h"
#include "foundation/langtext.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "tests/dialogs/pageswindowtestsupport.h"
#include "tests/widgets/widgettestsupport.h"

namespace {

struct DropCase {
    std::vector<int> selected;
    int marked;
    int slot;
    std::vector<int> order;
};

class PageDrop : public PagesListTest {
protected:
    PageDrop()
    {
        AddPages(10);
        SetListClientSize(130, 400);
    }

    // The window point of a slot's insertion gap in the list (two columns).
    wxPoint SlotPoint(int slot)
    {
        const wxRect cell = List().GetThumbnailRect(slot);
        return wxPoint(cell.x + 10, cell.y + 20);
    }

    const wxStranaDataObject& Reference(int page, int group)
    {
        m_reference.SetPageReference(page, group, wxStranaDataObject::kFromPagesList);
        return m_reference;
    }

private:
    wxStranaDataObject m_reference{nullptr, wxDataFormat(kStranaFormatName)};
};

} // namespace

TEST_F(PageDrop, SelectedPagesArriveAroundTheMarkedPage)
{
    const DropCase cases[] = {
        {{3, 5, 7}, 5, 2, {0, 3, 1, 5, 2, 7, 4, 6, 8, 9}},
        {{4, 5, 6}, 5, 2, {0, 1, 4, 5, 6, 2, 3, 7, 8, 9}},
        {{0}, 0, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
        {{8, 9}, 9, 0, {8, 9, 0, 1, 2, 3, 4, 5, 6, 7}},
        {{2}, 2, 2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const DropCase& c : cases) {
        Group().Clear();
        AddPages(10);
        SelectPages(c.selected, c.marked);
        ASSERT_TRUE(MoveSelectedPages(Sources(), 0, c.slot, c.marked, 0, UsageKey()));
        std::vector<int> order;
        for (int number : Order())
            order.push_back(number - 1);
        EXPECT_EQ(order, c.order) << "slot " << c.slot;
        // The moved pages stay selected and the marked page marked.
        EXPECT_EQ(static_cast<int>(Selected().size()), static_cast<int>(c.selected.size()));
        EXPECT_EQ(Group().GetPageNumberAt(Group().FindMarked()), c.marked + 1);
    }
}

TEST_F(PageDrop, DropOnTheListRecordsOneStep)
{
    SelectPages({3, 5, 7}, 5);
    Controller().PushUndo("pages", false);
    frame.log.clear();
    const wxPoint at = SlotPoint(2);
    List().OnDropReorder(at.x, at.y, Reference(5, 0));
    EXPECT_EQ(Order(), (std::vector<int>{1, 4, 2, 6, 3, 8, 5, 7, 9, 10}));
    EXPECT_EQ(LastUndoName(), LangText("UNDO/PAGESCHANGEORDER"));
    EXPECT_EQ(frame.log, (std::vector<std::string>{"refresh 2"}));
    Controller().Undo();
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(PageDrop, BehindTheLastPageAppends)
{
    SelectPages({1}, 1);
    // Below the last row: the slot after the last page.
    List().OnDropReorder(100, 370, Reference(1, 0));
    EXPECT_EQ(Order().back(), 2);
    EXPECT_EQ(Order().front(), 1);
}

TEST_F(PageDrop, PagesMoveFromAnotherGroup)
{
    Sources().CreateGroup(1);
    AddPages(3, 1, "b");
    SelectPages({0, 2}, 2, 1);
    SelectPages({4}, 4, 0);
    const wxPoint at = SlotPoint(1);
    List().OnDropReorder(at.x, at.y, Reference(2, 1));
    EXPECT_EQ(Order(1), (std::vector<int>{2}));
    EXPECT_EQ(Order(0), (std::vector<int>{1, 1, 3, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The marked page at the slot, the other one as far before it as it was, at most to the start.
    EXPECT_EQ(Selected(0), (std::vector<int>{0, 2}));
    EXPECT_EQ(Group(0).FindMarked(), 2);
    EXPECT_TRUE(Group(0).IsPageIncluded(UsageKey(), 0));
    EXPECT_EQ(Group(0).GetPage(0).GetFileName(), "/src/b.pdf");
    EXPECT_EQ(Group(0).GetPage(2).GetFileName(), "/src/b.pdf");
    EXPECT_EQ(LastUndoName(), LangText("UNDO/PAGESCHANGEORDER"));
}

TEST_F(PageDrop, NothingMovesWithoutAMarkedPageOrAGroup)
{
    SelectPages({3, 4}, -1);
    const wxPoint at = SlotPoint(1);
    List().OnDropReorder(at.x, at.y, Reference(-1, 0));
    List().OnDropReorder(at.x, at.y, Reference(3, 17));
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(Selected(), (std::vector<int>{3, 4}));
    EXPECT_EQ(Steps(), 0);
    EXPECT_TRUE(frame.log.empty());
    // In the scroll band at the top nothing happens either.
    SelectPages({3}, 3);
    List().OnDropReorder(10, 3, Reference(3, 0));
    EXPECT_EQ(Steps(), 0);
}

TEST_F(PageDrop, ReferencesOfAnyNumberStayInsideTheGroup)
{
    SelectPages({2, 6}, 6);
    ASSERT_TRUE(MoveSelectedPages(Sources(), 0, 4, 2147483647, 0, UsageKey()));
    EXPECT_EQ(Group().GetCount(), 10);
    SelectPages({2, 6}, 6);
    ASSERT_TRUE(MoveSelectedPages(Sources(), 0, 4, -2147483647 - 1, 0, UsageKey()));
    EXPECT_EQ(Group().GetCount(), 10);
}
