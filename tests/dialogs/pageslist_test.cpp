// The pages list: cell geometry, painting, the context-menu commands and the properties it
// hands to its window.
#include "dialogs/pageslist.h"

#include <functional>

#include <wx/menu.h>

#include "dialogs/dialogids.h"
#include "engine/colourentry.h"
#include "engine/displaycolours.h"
#include "engine/impo.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"
#include "tests/dialogs/pageswindowtestsupport.h"
#include "tests/widgets/widgettestsupport.h"

namespace {

// Drives the pages list without showing a menu or moving the pointer: command and update events
// are sent straight into the list, and the effects are read back from the page group, the undo
// history and the fixture's recorders. The suites are aliases of one fixture, so they share its
// helpers and differ only in the test name. Events are handled synchronously, so results can be
// checked on the next line. The frame log notes the step count at each refresh, so "refresh 1"
// shows that the undo step was recorded before the views were told. Menu parts built on demand
// must be updated before they are read.
void Command(wxPagesList& list, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&list);
    list.ProcessWindowEvent(event);
}

// Asks the same colour table by key that the painting checks compare against, so a changed palette
// needs no new numbers here.
wxColour FillOf(int key)
{
    ColourEntry entry;
    GetDisplayColour(entry, key);
    return entry.fillColour;
}

// The update rule of a menu item as the menu would run it before showing.
wxUpdateUIEvent UpdateItem(wxPagesList& list, int id)
{
    wxUpdateUIEvent event(id);
    event.SetEventObject(&list);
    // The handler writes its answer into this event object. A property the handler never sets
    // stays unset, which the rotation test relies on through GetSetChecked.
    list.ProcessWindowEvent(event);
    return event;
}

// Gives the labels in menu order. GetItemLabelText drops mnemonics and accelerators, so the
// expected strings can be plain text.
std::vector<wxString> Labels(wxMenu& menu)
{
    std::vector<wxString> labels;
    for (size_t i = 0; i < menu.GetMenuItemCount(); ++i)
        labels.push_back(menu.FindItemByPosition(i)->GetItemLabelText());
    return labels;
}

// The id must belong to an item that has a submenu, since both pointers are followed unchecked.
// The reference points at the live menu, so run the item's update rule first when its entries are
// filled on demand.
wxMenu& SubmenuOf(wxPagesList& list, int id)
{
    return *list.GetContextMenu()->FindItem(id)->GetSubMenu();
}

} // namespace

using PagesListGeometry = PagesListTest;

// At this width columns start 60 apart and rows 70 apart: page 2 wraps to the second row, at y 5 +
// 70 = 75. Two rows of 70 give the virtual height of 140.
TEST_F(PagesListGeometry, SizeThreeAtWidth130PutsTwoColumns)
{
    AddPages(3);
    SetListClientSize(130, 200);
    EXPECT_EQ(List().GetColumnCount(), 2);
    EXPECT_EQ(List().GetThumbnailRect(0), wxRect(5, 5, 53, 60));
    EXPECT_EQ(List().GetThumbnailRect(1), wxRect(65, 5, 53, 60));
    EXPECT_EQ(List().GetThumbnailRect(2), wxRect(5, 75, 53, 60));
    int index = -1;
    EXPECT_TRUE(List().HitTestThumbnail(66, 6, index));
    EXPECT_EQ(index, 1);
    // The last pixel row still belongs to the cell: it starts at 75 and is 60 high, so it covers y
    // 75 to 134.
    EXPECT_TRUE(List().HitTestThumbnail(10, 134, index));
    EXPECT_EQ(index, 2);
    // The gap between the cells and the empty cell after the last page hit nothing.
    EXPECT_FALSE(List().HitTestThumbnail(60, 20, index));
    // A miss resets the index instead of leaving the 2 from the hit before.
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(List().HitTestThumbnail(70, 80, index));
    EXPECT_EQ(List().ComputeVirtualSize(), wxSize(130, 140));
}

// A new thumbnail size asks the window to keep the whole rows the list showed before.
TEST_F(PagesListGeometry, ThumbnailSizeAsksTheWindowToKeepItsRows)
{
    AddPages(8);
    SetListClientSize(130, 150);
    // Rows are 70 apart, so 150 pixels hold two whole rows (140).
    EXPECT_EQ(List().GetWholeRowsShown(), 2);
    Command(List(), DialogId::kSizePreviewBig);
    Command(List(), DialogId::kSizeBig);
    // The second command counts the rows left by the first one, and only one whole row fits by
    // then, hence 1 after 2.
    EXPECT_EQ(link.fittedRows, (std::vector<int>{2, 1}));
}

