/*
 * Runs commands and selection edits on an imposition and checks three things: the returned answer,
 * the changed fields and whether the layout still counts as valid. Commands come from a table,
 * where fake windows and a fake canvas supply what a user would have typed. The later tests call
 * the imposition directly for spacing, page assignment, the current sheet, the creep text and
 * bound sides. An edit that changes the layout has to clear the valid flag, so tests that look at
 * the flag set it or find it set beforehand. On a side argument, false is the front and true the
 * back.
 */
#include "engine/impo.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/controlids.h"
#include "foundation/langtext.h"
#include "model/impojob.h"
#include "tests/engine/optionsfixture.h"

namespace {

using CommandSetup = std::function<void(Impo&, FakeWindows&)>;
using CommandCheck = std::function<void(const Impo&)>;

// The table test calls setup and check without looking whether they are set, and calling an empty
// std::function throws. Cases with nothing to prepare or check use these two instead.
void NoCommandSetup(Impo&, FakeWindows&) {}
void NoCommandCheck(const Impo&) {}

// One row of the command table. The field changed is the expected return value of ExecuteCommand,
// and invalidated tells whether the layout must be invalid afterwards. The two are separate
// because going to another sheet reports true but leaves the layout valid.
struct CommandCase {
    const char* name;
    int id;
    CommandSetup setup;
    bool changed;
    bool invalidated;
    CommandCheck check;
};

// Lets GoogleTest print a failing case by its name instead of dumping its bytes. It has to stay in
// the namespace of CommandCase to be found.
std::ostream& operator<<(std::ostream& out, const CommandCase& c)
{
    return out << c.name;
}

// Changes what the fake sheet panel offers, not the imposition, so the size arrives only if the
// command reads it.
void ShowA4(Impo&, FakeWindows& windows)
{
    windows.width = 210;
    windows.height = 297;
}

const CommandCase kCommandCases[] = {
    {"FillLabelSwitchesRepeatOn", 3946, NoCommandSetup, true, true,
     [](const Impo& i) { EXPECT_TRUE(i.repeatOn && i.repeatFill); }},
    {"FillLabelAlreadyFilling", 3946, [](Impo& i, FakeWindows&) { i.repeatOn = i.repeatFill = true; }, false, false,
     NoCommandCheck},
    {"FillLabelInBooklet", 3946, [](Impo& i, FakeWindows&) { i.repeatOn = i.repeatFill = true; i.kind = 1; }, true,
     true, NoCommandCheck},
    {"PageLabel", 3947, [](Impo& i, FakeWindows&) { i.repeatOn = i.repeatFill = true; }, true, true,
     [](const Impo& i) { EXPECT_TRUE(i.repeatOn && !i.repeatFill); }},
    {"PageLabelAlreadyPerPage", 3947, [](Impo& i, FakeWindows&) { i.repeatOn = true; }, false, false, NoCommandCheck},
    {"OutwardLabelToggles", 3948, NoCommandSetup, true, true,
     [](const Impo& i) { EXPECT_TRUE(i.creepOutward && i.creepOn); }},
    {"InwardLabelToggles", 3949, [](Impo& i, FakeWindows&) { i.creepOn = true; }, true, true,
     [](const Impo& i) { EXPECT_TRUE(!i.creepInward && !i.creepOn); }},
    {"LimitLabelToggles", 3953, NoCommandSetup, true, true, [](const Impo& i) { EXPECT_TRUE(i.autoFillLimitOn); }},
    {"SheetSize", 4075, ShowA4, true, true,
     [](const Impo& i) {
         EXPECT_EQ(i.sheetRect.GetWidth(), 210);
         EXPECT_EQ(i.sheetRect.GetHeight(), 297);
         // Taking a size from the panel also ends the automatic sheet size.
         EXPECT_FALSE(i.autoSheetSize);
     }},
    {"SheetSizeUnchangedButAutomatic", 4075,
     [](Impo& i, FakeWindows& w) {
         // The imposition already has the panel's size, so the automatic flag is all that is left
         // to change. That alone counts as a change and invalidates the layout.
         ShowA4(i, w);
         i.sheetRect.SetWidth(210);
         i.sheetRect.SetHeight(297);
     },
     true, true, [](const Impo& i) { EXPECT_FALSE(i.autoSheetSize); }},
    {"SheetSizeUnchanged", 4075,
     [](Impo& i, FakeWindows& w) {
         ShowA4(i, w);
         i.sheetRect.SetWidth(210);
         i.sheetRect.SetHeight(297);
         // Now the size and the flag both agree with the panel, so the command must report no
         // change and leave the layout valid.
         i.autoSheetSize = false;
     },
     false, false, NoCommandCheck},
    {"SheetMarginsOnly", 4075,
     [](Impo& i, FakeWindows& w) {
         ShowA4(i, w);
         // The size is the same and automatic sizing is off, so the margins are the only
         // difference. They must be enough to count as a change.
         w.margins = Margins(5, 5, 5, 5);
         i.sheetRect.SetWidth(210);
         i.sheetRect.SetHeight(297);
         i.autoSheetSize = false;
     },
     true, true, [](const Impo& i) { EXPECT_TRUE(i.nonPrintableMargins.IsEqual(Margins(5, 5, 5, 5))); }},
    {"SheetSizeNotValid", 4075,
     [](Impo& i, FakeWindows& w) {
         ShowA4(i, w);
         // The panel still offers A4 but calls its size not valid. Nothing may be taken over,
         // which the untouched automatic flag shows.
         w.sizeValid = false;
     },
     false, false, [](const Impo& i) { EXPECT_TRUE(i.autoSheetSize); }},
    {"SheetSizePanelClosed", 4075,
     [](Impo& i, FakeWindows& w) {
         ShowA4(i, w);
         // With the panel closed, its numbers must not be used even though they are set.
         w.sheetPanelOpen = false;
     },
     false, false, [](const Impo& i) { EXPECT_TRUE(i.autoSheetSize); }},
    {"TypedSheet", 4111,
     [](Impo& i, FakeWindows& w) {
         // Sheet 3 of 4 exists, so it becomes the current one.
         i.sheetCount = 4;
         w.canvas.typedSheet = 3;
     },
     true, false, [](const Impo& i) { EXPECT_EQ(i.GetCurrentSheet(), 3); }},
    {"TypedSheetBeyondTheCount", 4111,
     [](Impo& i, FakeWindows& w) {
         // Sheet 5 of 4 does not exist, so the current sheet stays 1. The command still returns
         // true.
         i.sheetCount = 4;
         w.canvas.typedSheet = 5;
     },
     true, false, [](const Impo& i) { EXPECT_EQ(i.GetCurrentSheet(), 1); }},
    {"TypedSheetWithoutTheBar", 4111, [](Impo&, FakeWindows& w) { w.canvas.navigationOpen = false; }, true,
     false, NoCommandCheck},
    {"TypedSheetWithoutACanvas", 4111, [](Impo& i, FakeWindows&) { i.SetCanvas(nullptr); }, true, false,
     NoCommandCheck},
    {"Unknown", 3945, NoCommandSetup, false, false, NoCommandCheck},
};

class CommandTable : public ::testing::TestWithParam<CommandCase> {};

// Runs one row of the table. The canvas is attached before the setup because one case takes it
// away again. The layout is marked valid after the setup, so if it is invalid at the end, the
// command did it.
TEST_P(CommandTable, RunsTheCommand)
{
    const CommandCase& c = GetParam();
    OptionsJob fixture;
    FakeWindows windows;
    Impo& impo = fixture.First();
    impo.SetCanvas(&windows.canvas);
    c.setup(impo, windows);
    impo.SetLayoutValid(true);
    EXPECT_EQ(impo.ExecuteCommand(c.id), c.changed);
    EXPECT_EQ(!impo.IsLayoutValid(), c.invalidated);
    c.check(impo);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ids, CommandTable, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandTest, TheNavigationFieldRefreshesTheViewsAlways)
{
    OptionsJob fixture;
    FakeWindows windows;
    // The command reports true and tells the controller even when there is no canvas to read a
    // number from. The change is passed on as not modified, since looking at another sheet does
    // not alter the job.
    ASSERT_TRUE(fixture.First().ExecuteCommand(ControlId::kSheetNumberField)); // no canvas
    ASSERT_EQ(fixture.controller.changes.size(), 1u);
    EXPECT_FALSE(fixture.controller.changes[0].modified);
}

// Questions about the selection.

struct GapsCase {
    std::vector<bool> columnFixed;
    std::vector<bool> rowFixed;
    bool noMargins;
    int state;
};

TEST(SelectionQuestionsTest, SpacingFixState)
{
    // State 0 means that all gaps are fixed, 1 that none is, and 2 that they are mixed, also when
    // the mix is between rows and columns. A single cell has no gaps and gives 1. With noMargins
    // set the answer is 0, although the flags in that case are mixed.
    const GapsCase cases[] = {
        {{}, {}, false, 1},
        {{true, true}, {true}, false, 0},
        {{false, false}, {false}, false, 1},
        {{true, false}, {true}, false, 2},
        {{true}, {false}, false, 2},
        {{true, false}, {}, true, 0},
    };
    for (const GapsCase& c : cases) {
        OptionsJob fixture;
        Impo& impo = fixture.First();
        // The grid has to be set first, as it makes the gaps that the loops below write to.
        impo.SetGridSize(static_cast<int>(c.rowFixed.size()) + 1, static_cast<int>(c.columnFixed.size()) + 1, false);
        for (std::size_t k = 0; k < c.columnFixed.size(); ++k)
            impo.columnGaps[k].fixed = c.columnFixed[k];
        for (std::size_t k = 0; k < c.rowFixed.size(); ++k)
            impo.rowGaps[k].fixed = c.rowFixed[k];
        impo.noMargins = c.noMargins;
        EXPECT_EQ(impo.GetSpacingFixState(), c.state) << c.columnFixed.size() << "/" << c.rowFixed.size();
    }
}

TEST(SelectionQuestionsTest, CountsAndCreepDirectionOfTheSelection)
{
    OptionsJob fixture;
    Impo& impo = fixture.First();
    impo.SetGridSize(1, 3, false);
    // Any number that is not a real answer here would do; it must still be there after a call with
    // nothing selected.
    int code = 7;
    impo.GetSelectedCreepDirection(code);
    EXPECT_EQ(code, 7); // nothing selected
    EXPECT_EQ(impo.CountSelectedPositions(), 0);
    impo.GetPosition(0)->SetBindEdge(3);
    impo.GetPosition(2)->SetBindEdge(3);
    fixture.Select(0);
    fixture.Select(2, true);
    // Positions 0 and 2 share edge 3, so that is the answer. Position 1 was not given that edge,
    // and once it is selected too the answer is 5.
    EXPECT_EQ(impo.CountSelectedPositions(), 2);
    impo.GetSelectedCreepDirection(code);
    EXPECT_EQ(code, 3);
    fixture.Select(1);
    impo.GetSelectedCreepDirection(code);
    EXPECT_EQ(code, 5);
}

TEST(SelectionQuestionsTest, SelectedAssignmentReadsSheetOne)
{
    OptionsJob fixture;
    Impo& impo = fixture.First();
    impo.assignment.SetPositionCount(2);
    impo.assignment.SetSheetCount(1);
    // Fills the back of position 1 on sheet 1 with group 4 and page 7.
    impo.assignment.SetCell(1, 1, true, 4, 7);
    int group = -5;
    int page = -5;
    EXPECT_FALSE(impo.GetSelectedAssignment(group, page));
    EXPECT_EQ(group, -5);
    fixture.Select(1, true);
    // The position's own group differs from the 4 in the cell. The answer must be group 2 with
    // page 7: the group comes from the position and the page from the assignment.
    impo.GetPosition(1)->SetPageGroup(2, true);
    EXPECT_TRUE(impo.GetSelectedAssignment(group, page));
    EXPECT_EQ(group, 2);
    EXPECT_EQ(page, 7);
    // A side counted from the end has no page of its own to show.
    impo.kind = Impo::kKindBooklet;
    impo.GetPosition(1)->SetFromEnd(true, true);
    EXPECT_FALSE(impo.GetSelectedAssignment(group, page));
}

TEST(SelectionQuestionsTest, AssigningAPageToTheSelection)
{
    OptionsJob fixture;
    Impo& impo = fixture.First();
    // Binding is off so that only the picked front is involved and no back has to follow.
    impo.bind = false;
    EXPECT_FALSE(impo.AssignPageToSelected(0, 3)); // nothing selected
    fixture.Select(1);
    impo.SetLayoutValid(true);
    // A group of -1 is accepted and the position ends up with source 0. Typing a page also turns
    // automatic filling off and makes the layout invalid.
    EXPECT_TRUE(impo.AssignPageToSelected(-1, 3));
    EXPECT_EQ(impo.GetPosition(1)->GetPageIndex(false), 3);
    EXPECT_EQ(impo.GetPosition(1)->GetPageSource(false), 0);
    EXPECT_FALSE(impo.autoFill);
    EXPECT_FALSE(impo.IsLayoutValid());
    impo.SetLayoutValid(true);
    // The position already shows page 3 of source 0, so the call reports no change and must not
    // invalidate the layout again.
    EXPECT_FALSE(impo.AssignPageToSelected(0, 3));
    EXPECT_TRUE(impo.IsLayoutValid());
}

TEST(SelectionQuestionsTest, AssigningBringsABoundBackInStep)
{
    OptionsJob fixture;
    Impo& impo = fixture.First();
    fixture.Select(0);
    // Sets the front alone. Pages of a leaf go in pairs that start with an even number, 0 and 1, 2
    // and 3, 4 and 5, so the back belonging to page 4 is 5.
    impo.GetPosition(0)->SetPage(0, 4, false);
    // The front already shows page 4; only its back is out of step.
    EXPECT_TRUE(impo.AssignPageToSelected(0, 4));
    EXPECT_EQ(impo.GetPosition(0)->GetPageIndex(true), 5);
}

// A page typed for the selection goes to the sides the user picked; while sides are bound, a
// back whose front is picked too follows its front, so the typed page prints on the front.
TEST(SelectionQuestionsTest, TypedPageLandsOnTheSideMeantWhileBound)
{
    // The last two numbers are the pages expected on front and back. When bound, the side that was
    // not meant gets the other page of the leaf: page 3 on the front puts 2 on the back, and page
    // 0 on the back alone puts 1 on the front. When not bound, both picked sides get the typed
    // page.
    const struct {
        const char* what;
        bool bind;
        bool front;
        bool back;
        int page;
        int frontPage;
        int backPage;
    } cases[] = {
        {"both sides, bound", true, true, true, 0, 0, 1},
        {"both sides, bound, odd page", true, true, true, 3, 3, 2},
        {"front only, bound", true, true, false, 0, 0, 1},
        {"back only, bound", true, false, true, 0, 1, 0},
        {"both sides, not bound", false, true, true, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OptionsJob fixture;
        Impo& impo = fixture.First();
        impo.bind = c.bind;
        for (int i = 0; i < impo.GetPositionCount(); ++i) {
            // Both sides start with pages and a source that no case expects, so a side that was
            // left out shows up as 6 or 7.
            impo.GetPosition(i)->SetPage(0, 6, false);
            impo.GetPosition(i)->SetPage(0, 7, true);
            impo.GetPosition(i)->SetSelected(c.front, false);
            impo.GetPosition(i)->SetSelected(c.back, true);
        }
        // With two or more positions the loop below also shows that each gets the same page, and
        // that the page does not count up from one to the next.
        ASSERT_GT(impo.GetPositionCount(), 1);
        EXPECT_TRUE(impo.AssignPageToSelected(1, c.page));
        for (int i = 0; i < impo.GetPositionCount(); ++i) {
            const SheetPosition& position = *impo.GetPosition(i);
            EXPECT_EQ(position.GetPageSource(false), 1) << i;
            EXPECT_EQ(position.GetPageSource(true), 1) << i;
            EXPECT_EQ(position.GetPageIndex(false), c.frontPage) << i;
            EXPECT_EQ(position.GetPageIndex(true), c.backPage) << i;
        }
    }
}

// The page read back after typing is that of a side the typed page went to, not of a back
// that the binding gave the other page of the leaf.
TEST(SelectionQuestionsTest, SelectedAssignmentSkipsABackLeftToTheBinding)
{
    OptionsJob fixture;
    Impo& impo = fixture.First();
    // The table is sized and filled by hand, since nothing is calculated here. Front and back get
    // different pages, 0 and 1, so the answer tells which side was read.
    impo.assignment.SetPositionCount(impo.GetPositionCount());
    impo.assignment.SetSheetCount(1);
    for (int i = 0; i < impo.GetPositionCount(); ++i) {
        impo.assignment.SetCell(1, i, false, 0, 0);
        impo.assignment.SetCell(1, i, true, 1, 1);
        impo.GetPosition(i)->SetSelected(true, false);
        impo.GetPosition(i)->SetSelected(true, true);
    }
    for (bool bind : {true, false}) {
        impo.bind = bind;
        int group = -1;
        int page = -1;
        EXPECT_TRUE(impo.GetSelectedAssignment(group, page));
        // Both sides are selected. While bound, the back is skipped and the front's 0 is given;
        // without binding the back's 1 is given.
        EXPECT_EQ(page, bind ? 0 : 1) << "bound " << bind;
    }
}

TEST(SelectionQuestionsTest, AssigningInQuickModeKeepsAutomaticFilling)
{
    // The other assignment tests use OptionsJob, where typing a page switches automatic filling
    // off. With a plain EngineJob the page is accepted as well, but the switch stays on.
    EngineJob fixture;
    Impo& impo = fixture.First();
    impo.GetPosition(0)->SetSelected(true, false);
    EXPECT_TRUE(impo.AssignPageToSelected(0, 6));
    EXPECT_TRUE(impo.autoFill);
}

// The current sheet.

TEST(CurrentSheetTest, FirstLastOrANumberInRange)
{
    // With five sheets and the second one current, 0 and 6 are out of range and change nothing.
    // The first and last flags win over the number, so sheet 4 with first set goes to 1.
    const struct {
        int sheet;
        bool first;
        bool last;
        int expected;
    } cases[] = {{3, false, false, 3}, {0, false, false, 2}, {6, false, false, 2}, {4, true, false, 1},
                 {1, false, true, 5}};
    for (const auto& c : cases) {
        OptionsJob fixture;
        Impo& impo = fixture.First();
        impo.sheetCount = 5;
        impo.currentSheet = 2;
        impo.SetCurrentSheet(c.sheet, c.first, c.last);
        EXPECT_EQ(impo.GetCurrentSheet(), c.expected) << c.sheet;
        // One change is reported in each case, also when the number is refused and the sheet stays
        // where it was.
        EXPECT_EQ(fixture.controller.changes.size(), 1u);
    }
}

TEST(CurrentSheetTest, LayoutKindInvalidatesOnlyWhenItChanges)
{
    OptionsJob fixture;
    Impo& impo = fixture.First();
    // This is the kind that the imposition already has, so the layout must stay valid.
    impo.SetLayoutKind(Impo::kKindNup);
    EXPECT_TRUE(impo.IsLayoutValid());
    impo.SetLayoutKind(Impo::kKindCutStack);
    EXPECT_FALSE(impo.IsLayoutValid());
    EXPECT_EQ(impo.GetLayoutKind(), Impo::kKindCutStack);
}

TEST(CreepInfoTest, ShowsTheShiftOfTheCurrentSheet)
{
    OptionsJob fixture;
    // Constructing the fake windows is enough for the imposition to reach them; they are not
    // passed to it.
    FakeWindows windows;
    Impo& impo = fixture.First();
    impo.assignment.SetPositionCount(2);
    impo.assignment.SetSheetCount(2);
    // Only sheet 2 gets a shift, and it is also the current one. Reading sheet 1 by mistake would
    // not give this number.
    impo.assignment.SetSheetShift(2, 0.12345);
    impo.sheetCount = 2;
    impo.currentSheet = 2;
    impo.ShowCreepInfo();
    // The shift is rounded to three decimals, 0.12345 to 0.123. The text before it comes from the
    // language table, so the test does not depend on its wording.
    EXPECT_EQ(windows.creepText, LangText("THICKNESS/CORRINFO") + "0.123 mm");
    // Cleared so that text left from the first call cannot be taken for text written while the
    // window is closed.
    windows.creepText.clear();
    windows.creepInfoOpen = false;
    impo.ShowCreepInfo();
    EXPECT_TRUE(windows.creepText.empty());
}

TEST(CreepInfoTest, RecalculatingWithAViewRefreshShowsIt)
{
    OptionsJob fixture;
    FakeWindows windows;
    fixture.First().Recalculate(false);
    EXPECT_TRUE(windows.creepText.empty());
    fixture.First().Recalculate(true);
    // A shift of zero is shown without decimals.
    EXPECT_EQ(windows.creepText, LangText("THICKNESS/CORRINFO") + "0 mm");
}

// Bound sides.

TEST(BoundSideTest, KeepingInStepTellsWhetherTheOtherSideChanged)
{
    // The back is set and the front has to follow. Slot 0 gives 1 and slot 3 gives 2, the other
    // page of the leaf. A slot counted from the end keeps that way of counting in a booklet, 4 to
    // 5, but not in kind 0. A back without a page, -1, leaves the front without one too.
    const struct {
        int index;
        bool fromEnd;
        int kind;
        int partner;
        bool partnerFromEnd;
    } cases[] = {{0, false, 0, 1, false}, {3, false, 0, 2, false}, {4, true, 1, 5, true},
                 {4, true, 0, 5, false}, {-1, false, 0, -1, false}};
    for (const auto& c : cases) {
        OptionsJob fixture;
        Impo& impo = fixture.First();
        impo.kind = c.kind;
        impo.GetPosition(0)->SetPageRef(2, c.index, c.fromEnd, true);
        EXPECT_TRUE(impo.KeepBoundSideInStep(0, true)) << c.index;
        const SheetPosition& position = *impo.GetPosition(0);
        EXPECT_EQ(position.GetPageSource(false), 2);
        EXPECT_EQ(position.GetPageIndex(false), c.partner);
        // Asked as for a booklet in all cases, so it shows the flag that the front really stores,
        // whatever the kind of the imposition.
        EXPECT_EQ(position.IsFromEnd(false, Impo::kKindBooklet), c.partnerFromEnd) << c.index;
        // The first call has done the work, so a second one finds nothing to change and says so.
        EXPECT_FALSE(impo.KeepBoundSideInStep(0, true)) << "in step already";
    }
}

TEST(BoundSideTest, NothingWithoutBindingOrPosition)
{
    OptionsJob fixture;
    Impo& impo = fixture.First();
    impo.GetPosition(0)->SetPage(0, 6, false);
    // Read after the front was set by itself, so the last check shows that neither call below
    // moved the back.
    const int back = impo.GetPosition(0)->GetPageIndex(true);
    // There is no position 5, so the call is refused while binding is still on. The next call has
    // a real position but no binding.
    EXPECT_FALSE(impo.KeepBoundSideInStep(5, false));
    impo.bind = false;
    EXPECT_FALSE(impo.KeepBoundSideInStep(0, false));
    EXPECT_EQ(impo.GetPosition(0)->GetPageIndex(true), back);
}

} // namespace
