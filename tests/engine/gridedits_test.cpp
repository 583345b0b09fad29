/*
 * Exercises the edits that reshape an imposition's grid: duplicating and deleting columns and
 * rows, setting the size outright, and rotating. To follow cells through an edit, a test stamps
 * page indices on the positions, runs the edit and reads the indices back in grid order. Gap lists
 * are checked alongside, because a grid of n columns carries n - 1 column gaps, and rows likewise.
 * The recording controller collects change notices and undo names and the scripted user collects
 * messages, so a refused edit can be told from a completed one.
 */
#include "engine/impo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "tests/engine/enginefixture.h"

namespace {

// Each position's front page index names the column (or row) it started in.
void NumberColumns(Impo& impo)
{
    for (int r = 1; r <= impo.GetRows(); ++r) {
        for (int c = 1; c <= impo.GetColumns(); ++c)
            impo.GetPositionAt(r, c)->SetPageIndex(c, false);
    }
}

// Reads one row from left to right, so repeated numbers in the result mark copied columns. Rows
// and columns count from 1 here.
std::vector<int> ColumnOrder(const Impo& impo, int row)
{
    std::vector<int> order;
    for (int c = 1; c <= impo.GetColumns(); ++c)
        order.push_back(impo.GetPositionAt(row, c)->GetPageIndex(false));
    return order;
}

void NumberRows(Impo& impo)
{
    for (int r = 1; r <= impo.GetRows(); ++r) {
        for (int c = 1; c <= impo.GetColumns(); ++c)
            impo.GetPositionAt(r, c)->SetPageIndex(r, false);
    }
}

std::vector<int> RowOrder(const Impo& impo, int column)
{
    std::vector<int> order;
    for (int r = 1; r <= impo.GetRows(); ++r)
        order.push_back(impo.GetPositionAt(r, column)->GetPageIndex(false));
    return order;
}

// GoogleTest builds a new fixture object for each test, so the recorded changes, undo names and
// queries start empty every time.
class GridEditsTest : public ::testing::Test {
protected:
    // Sizes the job's first imposition and takes the job out of quick mode, in which a duplication
    // would leave automatic filling on. The reference stays tied to the fixture's job.
    Impo& MakeGrid(int rows, int columns)
    {
        Impo& impo = fixture.First();
        // A fatal ASSERT cannot be used here: it returns without a value, and this function must
        // return a reference.
        EXPECT_TRUE(impo.SetGridSize(rows, columns, false));
        fixture.job->SetJobMode(2);
        return impo;
    }

    EngineJob fixture;
    ScriptedUser user;
};

} // namespace

// Neighbouring selected columns form one run that is copied as a block directly after itself;
// separate runs are copied separately. With no selection the whole grid is the run.
TEST_F(GridEditsTest, DuplicatingColumnsCopiesRunsAfterThemselves)
{
    struct Case {
        int columns;
        std::vector<int> selected;
        std::vector<int> expected;
    };
    // With 4 columns, selecting 2 and 3 gives 1 2 3, then the copy 2 3, then 4. Selecting 1 and 3
    // makes two runs of one column, so each is doubled in place: 1 1 2 3 3 4.
    const Case cases[] = {
        {3, {}, {1, 2, 3, 1, 2, 3}},
        {4, {2, 3}, {1, 2, 3, 2, 3, 4}},
        {4, {1, 3}, {1, 1, 2, 3, 3, 4}},
        {1, {}, {1, 1}},
    };
    for (const Case& c : cases) {
        // A fresh job per case keeps the size, selection and numbering of one case out of the
        // next.
        EngineJob local;
        Impo& impo = local.First();
        ASSERT_TRUE(impo.SetGridSize(2, c.columns, false));
        NumberColumns(impo);
        // Only the back side in row 2 is selected, yet row 1 must show the same order: one
        // selected side of one position is enough to pick its whole column.
        for (int column : c.selected)
            impo.GetPositionAt(2, column)->SetSelected(true, true);
        impo.DuplicateColumn();
        EXPECT_EQ(ColumnOrder(impo, 1), c.expected) << c.columns;
        EXPECT_EQ(ColumnOrder(impo, 2), c.expected) << c.columns;
        EXPECT_EQ(impo.GetPositionCount(), impo.GetRows() * impo.GetColumns());
        EXPECT_EQ(static_cast<int>(impo.columnGaps.size()), impo.GetColumns() - 1);
    }
}