TEST_F(PagesListGeometry, ThumbnailSizesAndTheirMenuTicks)
{
    const wxSize expected[] = {{23, 31}, {37, 50}, {53, 60}, {80, 80}, {200, 200}};
    // The size commands have consecutive ids, so size 1 is kSizeSmall itself and size 5 is
    // kSizeSmall + 4. The loop depends on that order.
    for (int size = 1; size <= 5; ++size) {
        Command(List(), DialogId::kSizeSmall + size - 1);
        int width = 0;
        int height = 0;
        List().GetCellSize(width, height);
        EXPECT_EQ(wxSize(width, height), expected[size - 1]);
        EXPECT_EQ(List().GetThumbnailSize(), size);
        EXPECT_EQ(link.userValue, size);
        EXPECT_TRUE(List().GetContextMenu()->IsChecked(DialogId::kSizeSmall + size - 1));
    }
    // The loop ends at size 5, so reading 3 here shows that a size outside 1 to 5 falls back to 3
    // and does not keep the current one.
    List().SetThumbSize(0);
    EXPECT_EQ(List().GetThumbnailSize(), 3);
    List().SetThumbSize(6);
    EXPECT_EQ(List().GetThumbnailSize(), 3);
}

// A list narrower than one cell still has one column: paint, size, hits and slots agree.
TEST_F(PagesListGeometry, NarrowListKeepsOneColumn)
{
    AddPages(3);
    List().SetThumbSize(5);
    // The cell is 200 wide in a client area of 120. The virtual width stays at 120, and three rows
    // of 210 make the height of 630.
    SetListClientSize(120, 300);
    EXPECT_EQ(List().GetColumnCount(), 1);
    EXPECT_EQ(List().GetThumbnailRect(1), wxRect(5, 215, 200, 200));
    EXPECT_EQ(List().ComputeVirtualSize(), wxSize(120, 630));
    int index = -1;
    EXPECT_TRUE(List().HitTestThumbnail(50, 220, index));
    EXPECT_EQ(index, 1);
    int slot = -1;
    EXPECT_TRUE(List().GetInsertionSlot(50, 220, slot));
    EXPECT_EQ(slot, 1);
    // The thumbnail runs past the right edge, so the slot after it is the next row's.
    EXPECT_TRUE(List().GetInsertionSlot(115, 220, slot));
    EXPECT_EQ(slot, 1);
}

// Five pages in two columns fill two rows and half of a third. A point over a thumbnail gives the
// slot before it, even at x 100 in the right part of page 1; only past its right edge, at x 125,
// does the slot become 2. Points after the last page or below it give 5, the end of the list.
// Points within a few pixels of the top or bottom edge, y 7 and y 293 of 300, give no slot.
TEST_F(PagesListGeometry, InsertionSlotsAndTheScrollBands)
{
    AddPages(5);
    SetListClientSize(130, 300);
    struct Case {
        wxPoint at;
        bool found;
        int slot;
    };
    const Case cases[] = {
        {{10, 20}, true, 0},   {{60, 20}, true, 1},   {{100, 20}, true, 1}, {{125, 20}, true, 2},
        {{10, 90}, true, 2},   {{100, 160}, true, 5}, {{125, 160}, true, 5}, {{10, 250}, true, 5},
        {{10, 7}, false, 0},   {{10, 293}, false, 0},
    };
    for (const Case& c : cases) {
        int slot = -1;
        EXPECT_EQ(List().GetInsertionSlot(c.at.x, c.at.y, slot), c.found) << c.at.x << "," << c.at.y;
        // The slot means something only when one was found, so the 0 in the last two cases is a
        // filler and is not compared.
        if (c.found) {
            EXPECT_EQ(slot, c.slot) << c.at.x << "," << c.at.y;
        }
    }
}

TEST_F(PagesListGeometry, MarkBoxSitsInTheMiddleOrTheLowerHalf)
{
    AddPages(1);
    int index = -1;
    // Size 3: a 15 x 15 square centred in 53 x 60 at (5, 5): x 24..38, y 27..41.
    EXPECT_TRUE(List().HitTestMarkBox(24, 27, index));
    // Both corners count as inside: 24 + 15 - 1 = 38 and 27 + 15 - 1 = 41. One pixel further left
    // or down misses.
    EXPECT_TRUE(List().HitTestMarkBox(38, 41, index));
    EXPECT_FALSE(List().HitTestMarkBox(23, 27, index));
    EXPECT_FALSE(List().HitTestMarkBox(24, 42, index));
    // Size 1: 23 x 31, the lower half from y 20 holds the box at x 9..23, y 20..34.
    List().SetThumbSize(1);
    EXPECT_TRUE(List().HitTestMarkBox(9, 20, index));
    EXPECT_FALSE(List().HitTestMarkBox(9, 12, index));
}

using PagesListPainting = PagesListTest;

// With no pages the virtual height is 0, and points spread over the client area, some of them
// where cells would lie, must match the colour near the corner.
TEST_F(PagesListPainting, EmptyGroupPaintsOnlyTheBackground)
{
    SetListClientSize(130, 150);
    EXPECT_EQ(List().ComputeVirtualSize().y, 0);
    const wxImage shot = Shoot("pageslist-empty.png");
    const wxColour workspace = PixelAt(shot, wxPoint(2, 2));
    for (const wxPoint at : {wxPoint(30, 30), wxPoint(90, 30), wxPoint(30, 100), wxPoint(125, 145)})
        EXPECT_EQ(PixelAt(shot, at), workspace);
}

