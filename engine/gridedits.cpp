/*
 * Edits the position grid of an imposition: duplicating, deleting, resizing and turning rows and
 * columns. Positions lie row by row in one vector, so row r, column c is at (r - 1) * columns + c
 * - 1, and each change must adjust positions, gaps and the row or column count together. The
 * methods ending in At do that for one line. The selection commands choose the lines, call those
 * methods and finish with one NotifyEdit, so a run over several lines is a single undo step.
 * SetGridSize uses the same methods but records no undo step.
 */
#include "engine/impo.h"

#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "model/impojob.h"

#include <algorithm>
#include <utility>

namespace {

// The gap a duplicate of line `source` gets: the one before it, or after it for the first line.
GridGap CopyGapOf(const std::vector<GridGap>& gaps, int source)
{
    // A grid with a single line has no gap to copy, so its first duplicate gets a default one.
    if (gaps.empty())
        return GridGap();
    return gaps[static_cast<std::size_t>(source >= 2 ? source - 2 : 0)];
}

void InsertGap(std::vector<GridGap>& gaps, int target, const GridGap& gap)
{
    // The copy becomes line target + 1, and the gap before that line has index target - 1. With 3
    // lines and target 3, index 2 is the end of the two gaps.
    const std::size_t at = std::min(static_cast<std::size_t>(target - 1), gaps.size());
    gaps.insert(gaps.begin() + static_cast<std::ptrdiff_t>(at), gap);
}

void EraseGapOf(std::vector<GridGap>& gaps, int line)
{
    if (gaps.empty())
        return;
    const std::size_t at = static_cast<std::size_t>(line >= 2 ? line - 2 : 0);
    gaps.erase(gaps.begin() + static_cast<std::ptrdiff_t>(std::min(at, gaps.size() - 1)));
}

} // namespace

bool Impo::FitsLimits(int newRows, int newColumns) const
{
    if (newRows < 1 || newColumns < 1 || newRows > kMaxGridSide || newColumns > kMaxGridSide)
        return false;
    // Each side is bounded before multiplying, and a product equal to kMaxPositions still passes.
    return newRows * newColumns <= kMaxPositions;
}

void Impo::NotifyEdit(bool refreshPalettes, const char* undoKey)
{
    // The layout is already marked stale when the job hears of the change, and the undo step is
    // recorded last.
    SetLayoutValid(false);
    job->Changed(true, refreshPalettes);
    job->RecordUndo(LangText(undoKey));
}

void Impo::DuplicateColumnAt(int source, int target)
{
    if (source < 1 || target < 1 || source > columns || target > columns)
        return;
    // From the last row up, so the indices of the rows still to do stay valid.
    for (int r = rows - 1; r >= 0; --r) {
        // In a 2 x 3 grid with source 1 and target 3, the second row copies index 3 to index 6,
        // then the first row copies index 0 to index 3. `columns` must keep its old value until
        // the loop ends.
        const SheetPosition copy = positions[static_cast<std::size_t>(r * columns + source - 1)];
        positions.insert(positions.begin() + (r * columns + target), copy);
    }
    InsertGap(columnGaps, target, CopyGapOf(columnGaps, source));
    ++columns;
    SetLayoutValid(false);
}

void Impo::DuplicateRowAt(int source, int target)
{
    if (source < 1 || target < 1 || source > rows || target > rows)
        return;
    const auto first = positions.begin() + (source - 1) * columns;
    // The row is copied out first because a vector may not insert a range of its own elements.
    const std::vector<SheetPosition> copy(first, first + columns);
    positions.insert(positions.begin() + target * columns, copy.begin(), copy.end());
    InsertGap(rowGaps, target, CopyGapOf(rowGaps, source));
    ++rows;
    SetLayoutValid(false);
}

void Impo::DeleteColumnAt(int column)
{
    // Bottom row first, since each erase shifts only the positions behind it.
    for (int r = rows - 1; r >= 0; --r)
        positions.erase(positions.begin() + (r * columns + column - 1));
    EraseGapOf(columnGaps, column);
    --columns;
    SetLayoutValid(false);
}

void Impo::DeleteRowAt(int row)
{
    const auto first = positions.begin() + (row - 1) * columns;
    positions.erase(first, first + columns);
    EraseGapOf(rowGaps, row);
    --rows;
    SetLayoutValid(false);
}

// Copies the selected columns, or all of them when nothing is selected. Each run of neighbouring
// columns is copied as a block behind itself: with 2 and 3 of four selected, the result is 1 2 3 2
// 3 4. Going from right to left keeps the columns still to be visited at their old numbers.
void Impo::DuplicateColumn()
{
    const auto columnSelected = [this](int c) {
        for (int r = 1; r <= rows; ++r) {
            if (GetPositionAt(r, c)->HasSelection())
                return true;
        }
        return false;
    };
    bool anySelected = false;
    for (int c = 1; c <= columns && !anySelected; ++c)
        anySelected = columnSelected(c);

    int target = columns;
    bool copied = false;
    for (int c = columns; c >= 1; --c) {
        if (anySelected && !columnSelected(c)) {
            // An unselected column ends a run, so the next run to the left puts its copies behind
            // column c - 1.
            target = c - 1;
            continue;
        }
        if (!FitsLimits(rows, columns + 1)) {
            ShowError("MSG/POSERROR");
            break;
        }
        DuplicateColumnAt(c, target);
        copied = true;
    }
    if (!copied)
        return;
    // Copies made before a limit stopped the run are kept, so they are one undo step too.
    if (!IsQuickMode())
        autoFill = false;
    NotifyEdit(false, "UNDO/DUPLCOL");
}

