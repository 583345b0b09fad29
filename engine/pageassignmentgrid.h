#pragma once

#include <vector>

// The pages one position shows on one sheet; every value is -1 while its side shows none.
class PageAssignmentCell {
public:
    void Clear() { *this = PageAssignmentCell(); }

    int frontViewIndex = -1;
    int backViewIndex = -1;
    int frontOrderNumber = -1;
    int backOrderNumber = -1;
    int frontPageIndex = -1;
    int backPageIndex = -1;
};

// One sheet of the page assignment: a cell per position and the sheet's creep shift.
class PageAssignmentRow {
public:
    // Exactly count cells afterwards, all cleared.
    void Reset(int count);

    std::vector<PageAssignmentCell> cells;
    double shift = 0;
};

// Which page every side of every position shows on each sheet. Sheets count from 1,
// positions from 0; side false is the front. Out-of-range reads give -1 (shift 0), and
// out-of-range writes are ignored.
class PageAssignmentGrid {
public:
    void SetPositionCount(int count);
    int GetPositionCount() const { return m_positionCount; }
    void SetSheetCount(int count);
    void EnsureSheetCount(int count);
    int GetSheetCount() const { return static_cast<int>(m_rows.size()); }

    PageAssignmentCell GetCell(int sheet, int position) const;
    void SetCell(int sheet, int position, bool side, int viewIndex, int pageIndex);
    int GetViewIndex(int sheet, int position, bool side) const;
    int GetPageIndex(int sheet, int position, bool side) const;
    void SetOrderNumber(int sheet, int position, bool side, int number);
    void SetSheetShift(int sheet, double value);
    double GetSheetShift(int sheet) const;

private:
    const PageAssignmentCell* FindCell(int sheet, int position) const;
    PageAssignmentCell* FindCell(int sheet, int position);

    std::vector<PageAssignmentRow> m_rows;
    int m_positionCount = 0;
};