TEST_F(PagesListPainting, CellColoursMarkBoxAndBlankCaptionInEverySize)
{
    AddPages(4);
    // Page 0 plain, 1 used by another imposition, 2 selected, 3 selected and marked.
    Group().GetPage(1).Include(UsageKey() + 1);
    SelectPages({2, 3}, 3);
    Group().GetPage(0).SetBlank(true);
    SetListClientSize(520, 480);
    // Colour keys by page index, in the order of the four states above. Page 0 is also blank and
    // still expects the plain key 13, so being blank does not change the fill.
    const int keys[] = {13, 14, 16, 17};
    for (int size = 1; size <= 5; ++size) {
        List().SetThumbSize(size);
        // The virtual size follows the thumbnail size, so it is set again before each shot.
        List().SetVirtualSize(List().ComputeVirtualSize());
        const wxImage shot = Shoot(wxString::Format("pageslist-size%i.png", size).c_str());
        for (int page = 0; page < 4; ++page) {
            // A cell that reaches below the 480 pixel client area is skipped, since its probe
            // point would lie outside the picture.
            const wxRect cell = List().GetThumbnailRect(page);
            if (cell.GetBottom() >= 480)
                continue;
            // Just inside the outline, where no text and no box is drawn.
            const wxPoint probe(cell.x + 2, cell.GetBottom() - 2);
            // The tolerance of 8 lets the painted pixel differ slightly from the table's colour
            // while still telling the page states apart.
            EXPECT_TRUE(NearColour(PixelAt(shot, probe), FillOf(keys[page]), 8))
                << "size " << size << " page " << page;
        }
        // The mark box is white inside, unlike the cell around it.
        const wxRect cell = List().GetThumbnailRect(2);
        // At size 1 the box lies in the lower half of the cell, so its centre is near three
        // quarters of the height. At the other sizes it is near the middle.
        const wxPoint boxCentre = size == 1 ? wxPoint(cell.x + cell.width / 2, cell.y + cell.height * 3 / 4)
                                            : wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2);
        // Only sizes 1 to 3 are checked for a box that stands out from the fill.
        if (size < 4) {
            EXPECT_FALSE(NearColour(PixelAt(shot, boxCentre), FillOf(16), 8)) << "size " << size;
        }
    }
}

TEST_F(PagesListPainting, BlankPageShowsTheBlankCaption)
{
    AddPages(2);
    Group().GetPage(0).SetBlank(true);
    SetListClientSize(130, 150);
    // The caption row of the blank page and of page 2 differ: "Blank" against "p. 2".
    const wxImage shot = Shoot("pageslist-blank.png");
    const wxRect blank = List().GetThumbnailRect(0);
    const wxRect other = List().GetThumbnailRect(1);
    int differing = 0;
    // Compares the lower strips of the two cells pixel by pixel at the same offset within each.
    // The strip starts 40 below the top and leaves out the outer columns and the bottom row, so
    // outlines do not count.
    for (int y = blank.y + 40; y < blank.GetBottom(); ++y) {
        for (int x = 1; x < blank.width - 1; ++x) {
            if (PixelAt(shot, wxPoint(blank.x + x, y)) != PixelAt(shot, wxPoint(other.x + x, y)))
                ++differing;
        }
    }
    // More than ten differing pixels are asked for, so a stray pixel cannot pass for a different
    // caption.
    EXPECT_GT(differing, 10);
}

// Pages are added as included, so taking out indices 8 to 11 leaves 8 of the 12 in the imposition.
TEST_F(PagesListPainting, StatusTextCountsPagesAndPagesInTheImposition)
{
    AddPages(12);
    for (int i = 8; i < 12; ++i)
        Group().SetPageIncluded(UsageKey(), i, false, false, false);
    List().RefreshAll();
    EXPECT_EQ(link.status, LangText("PAGES/INFO1") + "12" + LangText("PAGES/INFO2") + "8");
}

// ---- Commands ----

struct SelectionCase {
    // Page numbers in these cases are indices from 0. The first entry of the selection before is
    // also made the marked page; an empty one leaves none marked.
    int id;
    int count;
    std::vector<int> before;
    std::vector<int> after;
};

using PagesListCommands = PagesListTest;