TEST_F(GridEditsTest, DuplicatedColumnsTakeTheirGapsAlong)
{
    Impo& impo = MakeGrid(1, 3);
    impo.columnGaps[0] = GridGap(2, true);
    impo.columnGaps[1] = GridGap(3, false);
    impo.DuplicateColumn();
    ASSERT_EQ(impo.columnGaps.size(), 5u);
    // Copying three columns after themselves adds three gaps. The first two stay 2 and 3, the
    // joint between original and copy takes 2 like the first gap, and the copy then brings its own
    // 2 and 3.
    const double values[] = {2, 3, 2, 2, 3};
    const bool fixed[] = {true, false, true, true, false};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_DOUBLE_EQ(impo.columnGaps[k].value, values[k]) << k;
        EXPECT_EQ(impo.columnGaps[k].fixed, fixed[k]) << k;
    }
}

// A lone column has no gap to take along, so the joint must get one from scratch: zero wide and
// not fixed.
TEST_F(GridEditsTest, SingleColumnCopyGetsAFreeZeroGap)
{
    Impo& impo = MakeGrid(2, 1);
    impo.DuplicateColumnAt(1, 1);
    ASSERT_EQ(impo.columnGaps.size(), 1u);
    EXPECT_DOUBLE_EQ(impo.columnGaps[0].value, 0);
    EXPECT_FALSE(impo.columnGaps[0].fixed);
}

TEST_F(GridEditsTest, DuplicatingRowsCopiesRunsBelowThemselves)
{
    Impo& impo = MakeGrid(4, 2);
    NumberRows(impo);
    impo.rowGaps[1] = GridGap(5, true);
    // The two selected positions lie in different columns but in adjacent rows, so rows 2 and 3
    // still make a single run.
    impo.GetPositionAt(2, 1)->SetSelected(true, false);
    impo.GetPositionAt(3, 2)->SetSelected(true, false);
    impo.DuplicateRow();
    EXPECT_EQ(RowOrder(impo, 1), (std::vector<int>{1, 2, 3, 2, 3, 4}));
    EXPECT_EQ(RowOrder(impo, 2), (std::vector<int>{1, 2, 3, 2, 3, 4}));
    EXPECT_EQ(impo.rowGaps.size(), 5u);
    // Row 4 of the result is the copy of the old row 2, whose first position was selected.
    EXPECT_TRUE(impo.GetPositionAt(4, 1)->IsSelected(false)) << "a copy of a selected position is selected";
}

TEST_F(GridEditsTest, DuplicationNotifiesAndRecordsOneUndoStep)
{
    Impo& impo = MakeGrid(1, 2);
    impo.DuplicateColumn();
    // The ASSERT on the size guards the indexed reads below, which would run past an empty list.
    ASSERT_EQ(fixture.controller.changes.size(), 1u);
    EXPECT_TRUE(fixture.controller.changes[0].modified);
    EXPECT_FALSE(fixture.controller.changes[0].refreshPalettes);
    ASSERT_EQ(fixture.controller.undoNames.size(), 1u);
    EXPECT_EQ(fixture.controller.undoNames[0], LangText("UNDO/DUPLCOL"));
    EXPECT_FALSE(impo.autoFill);
    EXPECT_FALSE(impo.IsLayoutValid());

    impo.DuplicateRow();
    EXPECT_EQ(fixture.controller.undoNames.back(), LangText("UNDO/DUPLROW"));
}

// Takes the imposition directly because MakeGrid would leave quick mode.
TEST_F(GridEditsTest, QuickModeKeepsAutoFillOnDuplication)
{
    Impo& impo = fixture.First();
    ASSERT_EQ(fixture.job->GetJobMode(), JobMode::kQuick);
    impo.DuplicateColumn();
    EXPECT_TRUE(impo.autoFill);
}

TEST_F(GridEditsTest, DuplicationAtTheLimitChangesNothing)
{
    // 10 x 100 is already 1000 positions, the most a grid may hold; one more column would make
    // 1010. One message is expected, not one for each of the 100 columns to copy.
    Impo& impo = MakeGrid(10, 100);
    impo.DuplicateColumn();
    EXPECT_EQ(impo.GetColumns(), 100);
    EXPECT_EQ(user.queries.size(), 1u);
    EXPECT_EQ(user.queries[0].messageNumber, 3);
    EXPECT_EQ(user.queries[0].message, LangText("MSG/POSERROR"));
    EXPECT_TRUE(fixture.controller.undoNames.empty());
    EXPECT_TRUE(fixture.controller.changes.empty());
}

