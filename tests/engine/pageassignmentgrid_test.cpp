/*
 * Checks the table that holds, for each sheet and position, the view index, page index and order
 * number of both sides, together with a shift per sheet. Sheets count from 1 and positions from 0,
 * and -1 marks an empty entry. The position count and sheet count give the table its size before
 * cells are written, and changing the position count wipes the cells again.
 */
#include "engine/pageassignmentgrid.h"

#include <gtest/gtest.h>

namespace {

void ExpectCleared(const PageAssignmentCell& cell)
{
    EXPECT_EQ(cell.frontViewIndex, -1);
    EXPECT_EQ(cell.backViewIndex, -1);
    EXPECT_EQ(cell.frontOrderNumber, -1);
    EXPECT_EQ(cell.backOrderNumber, -1);
    EXPECT_EQ(cell.frontPageIndex, -1);
    EXPECT_EQ(cell.backPageIndex, -1);
}

} // namespace

TEST(PageAssignmentGridTest, OutOfRangeReadsGiveMinusOneAndWritesAreIgnored)
{
    PageAssignmentGrid grid;
    grid.SetPositionCount(2);
    grid.SetSheetCount(2);
    // The grid has sheets 1 and 2 and positions 0 and 1, so each pair lies just outside: sheet 0,
    // sheet 3, position 2, position -1 and sheet -1.
    const int badCells[][2] = {{0, 0}, {3, 0}, {1, 2}, {1, -1}, {-1, 0}};
    for (const auto& at : badCells) {
        grid.SetCell(at[0], at[1], false, 5, 6);
        grid.SetOrderNumber(at[0], at[1], true, 7);
        ExpectCleared(grid.GetCell(at[0], at[1]));
        EXPECT_EQ(grid.GetViewIndex(at[0], at[1], false), -1);
        EXPECT_EQ(grid.GetPageIndex(at[0], at[1], false), -1);
    }
    grid.SetSheetShift(3, 1.5);
    EXPECT_DOUBLE_EQ(grid.GetSheetShift(3), 0);
    EXPECT_DOUBLE_EQ(grid.GetSheetShift(0), 0);
    // None of the writes above may have landed in a neighbouring cell.
    for (int sheet = 1; sheet <= 2; ++sheet) {
        for (int position = 0; position < 2; ++position)
            ExpectCleared(grid.GetCell(sheet, position));
    }
}

TEST(PageAssignmentGridTest, SetCellClearsTheOrderNumberOfItsSide)
{
    PageAssignmentGrid grid;
    grid.SetPositionCount(1);
    grid.SetSheetCount(1);
    grid.SetOrderNumber(1, 0, true, 4);
    grid.SetOrderNumber(1, 0, false, 3);
    // Writing a page makes the old number of that side stale, so the back's 4 is dropped while the
    // front keeps its 3. Order numbers therefore have to be set after the cell.
    grid.SetCell(1, 0, true, 8, 9);
    const PageAssignmentCell cell = grid.GetCell(1, 0);
    EXPECT_EQ(cell.backViewIndex, 8);
    EXPECT_EQ(cell.backPageIndex, 9);
    EXPECT_EQ(cell.backOrderNumber, -1);
    EXPECT_EQ(cell.frontOrderNumber, 3);
}

TEST(PageAssignmentGridTest, SheetCountGrowsWithClearedRowsAndShrinksFromTheEnd)
{
    PageAssignmentGrid grid;
    grid.SetPositionCount(3);
    grid.SetSheetCount(1);
    grid.SetCell(1, 2, false, 1, 1);
    grid.SetSheetShift(1, 0.25);
    // Setting the same count again keeps the contents.
    grid.SetSheetCount(1);
    EXPECT_EQ(grid.GetViewIndex(1, 2, false), 1);

    grid.SetSheetCount(3);
    EXPECT_EQ(grid.GetSheetCount(), 3);
    ExpectCleared(grid.GetCell(3, 2));
    EXPECT_DOUBLE_EQ(grid.GetSheetShift(3), 0);

    // EnsureSheetCount raises the count where needed but does not lower it: 3 stays 3.
    grid.EnsureSheetCount(2);
    EXPECT_EQ(grid.GetSheetCount(), 3);
    grid.SetSheetCount(1);
    EXPECT_EQ(grid.GetSheetCount(), 1);
    EXPECT_EQ(grid.GetViewIndex(1, 2, false), 1);
    EXPECT_DOUBLE_EQ(grid.GetSheetShift(1), 0.25);
}

TEST(PageAssignmentGridTest, SetPositionCountClearsEveryCellEvenWhenUnchanged)
{
    PageAssignmentGrid grid;
    grid.SetPositionCount(2);
    grid.SetSheetCount(2);
    grid.SetCell(2, 1, false, 4, 4);
    // Even the same position count empties the cells, so it has to be set before the pages are.
    grid.SetPositionCount(2);
    ExpectCleared(grid.GetCell(2, 1));
    grid.SetPositionCount(5);
    EXPECT_EQ(grid.GetViewIndex(2, 4, false), -1);
    grid.SetCell(2, 4, false, 1, 1);
    EXPECT_EQ(grid.GetViewIndex(2, 4, false), 1);
}

TEST(PageAssignmentGridTest, CopiesShareNothing)
{
    PageAssignmentGrid grid;
    grid.SetPositionCount(1);
    grid.SetSheetCount(1);
    PageAssignmentGrid copy = grid;
    // The copy is changed and the first grid read, which shows that cells and shifts are held by
    // each grid separately.
    copy.SetCell(1, 0, false, 2, 2);
    copy.SetSheetShift(1, 3);
    EXPECT_EQ(grid.GetViewIndex(1, 0, false), -1);
    EXPECT_DOUBLE_EQ(grid.GetSheetShift(1), 0);
}