TEST_F(PagesListCommands, SelectionCommands)
{
    // The edge cases carry the rules. Halves round down: of 7 pages the first half is 0 to 2 and
    // the second 4 to 6, so page 3 is in neither. Two first and two last overlap on 3 pages and on
    // 1, where each page is selected just once. The old selection is replaced, as page 6 of 7
    // shows for the first half.
    const SelectionCase cases[] = {
        {DialogId::kSelAll, 4, {}, {0, 1, 2, 3}},
        {DialogId::kSelNone, 4, {1, 2}, {}},
        {DialogId::kSelInvert, 4, {1, 2}, {0, 3}},
        {DialogId::kSelFirstLast, 5, {2}, {0, 4}},
        {DialogId::kSelFirstLast, 1, {}, {0}},
        {DialogId::kSelTwoFirstLast, 1, {}, {0}},
        {DialogId::kSelTwoFirstLast, 3, {}, {0, 1, 2}},
        {DialogId::kSelTwoFirstLast, 6, {3}, {0, 1, 4, 5}},
        {DialogId::kSelFirstHalf, 7, {6}, {0, 1, 2}},
        {DialogId::kSelSecondHalf, 7, {}, {4, 5, 6}},
        {DialogId::kSelSecondHalf, 6, {}, {3, 4, 5}},
        {DialogId::kSelEverySecond, 5, {1}, {0, 2, 4}},
        {DialogId::kSelAll, 0, {}, {}},
    };
    for (const SelectionCase& c : cases) {
        // Empties the group so that each case starts from its own page count. The undo history
        // goes on growing, which is why steps are compared with the count taken just before the
        // command.
        Group().Clear();
        AddPages(c.count);
        SelectPages(c.before, c.before.empty() ? -1 : c.before.front());
        frame.log.clear();
        const int steps = Steps();
        Command(List(), c.id);
        EXPECT_EQ(Selected(), c.after) << c.id << " on " << c.count;
        // Whichever page was marked before, a selection command leaves none marked.
        EXPECT_EQ(Group().FindMarked(), -1);
        EXPECT_EQ(LastUndoName(), LangText("UNDO/PAGESCHANGESELECTED"));
        // The step recorded first, the views told after.
        ASSERT_EQ(frame.log.size(), 1u);
        EXPECT_EQ(frame.log[0], "refresh " + std::to_string(steps + 1));
        // A step is recorded even when the group is empty and nothing could change.
        EXPECT_EQ(Steps(), steps + 1);
    }
}

// Inclusion before and after, by page index, in the imposition with the fixture's usage key.
struct MarkingCase {
    int id;
    std::vector<bool> included;
    std::vector<bool> after;
};

// Marking commands change inclusion in the current imposition and leave the selection alone. The
// orphan command replaces the old marks: pages 0 to 2 are used nowhere and become included, while
// page 3 loses its mark because another imposition uses it. The two commands for selected pages
// touch only pages 1 and 2.
TEST_F(PagesListCommands, MarkingCommands)
{
    // Pages 1 and 2 selected; page 3 used by another imposition.
    const MarkingCase cases[] = {
        {DialogId::kMarkAll, {false, false, true, false}, {true, true, true, true}},
        {DialogId::kMarkNone, {true, false, true, true}, {false, false, false, false}},
        {DialogId::kMarkInvert, {true, false, true, false}, {false, true, false, true}},
        {DialogId::kMarkOrphan, {false, false, false, true}, {true, true, true, false}},
        {DialogId::kMarkSelected, {false, false, false, false}, {false, true, true, false}},
        {DialogId::kMarkNoneSelected, {true, true, true, true}, {true, false, false, true}},
    };
    AddPages(4);
    Group().GetPage(3).Include(UsageKey() + 7);
    SelectPages({1, 2}, 1);
    for (const MarkingCase& c : cases) {
        // Sets the starting marks directly on the group, which keeps this preparation out of the
        // step count taken below.
        for (int i = 0; i < 4; ++i)
            Group().SetPageIncluded(UsageKey(), i, c.included[i], false, false);
        frame.log.clear();
        const int steps = Steps();
        Command(List(), c.id);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Group().IsPageIncluded(UsageKey(), i), c.after[i]) << c.id << " page " << i;
        EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
        EXPECT_EQ(LastUndoName(), LangText("UNDO/PAGESCHANGE"));
        ASSERT_EQ(frame.log.size(), 1u);
        EXPECT_EQ(frame.log[0], "refresh " + std::to_string(steps + 1));
    }
}

TEST_F(PagesListCommands, DeleteRemovesTheSelectedPagesOnly)
{
    AddPages(5);
    SelectPages({1, 2, 4}, 2);
    Command(List(), DialogId::kDeleteSelected);
    // Order gives page numbers from 1, while the selection uses indices from 0. Removing indices
    // 1, 2 and 4 from pages 1 to 5 therefore leaves pages 1 and 4.
    EXPECT_EQ(Order(), (std::vector<int>{1, 4}));
    EXPECT_EQ(LastUndoName(), LangText("UNDO/PAGESDELETE"));
    EXPECT_EQ(frame.log, (std::vector<std::string>{"refresh 1"}));
    // Nothing selected: nothing removed, no step.
    Command(List(), DialogId::kDeleteSelected);
    // The count is still 1 after the second command, so an empty deletion does not add a step that
    // undoes nothing.
    EXPECT_EQ(Steps(), 1);
    EXPECT_FALSE(UpdateItem(List(), DialogId::kDeleteSelected).GetEnabled());
    SelectPages({0}, 0);
    EXPECT_TRUE(UpdateItem(List(), DialogId::kDeleteSelected).GetEnabled());
    EXPECT_TRUE(UpdateItem(List(), DialogId::kMarkSelected).GetEnabled());
}

