/*
 * Checks the layout arithmetic of an imposition: sizing positions, placing the grid, deriving
 * gaps, bleeds and margins, and computing the layout block. The tests put their inputs straight
 * into the imposition, run the step under test and compare the numbers it leaves there. Where a
 * step reads position sizes or rectangles, those are set first and PlaceGrid is run before the
 * dependent step. Table-driven tests that change the assignment, gaps or bleeds build a new
 * fixture for each case, so no case inherits the result of another.
 */
#include <gtest/gtest.h>

#include "tests/engine/layoutfixture.h"
#include "tests/support/rectmatcher.h"

namespace {

// The sides come in the order left, right, top, bottom, the same as in the Margins constructor.
// The checks are non-fatal, so one run reports every side that differs, each labelled with the
// case text.
void ExpectMargins(const Margins& actual, double left, double right, double top, double bottom,
                   const std::string& what)
{
    EXPECT_NEAR(actual.GetLeft(), left, kLengthTolerance) << what;
    EXPECT_NEAR(actual.GetRight(), right, kLengthTolerance) << what;
    EXPECT_NEAR(actual.GetTop(), top, kLengthTolerance) << what;
    EXPECT_NEAR(actual.GetBottom(), bottom, kLengthTolerance) << what;
}

// One sheet on which every front shows the same page (view position 0).
void ShowOnEveryFront(Impo& impo, int viewIndex)
{
    // The assignment is sized from the grid as it stands at this call, so set the grid size before
    // calling the helper.
    impo.assignment.SetPositionCount(impo.GetPositionCount());
    impo.assignment.SetSheetCount(1);
    // Sheets are numbered from 1 but positions from 0. The third argument of SetCell is false for
    // a front and true for a back.
    for (int i = 0; i < impo.GetPositionCount(); ++i)
        impo.assignment.SetCell(1, i, false, viewIndex, viewIndex);
}

// A 2 x 2 grid of positions exactly the size of 100 x 100 pages with bleed left 1,
// right 2, top 3 and bottom 4: every overhang is the page's bleed.
struct BleedGrid : LayoutJob {
    // The LayoutJob base is complete before this initialiser runs, so Grid can already reach the
    // job.
    BleedGrid() : impo(Grid(2, 2))
    {
        // The order of insertion fixes the view indices used by the tests: 0 is the page with
        // bleed on all sides, 1 the page with a left bleed of 6 only.
        AddPages(1, 100, 100, Margins(1, 2, 3, 4));
        AddPages(1, 100, 100, Margins(6, 0, 0, 0));
        ShowOnEveryFront(impo, 0);
        // Sizes must equal the trim size before the grid is placed; a larger position would
        // swallow part of the bleed and change every expected overhang.
        for (SheetPosition& position : impo.positions)
            position.SetSize(DSize(100, 100));
        impo.PlaceGrid(1.0);
    }
    Impo& impo;
};

} // namespace

// Each column takes its widest position and each row its tallest: columns are max(100, 120) = 120
// and max(80, 60) = 80, rows 70 and 40. Column 2 starts at 5 + 120 + 10 = 135, and row 2 at 7 + 70
// = 77 because the gap of -3 counts as 0. At scale 0.5 column 2 starts at 5 + 60 + 10 = 75.
TEST(LayoutGeometryTest, PlaceGridEqualisesColumnsAndRowsAndSkipsNegativeGaps)
{
    LayoutJob fixture;
    Impo& impo = fixture.Grid(2, 2);
    impo.margins = Margins(5, 0, 7, 0);
    impo.columnGaps[0] = GridGap(10, true);
    impo.rowGaps[0] = GridGap(-3, true);
    const DSize sizes[] = {{100, 50}, {80, 70}, {120, 40}, {60, 30}};
    struct Case {
        double scale;
        double rects[4][4];
    };
    const Case cases[] = {
        {1.0, {{5, 7, 120, 70}, {135, 7, 80, 70}, {5, 77, 120, 40}, {135, 77, 80, 40}}},
        // Gaps and margins keep their size; positions scale.
        {0.5, {{5, 7, 60, 35}, {75, 7, 40, 35}, {5, 42, 60, 20}, {75, 42, 40, 20}}},
    };
    for (const Case& c : cases) {
        // PlaceGrid writes its results into the positions, so the unequal sizes are restored
        // before each scale is tried.
        for (int i = 0; i < 4; ++i)
            impo.GetPosition(i)->SetSize(sizes[i]);
        impo.PlaceGrid(c.scale);
        for (int i = 0; i < 4; ++i) {
            const double* r = c.rects[i];
            EXPECT_THAT(impo.GetPosition(i)->GetRect(),
                        RectIs(r[0], r[1], r[2], r[3], kLengthTolerance))
                << "scale " << c.scale << " position " << i;
        }
    }
}

