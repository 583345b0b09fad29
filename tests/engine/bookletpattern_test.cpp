/*
 * Checks how an imposition numbers its grid, above all for booklets, by writing the grid out as a
 * short text and comparing that with the expected one. BookletGrid sets kind and sides,
 * BuildPagePattern fills in pages, turns and binding edges, and SidePattern or RowValues reads
 * them back. The tests set their switches before they build, since the build acts on them. In a
 * booklet, neighbours that share a number form a pair, such as e0 and s0: the last page lies
 * beside the first.
 */
#include <string>

#include <gtest/gtest.h>

#include "tests/engine/layoutfixture.h"

namespace {

// "s3" is page 3 counted from the start, "e0" the last page; rows top to bottom.
std::string SidePattern(const Impo& impo, bool side)
{
    std::string text;
    for (int r = 1; r <= impo.GetRows(); ++r) {
        if (r > 1)
            text += " / ";
        for (int c = 1; c <= impo.GetColumns(); ++c) {
            const SheetPosition& position = *impo.GetPositionAt(r, c);
            if (c > 1)
                text += ' ';
            text += position.IsFromEnd(side, impo.kind) ? 'e' : 's';
            text += std::to_string(position.GetPageIndex(side));
        }
    }
    return text;
}

// Applies one getter to the positions in index order. With two columns, index 2 opens the second
// row and so follows a slash.
std::string RowValues(const Impo& impo, int (SheetPosition::*get)() const)
{
    std::string text;
    for (int i = 0; i < impo.GetPositionCount(); ++i) {
        if (i > 0)
            text += i % impo.GetColumns() == 0 ? " / " : " ";
        text += std::to_string((impo.GetPosition(i)->*get)());
    }
    return text;
}

// The result belongs to the fixture and must not be used after it. The pattern itself waits for
// BuildPagePattern.
Impo& BookletGrid(LayoutJob& fixture, int rows, int columns, bool oneSided)
{
    Impo& impo = fixture.Grid(rows, columns);
    impo.kind = Impo::kKindBooklet;
    impo.oneSided = oneSided;
    return impo;
}

} // namespace

TEST(BookletPatternTest, TwoSidedBookletsPairPagesFromBothEnds)
{
    struct Case {
        int rows, columns;
        const char* front;
        const char* back;
    };
    // A sheet of n positions takes 2n pages, half counted from each end: 2 x 2 uses s0 to s3 and
    // e0 to e3. Front and back of a position are two sides of one leaf, so their numbers differ by
    // one, as s3 and s2 do.
    const Case cases[] = {
        {1, 2, "e0 s0", "e1 s1"},
        {2, 1, "e0 / s0", "e1 / s1"},
        {2, 2, "e3 s3 / e0 s0", "e2 s2 / e1 s1"},
        {1, 4, "s3 e3 e0 s0", "s2 e2 e1 s1"},
        {2, 4, "s4 e4 e3 s3 / s7 e7 e0 s0", "s5 e5 e2 s2 / s6 e6 e1 s1"},
        {1, 8, "s3 e3 e4 s4 s7 e7 e0 s0", "s2 e2 e5 s5 s6 e6 e1 s1"},
        {4, 2, "s7 s4 / e7 e4 / e0 e3 / s0 s3", "s6 s5 / e6 e5 / e1 e2 / s1 s2"},
        // Six lines follow the general order 6, 3, 2.
        {1, 6, "e4 s4 s3 e3 e0 s0", "e5 s5 s2 e2 e1 s1"},
        // Odd columns: rows are the lines.
        {2, 3, "e0 e3 e4 / s0 s3 s4", "e1 e2 e5 / s1 s2 s5"},
    };
    for (const Case& c : cases) {
        LayoutJob fixture;
        Impo& impo = BookletGrid(fixture, c.rows, c.columns, false);
        impo.BuildPagePattern();
        const std::string grid = std::to_string(c.rows) + "x" + std::to_string(c.columns);
        EXPECT_EQ(SidePattern(impo, false), c.front) << grid;
        EXPECT_EQ(SidePattern(impo, true), c.back) << grid;
    }
}

TEST(BookletPatternTest, OneSidedBookletsPutEveryPageOnTheFronts)
{
    struct Case {
        int rows, columns;
        const char* front;
    };
    // One-sided, a sheet holds half as many pages, so 2 x 2 needs only the numbers 0 and 1 from
    // each end.
    const Case cases[] = {
        {2, 2, "e1 s1 / e0 s0"},
        {1, 4, "s1 e1 e0 s0"},
        {2, 4, "s3 e3 e2 s2 / s1 e1 e0 s0"},
    };
    for (const Case& c : cases) {
        LayoutJob fixture;
        Impo& impo = BookletGrid(fixture, c.rows, c.columns, true);
        impo.BuildPagePattern();
        EXPECT_EQ(SidePattern(impo, false), c.front) << c.rows << "x" << c.columns;
    }
}