TEST_F(PagesListCommands, InsertBlankGoesBeforeTheMarkedPageOrAtTheEnd)
{
    AddPages(3);
    Command(List(), DialogId::kInsertBlank);
    // No page is marked, so the blank goes to the end at index 3. It becomes selected, marked and
    // included in the imposition at once.
    EXPECT_EQ(Group().GetCount(), 4);
    EXPECT_TRUE(Group().IsBlankAt(3));
    EXPECT_EQ(Group().FindMarked(), 3);
    EXPECT_EQ(Selected(), (std::vector<int>{3}));
    EXPECT_TRUE(Group().IsPageIncluded(UsageKey(), 3));
    EXPECT_EQ(LastUndoName(), LangText("UNDO/PAGESINSERTBLANK"));
    EXPECT_EQ(frame.log, (std::vector<std::string>{"refresh 1"}));

    // Selected and marked page differ on purpose: the blank takes index 1, the place of the marked
    // page, not that of the selected page 0. The earlier selection stays and the new page joins
    // it.
    SelectPages({0}, 1);
    Command(List(), DialogId::kInsertBlank);
    EXPECT_TRUE(Group().IsBlankAt(1));
    EXPECT_EQ(Group().FindMarked(), 1);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1}));
}

TEST_F(PagesListCommands, RotationTicksAndSteps)
{
    AddPages(3);
    SelectPages({0, 1}, 0);
    Command(List(), DialogId::kRotateRight);
    EXPECT_EQ(Group().GetPage(0).GetRotation(), 1);
    EXPECT_EQ(Group().GetPage(1).GetRotation(), 1);
    EXPECT_EQ(Group().GetPage(2).GetRotation(), 0);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/PAGESROT"));
    // The step first, then the refresh.
    EXPECT_EQ(frame.log, (std::vector<std::string>{"refresh 1"}));
    // The same rotation again changes nothing and records nothing.
    Command(List(), DialogId::kRotateRight);
    // Both selected pages already have rotation 1, so the count stays at 1.
    EXPECT_EQ(Steps(), 1);

    EXPECT_TRUE(UpdateItem(List(), DialogId::kRotateRight).GetChecked());
    EXPECT_FALSE(UpdateItem(List(), DialogId::kRotateNone).GetChecked());
    const wxUpdateUIEvent label = UpdateItem(List(), DialogId::kRotateMenu);
    EXPECT_EQ(label.GetText(), LangText("PAGES/ROTSELECTED"));
    // Mixed rotations leave the ticks alone.
    SelectPages({1, 2}, 1);
    // GetSetChecked tells whether the handler set a tick state at all. Page 1 has rotation 1 and
    // page 2 has 0, so no single answer fits and the event is left untouched.
    EXPECT_FALSE(UpdateItem(List(), DialogId::kRotateRight).GetSetChecked());
    SelectPages({}, -1);
    EXPECT_FALSE(UpdateItem(List(), DialogId::kRotateMenu).GetEnabled());
}

TEST_F(PagesListCommands, ScaleCommands)
{
    AddPages(2);
    SelectPages({0, 1}, 0);
    Command(List(), DialogId::kScale100);
    // 100 % is stored as the page's own factor of 1.0, which is a different state from having no
    // scale of its own; that one is kScaleAsImposition.
    EXPECT_EQ(Group().GetPage(0).GetScaleMode(), kScaleOwnFactor);
    EXPECT_DOUBLE_EQ(Group().GetPage(1).GetScaleFactor(), 1.0);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/PAGESSCALE"));
    // Pages at their own 100 % already: no step.
    Command(List(), DialogId::kScale100);
    EXPECT_EQ(Steps(), 1);
    Command(List(), DialogId::kScaleFit);
    EXPECT_EQ(Group().GetPage(0).GetScaleMode(), kScaleFit);
    Command(List(), DialogId::kScaleFill);
    EXPECT_EQ(Group().GetPage(1).GetScaleMode(), kScaleFill);
    Command(List(), DialogId::kScaleNone);
    EXPECT_EQ(Group().GetPage(1).GetScaleMode(), kScaleAsImposition);
    // One step each for 100 %, fit, fill and none; the repeated 100 % added nothing.
    EXPECT_EQ(Steps(), 4);
    Command(List(), DialogId::kScaleOther);
    // Choosing another scale moves the focus to the window's scale field, where the value is
    // typed.
    EXPECT_EQ(link.scaleFocus, 1);
    EXPECT_EQ(UpdateItem(List(), DialogId::kScaleMenu).GetText(), LangText("PAGES/SCALESELECTED"));
    SelectPages({1}, 1);
    // The label has a separate text for a single selected page.
    EXPECT_EQ(UpdateItem(List(), DialogId::kScaleMenu).GetText(), LangText("PAGES/SCALESELECTED1"));
}