void Impo::DuplicateRow()
{
    const auto rowSelected = [this](int r) {
        for (int c = 1; c <= columns; ++c) {
            if (GetPositionAt(r, c)->HasSelection())
                return true;
        }
        return false;
    };
    bool anySelected = false;
    for (int r = 1; r <= rows && !anySelected; ++r)
        anySelected = rowSelected(r);

    // The target stays at the end of the run while r falls, so each copy lands before the one made
    // just earlier and the block keeps its order.
    int target = rows;
    bool copied = false;
    for (int r = rows; r >= 1; --r) {
        if (anySelected && !rowSelected(r)) {
            target = r - 1;
            continue;
        }
        if (!FitsLimits(rows + 1, columns)) {
            ShowError("MSG/POSERROR");
            break;
        }
        DuplicateRowAt(r, target);
        copied = true;
    }
    if (!copied)
        return;
    if (!IsQuickMode())
        autoFill = false;
    NotifyEdit(false, "UNDO/DUPLROW");
}

void Impo::DeleteColumn()
{
    bool deleted = false;
    // One column always remains: with all of three selected, 3 and 2 go and 1 stays.
    for (int c = columns; c >= 1 && columns > 1; --c) {
        bool selected = false;
        for (int r = 1; r <= rows && !selected; ++r)
            selected = GetPositionAt(r, c)->HasSelection();
        if (!selected)
            continue;
        DeleteColumnAt(c);
        deleted = true;
    }
    if (deleted)
        NotifyEdit(true, "UNDO/DELECOL");
}

void Impo::DeleteRow()
{
    bool deleted = false;
    for (int r = rows; r >= 1 && rows > 1; --r) {
        bool selected = false;
        for (int c = 1; c <= columns && !selected; ++c)
            selected = GetPositionAt(r, c)->HasSelection();
        if (!selected)
            continue;
        DeleteRowAt(r);
        deleted = true;
    }
    if (deleted)
        NotifyEdit(true, "UNDO/DELEROW");
}

bool Impo::SetGridSize(int newRows, int newColumns, bool showError)
{
    if (!FitsLimits(newRows, newColumns)) {
        if (showError)
            ShowError("MSG/POSERROR");
        return false;
    }
    // Shrinking first keeps the grid small on the way (5 x 200 to 200 x 5).
    while (rows > newRows)
        DeleteRowAt(rows);
    // Neither deleting nor duplicating checks the limits here. After both sides have shrunk, the
    // grid only grows towards a size that has already passed FitsLimits.
    while (columns > newColumns)
        DeleteColumnAt(columns);
    while (rows < newRows)
        DuplicateRowAt(rows, rows);
    while (columns < newColumns)
        DuplicateColumnAt(columns, columns);
    SetLayoutValid(false);
    return true;
}

void Impo::Rotate(bool clockwise)
{
    const bool anySelected = std::any_of(positions.begin(), positions.end(),
                                         [](const SheetPosition& p) { return p.HasSelection(); });
    if (anySelected) {
        for (SheetPosition& position : positions) {
            if (position.HasSelection())
                position.RotateSide(clockwise, false);
        }
    } else {
        // (r, c) moves to (c, R + 1 - r) clockwise, to (C + 1 - c, r) the other way.
        std::vector<SheetPosition> turned(positions.size());
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= columns; ++c) {
                const int newRow = clockwise ? c : columns + 1 - c;
                const int newColumn = clockwise ? rows + 1 - r : r;
                // The turned grid is `rows` wide, so the old row count is the stride. Clockwise in
                // a 2 x 3 grid, (1, 1) moves to (1, 2), which is index 1.
                turned[static_cast<std::size_t>((newRow - 1) * rows + newColumn - 1)] =
                    positions[static_cast<std::size_t>((r - 1) * columns + c - 1)];
            }
        }
        positions = std::move(turned);
        for (SheetPosition& position : positions)
            position.RotateSide(clockwise, true);
        sheetRect.SwapExtents();
        layoutRect.SwapExtents();
        margins.Rotate90(clockwise);
        bleeds.Rotate90(clockwise);
        // Swapped only after the positions are moved, as the index arithmetic above needs the old
        // counts.
        std::swap(rows, columns);
        std::vector<GridGap> newRowGaps = columnGaps;
        std::vector<GridGap> newColumnGaps = rowGaps;
        // Clockwise, the bottom row becomes the first column, so the old row gaps are read
        // backwards as column gaps. The other way, the last column becomes the first row, and the
        // old column gaps are reversed instead.
        std::reverse(clockwise ? newColumnGaps.begin() : newRowGaps.begin(),
                     clockwise ? newColumnGaps.end() : newRowGaps.end());
        rowGaps = std::move(newRowGaps);
        columnGaps = std::move(newColumnGaps);
    }
    if (kind == 1 && !IsQuickMode())
        autoFill = false;
    NotifyEdit(false, "UNDO/ROTATE");
}