TEST(BookletPatternTest, BookletGridNeedsPairsOfLines)
{
    struct Case {
        int rows, columns;
        bool oneSided;
        bool booklet;
    };
    // Two-sided grids here pass with an even number of positions, one-sided ones with a multiple
    // of four, as a folded sheet has four pages: 2 x 3 is a booklet two-sided but not one-sided.
    const Case cases[] = {
        {1, 2, false, true}, {2, 1, false, true},  {2, 3, false, true},  {2, 2, true, true},
        {1, 4, true, true},  {4, 3, true, true},   {1, 1, false, false}, {1, 3, false, false},
        {3, 3, false, false}, {1, 2, true, false}, {2, 3, true, false},
    };
    for (const Case& c : cases) {
        LayoutJob fixture;
        Impo& impo = BookletGrid(fixture, c.rows, c.columns, c.oneSided);
        EXPECT_EQ(impo.IsBookletGrid(), c.booklet)
            << c.rows << "x" << c.columns << (c.oneSided ? " one-sided" : "");
    }
}

TEST(BookletPatternTest, NoPatternWithoutAutoFillOrOnAnOddGrid)
{
    LayoutJob fixture;
    Impo& impo = BookletGrid(fixture, 1, 3, false);
    // Three positions cannot be paired, so the call leaves the grid as it was.
    impo.BuildPagePattern();
    EXPECT_EQ(SidePattern(impo, false), "s0 s0 s0") << "grid edits copy the first position";

    impo.SetGridSize(1, 2, false);
    // This grid could hold a booklet; the switch alone stops the pattern.
    impo.autoFill = false;
    impo.BuildPagePattern();
    EXPECT_EQ(SidePattern(impo, false), "s0 s0");
}

TEST(BookletPatternTest, NupAndCutAndStackCountFromTheStartInTheFirstGroup)
{
    LayoutJob fixture;
    fixture.AddPages(1, 210, 297, Margins(), 2);
    for (const int kind : {Impo::kKindNup, Impo::kKindCutStack}) {
        Impo& impo = fixture.Grid(2, 2);
        impo.kind = kind;
        impo.oneSided = false;
        // Source 2 is found on both sides of each position afterwards, while the index 5 gives way
        // to counting from 0.
        impo.GetPosition(0)->SetPage(2, 5, false);
        impo.BuildPagePattern();
        // Two-sided, position i takes pages 2i and 2i + 1; one-sided, it takes page i.
        EXPECT_EQ(SidePattern(impo, false), "s0 s2 / s4 s6") << kind;
        EXPECT_EQ(SidePattern(impo, true), "s1 s3 / s5 s7") << kind;
        for (int i = 0; i < impo.GetPositionCount(); ++i) {
            EXPECT_EQ(impo.GetPosition(i)->GetPageSource(false), 2) << kind;
            EXPECT_EQ(impo.GetPosition(i)->GetPageSource(true), 2) << kind;
        }
        impo.oneSided = true;
        impo.BuildPagePattern();
        EXPECT_EQ(SidePattern(impo, false), "s0 s1 / s2 s3") << kind;
    }
}

TEST(BookletPatternTest, PairsAreTurnedAndBoundTowardsEachOther)
{
    struct Case {
        int rows, columns;
        const char* rotations;
        const char* edges;
    };
    // Side by side, the left position gets edge 2 and the right one 1; one above the other, the
    // upper gets 4 and the lower 3. In the 4 x 2 grid the two columns are turned differently.
    const Case cases[] = {
        {1, 2, "0 0", "2 1"},
        {4, 2, "1 3 / 1 3 / 1 3 / 1 3", "4 4 / 3 3 / 4 4 / 3 3"},
        {1, 4, "0 0 0 0", "2 1 2 1"},
    };
    for (const Case& c : cases) {
        LayoutJob fixture;
        Impo& impo = BookletGrid(fixture, c.rows, c.columns, false);
        impo.BuildPagePattern();
        EXPECT_EQ(RowValues(impo, &SheetPosition::GetRotation), c.rotations) << c.rows << "x" << c.columns;
        EXPECT_EQ(RowValues(impo, &SheetPosition::GetBindEdge), c.edges) << c.rows << "x" << c.columns;
    }
}

TEST(BookletPatternTest, TurnsAndEdgesFollowTheirSwitches)
{
    LayoutJob fixture;
    Impo& impo = BookletGrid(fixture, 4, 2, false);
    impo.bookletRotation = false;
    impo.autoCreepDirection = false;
    // The first build keeps this edge because the direction is not automatic; the second one
    // clears it.
    impo.GetPosition(0)->SetBindEdge(2);
    impo.BuildPagePattern();
    EXPECT_EQ(RowValues(impo, &SheetPosition::GetRotation), "0 0 / 0 0 / 0 0 / 0 0");
    EXPECT_EQ(RowValues(impo, &SheetPosition::GetBindEdge), "2 0 / 0 0 / 0 0 / 0 0");

    // Other kinds lose the booklet edges while the direction is automatic.
    impo.autoCreepDirection = true;
    impo.kind = Impo::kKindNup;
    impo.BuildPagePattern();
    EXPECT_EQ(RowValues(impo, &SheetPosition::GetBindEdge), "0 0 / 0 0 / 0 0 / 0 0");
}