// Two-sided, position 0 needs max(100, 300) = 300 in width and 200 in height. The quarter turn
// makes position 1 150 wide and 300 high, and the shared row takes the larger height, 300. A
// factor of 0.5 halves these to 150, 75 and 150.
TEST(LayoutGeometryTest, AutoSizeTakesTheLargestPageOverSidesAndSheets)
{
    struct Case {
        const char* what;
        bool oneSided;
        double userScale; // 0: scaling off
        double width0, width1, rowHeight;
    };
    // Position 0 shows a 100 x 200 front and a 300 x 150 back; position 1 is turned a
    // quarter and shows the 300 x 150 page on its front.
    const Case cases[] = {
        {"two-sided", false, 0, 300, 150, 300},
        {"one-sided: backs do not count", true, 0, 100, 150, 300},
        {"user's factor", false, 0.5, 150, 75, 150},
    };
    for (const Case& c : cases) {
        LayoutJob fixture;
        fixture.AddPages(1, 100, 200);
        fixture.AddPages(1, 300, 150);
        Impo& impo = fixture.Grid(1, 2);
        impo.oneSided = c.oneSided;
        impo.scaleOn = c.userScale > 0;
        impo.userScale = c.userScale;
        impo.GetPosition(0)->SetPage(0, 0, true);
        impo.GetPosition(1)->SetRotation(1);
        impo.assignment.SetPositionCount(2);
        impo.assignment.SetSheetCount(2);
        // The 300 x 150 page appears on sheet 2 only, so sizing from the first sheet alone would
        // miss it.
        impo.assignment.SetCell(1, 0, false, 0, 0);
        impo.assignment.SetCell(2, 0, true, 1, 1);
        impo.assignment.SetCell(2, 1, false, 1, 1);
        impo.AutoSizePositions();
        EXPECT_NEAR(impo.GetPosition(0)->GetSize().GetWidth(), c.width0, kLengthTolerance) << c.what;
        EXPECT_NEAR(impo.GetPosition(1)->GetSize().GetWidth(), c.width1, kLengthTolerance) << c.what;
        EXPECT_NEAR(impo.GetPosition(0)->GetSize().GetHeight(), c.rowHeight, kLengthTolerance) << c.what;
        EXPECT_NEAR(impo.GetPosition(1)->GetSize().GetHeight(), c.rowHeight, kLengthTolerance) << c.what;
    }
}

TEST(LayoutGeometryTest, PositionsWithoutPagesKeepTheirSizeOrGetA4InTheJobsUnit)
{
    RecordingController controller;
    // The controller is declared before the job that receives its address, so it is destroyed
    // after it. With centimetres as the job's unit, the A4 fallback must come out as 21 x 29.7.
    ImpoJob job(kUnitCentimetre, kUnitPoint, &controller);
    Impo& impo = *job.GetImpositions().GetImpoAt(0);
    // A fatal check, because the lines below dereference position 1.
    ASSERT_TRUE(impo.SetGridSize(1, 2, false));
    impo.GetPosition(0)->SetSize(DSize(5, 6));
    impo.GetPosition(1)->SetSize(DSize(0, 0));
    impo.AutoSizePositions();
    EXPECT_NEAR(impo.GetPosition(0)->GetSize().GetWidth(), 5, kLengthTolerance);
    EXPECT_NEAR(impo.GetPosition(0)->GetSize().GetHeight(), 6, kLengthTolerance);
    EXPECT_NEAR(impo.GetPosition(1)->GetSize().GetWidth(), 21, kLengthTolerance);
    EXPECT_NEAR(impo.GetPosition(1)->GetSize().GetHeight(), 29.7, kLengthTolerance);

    impo.autoSize = false;
    impo.GetPosition(1)->SetSize(DSize(1, 1));
    impo.AutoSizePositions();
    EXPECT_NEAR(impo.GetPosition(1)->GetSize().GetWidth(), 1, kLengthTolerance) << "the user's size stays";
}