TEST_F(GridEditsTest, DuplicationStoppedPartWayKeepsAndRecordsItsCopies)
{
    // 990 positions leave room for one more column of 10. Of the two separate runs, one copy fits
    // and the other is refused with a message; the finished copy stays and still yields one notice
    // and one undo step.
    Impo& impo = MakeGrid(10, 99);
    impo.GetPositionAt(1, 10)->SetSelected(true, false);
    impo.GetPositionAt(1, 50)->SetSelected(true, false);
    impo.DuplicateColumn();
    EXPECT_EQ(impo.GetColumns(), 100);
    EXPECT_EQ(impo.GetPositionCount(), 1000);
    EXPECT_EQ(user.queries.size(), 1u);
    EXPECT_EQ(fixture.controller.changes.size(), 1u);
    ASSERT_EQ(fixture.controller.undoNames.size(), 1u);
    EXPECT_EQ(fixture.controller.undoNames[0], LangText("UNDO/DUPLCOL"));
}

// Deleting a full selection must leave a grid of one column, here the first. Unlike duplication,
// deletion asks for the palettes to be refreshed.
TEST_F(GridEditsTest, DeleteKeepsTheLastColumn)
{
    Impo& impo = MakeGrid(2, 3);
    NumberColumns(impo);
    for (int c = 1; c <= 3; ++c)
        impo.GetPositionAt(1, c)->SetSelected(true, false);
    impo.DeleteColumn();
    EXPECT_EQ(impo.GetColumns(), 1);
    EXPECT_EQ(ColumnOrder(impo, 2), std::vector<int>{1});
    EXPECT_TRUE(impo.columnGaps.empty());
    ASSERT_EQ(fixture.controller.changes.size(), 1u);
    EXPECT_TRUE(fixture.controller.changes[0].refreshPalettes);
    EXPECT_EQ(fixture.controller.undoNames, std::vector<wxString>{LangText("UNDO/DELECOL")});

    impo.DeleteColumn();
    EXPECT_EQ(fixture.controller.undoNames.size(), 1u) << "nothing deleted, nothing recorded";
}

TEST_F(GridEditsTest, DeleteRowRemovesItsGap)
{
    Impo& impo = MakeGrid(3, 2);
    NumberRows(impo);
    impo.rowGaps[0] = GridGap(1, true);
    impo.rowGaps[1] = GridGap(2, true);
    // The back side alone marks row 1 for deletion. Its gap of 1 goes with it, leaving the gap of
    // 2 between the old rows 2 and 3.
    impo.GetPositionAt(1, 2)->SetSelected(true, true);
    impo.DeleteRow();
    EXPECT_EQ(RowOrder(impo, 1), (std::vector<int>{2, 3}));
    ASSERT_EQ(impo.rowGaps.size(), 1u);
    EXPECT_DOUBLE_EQ(impo.rowGaps[0].value, 2);
    EXPECT_EQ(fixture.controller.undoNames, std::vector<wxString>{LangText("UNDO/DELEROW")});
    EXPECT_TRUE(impo.autoFill) << "deleting leaves automatic filling alone";
}

TEST_F(GridEditsTest, SetGridSizeLimits)
{
    struct Case {
        int rows;
        int columns;
        bool ok;
    };
    // Two limits apply together: at most 200 along either side and at most 1000 positions. 200 x 5
    // and 25 x 40 hit 1000 exactly and pass, while 40 x 26 is 1040 and fails though both sides are
    // short.
    const Case cases[] = {{200, 5, true}, {201, 1, false}, {1, 201, false}, {40, 26, false},
                          {0, 1, false},  {1, 0, false},   {-3, 2, false},  {25, 40, true}};
    for (const Case& c : cases) {
        EngineJob local;
        Impo& impo = local.First();
        // A refused size must leave the grid as it was, so the old count is kept for comparison.
        const int before = impo.GetPositionCount();
        EXPECT_EQ(impo.SetGridSize(c.rows, c.columns, false), c.ok) << c.rows << "x" << c.columns;
        if (c.ok)
            EXPECT_EQ(impo.GetPositionCount(), c.rows * c.columns);
        else
            EXPECT_EQ(impo.GetPositionCount(), before);
    }
    EXPECT_TRUE(user.queries.empty()) << "no message without showError";
    EXPECT_FALSE(fixture.First().SetGridSize(40, 26, true));
    EXPECT_EQ(user.queries.size(), 1u);
}

