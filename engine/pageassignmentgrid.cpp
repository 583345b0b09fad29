/*
 * Stores the pages shown on each sheet as rows of cells, one cell per position. Cell access goes
 * through FindCell, which turns sheet numbers from 1 into row indices and refuses what lies
 * outside, so readers fall back to -1 and writers do nothing. The position count has to be set
 * before the cells are filled, because setting it clears them.
 */
#include "engine/pageassignmentgrid.h"

#include <algorithm>
#include <utility>

void PageAssignmentRow::Reset(int count)
{
    cells.assign(static_cast<std::size_t>(std::max(0, count)), PageAssignmentCell());
}

// Clears the pages on every sheet, even when the count stays the same; the sheets and their shifts
// remain.
void PageAssignmentGrid::SetPositionCount(int count)
{
    m_positionCount = std::max(0, count);
    for (PageAssignmentRow& row : m_rows)
        row.Reset(m_positionCount);
}

// A smaller count drops the last sheets with their pages; a larger one keeps the present sheets
// unchanged.
void PageAssignmentGrid::SetSheetCount(int count)
{
    const std::size_t wanted = static_cast<std::size_t>(std::max(0, count));
    if (wanted <= m_rows.size()) {
        m_rows.resize(wanted);
        return;
    }
    // New rows copy one that already has its cells; rows without cells would silently drop later
    // writes.
    PageAssignmentRow fresh;
    fresh.Reset(m_positionCount);
    m_rows.resize(wanted, fresh);
}

void PageAssignmentGrid::EnsureSheetCount(int count)
{
    if (GetSheetCount() < count)
        SetSheetCount(count);
}

const PageAssignmentCell* PageAssignmentGrid::FindCell(int sheet, int position) const
{
    if (sheet < 1 || sheet > GetSheetCount() || position < 0)
        return nullptr;
    const std::vector<PageAssignmentCell>& cells = m_rows[static_cast<std::size_t>(sheet - 1)].cells;
    if (static_cast<std::size_t>(position) >= cells.size())
        return nullptr;
    return &cells[static_cast<std::size_t>(position)];
}

PageAssignmentCell* PageAssignmentGrid::FindCell(int sheet, int position)
{
    // Casting const away is allowed, as this overload runs only on a non-const grid.
    return const_cast<PageAssignmentCell*>(std::as_const(*this).FindCell(sheet, position));
}

PageAssignmentCell PageAssignmentGrid::GetCell(int sheet, int position) const
{
    const PageAssignmentCell* cell = FindCell(sheet, position);
    return cell ? *cell : PageAssignmentCell();
}

void PageAssignmentGrid::SetCell(int sheet, int position, bool side, int viewIndex, int pageIndex)
{
    PageAssignmentCell* cell = FindCell(sheet, position);
    if (!cell)
        return;
    if (side) {
        cell->backViewIndex = viewIndex;
        cell->backPageIndex = pageIndex;
        // The old number belonged to the replaced page, so it is void until SetOrderNumber gives a
        // new one; cells are therefore numbered after the last SetCell.
        cell->backOrderNumber = -1;
    } else {
        cell->frontViewIndex = viewIndex;
        cell->frontPageIndex = pageIndex;
        cell->frontOrderNumber = -1;
    }
}

int PageAssignmentGrid::GetViewIndex(int sheet, int position, bool side) const
{
    const PageAssignmentCell* cell = FindCell(sheet, position);
    if (!cell)
        return -1;
    return side ? cell->backViewIndex : cell->frontViewIndex;
}

int PageAssignmentGrid::GetPageIndex(int sheet, int position, bool side) const
{
    const PageAssignmentCell* cell = FindCell(sheet, position);
    if (!cell)
        return -1;
    return side ? cell->backPageIndex : cell->frontPageIndex;
}

void PageAssignmentGrid::SetOrderNumber(int sheet, int position, bool side, int number)
{
    PageAssignmentCell* cell = FindCell(sheet, position);
    if (cell)
        (side ? cell->backOrderNumber : cell->frontOrderNumber) = number;
}

void PageAssignmentGrid::SetSheetShift(int sheet, double value)
{
    if (sheet >= 1 && sheet <= GetSheetCount())
        m_rows[static_cast<std::size_t>(sheet - 1)].shift = value;
}

double PageAssignmentGrid::GetSheetShift(int sheet) const
{
    if (sheet < 1 || sheet > GetSheetCount())
        return 0;
    return m_rows[static_cast<std::size_t>(sheet - 1)].shift;
}
