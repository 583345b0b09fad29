/*
 * Checks what the controller does to the job's views: unit conversion, moving between sheets,
 * refreshing the controls, placing the sheet on a scrolled canvas and handing out pages. The tests
 * change the current imposition or the list directly, call the controller, and then read either
 * the model or what the recording frame was told. The frame's records build up across calls, so
 * tests that look at one call's effect clear them first. A canvas attached by a test must be
 * detached before the test ends, since it is a local object there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/userquery.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"
#include "engine/sheetnavigation.h"
#include "tests/appgui/controllertestsupport.h"
#include "tests/engine/fakecanvas.h"

namespace {

// Runs each test with message boxes answered by OK and with one saved step in the undo history,
// which the undo counts below build on.
class ViewsTest : public ControllerTest {
protected:
    ViewsTest()
    {
        // The handler is shared by the whole program, so the previous one is kept and put back in
        // the destructor.
        m_previous = SetUserQueryHandler([](const UserQuery&) { return static_cast<int>(kAnswerOk); });
        Controller().PushUndo("start", true);
    }
    ~ViewsTest() override { SetUserQueryHandler(m_previous); }

    Impo& Current() { return *Controller().GetCurrentImpo(); }
    ImpoList& List() { return Controller().GetImpoList(); }

    // Every length the job holds, in the job's length unit.
    std::vector<double> Lengths()
    {
        // The values are gathered in a fixed order, so two lists taken from the same job can be
        // compared entry by entry. That holds only while no imposition, position or page is added
        // between the two calls.
        std::vector<double> lengths;
        auto addRect = [&lengths](const DRect& rect) {
            lengths.insert(lengths.end(), {rect.GetLeft(), rect.GetTop(), rect.GetWidth(), rect.GetHeight()});
        };
        auto addMargins = [&lengths](const Margins& margins) {
            for (int side = 0; side < 4; ++side)
                lengths.push_back(margins.GetSide(side));
        };
        for (Impo* impo = List().GetFirstImpo(); impo; impo = List().GetNextImpo(impo->GetKey())) {
            addRect(impo->sheetRect);
            addMargins(impo->margins);
            addMargins(impo->bleeds);
            addMargins(impo->nonPrintableMargins);
            lengths.push_back(impo->paperThickness);
            for (const auto* gaps : {&impo->rowGaps, &impo->columnGaps}) {
                for (const GridGap& gap : *gaps)
                    lengths.push_back(gap.value);
            }
            for (const SheetPosition& position : impo->positions)
                addRect(position.GetRect());
        }
        const PageSources& sources = Controller().GetPageSources();
        for (int i = 0; i < sources.GetGroupCount(); ++i) {
            // Groups are walked by place but fetched by id, and the two need not be the same
            // number.
            const PageGroup& group = sources.GetGroup(sources.GetGroupIdAt(i));
            for (int page = 0; page < group.GetCount(); ++page)
                addRect(group.GetPage(page).GetTrimBox());
        }
        return lengths;
    }

    // Three impositions of 2, 1 and 3 sheets, the first one current.
    void MakeThreeImpositions()
    {
        const int first = Current().GetKey();
        for (int sheets : {2, 1, 3}) {
            // The entry with 2 sheets reuses the imposition that is already there; the other two
            // are new ones.
            Impo* impo = sheets == 2 ? &Current() : List().FindImpo(List().AddImpo(-1));
            // Recalculating works out a sheet count from the pages, so it has to run before the
            // count is set by hand.
            impo->Recalculate(false);
            impo->sheetCount = sheets;
            impo->currentSheet = 1;
        }
        List().SetCurrentImpo(first, false);
    }

    // Where the navigation leaves the job: the current imposition's place in order and its sheet.
    std::pair<int, int> Place()
    {
        int order = 0;
        // The walk stops at the current imposition by its address and has no check for the end of
        // the list, so the current one must be in the list.
        for (Impo* impo = List().GetFirstImpo(); impo != &Current(); impo = List().GetNextImpo(impo->GetKey()))
            ++order;
        return {order, Current().GetCurrentSheet()};
    }

private:
    UserQueryHandler m_previous;
};

TEST_F(ViewsTest, LengthUnitConvertsTheWholeJobBothWays)
{
    Controller().GetJob().SetLengthUnit(kUnitMillimetre);
    List().AddImpo(-1);
    // Four different margins make a mix-up of sides visible.
    Current().margins = Margins(11, 12.5, 13, 14);
    Current().autoMargins = false;
    Current().paperThickness = 0.12;
    ASSERT_TRUE(Current().SetGridSize(2, 3, false));
    PageSources& sources = Controller().GetPageSources();
    if (sources.GetGroupCount() == 0)
        sources.CreateGroup(0);
    SourcePage page;
    page.SetTrimBox(DRect(1.5, 2.5, 210, 297));
    sources.InsertPage(page, 0, -1);
    // The layouts are brought up to date before the first reading, so that the later lists differ
    // from it by the unit alone.
    for (Impo* impo = List().GetFirstImpo(); impo; impo = List().GetNextImpo(impo->GetKey()))
        impo->Recalculate(false);
    const std::vector<double> millimetres = Lengths();

    frame.log.clear();
    Controller().SetLengthUnits(kUnitInch);
    EXPECT_EQ(Controller().GetLengthUnits(), kUnitInch);
    // The message carries both units. The length unit is already the new one here, while the width
    // unit is whatever the controller still holds.
    EXPECT_EQ(frame.log.front(), "current units " + std::to_string(kUnitInch) + ","
                                     + std::to_string(Controller().GetWidthUnits()));
    const std::vector<double> inches = Lengths();
    ASSERT_EQ(inches.size(), millimetres.size());
    // A trim width of 210 mm becomes 210 / 25.4 = 8.2677 inches. The small tolerance allows for
    // rounding in the division, and again for the way back.
    for (std::size_t i = 0; i < inches.size(); ++i)
        EXPECT_NEAR(inches[i], millimetres[i] / 25.4, 1e-9) << i;

    Controller().SetLengthUnits(kUnitMillimetre);
    const std::vector<double> back = Lengths();
    ASSERT_EQ(back.size(), millimetres.size());
    for (std::size_t i = 0; i < back.size(); ++i)
        EXPECT_NEAR(back[i], millimetres[i], 1e-9) << i;
}

TEST_F(ViewsTest, WidthUnitConvertsOnlyTheLineWidths)
{
    Controller().GetJob().SetLengthUnit(kUnitMillimetre);
    Current().Recalculate(false);
    const std::vector<double> before = Lengths();
    Controller().SetWidthUnits(kUnitInch);
    EXPECT_EQ(Controller().GetWidthUnits(), kUnitInch);
    EXPECT_EQ(Controller().GetLengthUnits(), kUnitMillimetre);
    // No length may be touched here, so the lists are compared exactly, without a tolerance.
    EXPECT_EQ(Lengths(), before);
}

TEST_F(ViewsTest, NavigationCrossesTheEndsOfImpositions)
{
    MakeThreeImpositions();
    struct Step {
        int button;
        std::pair<int, int> place;
    };
    // Places are pairs of imposition order, from 0, and sheet, from 1, with 2, 1 and 3 sheets to
    // walk through. Each step starts where the one before it ended, so the order of the table
    // matters. Going back from {1, 1} leads to {0, 2}, the last sheet of the imposition before,
    // not its first. 4115 and 4118 stay within the imposition, 4114 and 4119 go to the ends of the
    // whole job, and 4120 leaves the place as it is.
    const Step steps[] = {
        {4116, {0, 1}}, // nothing precedes the first sheet of the first imposition
        {4117, {0, 2}}, {4117, {1, 1}}, {4117, {2, 1}}, {4118, {2, 3}},
        {4117, {2, 3}}, // nor follows the last sheet of the last one
        {4116, {2, 2}}, {4115, {2, 1}}, {4116, {1, 1}}, {4116, {0, 2}},
        {4119, {2, 3}}, {4114, {0, 1}}, {4120, {0, 1}},
    };
    for (const Step& step : steps) {
        Controller().GoToSheet(step.button);
        EXPECT_EQ(Place(), step.place) << step.button;
    }
    // The one step is the fixture's own: moving between sheets records nothing.
    EXPECT_EQ(Controller().GetUndoCount(), 1);
}

TEST_F(ViewsTest, NavigationBarShowsTheTotalOnlyWithSeveralImpositions)
{
    Controller().GoToSheet(4117);
    // With a single imposition the total is given as -1. The words at the end tell whether the
    // imposition, not the sheet, is the first or last one.
    EXPECT_EQ(frame.sheetPosition, "sheet 1/1 of -1 first last");

    MakeThreeImpositions();
    Controller().GoToSheet(4117);
    // The total is 2 + 1 + 3 = 6. The sheet is the last of its imposition, yet "last" is missing
    // because two more impositions follow.
    EXPECT_EQ(frame.sheetPosition, "sheet 2/2 of 6 first");
}

TEST_F(ViewsTest, RefreshBringsTheControlsToTheCurrentImposition)
{
    Controller().SetPreviewOn(true);
    bool creep = false;
    // The option's state is read from the imposition, so the comparison below doesn't depend on
    // its default.
    ASSERT_TRUE(Current().GetOptionState(3743, creep));
    ASSERT_TRUE(Current().SetGridSize(3, 2, false));
    Controller().RefreshAllViews();
    EXPECT_EQ(frame.states.at(3794), true);
    EXPECT_EQ(frame.states.at(3743), creep);
    EXPECT_EQ(frame.states.count(3738), 0u); // not an option control
    EXPECT_EQ(frame.values.at(3936), 3);
    EXPECT_EQ(frame.values.at(3937), 2);
    EXPECT_EQ(frame.shownControls.at(4114), false);
    EXPECT_EQ(frame.shownControls.at(4119), false);
    EXPECT_EQ(frame.shownControls.at(3746), false);
    EXPECT_EQ(frame.sheetPosition, "sheet 1/1 of -1 first last");

    // A second imposition gives the buttons to the very first and very last sheet a purpose, so
    // the next refresh has to show them.
    List().AddImpo(-1);
    Controller().RefreshAllViews();
    EXPECT_EQ(frame.shownControls.at(4114), true);
    EXPECT_EQ(frame.shownControls.at(4119), true);
}

// The refresh's steps reach the windows in their order, each once.
TEST_F(ViewsTest, TheRefreshWalksItsStepsInOrder)
{
    ASSERT_TRUE(Current().SetGridSize(2, 2, false));
    Current().Recalculate(false);
    // RefreshRulers reports nothing while the rulers are hidden, and the expected list has a step
    // for them.
    Controller().SetRulersShown(true);
    // Setting up may already have left steps in the record; only those of the refresh are to be
    // compared.
    frame.steps.clear();
    Controller().RefreshAllViews();
    const std::vector<std::string> expected = {
        "info page",    "options",         "alignment",       "fields",   "illustrations", "locks",
        "spacing",      "busy",            "order number",    "order direction", "creep direction",
        "enabling",     "palette page", "navigation",      "rulers",          "follow",   "buttons",       "units",
        "views"};
    EXPECT_EQ(frame.steps, expected);

    // Every refresh walks them all again.
    frame.steps.clear();
    frame.states.clear();
    Controller().RefreshAllViews();
    EXPECT_EQ(frame.steps, expected);
}

TEST_F(ViewsTest, TheRefreshReportsTheSelectedPositions)
{
    ASSERT_TRUE(Current().SetGridSize(2, 2, false));
    Current().Recalculate(false);
    Controller().RefreshAllViews();
    // Nothing is selected yet, so the palette shows page 0 and the selected page is reported as
    // "-1 -1".
    EXPECT_EQ(frame.palettePages.at(3613), 0);
    EXPECT_EQ(frame.selectedPage, "-1 -1");
    // Both positions get the same page reference, 0 and 2, so the selection has one page to
    // report, "0 2". Their bind edges differ, 1 against 3, so the creep direction is tested on a
    // mixed selection.
    Current().positions.at(0).SetPageRef(0, 2, false, false);
    Current().positions.at(1).SetPageRef(0, 2, false, false);
    Current().positions.at(0).SetBindEdge(1);
    Current().positions.at(1).SetBindEdge(3);
    Current().positions.at(0).SetSelected(true, false);
    Current().positions.at(1).SetSelected(true, false);
    Current().SetLayoutKind(Impo::kKindBooklet);
    Controller().RefreshAllViews();
    EXPECT_EQ(frame.palettePages.at(3613), 1);
    EXPECT_EQ(frame.selectedPage, "0 2 booklet common");
    EXPECT_EQ(frame.selectedOrder, "from beginning booklet common");
    EXPECT_EQ(frame.creepDirection, 5);
    // The spacing box's three states, and the lock groups that have a lock state.
    EXPECT_EQ(frame.threeStates.at(4341), Current().GetSpacingFixState());
    EXPECT_EQ(frame.groupLocks.count(3955), 1u);
    EXPECT_EQ(frame.groupLocks.count(3959), 0u);
}

TEST_F(ViewsTest, NavigationShowsTheFollowBoxWhereAnImpositionMayFollow)
{
    MakeThreeImpositions();
    // With the record emptied, an entry for the box can only come from the navigation itself and
    // not from an earlier refresh.
    frame.shownControls.clear();
    Controller().GoToSheet(wxImpoController::kNextSheetId);
    ASSERT_EQ(frame.shownControls.count(3746), 1u);
    EXPECT_EQ(frame.shownControls.at(3746), List().CanFollowPrevious(Current().GetKey()));
    // No imposition stands before the first one, so there is nothing for it to follow and the box
    // must be hidden.
    Controller().GoToSheet(wxImpoController::kVeryFirstSheetId);
    EXPECT_FALSE(frame.shownControls.at(3746));
}

// A canvas whose navigation field holds a typed sheet number.
class TypedSheetCanvas : public FakeCanvas, public SheetNavigation {
public:
    // The canvas acts as its own navigation, so the controller reads the number in typed as if it
    // had been entered in the field.
    SheetNavigation* GetNavigation() override { return this; }
    int GetCurrentSheet() const override { return typed; }
    int typed = 1;
};

TEST_F(ViewsTest, TypedSheetIsUsedOnlyWithinTheSheets)
{
    TypedSheetCanvas canvas;
    Controller().AttachCanvas(&canvas);
    PageSources& sources = Controller().GetPageSources();
    if (sources.GetGroupCount() == 0)
        sources.CreateGroup(0);
    for (int i = 0; i < 12; ++i) {
        SourcePage page;
        page.SetTrimBox(DRect(0, 0, 100, 100));
        // Pages count towards the imposition's sheets when they are included under its usage key.
        // Twelve of them on a grid of one position give the several sheets needed below.
        page.Include(Current().GetUsageKey());
        sources.InsertPage(page, 0, -1);
    }
    ASSERT_TRUE(Current().SetGridSize(1, 1, false));
    Current().Recalculate(false);
    const int sheets = Current().GetSheetCount();
    // With more than two sheets, the cases for 2 and for the last sheet are different ones.
    ASSERT_GT(sheets, 2);
    const int count = Controller().GetUndoCount();
    const struct {
        int typed;
        int expected;
    } cases[] = {{2, 2}, {0, 2}, {-1, 2}, {sheets + 1, 2}, {sheets, sheets}, {1, 1}};
    // The cases build on each other. After 2 is accepted, 0, -1 and one past the last sheet are
    // refused and leave sheet 2 in place; the last sheet and then 1 are accepted, being the two
    // ends of the range.
    for (const auto& c : cases) {
        canvas.typed = c.typed;
        Controller().ExecuteImpoCommand(ControlId::kSheetNumberField, false);
        EXPECT_EQ(Current().GetCurrentSheet(), c.expected) << c.typed;
    }
    EXPECT_EQ(Controller().GetUndoCount(), count);
    // The controller holds only a pointer to the local canvas, which is gone when the test body
    // ends, before the fixture is taken down.
    Controller().AttachCanvas(nullptr);
}

TEST_F(ViewsTest, SheetOriginFollowsTheScrolling)
{
    Current().Recalculate(false);
    const DPoint origin(Current().GetLayoutOriginX(), Current().GetLayoutOriginY());
    const wxPoint pixel =
        Current().GetViewTransform().PointToPixels(origin, false, Current().GetDisplaySize().GetWidth());
    int x = 0;
    int y = 0;
    Controller().GetSheetOriginOnCanvas(x, y);
    EXPECT_EQ(wxPoint(x, y), pixel);

    FakeCanvas canvas;
    canvas.virtualSize = wxSize(2000, 2000);
    canvas.ScrollCanvasTo(wxPoint(30, 50));
    Controller().AttachCanvas(&canvas);
    Controller().GetSheetOriginOnCanvas(x, y);
    // Scrolling moves the sheet the other way on the canvas: an origin at pixel (100, 100) would
    // be seen at (70, 50).
    EXPECT_EQ(wxPoint(x, y), pixel - wxPoint(30, 50));
    Controller().AttachCanvas(nullptr);
}

TEST_F(ViewsTest, AccessorsOfTheImpositions)
{
    const int key = Current().GetKey();
    Current().SetName("Inside");
    wxString name;
    EXPECT_TRUE(Controller().GetImpoName(name, key));
    EXPECT_EQ(name, "Inside");
    EXPECT_FALSE(Controller().GetImpoName(name, key + 1000));
    wxArrayInt counts;
    counts.Add(4);
    Controller().GetRecentRepeatCounts(counts);
    EXPECT_EQ(counts.size(), 1u);

    const int second = List().AddImpo(-1);
    // Both layouts are made valid first. Then false must invalidate the current imposition's
    // layout alone, and true must reach the second one as well.
    Current().Recalculate(false);
    List().FindImpo(second)->Recalculate(false);
    Controller().AfterChange(false);
    EXPECT_FALSE(Current().IsLayoutValid());
    EXPECT_TRUE(List().FindImpo(second)->IsLayoutValid());
    Controller().AfterChange(true);
    EXPECT_FALSE(List().FindImpo(second)->IsLayoutValid());
}

TEST_F(ViewsTest, RemainingPagesGoToTheGivenImpositionOnly)
{
    PageSources& sources = Controller().GetPageSources();
    if (sources.GetGroupCount() == 0)
        sources.CreateGroup(0);
    const int first = Current().GetKey();
    for (int i = 0; i < 4; ++i) {
        SourcePage page;
        // Two of the four pages belong to the first imposition, and the other two are left without
        // a user.
        if (i < 2)
            page.Include(first);
        sources.InsertPage(page, 0, -1);
    }
    const int second = List().AddImpo(-1);
    Controller().AssignRemainingPages(second);
    // Assigning pages to another imposition must not make it the current one.
    EXPECT_EQ(List().GetCurrentKey(), first);
    const PageGroup& group = sources.GetGroup(0);
    EXPECT_GT(group.GetCount(), 0);
    int usedBySecond = 0;
    for (int i = 0; i < group.GetCount(); ++i)
        usedBySecond += group.GetPage(i).IsIncluded(second) ? 1 : 0;
    EXPECT_GT(usedBySecond, 0);

    // A key that names no imposition assigns nothing.
    const int lost = second + 1000;
    Controller().AssignRemainingPages(lost);
    for (int i = 0; i < group.GetCount(); ++i)
        EXPECT_FALSE(group.GetPage(i).IsIncluded(lost));
}

} // namespace

// The fixture lives in the unnamed namespace closed above, but its name can still be used in the
// rest of this source file.
TEST_F(ViewsTest, RulersAreRefreshedOnlyWhileShown)
{
    frame.log.clear();
    Controller().RefreshRulers();
    EXPECT_TRUE(frame.log.empty()) << "the rulers start hidden";
    Controller().SetRulersShown(true);
    Controller().RefreshRulers();
    // The single entry also shows that turning the rulers on reports nothing through this record;
    // only the refresh does.
    EXPECT_EQ(frame.log, std::vector<std::string>{"rulers"});
}
