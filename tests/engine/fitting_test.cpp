/*
 * Runs whole recalculations and checks what they leave in the imposition: sheet counts, sheet
 * size, position rectangles, page order, scale, and creep along a chain. A test builds a
 * LayoutJob, adds pages, sets the grid and the options by writing the fields, and only then calls
 * Recalculate, which derives everything else from them. Most tests are tables with a fresh job for
 * each row, so no row sees the layout of the one before. The last two cover when a recalculation
 * happens at all.
 */
#include <gtest/gtest.h>

#include "foundation/langtext.h"
#include "tests/engine/layoutfixture.h"

namespace {

// Margins of 10, gaps fixed at 0 and A4 pages: a 2 x 2 grid needs a 440 x 614 sheet, a
// 1 x 2 grid 440 x 317.
struct KindCase {
    // The fields up to pages are input and the next three are the expected result; the last two
    // are input again and stand at the end so that rows without repetition or groups can leave
    // them out.
    const char* what;
    int kind;
    int rows, columns;
    bool oneSided;
    int pages;
    int sheets;
    double sheetWidth, sheetHeight;
    int repeatCount = 0; // 0: repeating off; -1: repetition fills the sheet
    int sheetsPerGroup = 0;
};

std::string Describe(const KindCase& c)
{
    // Several rows share one name and differ in their pages, so the page count is needed to tell
    // which one failed.
    return std::string(c.what) + ", " + std::to_string(c.pages) + " pages";
}

void Prepare(LayoutJob& fixture, Impo& impo, const KindCase& c)
{
    impo.kind = c.kind;
    impo.oneSided = c.oneSided;
    impo.margins = Margins(10, 10, 10, 10);
    fixture.FixGaps(impo, 0);
    // A count of -1 turns on filling and leaves the count itself at 1; a positive count is used as
    // it is with filling off.
    if (c.repeatCount != 0) {
        impo.repeatOn = true;
        impo.repeatFill = c.repeatCount < 0;
        impo.repeatCount = c.repeatCount < 0 ? 1 : c.repeatCount;
    }
    if (c.sheetsPerGroup > 0) {
        impo.groupingOn = true;
        impo.sheetsPerGroup = c.sheetsPerGroup;
    }
}

} // namespace