TEST(LayoutGeometryTest, AutomaticGapsAreTwiceTheLargerNeighbouringOverhang)
{
    struct Case {
        const char* what;
        double scale;
        bool noMargins, restrict, fixRow, backBleed;
        double columnGap, rowGap;
    };
    // The first case gives 2 * max(2, 1) = 4 between columns and 2 * max(4, 3) = 8 between rows.
    // Restriction cuts both larger overhangs to 1.5 before doubling, hence 3 and 3.
    const Case cases[] = {
        {"right 2 beside left 1; bottom 4 above top 3", 1.0, false, false, false, false, 4, 8},
        {"scaled", 0.5, false, false, false, false, 2, 4},
        {"restricted to 1.5", 1.0, false, true, false, false, 3, 3},
        {"a fixed gap stays", 1.0, false, false, true, false, 4, 1.5},
        {"no margins", 1.0, true, false, false, false, 0, 0},
        {"no margins, fixed gap stays", 1.0, true, false, true, false, 0, 1.5},
        // A back is mirrored: its page's left bleed of 6 reaches into the column gap.
        {"back of the first column", 1.0, false, false, false, true, 12, 8},
    };
    for (const Case& c : cases) {
        BleedGrid fixture;
        Impo& impo = fixture.impo;
        impo.noMargins = c.noMargins;
        // The limit of 1.5 is set in every case but takes effect only when restriction is on.
        fixture.job->GetImpositions().SetRestrict(c.restrict);
        fixture.job->GetImpositions().SetMaxBleed(1.5);
        // 99 is a value no case expects, so an automatic gap that was not recomputed shows up at
        // once.
        impo.columnGaps[0] = GridGap(99, false);
        impo.rowGaps[0] = c.fixRow ? GridGap(1.5, true) : GridGap(99, false);
        // One back in the first column is enough to widen the whole column gap to 2 * 6 = 12. The
        // row gap stays 8, since this page has no top or bottom bleed.
        if (c.backBleed) {
            impo.GetPosition(0)->SetPage(0, 1, true);
            impo.assignment.SetCell(1, 0, true, 1, 1);
        }
        impo.ComputeAutoGaps(c.scale, 0);
        // Gap number 2 is the gap before the second column or row, the same element as index 0 of
        // the vector.
        EXPECT_NEAR(impo.GetColumnGap(2), c.columnGap, kLengthTolerance) << c.what;
        EXPECT_NEAR(impo.GetRowGap(2), c.rowGap, kLengthTolerance) << c.what;
    }
}

TEST(LayoutGeometryTest, AutomaticBleedsAreTheOuterOverhangs)
{
    struct Case {
        const char* what;
        double scale;
        bool autoBleeds, restrict, autoMargins;
        double left, right, top, bottom;
    };
    // With fixed margins each side is the smaller of overhang and margin: min(1, 0.5), min(2, 10),
    // min(3, 10) and min(4, 2.5). The same margins are ignored while they are automatic.
    const Case cases[] = {
        {"page bleeds", 1.0, true, false, true, 1, 2, 3, 4},
        {"scaled", 0.5, true, false, true, 0.5, 1, 1.5, 2},
        {"restricted to 1.5", 1.0, true, true, true, 1, 1.5, 1.5, 1.5},
        {"fixed margins cap them", 1.0, true, false, false, 0.5, 2, 3, 2.5},
        {"not automatic", 1.0, false, false, true, 9, 9, 9, 9},
    };
    for (const Case& c : cases) {
        BleedGrid fixture;
        Impo& impo = fixture.impo;
        impo.autoBleeds = c.autoBleeds;
        impo.autoMargins = c.autoMargins;
        impo.margins = Margins(0.5, 10, 10, 2.5);
        // Old values unlike any overhang prove that bleeds are overwritten when automatic and left
        // alone otherwise.
        impo.bleeds = Margins(9, 9, 9, 9);
        fixture.job->GetImpositions().SetRestrict(c.restrict);
        fixture.job->GetImpositions().SetMaxBleed(1.5);
        impo.ComputeAutoBleeds(c.scale, 0);
        ExpectMargins(impo.bleeds, c.left, c.right, c.top, c.bottom, c.what);
    }
}