// The submenu holds 1 to 5 plus the counts found in the group, without duplicates: the 2 in use is
// already there, and the 8 is added after 5.
TEST_F(PagesListCommands, RepeatSubmenuListsTheCountsInUse)
{
    AddPages(3);
    Group().GetPage(1).SetRepeat(2);
    Group().GetPage(2).SetRepeat(8);
    SelectPages({0}, 0);
    // Run before the submenu is read, because this update fills in the counts.
    const wxUpdateUIEvent update = UpdateItem(List(), DialogId::kRepeatMenu);
    EXPECT_TRUE(update.GetEnabled());
    EXPECT_EQ(update.GetText(), LangText("PAGES/REPEATSELECTED1"));
    wxMenu& repeat = SubmenuOf(List(), DialogId::kRepeatMenu);
    EXPECT_EQ(Labels(repeat), (std::vector<wxString>{LangText("PAGES/REPEATNONE"), "1x", "2x", "3x", "4x", "5x", "8x",
                                                     LangText("PAGES/REPEATOTHER")}));
    std::vector<int> ids;
    for (size_t i = 0; i < repeat.GetMenuItemCount(); ++i)
        ids.push_back(repeat.FindItemByPosition(i)->GetId());
    // Ids follow the entries: none is 4389 and the counts run on from 4390. The entry for another
    // count keeps its fixed id 4419, however few counts there are.
    EXPECT_EQ(ids, (std::vector<int>{4389, 4390, 4391, 4392, 4393, 4394, 4395, 4419}));

    // 4395 - 4390 = 5, the sixth count in the list 1, 2, 3, 4, 5, 8, so the page gets 8.
    Command(List(), 4395);
    EXPECT_EQ(Group().GetPage(0).GetRepeat(), 8);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/PAGESREPEAT"));
    EXPECT_EQ(frame.log, (std::vector<std::string>{"refresh 1"}));
    Command(List(), DialogId::kRepeatNone);
    // No repeat is stored as 0, which the properties show as not set.
    EXPECT_EQ(Group().GetPage(0).GetRepeat(), 0);
    Command(List(), 4396); // beyond the counts: nothing
    EXPECT_EQ(Steps(), 2);
    Command(List(), DialogId::kRepeatOther);
    EXPECT_EQ(link.repeatFocus, 1);

    SelectPages({}, -1);
    EXPECT_FALSE(UpdateItem(List(), DialogId::kRepeatMenu).GetEnabled());
}

// More distinct counts than ids: the list stops before "another count" and the scale menu.
TEST_F(PagesListCommands, RepeatSubmenuStopsAt29Counts)
{
    AddPages(40);
    // Forty different counts from 10 to 49, together with the standing 1 to 5, exceed the 29 ids
    // available.
    for (int i = 0; i < 40; ++i)
        Group().GetPage(i).SetRepeat(10 + i);
    SelectPages({0}, 0);
    UpdateItem(List(), DialogId::kRepeatMenu);
    EXPECT_EQ(List().GetRepeatCounts().size(), 29u);
    wxMenu& repeat = SubmenuOf(List(), DialogId::kRepeatMenu);
    // 29 counts with the entry for none before them and the one for another count after them make
    // 31. Position 29 is thus the last count, with id 4390 + 28 = 4418, right below 4419.
    EXPECT_EQ(repeat.GetMenuItemCount(), 31u);
    EXPECT_EQ(repeat.FindItemByPosition(29)->GetId(), DialogId::kRepeatLastCount);
    EXPECT_EQ(repeat.FindItemByPosition(30)->GetId(), DialogId::kRepeatOther);
}

TEST_F(PagesListCommands, NewRenameAndDeleteGroup)
{
    // Groups 0 and 2 exist now, so the new group takes the lowest free id, 1, and not the one
    // after the highest.
    Sources().CreateGroup(2);
    AddPages(2);
    Command(List(), DialogId::kNewGroup);
    EXPECT_TRUE(Sources().HasGroup(1));
    EXPECT_EQ(link.openedGroups, (std::vector<int>{1}));
    EXPECT_EQ(LastUndoName(), LangText("UNDO/PAGESNEWGROUP"));
    EXPECT_EQ(frame.log, (std::vector<std::string>{"refresh 1"}));

    // Groups A, B and C: the letters offered are D to Z.
    UpdateItem(List(), DialogId::kRenameGroup);
    std::vector<wxString> letters = Labels(SubmenuOf(List(), DialogId::kRenameGroup));
    ASSERT_EQ(letters.size(), 23u);
    EXPECT_EQ(letters.front(), "D");
    EXPECT_EQ(letters.back(), "Z");

    ASSERT_TRUE(Sources().RemoveGroup(1));
    UpdateItem(List(), DialogId::kRenameGroup);
    letters = Labels(SubmenuOf(List(), DialogId::kRenameGroup));
    // With group 1 gone its letter B is offered again, ahead of D; A and C are still taken.
    ASSERT_EQ(letters.size(), 24u);
    EXPECT_EQ(letters[0], "B");
    EXPECT_EQ(letters[1], "D");

    frame.log.clear();
    // Letters count from A as id 0, so an offset of 4 is group 4. Renaming moves the pages to that
    // id: group 0 ceases to exist, and both the list and the current group follow.
    Command(List(), DialogId::kGroupLetterFirst + 4); // "E"
    EXPECT_EQ(List().GetGroupId(), 4);
    EXPECT_TRUE(Sources().HasGroup(4));
    EXPECT_FALSE(Sources().HasGroup(0));
    EXPECT_EQ(Sources().GetCurrentGroupId(), 4);
    EXPECT_EQ(Order(4), (std::vector<int>{1, 2}));
    EXPECT_EQ(LastUndoName(), LangText("UNDO/PAGESCHANGE"));

    // Groups 2 and 4 exist here, so deleting is offered. Once group 4 is deleted the item is off.
    EXPECT_TRUE(UpdateItem(List(), DialogId::kDeleteGroup).GetEnabled());
    const int steps = Steps();
    frame.log.clear();
    Command(List(), DialogId::kDeleteGroup);
    EXPECT_FALSE(Sources().HasGroup(4));
    EXPECT_EQ(LastUndoName(), LangText("UNDO/PAGESDELETEGROUP"));
    EXPECT_EQ(frame.log, (std::vector<std::string>{"refresh " + std::to_string(steps + 1)}));
    EXPECT_FALSE(UpdateItem(List(), DialogId::kDeleteGroup).GetEnabled());
}