// The page counts lie just below, at and just above a full sheet or group, where rounding up goes
// wrong first. Zero pages must give no sheets but still the full sheet size.
TEST(FittingTest, EveryLayoutKindGetsItsSheetsAndSheetSize)
{
    constexpr int kNup = Impo::kKindNup;
    constexpr int kBooklet = Impo::kKindBooklet;
    constexpr int kStack = Impo::kKindCutStack;
    // Sheets come from rounding up. Three pages three times over are 9 slots, and two slots a
    // sheet make 5 sheets. Five pages cut and stacked over two slots need a stack of 3. Seventeen
    // pages in groups of two sheets give 5 sheets and not 6, since the last group is not padded to
    // its full size.
    const KindCase cases[] = {
        // n-up, one-sided: 4 slots a sheet.
        {"n-up one-sided", kNup, 2, 2, true, 0, 0, 440, 614},
        {"n-up one-sided", kNup, 2, 2, true, 3, 1, 440, 614},
        {"n-up one-sided", kNup, 2, 2, true, 4, 1, 440, 614},
        {"n-up one-sided", kNup, 2, 2, true, 5, 2, 440, 614},
        // n-up, two-sided: 8 slots a sheet.
        {"n-up two-sided", kNup, 2, 2, false, 0, 0, 440, 614},
        {"n-up two-sided", kNup, 2, 2, false, 7, 1, 440, 614},
        {"n-up two-sided", kNup, 2, 2, false, 8, 1, 440, 614},
        {"n-up two-sided", kNup, 2, 2, false, 9, 2, 440, 614},
        // Booklet 1 x 2, two-sided: 4 pages a sheet, 2 from each end.
        {"booklet", kBooklet, 1, 2, false, 0, 0, 440, 317},
        {"booklet", kBooklet, 1, 2, false, 7, 2, 440, 317},
        {"booklet", kBooklet, 1, 2, false, 8, 2, 440, 317},
        {"booklet", kBooklet, 1, 2, false, 9, 3, 440, 317},
        // Booklet 2 x 2, one-sided: 4 pages on the fronts.
        {"booklet one-sided", kBooklet, 2, 2, true, 3, 1, 440, 614},
        {"booklet one-sided", kBooklet, 2, 2, true, 4, 1, 440, 614},
        {"booklet one-sided", kBooklet, 2, 2, true, 5, 2, 440, 614},
        // Cut and stack 1 x 2, one-sided: each slot takes a stack of pages.
        {"cut and stack", kStack, 1, 2, true, 0, 0, 440, 317},
        {"cut and stack", kStack, 1, 2, true, 5, 3, 440, 317},
        {"cut and stack", kStack, 1, 2, true, 6, 3, 440, 317},
        {"cut and stack", kStack, 1, 2, true, 7, 4, 440, 317},
        // Each page three times over two slots.
        {"repeat 3", kNup, 1, 2, true, 0, 0, 440, 317, 3},
        {"repeat 3", kNup, 1, 2, true, 1, 2, 440, 317, 3},
        {"repeat 3", kNup, 1, 2, true, 2, 3, 440, 317, 3},
        {"repeat 3", kNup, 1, 2, true, 3, 5, 440, 317, 3},
        // One page fills all four slots of a sheet.
        {"repeat fills the sheet", kNup, 2, 2, true, 0, 0, 440, 614, -1},
        {"repeat fills the sheet", kNup, 2, 2, true, 3, 3, 440, 614, -1},
        {"repeat fills the sheet", kNup, 2, 2, true, 4, 4, 440, 614, -1},
        {"repeat fills the sheet", kNup, 2, 2, true, 5, 5, 440, 614, -1},
        // Booklets of two sheets each: 8 pages a group.
        {"groups of 2 sheets", kBooklet, 1, 2, false, 0, 0, 440, 317, 0, 2},
        {"groups of 2 sheets", kBooklet, 1, 2, false, 8, 2, 440, 317, 0, 2},
        {"groups of 2 sheets", kBooklet, 1, 2, false, 15, 4, 440, 317, 0, 2},
        {"groups of 2 sheets", kBooklet, 1, 2, false, 16, 4, 440, 317, 0, 2},
        {"groups of 2 sheets", kBooklet, 1, 2, false, 17, 5, 440, 317, 0, 2},
    };
    for (const KindCase& c : cases) {
        LayoutJob fixture;
        fixture.AddPages(c.pages);
        Impo& impo = fixture.Grid(c.rows, c.columns);
        Prepare(fixture, impo, c);
        // Beyond the sheet count of every row, so the recalculation has to pull it back to the
        // last sheet, or to 1 when there are none.
        impo.currentSheet = 9;
        EXPECT_TRUE(impo.Recalculate(false));
        EXPECT_TRUE(impo.IsLayoutValid());
        EXPECT_EQ(impo.GetSheetCount(), c.sheets) << Describe(c);
        EXPECT_EQ(impo.currentSheet, std::max(1, c.sheets)) << Describe(c);
        EXPECT_NEAR(impo.sheetRect.GetWidth(), c.sheetWidth, kLengthTolerance) << Describe(c);
        EXPECT_NEAR(impo.sheetRect.GetHeight(), c.sheetHeight, kLengthTolerance) << Describe(c);
        // The sheet fits the block with its margins exactly, so there is no room left over to
        // shift the block.
        EXPECT_NEAR(impo.GetLayoutOriginX(), 0, kLengthTolerance) << Describe(c);
        EXPECT_NEAR(impo.GetLayoutOriginY(), 0, kLengthTolerance) << Describe(c);
    }
}