TEST(LayoutGeometryTest, AutomaticMarginsNeedACanvas)
{
    BleedGrid fixture;
    Impo& impo = fixture.impo;
    // LayoutJob switches automatic margins off; they must be on here, or the margins would stay
    // unchanged for the wrong reason.
    impo.autoMargins = true;
    impo.GetMarks().SetOption(3755, true);
    impo.margins = Margins(1, 2, 3, 4);
    impo.bleeds = Margins(9, 9, 9, 9);
    impo.ComputeAutoMargins();
    ExpectMargins(impo.margins, 1, 2, 3, 4, "a clone that is never shown keeps its margins");
}

// Width is 5 + 100 + 6 = 111 and height 7 + 200 + 8 = 215. The block is computed after PlaceGrid
// has put the position inside the margins.
TEST(LayoutGeometryTest, LayoutBlockRunsFromTheOriginOverGridAndMargins)
{
    LayoutJob fixture;
    Impo& impo = fixture.First();
    impo.margins = Margins(5, 6, 7, 8);
    impo.GetPosition(0)->SetSize(DSize(100, 200));
    impo.PlaceGrid(1.0);
    impo.ComputeLayoutRect();
    EXPECT_THAT(impo.layoutRect, RectIs(0, 0, 111, 215, kLengthTolerance)) << "1 x 1";
}

// A 3 x 3 grid has two gaps each way, numbered 2 and 3 after the column or row they precede. Other
// numbers read as -1 and are ignored when set.
TEST(LayoutGeometryTest, GapAccessorsAddressGapsBeforeColumnsAndRows)
{
    LayoutJob fixture;
    Impo& impo = fixture.Grid(3, 3);
    // The layout is declared valid first, so that any setter that invalidates it can be noticed.
    impo.SetLayoutValid(true);
    impo.SetColumnGap(1, 5);
    impo.SetColumnGap(4, 5);
    impo.SetRowGap(1, 5);
    EXPECT_TRUE(impo.IsLayoutValid()) << "no gap before the first column or beyond the grid";
    EXPECT_DOUBLE_EQ(impo.GetColumnGap(1), -1);
    EXPECT_DOUBLE_EQ(impo.GetColumnGap(4), -1);
    EXPECT_DOUBLE_EQ(impo.GetRowGap(0), -1);

    // Setting a gap also fixes it: number 3 lands in columnGaps[1] and row number 2 in rowGaps[0].
    impo.SetColumnGap(3, -2);
    impo.SetRowGap(2, 4);
    EXPECT_FALSE(impo.IsLayoutValid());
    EXPECT_DOUBLE_EQ(impo.GetColumnGap(3), -2) << "negative values are returned as they are";
    EXPECT_DOUBLE_EQ(impo.GetColumnGapValue(1), 0) << "but lay out as 0";
    EXPECT_TRUE(impo.columnGaps[1].fixed);
    EXPECT_DOUBLE_EQ(impo.GetRowGap(2), 4);
    EXPECT_TRUE(impo.rowGaps[0].fixed);
    EXPECT_DOUBLE_EQ(impo.GetRowGapValue(5), 0);

    impo.SetLayoutValid(true);
    // Switching all gaps to automatic releases the fixed ones and invalidates the layout;
    // switching back fixes them again.
    impo.SetGapsAutomatic(true);
    EXPECT_FALSE(impo.IsLayoutValid());
    EXPECT_FALSE(impo.rowGaps[0].fixed);
    EXPECT_FALSE(impo.columnGaps[1].fixed);
    impo.SetGapsAutomatic(false);
    EXPECT_TRUE(impo.columnGaps[0].fixed);
}
