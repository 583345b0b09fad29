#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "engine/impo.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"
#include "tests/engine/enginefixture.h"

// One side of a position in a test pattern: a slot number of group 0, counted from the
// start or (booklets) from the end; kNoSlot leaves the side empty.
struct SideRef {
    int index;
    bool fromEnd;
};
constexpr SideRef kNoSlot{-1, false};
constexpr SideRef S(int index) { return {index, false}; }
constexpr SideRef E(int index) { return {index, true}; }

struct PositionRefs {
    SideRef front;
    SideRef back;
};

// Gives group 0 of the job count pages that the usage key sees.
inline void AddPages(ImpoJob& job, int count, int usageKey)
{
    PageSources& sources = job.GetSources();
    if (sources.GetGroupCount() == 0)
        sources.CreateGroup(0);
    for (int i = 0; i < count; ++i) {
        SourcePage page;
        page.Include(usageKey);
        sources.InsertPage(page, 0, -1);
    }
}

// Lays the pattern into a one-row grid; the pattern is kept as it is (no automatic filling).
inline void SetPattern(Impo& impo, const std::vector<PositionRefs>& pattern)
{
    ASSERT_TRUE(impo.SetGridSize(1, static_cast<int>(pattern.size()), false));
    impo.autoFill = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        SheetPosition& position = *impo.GetPosition(static_cast<int>(i));
        for (bool back : {false, true}) {
            const SideRef ref = back ? pattern[i].back : pattern[i].front;
            position.SetPageRef(ref.index < 0 ? -1 : 0, ref.index, ref.fromEnd, back);
        }
    }
    impo.SetLayoutValid(false);
}

// The page index of every side on a sheet: front and back of position 0, then of position 1...
inline std::vector<int> SheetPages(const Impo& impo, int sheet)
{
    std::vector<int> pages;
    for (int i = 0; i < impo.GetPositionCount(); ++i) {
        pages.push_back(impo.assignment.GetPageIndex(sheet, i, false));
        pages.push_back(impo.assignment.GetPageIndex(sheet, i, true));
    }
    return pages;
}

// Every side that shows a page is numbered by that page's place in its group's order, which
// the large label shows.
inline void ExpectNumbersNameThePages(const Impo& impo)
{
    for (int sheet = 1; sheet <= impo.assignment.GetSheetCount(); ++sheet) {
        for (int i = 0; i < impo.GetPositionCount(); ++i) {
            const PageAssignmentCell cell = impo.assignment.GetCell(sheet, i);
            if (cell.frontPageIndex >= 0) {
                EXPECT_EQ(cell.frontOrderNumber, cell.frontViewIndex) << "sheet " << sheet << " front " << i;
            }
            if (cell.backPageIndex >= 0) {
                EXPECT_EQ(cell.backOrderNumber, cell.backViewIndex) << "sheet " << sheet << " back " << i;
            }
        }
    }
}