TEST(FittingTest, NupOfFourA4PagesGivesTheSheetAroundTheGrid)
{
    LayoutJob fixture;
    fixture.AddPages(4);
    Impo& impo = fixture.Grid(2, 2);
    impo.margins = Margins(10, 10, 10, 10);
    fixture.FixGaps(impo, 0);
    impo.Recalculate(false);
    EXPECT_NEAR(impo.sheetRect.GetWidth(), 440, kLengthTolerance);
    EXPECT_NEAR(impo.sheetRect.GetHeight(), 614, kLengthTolerance);
    // Positions run row by row from the top left: the second column starts at 10 + 210 = 220, the
    // second row at 10 + 297 = 307.
    const double rects[4][2] = {{10, 10}, {220, 10}, {10, 307}, {220, 307}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(impo.GetPosition(i)->GetRect().GetX(), rects[i][0], kLengthTolerance) << i;
        EXPECT_NEAR(impo.GetPosition(i)->GetRect().GetY(), rects[i][1], kLengthTolerance) << i;
        EXPECT_NEAR(impo.GetPosition(i)->GetRect().GetWidth(), 210, kLengthTolerance) << i;
        EXPECT_NEAR(impo.GetPosition(i)->GetRect().GetHeight(), 297, kLengthTolerance) << i;
    }
}

TEST(FittingTest, BookletOfEightPagesPairsFirstAndLastOnTheFirstSheet)
{
    LayoutJob fixture;
    fixture.AddPages(8);
    Impo& impo = fixture.Grid(1, 2);
    impo.kind = Impo::kKindBooklet;
    impo.Recalculate(false);
    // Checked with an assertion because the cells below ask for sheet 2.
    ASSERT_EQ(impo.GetSheetCount(), 2);
    // Sheet 1 pairs the last page with the first on the front, the seventh with the second
    // on the back; sheet 2 holds the middle pages.
    struct Cell {
        int sheet, position;
        bool back;
        int page;
    };
    // Pages count from 0, so the two on each side add up to 7. A position keeps its number on the
    // back: position 0 of sheet 1 carries pages 7 and 6, the two sides of one leaf, and not the
    // mirrored place.
    const Cell cells[] = {
        {1, 0, false, 7}, {1, 1, false, 0}, {1, 0, true, 6}, {1, 1, true, 1},
        {2, 0, false, 5}, {2, 1, false, 2}, {2, 0, true, 4}, {2, 1, true, 3},
    };
    for (const Cell& c : cells) {
        EXPECT_EQ(impo.assignment.GetViewIndex(c.sheet, c.position, c.back), c.page)
            << "sheet " << c.sheet << " position " << c.position << (c.back ? " back" : " front");
    }
    EXPECT_EQ(impo.GetPosition(0)->GetBindEdge(), 2);
    EXPECT_EQ(impo.GetPosition(1)->GetBindEdge(), 1);
}