// Growing repeats the last row together with the last row gap, giving rows 1 2 2 and gaps 6 6.
// Shrinking to one column drops the only column gap.
TEST_F(GridEditsTest, SetGridSizeCopiesTheLastRowAndDropsTheLastColumn)
{
    Impo& impo = MakeGrid(2, 2);
    NumberRows(impo);
    impo.columnGaps[0] = GridGap(4, true);
    impo.rowGaps[0] = GridGap(6, true);
    ASSERT_TRUE(impo.SetGridSize(3, 1, false));
    EXPECT_EQ(RowOrder(impo, 1), (std::vector<int>{1, 2, 2}));
    EXPECT_TRUE(impo.columnGaps.empty());
    ASSERT_EQ(impo.rowGaps.size(), 2u);
    EXPECT_DOUBLE_EQ(impo.rowGaps[1].value, 6);
    EXPECT_TRUE(fixture.controller.undoNames.empty()) << "a plain model operation";
}

TEST_F(GridEditsTest, DuplicateAtRefusesIndicesOutsideTheGrid)
{
    Impo& impo = MakeGrid(2, 2);
    // Each pair has exactly one value outside 1 to 2, placed in either argument, so both arguments
    // need their own check.
    const int pairs[][2] = {{0, 1}, {1, 0}, {-1, 1}, {3, 1}, {1, 3}};
    for (const auto& pair : pairs) {
        impo.DuplicateColumnAt(pair[0], pair[1]);
        impo.DuplicateRowAt(pair[0], pair[1]);
    }
    EXPECT_EQ(impo.GetRows(), 2);
    EXPECT_EQ(impo.GetColumns(), 2);
}

// A clockwise turn sends row r, column c of a grid with R rows to row c, column R + 1 - r. With R
// = 2, cell 11 moves to row 1, column 2, and cell 13 to row 3, column 2.
TEST_F(GridEditsTest, RotatingAGridClockwiseTurnsRowsIntoColumns)
{
    Impo& impo = MakeGrid(2, 3);
    // Each position's front page index names its first cell: 10 * row + column.
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 3; ++c)
            impo.GetPositionAt(r, c)->SetPageIndex(10 * r + c, false);
    }
    impo.columnGaps[0] = GridGap(1, true);
    impo.columnGaps[1] = GridGap(2, false);
    impo.rowGaps[0] = GridGap(7, true);
    impo.Rotate(true);
    ASSERT_EQ(impo.GetRows(), 3);
    ASSERT_EQ(impo.GetColumns(), 2);
    EXPECT_EQ(impo.GetPositionAt(1, 2)->GetPageIndex(false), 11);
    EXPECT_EQ(impo.GetPositionAt(1, 1)->GetPageIndex(false), 21);
    EXPECT_EQ(impo.GetPositionAt(3, 2)->GetPageIndex(false), 13);
    EXPECT_EQ(impo.GetPositionAt(1, 2)->GetRotation(), 1);
    // The gaps swap axes with the cells: column gaps 1 and 2 become row gaps in the same order,
    // and the row gap 7 becomes the column gap.
    ASSERT_EQ(impo.rowGaps.size(), 2u);
    EXPECT_DOUBLE_EQ(impo.rowGaps[0].value, 1);
    EXPECT_DOUBLE_EQ(impo.rowGaps[1].value, 2);
    ASSERT_EQ(impo.columnGaps.size(), 1u);
    EXPECT_DOUBLE_EQ(impo.columnGaps[0].value, 7);
    EXPECT_EQ(fixture.controller.undoNames, std::vector<wxString>{LangText("UNDO/ROTATE")});

    // Turning back must restore cells and gaps alike; the second gap would differ if the order
    // were reversed on the way.
    impo.Rotate(false);
    EXPECT_EQ(impo.GetRows(), 2);
    EXPECT_EQ(impo.GetPositionAt(1, 1)->GetPageIndex(false), 11);
    EXPECT_EQ(impo.GetPositionAt(2, 3)->GetPageIndex(false), 23);
    EXPECT_DOUBLE_EQ(impo.columnGaps[1].value, 2);
}

// A selection changes what rotating means: the grid keeps its shape and just the selected
// position's page turns.
TEST_F(GridEditsTest, RotatingWithASelectionTurnsOnlyThosePages)
{
    Impo& impo = MakeGrid(2, 3);
    impo.GetPositionAt(2, 2)->SetSelected(true, false);
    impo.Rotate(true);
    EXPECT_EQ(impo.GetRows(), 2);
    EXPECT_EQ(impo.GetPositionAt(2, 2)->GetRotation(), 1);
    EXPECT_EQ(impo.GetPositionAt(1, 1)->GetRotation(), 0);
}