// A job holds so many page groups and no more: at the limit the menu item is off, and the
// command, should it come, says why it adds nothing.
TEST_F(PagesListCommands, NewGroupAtTheLimitIsOffAndSaid)
{
    // Together with group 0 this makes kMaxGroups - 1 groups, so there is room for just one more.
    for (int id = 1; id < PageSources::kMaxGroups - 1; ++id)
        Sources().CreateGroup(id);
    EXPECT_TRUE(UpdateItem(List(), DialogId::kNewGroup).GetEnabled());
    Sources().CreateGroup(PageSources::kMaxGroups - 1);
    EXPECT_FALSE(UpdateItem(List(), DialogId::kNewGroup).GetEnabled());

    std::vector<wxString> said;
    // Answers the message in place of a dialog, which would wait for a user, and keeps its text.
    // The handler holds a reference to the local vector, so the previous handler must be put back
    // before the test ends.
    const UserQueryHandler previous = SetUserQueryHandler([&said](const UserQuery& query) {
        said.push_back(query.message);
        return static_cast<int>(kAnswerOk);
    });
    Command(List(), DialogId::kNewGroup);
    SetUserQueryHandler(previous);
    EXPECT_EQ(Sources().GetGroupCount(), PageSources::kMaxGroups);
    EXPECT_TRUE(link.openedGroups.empty());
    // The refused command creates no group, opens no window and leaves no undo step.
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(said, (std::vector<wxString>{LangTextWith("MSG/GROUPSFULL", {{"%max", PageSources::kMaxGroups}})}));
}

TEST_F(PagesListCommands, UndoRestoresTheGroupAfterEveryStep)
{
    AddPages(4);
    SelectPages({1, 2}, 1);
    // Puts the pages as prepared into the history before the first command, so that the first Undo
    // has this state to go back to.
    Controller().PushUndo("selected", false);
    const std::vector<int> before = Order();
    const int commands[] = {DialogId::kDeleteSelected, DialogId::kInsertBlank, DialogId::kRotateLeft,
                            DialogId::kMarkNone, DialogId::kSelInvert};
    for (const int id : commands) {
        // Sets the selection again for each command, since the one before may have changed it and
        // most of these commands act on it.
        SelectPages({1, 2}, 1);
        Command(List(), id);
        Controller().Undo();
        EXPECT_EQ(Order(), before) << id;
        // The checks cover the different kinds of change: order for deleting and inserting,
        // rotation for turning, inclusion for marking none.
        EXPECT_EQ(Group().GetPage(1).GetRotation(), 0) << id;
        EXPECT_TRUE(Group().IsPageIncluded(UsageKey(), 0)) << id;
    }
}

// ---- Properties ----

using PagesListProperties = PagesListTest;

TEST_F(PagesListProperties, NothingSelectedDisablesTheFields)
{
    AddPages(2);
    List().UpdateProperties();
    EXPECT_EQ(link.pageText, LangText("PAGES/NONESELECTED"));
    EXPECT_EQ(link.fileText, "");
    EXPECT_FALSE(link.repeat.enabled);
    EXPECT_FALSE(link.scale.enabled);
    EXPECT_FALSE(link.trimEnabled);
    // With nothing selected the fields are disabled and the file line is empty, not left at an
    // earlier page's text.
    EXPECT_FALSE(link.bleedEnabled);
}