TEST(FittingTest, FixedSheetPlacesTheBlockByItsAlignment)
{
    struct Case {
        int alignH, alignV;
        double sheetWidth, sheetHeight;
        // The origin is where the block starts on the sheet; the room is the sheet's own offset
        // when the block is larger. Free space is shared by the alignment, 0 for none of it before
        // the block, 1 for half and 2 for all: (300 - 210) / 2 = 45 and (400 - 297) / 2 = 51.5. A
        // sheet 10 too small gets the offsets 0, 5 and 10 in the same way.
        double originX, originY, roomX, roomY;
    };
    // One A4 position without margins.
    const Case cases[] = {
        {0, 0, 300, 400, 0, 0, 0, 0},
        {1, 1, 300, 400, 45, 51.5, 0, 0},
        {2, 2, 300, 400, 90, 103, 0, 0},
        {2, 1, 230, 297, 20, 0, 0, 0},
        // A sheet narrower than the block: the block stays at 0 and the sheet gets room.
        {1, 1, 200, 287, 0, 0, 5, 5},
        {2, 2, 200, 287, 0, 0, 10, 10},
        {0, 0, 200, 287, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        LayoutJob fixture;
        fixture.AddPages(1);
        Impo& impo = fixture.First();
        // Without this the sheet would take the size of the block, and there would be nothing to
        // align.
        impo.autoSheetSize = false;
        impo.sheetRect = DRect(0, 0, c.sheetWidth, c.sheetHeight);
        impo.sheetAlignH = c.alignH;
        impo.sheetAlignV = c.alignV;
        impo.Recalculate(false);
        const std::string what = std::to_string(c.alignH) + "/" + std::to_string(c.alignV) + " on "
            + std::to_string(c.sheetWidth);
        EXPECT_NEAR(impo.GetLayoutOriginX(), c.originX, kLengthTolerance) << what;
        EXPECT_NEAR(impo.GetLayoutOriginY(), c.originY, kLengthTolerance) << what;
        // The block and its position must both move with the origin; a shift applied to one of
        // them only would show here.
        EXPECT_NEAR(impo.layoutRect.GetX(), c.originX, kLengthTolerance) << what;
        EXPECT_NEAR(impo.GetPosition(0)->GetRect().GetX(), c.originX, kLengthTolerance) << what;
        EXPECT_NEAR(impo.GetPosition(0)->GetRect().GetY(), c.originY, kLengthTolerance) << what;
        EXPECT_NEAR(impo.sheetRect.GetX(), c.roomX, kLengthTolerance) << what;
        EXPECT_NEAR(impo.sheetRect.GetY(), c.roomY, kLengthTolerance) << what;
        EXPECT_NEAR(impo.sheetRect.GetWidth(), c.sheetWidth, kLengthTolerance) << what;
    }
}

TEST(FittingTest, AutomaticSheetFollowsTheBlockUpTo14400Points)
{
    LayoutJob fixture;
    fixture.AddPages(1, 6000, 100);
    Impo& impo = fixture.First();
    // The sheet stops 6000 - 5080 = 920 short of the block, and alignment 2 puts all of that
    // before the sheet. The origin stays at 0, as it does for any block wider than its sheet in
    // the alignment test.
    impo.sheetAlignH = 2;
    impo.Recalculate(false);
    // 14400 pt = 200 inch = 5080 mm; the block then reaches beyond the sheet.
    EXPECT_NEAR(impo.sheetRect.GetWidth(), 5080, kLengthTolerance);
    EXPECT_NEAR(impo.sheetRect.GetHeight(), 100, kLengthTolerance);
    EXPECT_NEAR(impo.layoutRect.GetWidth(), 6000, kLengthTolerance);
    EXPECT_NEAR(impo.sheetRect.GetX(), 920, kLengthTolerance);
    EXPECT_NEAR(impo.GetLayoutOriginX(), 0, kLengthTolerance);
}

TEST(FittingTest, FitAndFillScaleThePositionsToTheSheet)
{
    struct Case {
        const char* what;
        bool fill;
        int rows;
        // Margins and gaps are taken off the sheet before the scale is worked out, because they
        // are not scaled themselves.
        double margin, gap;
        double sheetWidth, sheetHeight;
        double scale, positionWidth, positionHeight;
    };
    // The smaller of the two ratios decides. In the first row they are 210 / 210 = 1 and 148.5 /
    // 297 = 0.5, so the scale is 0.5, and filling gives the same. In the last row the width gives
    // (230 - 20) / 210 = 1, so the height wins with about 0.623, and the position becomes 210 *
    // 0.623 = 130.8 wide.
    const Case cases[] = {
        // Half as high as the page, as wide: the height decides.
        {"fit, half height", false, 1, 0, 0, 210, 148.5, 0.5, 105, 148.5},
        {"fill, half height", true, 1, 0, 0, 210, 148.5, 0.5, 105, 148.5},
        // Width decides, and the grid grows to fill it.
        {"fit, twice the width", false, 1, 0, 0, 420, 1000, 2, 420, 594},
        // Margins 10 and a gap of 10 keep their size: (400 - 30) / (624 - 30) = 370 / 594.
        {"fit with margins and gaps", false, 2, 10, 10, 230, 400, 370.0 / 594, 130.808, 185},
    };
    for (const Case& c : cases) {
        LayoutJob fixture;
        fixture.AddPages(2);
        Impo& impo = fixture.Grid(c.rows, 1);
        impo.oneSided = true;
        impo.margins = Margins(c.margin, c.margin, c.margin, c.margin);
        fixture.FixGaps(impo, c.gap);
        impo.autoSheetSize = false;
        impo.sheetRect = DRect(0, 0, c.sheetWidth, c.sheetHeight);
        impo.scaleOn = true;
        // Exactly one of the two modes is on in each row.
        impo.scaleToFit = !c.fill;
        impo.scaleToFill = c.fill;
        impo.Recalculate(false);
        EXPECT_NEAR(impo.computedScale, c.scale, 1e-6) << c.what;
        EXPECT_NEAR(impo.GetPosition(0)->GetRect().GetWidth(), c.positionWidth, kLengthTolerance) << c.what;
        EXPECT_NEAR(impo.GetPosition(0)->GetRect().GetHeight(), c.positionHeight, kLengthTolerance) << c.what;
    }
}

TEST(FittingTest, SheetSmallerThanMarginsAndGapsGivesTheFitError)
{
    // Has to exist before the recalculation, which asks the user; the query then lands in its
    // list.
    ScriptedUser user;
    LayoutJob fixture;
    fixture.AddPages(1);
    Impo& impo = fixture.First();
    impo.margins = Margins(10, 10, 10, 10);
    impo.autoSheetSize = false;
    // The width is just the two margins of 10, so nothing is left for the page and no scale can be
    // worked out.
    impo.sheetRect = DRect(0, 0, 20, 400);
    impo.scaleOn = true;
    impo.scaleToFit = true;
    impo.Recalculate(false);
    // Guards the access to the first query below.
    ASSERT_EQ(user.queries.size(), 1u);
    EXPECT_EQ(user.queries[0].messageNumber, 3);
    EXPECT_EQ(user.queries[0].buttons, static_cast<int>(kAnswerOk));
    EXPECT_EQ(user.queries[0].message, LangText("MSG/FITERROR"));
    EXPECT_EQ(user.queries[0].title, LangText("MSG/ERROR"));
    // The failed fit falls back to the unscaled size and the layout still counts as valid, so the
    // imposition stays usable after the message.
    EXPECT_DOUBLE_EQ(impo.computedScale, 1.0);
    EXPECT_TRUE(impo.IsLayoutValid());
    // Shown again only after the next change.
    impo.Recalculate(false);
    EXPECT_EQ(user.queries.size(), 1u);
}

TEST(FittingTest, AutomaticRowsAndColumnsFillTheSheet)
{
    struct Case {
        const char* what;
        double sheetWidth, sheetHeight;
        int rows, columns;
    };
    // Whole pages are counted in each direction: 450 / 210 gives 2 columns and 650 / 297 gives 2
    // rows, while 900 / 297 gives 3. On a sheet 100 high the count would be 0 rows, and it is
    // raised to 1.
    const Case cases[] = {
        {"room for 2 x 2", 450, 650, 2, 2},
        {"exactly 2 x 2", 420, 594, 2, 2},
        // Within the fuzzy tolerance the block still fits.
        {"a hair short of 2 x 2", 419.9999, 593.9999, 2, 2},
        {"room for 3 x 1", 300, 900, 3, 1},
        // Even one row that does not fit leaves one row.
        {"lower than one page", 450, 100, 1, 2},
    };
    for (const Case& c : cases) {
        LayoutJob fixture;
        fixture.AddPages(8);
        Impo& impo = fixture.First();
        impo.oneSided = true;
        impo.autoLayout = true;
        // The sheet is the given size here and the grid the result, so the sheet must not follow
        // the grid.
        impo.autoSheetSize = false;
        impo.sheetRect = DRect(0, 0, c.sheetWidth, c.sheetHeight);
        impo.Recalculate(false);
        EXPECT_EQ(impo.GetRows(), c.rows) << c.what;
        EXPECT_EQ(impo.GetColumns(), c.columns) << c.what;
        EXPECT_TRUE(impo.IsLayoutValid()) << c.what;
    }
}

TEST(FittingTest, BookletsNeverChooseTheirRowsAndColumns)
{
    LayoutJob fixture;
    fixture.AddPages(8);
    Impo& impo = fixture.Grid(1, 2);
    impo.kind = Impo::kKindBooklet;
    impo.autoLayout = true;
    impo.autoSheetSize = false;
    // Room for 9 columns and 6 rows of A4 pages, so a grid chosen automatically would differ
    // clearly from the 1 x 2 the booklet has to keep.
    impo.sheetRect = DRect(0, 0, 2000, 2000);
    impo.Recalculate(false);
    EXPECT_EQ(impo.GetRows(), 1);
    EXPECT_EQ(impo.GetColumns(), 2);
}

TEST(FittingTest, AutomaticFillingSharesPagesBetweenImpositions)
{
    struct Case {
        const char* what;
        bool limitFirst;
        int firstSheets, secondSheets;
    };
    // Two one-sided 1 x 2 n-ups and 6 pages.
    const Case cases[] = {
        {"no limits: the first takes every page", false, 3, 0},
        {"the first limited to one sheet", true, 1, 2},
    };
    for (const Case& c : cases) {
        LayoutJob fixture;
        ImpoList& list = fixture.job->GetImpositions();
        // Comes on top of the one the job starts with.
        list.AddImpo(-1);
        fixture.AddPages(6);
        fixture.job->SetAutoFillCheck(true, false);
        for (int i = 0; i < 2; ++i) {
            Impo& impo = *list.GetImpoAt(i);
            ASSERT_TRUE(impo.SetGridSize(1, 2, false));
            impo.oneSided = true;
            // The limit of 1 below is set on both impositions but counts only where this switch is
            // on.
            impo.autoFillLimitOn = c.limitFirst && i == 0;
            impo.autoFillLimit = 1;
        }
        Impo& first = *list.GetImpoAt(0);
        Impo& second = *list.GetImpoAt(1);
        // In list order, because the second imposition gets only the pages that the first leaves.
        first.Recalculate(false);
        second.Recalculate(false);
        EXPECT_EQ(first.GetSheetCount(), c.firstSheets) << c.what;
        EXPECT_EQ(second.GetSheetCount(), c.secondSheets) << c.what;
        // Also 0 with the limit, where the first imposition holds only 2 of the 6 pages: those
        // placed by the second do not count as left over.
        EXPECT_EQ(first.GetUnplacedPageCount(), 0) << c.what;
        EXPECT_EQ(first.assignment.GetViewIndex(1, 1, false), 1) << c.what;
        if (c.secondSheets > 0) {
            // The first sheet of the limited imposition used pages 0 and 1, so the second one
            // starts with page 2.
            EXPECT_EQ(second.assignment.GetViewIndex(1, 0, false), 2) << c.what;
        }
    }
}

TEST(FittingTest, CreepRunsAlongTheChainOfImpositions)
{
    // Three one-sided 1 x 1 n-ups of 3 sheets each; inward creep of 0.1 per sheet.
    LayoutJob fixture;
    ImpoList& list = fixture.job->GetImpositions();
    list.AddImpo(-1);
    list.AddImpo(-1);
    fixture.AddPages(3);
    struct Setup {
        bool creepOn;
        double thickness;
    };
    const Setup setups[] = {{true, 0.1}, {true, 0.1}, {true, 0.1}};
    // All three are set up before the first recalculation, since the shifts of a chain depend on
    // the settings of its other members.
    for (int i = 0; i < 3; ++i) {
        Impo& impo = *list.GetImpoAt(i);
        impo.oneSided = true;
        impo.creepOn = setups[i].creepOn;
        impo.creepInward = true;
        impo.paperThickness = setups[i].thickness;
        impo.followPrevious = true;
    }
    for (int i = 0; i < 3; ++i)
        list.GetImpoAt(i)->Recalculate(false);
    // One run of nine sheets, each 0.1 below the last. The second imposition starts at -0.2 - 0.1
    // = -0.3 and the third at -0.6.
    const double shifts[3][3] = {{0, -0.1, -0.2}, {-0.3, -0.4, -0.5}, {-0.6, -0.7, -0.8}};
    for (int i = 0; i < 3; ++i) {
        const Impo& impo = *list.GetImpoAt(i);
        ASSERT_EQ(impo.GetSheetCount(), 3) << i;
        for (int sheet = 1; sheet <= 3; ++sheet)
            EXPECT_NEAR(impo.assignment.GetSheetShift(sheet), shifts[i][sheet - 1], 1e-9) << i << "/" << sheet;
    }
    EXPECT_NEAR(list.GetImpoAt(2)->creepLast, -0.8, 1e-9);
}

TEST(FittingTest, ImpositionWithCreepOffBreaksTheChain)
{
    LayoutJob fixture;
    ImpoList& list = fixture.job->GetImpositions();
    list.AddImpo(-1);
    list.AddImpo(-1);
    fixture.AddPages(3);
    const bool creepOn[] = {true, false, true};
    // Three different values, so that a thickness copied from a neighbour would change the
    // expected shifts; the third runs at its own 0.2 and reaches -0.4 on its last sheet.
    const double thickness[] = {0.1, 0.7, 0.2};
    for (int i = 0; i < 3; ++i) {
        Impo& impo = *list.GetImpoAt(i);
        impo.oneSided = true;
        impo.creepOn = creepOn[i];
        impo.creepInward = true;
        impo.paperThickness = thickness[i];
    }
    for (int i = 0; i < 3; ++i)
        list.GetImpoAt(i)->Recalculate(false);
    // The third cannot follow an imposition with creep off: it starts afresh.
    const double shifts[3][3] = {{0, -0.1, -0.2}, {0, 0, 0}, {0, -0.2, -0.4}};
    for (int i = 0; i < 3; ++i) {
        for (int sheet = 1; sheet <= 3; ++sheet)
            EXPECT_NEAR(list.GetImpoAt(i)->assignment.GetSheetShift(sheet), shifts[i][sheet - 1], 1e-9)
                << i << "/" << sheet;
    }
    EXPECT_DOUBLE_EQ(list.GetImpoAt(1)->paperThickness, 0.7) << "its own settings stay";
    EXPECT_FALSE(list.GetImpoAt(1)->creepOn);
}

TEST(FittingTest, ValidLayoutIsNotRebuilt)
{
    LayoutJob fixture;
    fixture.AddPages(4);
    Impo& impo = fixture.Grid(2, 2);
    impo.Recalculate(false);
    // A size no layout would give, used as a mark: it survives as long as the positions are not
    // computed again.
    impo.GetPosition(0)->SetSize(DSize(1, 1));
    impo.Recalculate(true);
    EXPECT_NEAR(impo.GetPosition(0)->GetRect().GetWidth(), 1, kLengthTolerance);
    // The same call now rebuilds the layout and the mark gives way to the page width, so the valid
    // flag alone makes the difference.
    impo.SetLayoutValid(false);
    impo.Recalculate(true);
    EXPECT_NEAR(impo.GetPosition(0)->GetRect().GetWidth(), 210, kLengthTolerance);
}

// Only the current imposition is recalculated. Others stay invalid until they become current with
// the second argument true, so their layout must not be relied on before that.
TEST(FittingTest, JobModeAndANewCurrentImpositionRecalculate)
{
    LayoutJob fixture;
    fixture.AddPages(4);
    ImpoList& list = fixture.job->GetImpositions();
    const int second = list.AddImpo(-1);
    EXPECT_TRUE(fixture.job->SetJobMode(2));
    EXPECT_TRUE(list.GetCurrentImpo()->IsLayoutValid());
    EXPECT_FALSE(list.FindImpo(second)->IsLayoutValid());
    // Makes the imposition current without recalculating it, so it is still invalid afterwards.
    list.SetCurrentImpo(second, false);
    EXPECT_FALSE(list.FindImpo(second)->IsLayoutValid());
    // Goes back to the first imposition, so that the next call is a real change of the current one
    // and not a repeat.
    list.SetCurrentImpo(list.GetImpoAt(0)->GetKey(), true);
    list.SetCurrentImpo(second, true);
    EXPECT_TRUE(list.FindImpo(second)->IsLayoutValid());
}
