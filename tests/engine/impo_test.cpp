/*
 * Checks the imposition's own state apart from grid edits: its starting values, position lookup,
 * page assignment, counting, copying, unit conversion, quick mode and selection. The tests work on
 * the first imposition of a fixture job, except the first one, which constructs its own. Several
 * results hang on the layout's valid flag, which guards cached counts, and on job-wide settings,
 * namely the job mode and the automatic fill check. Those settings must be put in place before the
 * call under test.
 */
#include "engine/impo.h"

#include <gtest/gtest.h>

#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "model/usagekeys.h"
#include "tests/engine/enginefixture.h"

TEST(ImpoTest, NewImpositionHasOnePositionAndDefaults)
{
    // Declared before the job that receives its address, so it is destroyed after the job.
    RecordingController controller;
    ImpoJob job(kUnitCentimetre, kUnitMillimetre, &controller);
    const Impo impo(&job, 7, 0);
    // The name counts from 1 while the index counts from 0, so index 0 gives a name ending in 1.
    // The key of 7 plays no part in it.
    EXPECT_EQ(impo.GetName(), LangText("NEWIMPONAME") + "1");
    EXPECT_EQ(impo.GetKey(), 7);
    EXPECT_EQ(impo.GetIndex(), 0);
    EXPECT_EQ(impo.GetRows(), 1);
    EXPECT_EQ(impo.GetColumns(), 1);
    ASSERT_EQ(impo.GetPositionCount(), 1);
    const SheetPosition& position = *impo.GetPosition(0);
    EXPECT_EQ(position.GetPageIndex(false), 0);
    EXPECT_EQ(position.GetPageSource(false), 0);
    // -1 marks a side without a page; a new position has its front filled and its back empty.
    EXPECT_EQ(position.GetPageIndex(true), -1);
    EXPECT_TRUE(impo.rowGaps.empty());
    EXPECT_TRUE(impo.columnGaps.empty());
    EXPECT_EQ(impo.GetSheetCount(), 1);
    EXPECT_FALSE(impo.IsLayoutValid());
    EXPECT_EQ(impo.GetMarks().GetLengthUnit(), kUnitCentimetre);
    EXPECT_EQ(impo.GetMarks().GetWidthUnit(), kUnitMillimetre);
    EXPECT_EQ(impo.GetSecondPageCount(), -1);
    EXPECT_EQ(impo.GetUnplacedPageCount(), -1);
}

// Row and column lookups count from 1, plain indices from 0 in row order. In a 2 x 3 grid, row 2,
// column 3 is index (2 - 1) * 3 + (3 - 1) = 5, so index 6 is the first one outside.
TEST(ImpoTest, PositionLookupsOutsideTheGridGiveNone)
{
    EngineJob fixture;
    Impo& impo = fixture.First();
    ASSERT_TRUE(impo.SetGridSize(2, 3, false));
    const int cells[][2] = {{0, 1}, {1, 0}, {3, 1}, {1, 4}, {-1, 1}};
    for (const auto& cell : cells)
        EXPECT_EQ(impo.GetPositionAt(cell[0], cell[1]), nullptr) << cell[0] << "," << cell[1];
    EXPECT_EQ(impo.GetPosition(6), nullptr);
    EXPECT_EQ(impo.GetPosition(-1), nullptr);
    EXPECT_EQ(impo.GetPositionAt(2, 3), impo.GetPosition(5));
}

// With the check on, impositions share one common usage key; otherwise each is tracked under its
// own key.
TEST(ImpoTest, UsageKeyFollowsTheAutoFillCheck)
{
    EngineJob fixture;
    Impo& impo = fixture.First();
    EXPECT_EQ(impo.GetUsageKey(), impo.GetKey());
    fixture.job->SetAutoFillCheck(true, false);
    EXPECT_EQ(impo.GetUsageKey(), kCommonUsageKey);
}

TEST(ImpoTest, InvalidatingWithTheAutoFillCheckReachesEveryImposition)
{
    EngineJob fixture;
    ImpoList& list = fixture.job->GetImpositions();
    // The second imposition is added before the reference to the first is taken, so no reference
    // is held while the list grows.
    Impo& second = *list.FindImpo(list.AddImpo(-1));
    Impo& first = fixture.First();
    for (bool check : {false, true}) {
        fixture.job->SetAutoFillCheck(check, false);
        // Both start each round valid, because the previous round left the first one invalid.
        first.SetLayoutValid(true);
        second.SetLayoutValid(true);
        // With the check off just this imposition becomes invalid; with it on the second one must
        // follow.
        first.SetLayoutValid(false);
        EXPECT_FALSE(first.IsLayoutValid());
        EXPECT_EQ(second.IsLayoutValid(), !check);
    }
}