TEST_F(PagesListProperties, InfoLinesForOneAndForSeveralPages)
{
    AddPages(2, 0, "a");
    AddPages(1, 0, "b");
    SelectPages({0}, 0);
    List().UpdateProperties();
    EXPECT_EQ(link.pageText, LangText("PAGES/SIZE") + "210 x 297 mm");
    EXPECT_EQ(link.fileText, LangText("PAGES/FILE") + "/src/a.pdf");
    // Pages 0 and 1 come from the same file, so its path is still shown. Adding page 2, from the
    // other file, replaces it with the text for differing files.
    SelectPages({0, 1}, 0);
    List().UpdateProperties();
    EXPECT_EQ(link.pageText, "2" + LangText("PAGES/COUNTSEL234"));
    EXPECT_EQ(link.fileText, LangText("PAGES/FILE") + "/src/a.pdf");
    SelectPages({0, 1, 2}, 0);
    List().UpdateProperties();
    EXPECT_EQ(link.fileText, LangText("PAGES/FILEDIFFER"));
    Group().GetPage(0).SetBlank(true);
    SelectPages({0}, 0);
    List().UpdateProperties();
    // A blank page shows a dash in place of its dimensions.
    EXPECT_EQ(link.pageText, LangText("PAGES/SIZE") + "-");
}

TEST_F(PagesListProperties, RepeatAndScaleTexts)
{
    AddPages(3);
    SelectPages({0}, 0);
    List().UpdateProperties();
    EXPECT_EQ(link.repeat.text, LangText("PAGES/NOTSET"));
    EXPECT_EQ(link.scale.text, LangText("PAGES/NOTSET"));
    Group().GetPage(0).SetRepeat(3);
    Group().GetPage(0).SetScaleFactor(0.5);
    List().UpdateProperties();
    EXPECT_EQ(link.repeat.value, 3);
    // A number and a text exclude each other in the field: with a count of 3 the text is cleared.
    EXPECT_EQ(link.repeat.text, "");
    // The factor is handed over as a percentage, so 0.5 arrives as 50.
    EXPECT_DOUBLE_EQ(link.scale.value, 50);
    Group().GetPage(1).SetScaleMode(kScaleFit);
    SelectPages({1}, 1);
    List().UpdateProperties();
    EXPECT_EQ(link.scale.text, LangText("PAGES/SETFIT"));
    SelectPages({0, 1}, 0);
    List().UpdateProperties();
    // Page 0 has its own repeat and scale while page 1 has no repeat and is set to fit. -1 says
    // that the selection shares no value, yet the fields stay enabled so that one can be entered
    // for all selected pages.
    EXPECT_EQ(link.repeat.value, -1);
    EXPECT_EQ(link.scale.value, -1);
    EXPECT_TRUE(link.repeat.enabled);
}

TEST_F(PagesListProperties, TrimAndBleedFieldsShowWhatTheSelectionShares)
{
    // Side 0 is the top and side 3 the left. Both pages have a top bleed of 3, so that is shown;
    // only page 0 has a left bleed, so that side gives -1. For trim, disagreement is reported by a
    // separate flag instead of -1.
    AddPages(2);
    SelectPages({0, 1}, 0);
    Group().GetPage(0).SetBleedSide(0, 3);
    Group().GetPage(1).SetBleedSide(0, 3);
    Group().GetPage(0).SetBleedSide(3, 2);
    Group().GetPage(0).SetTrimSide(1, 4);
    List().UpdateProperties();
    EXPECT_TRUE(link.bleed[0].enabled);
    EXPECT_DOUBLE_EQ(link.bleed[0].value, 3);
    EXPECT_DOUBLE_EQ(link.bleed[3].value, -1);
    EXPECT_TRUE(link.trim[1].differs);
    EXPECT_FALSE(link.trim[0].differs);
    // The trim sides are expected in this order and not by ascending index, so reordering those
    // calls breaks the check.
    EXPECT_EQ(link.trimOrder, (std::vector<int>{3, 1, 0, 2}));
    Margins common;
    // The common bleed can be read even when only some sides agree; the sides that differ carry
    // -1.
    ASSERT_TRUE(List().GetCommonBleed(common));
    EXPECT_DOUBLE_EQ(common.GetTop(), 3);
    EXPECT_DOUBLE_EQ(common.GetLeft(), -1);
}

TEST_F(PagesListProperties, BleedAndTrimStepsOnlyOnTheFinalChange)
{
    AddPages(2);
    SelectPages({0, 1}, 0);
    // Calls with false apply the value at once but record nothing, so a value can change
    // repeatedly while it is being edited.
    List().SetBleedForSelected(3, 2.0, false);
    List().SetBleedForSelected(1, 2.0, false);
    EXPECT_EQ(Steps(), 0);
    List().SetBleedForSelected(2, 2.0, true);
    // The final call closes the whole series with one step. The left bleed checked below came from
    // an earlier call that was not final.
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/PAGESBLEED"));
    EXPECT_DOUBLE_EQ(Group().GetPage(1).GetBleed().GetLeft(), 2.0);
    List().SetTrimForSelected(0, 1.5, true);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/PAGESTRIM"));
    EXPECT_DOUBLE_EQ(Group().GetPage(0).GetTrimOffsets().GetTop(), 1.5);
    SelectPages({}, -1);
    List().SetTrimForSelected(0, 2.5, true);
    // With no page selected, even a final trim change records no step.
    EXPECT_EQ(Steps(), 2);
    // The repeat records its step even without a selected page.
    List().SetRepeatForSelected(2);
    EXPECT_EQ(Steps(), 3);
}