TEST(ImpoTest, CountsRepeatedSidesAndCachesUntilInvalidated)
{
    EngineJob fixture;
    Impo& impo = fixture.First();
    ASSERT_TRUE(impo.SetGridSize(1, 3, false));
    // One-sided sheets keep the backs out of the count, so just the three fronts matter.
    impo.oneSided = true;
    impo.GetPosition(1)->SetPage(0, 1, false);
    impo.SetLayoutValid(false);
    bool repeats = false;
    EXPECT_EQ(impo.CountUniquePositions(repeats), 2);
    EXPECT_TRUE(repeats);

    impo.GetPosition(2)->SetPage(0, 2, false);
    // The page changed above makes three distinct fronts, but marking the layout valid keeps the
    // old result of 2 in use. Code that changes pages must therefore invalidate the layout before
    // counting again.
    impo.SetLayoutValid(true);
    EXPECT_EQ(impo.CountUniquePositions(repeats), 2) << "cached while the layout stays valid";
    impo.SetLayoutValid(false);
    EXPECT_EQ(impo.CountUniquePositions(repeats), 3);
    EXPECT_FALSE(repeats);
}

// Front and back of the single position show the same page, so two sides count as one and a repeat
// is reported.
TEST(ImpoTest, BackShowingItsOwnFrontIsARepeat)
{
    EngineJob fixture;
    Impo& impo = fixture.First();
    ASSERT_TRUE(impo.SetGridSize(1, 1, false));
    impo.GetPosition(0)->SetPage(0, 0, true);
    bool repeats = false;
    EXPECT_EQ(impo.CountUniquePositions(repeats), 1);
    EXPECT_TRUE(repeats);
}

TEST(ImpoTest, AutoFillStaysOnInQuickMode)
{
    EngineJob fixture;
    Impo& impo = fixture.First();
    ASSERT_EQ(fixture.job->GetJobMode(), JobMode::kQuick);
    // Quick mode ignores the request to switch automatic filling off, and a page set by hand does
    // not switch it off either, though the page itself is stored.
    impo.SetAutoFill(false);
    impo.SetPositionPage(0, 0, 3, false, false);
    EXPECT_TRUE(impo.autoFill);
    EXPECT_EQ(impo.GetPosition(0)->GetPageIndex(false), 3);

    fixture.job->SetJobMode(2);
    // Outside quick mode the last argument decides: true keeps automatic filling on, false turns
    // it off.
    impo.SetPositionPage(0, 0, 4, false, true);
    EXPECT_TRUE(impo.autoFill);
    impo.SetPositionPage(0, 0, 4, false, false);
    EXPECT_FALSE(impo.autoFill);
    // No expectation follows these out-of-range indices; the calls just have to return without
    // upsetting the test.
    impo.SetPositionPage(5, 0, 1, false, false);
    impo.SetPositionPage(-1, 0, 1, false, false);
}

TEST(ImpoTest, CopyIsDeep)
{
    EngineJob fixture;
    Impo& impo = fixture.First();
    ASSERT_TRUE(impo.SetGridSize(1, 2, false));
    impo.assignment.SetPositionCount(2);
    impo.assignment.SetSheetCount(1);
    // Each part changed below belongs to the copy: a position, a gap, an assignment cell and the
    // marks. The original must keep its old values, which a copy sharing any of them would break.
    Impo copy = impo;
    copy.GetPosition(0)->SetOrigin(DPoint(5, 5));
    copy.columnGaps[0].SetValue(9);
    copy.assignment.SetCell(1, 0, false, 3, 3);
    copy.GetMarks().ConvertUnits(kUnitInch);
    EXPECT_DOUBLE_EQ(impo.GetPosition(0)->GetRect().GetX(), 0);
    EXPECT_DOUBLE_EQ(impo.columnGaps[0].value, 0);
    EXPECT_EQ(impo.assignment.GetViewIndex(1, 0, false), -1);
    EXPECT_EQ(impo.GetMarks().GetLengthUnit(), kUnitMillimetre);
}

// Finds the furthest page a source has used on the first sheets, looking just at sides that count
// from the asked end. From the start that is the highest index, from the end the lowest; -2 means
// no side matched.
TEST(ImpoTest, UsedPageBoundLooksAtMatchingSidesOfTheFirstSheets)
{
    EngineJob fixture;
    Impo& impo = fixture.First();
    EXPECT_EQ(impo.FindUsedPageBound(0, 5, false), -2);
    ASSERT_TRUE(impo.SetGridSize(1, 2, false));
    impo.kind = 1;
    impo.GetPosition(1)->SetFromEnd(true, false);
    impo.assignment.SetPositionCount(2);
    impo.assignment.SetSheetCount(3);
    // Position 0 gets indices 2, 4, 6 and position 1, counting from the end, gets 19, 18, 17. Over
    // two sheets the bounds are therefore 4 and 18.
    for (int sheet = 1; sheet <= 3; ++sheet) {
        impo.assignment.SetCell(sheet, 0, false, 0, sheet * 2);
        impo.assignment.SetCell(sheet, 1, false, 0, 20 - sheet);
    }
    EXPECT_EQ(impo.FindUsedPageBound(0, 2, false), 4);
    EXPECT_EQ(impo.FindUsedPageBound(0, 2, true), 18);
    // Asking for nine sheets when three exist simply covers those three, giving 17.
    EXPECT_EQ(impo.FindUsedPageBound(0, 9, true), 17);
    EXPECT_EQ(impo.FindUsedPageBound(1, 9, false), -2);
}

TEST(ImpoTest, ConvertUnitsConvertsLengths)
{
    EngineJob fixture;
    Impo& impo = fixture.First();
    impo.sheetRect.SetWidth(100);
    impo.margins.SetLeft(10);
    // The gap and position 1 come from the fixture's starting grid, so this test needs that grid
    // to have at least two columns.
    impo.columnGaps[0].SetValue(20);
    impo.paperThickness = 1;
    impo.GetPosition(1)->SetWidth(50);
    impo.ConvertUnits(kUnitMillimetre, kUnitCentimetre);
    EXPECT_DOUBLE_EQ(impo.sheetRect.GetWidth(), 10);
    EXPECT_DOUBLE_EQ(impo.margins.GetLeft(), 1);
    EXPECT_DOUBLE_EQ(impo.columnGaps[0].value, 2);
    EXPECT_DOUBLE_EQ(impo.paperThickness, 0.1);
    EXPECT_DOUBLE_EQ(impo.GetPosition(1)->GetRect().GetWidth(), 5);
    EXPECT_EQ(impo.GetMarks().GetLengthUnit(), kUnitCentimetre);
    // The marks hold separate length and width units, and the width unit can be set on its own.
    impo.SetMarksWidthUnit(kUnitMillimetre);
    EXPECT_EQ(impo.GetMarks().GetWidthUnit(), kUnitMillimetre);
}

TEST(ImpoTest, QuickModeResetMakesTheImpositionCompatible)
{
    EngineJob fixture;
    Impo& impo = fixture.First();
    impo.creepOn = true;
    impo.sheetAlignH = 0;
    // These settings pass under argument 2 but not under 1; the reset must change them until the
    // stricter check passes as well.
    impo.GetPosition(1)->SetVAlign(2);
    EXPECT_TRUE(impo.IsQuickCompatible(2));
    EXPECT_FALSE(impo.IsQuickCompatible(1));
    impo.ResetForQuickMode(1);
    EXPECT_TRUE(impo.IsQuickCompatible(1));
    EXPECT_FALSE(impo.creepOn);
    EXPECT_EQ(impo.sheetAlignH, 1);
}

TEST(ImpoTest, SelectAllSetsOrClearsEverySideThatIsPrinted)
{
    struct Case {
        bool oneSided;
        bool select;
        // The mixed start shows that flags are really set and cleared, and that skipped backs keep
        // whatever they had.
        bool backsAfter[2]; // positions 0 and 1; their backs start unselected and selected
    };
    const Case cases[] = {
        {false, true, {true, true}},
        {false, false, {false, false}},
        // One-sided sheets have no backs to select: their flags stay as they were.
        {true, true, {false, true}},
        {true, false, {false, true}},
    };
    for (const Case& c : cases) {
        // Adds the case to any failure message, since the checks inside the loop do not name it.
        SCOPED_TRACE(testing::Message() << "one-sided " << c.oneSided << ", select " << c.select);
        EngineJob fixture;
        Impo& impo = fixture.First();
        ASSERT_TRUE(impo.SetGridSize(1, 2, false));
        impo.oneSided = c.oneSided;
        impo.GetPosition(0)->SetSelected(true, false);
        impo.GetPosition(1)->SetSelected(true, true);

        impo.SelectAll(c.select);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(impo.GetPosition(i)->IsSelected(false), c.select) << "front " << i;
            EXPECT_EQ(impo.GetPosition(i)->IsSelected(true), c.backsAfter[i]) << "back " << i;
        }
        EXPECT_TRUE(impo.IsLayoutValid());
        // One refresh for the whole call, not one for each position.
        EXPECT_EQ(fixture.controller.refreshCount, 1);
        // Selecting is no edit of the job.
        EXPECT_TRUE(fixture.controller.undoNames.empty());
        EXPECT_TRUE(fixture.controller.changes.empty());
    }
}
