/*
 * Checks where a source page lands in a SheetPosition: its rectangle, bleed, origin, scale and
 * colour key, how far it sticks out, and which inks it adds to a sheet. The placement tests hand a
 * page straight to a position. The overhang and ink tests go through a job instead: the position
 * names a group for each side, and the page is looked up there under the imposition's key.
 */
#include "engine/sheetposition.h"

#include <gtest/gtest.h>

#include "foundation/colourantlist.h"
#include "tests/engine/layoutfixture.h"
#include "tests/support/rectmatcher.h"

namespace {

// By default the page is not turned and has no binding edge, so a shift has no direction to act
// in.
SheetPosition PositionAt(const DRect& rect, int hAlign, int vAlign, int rotation = 0, int edge = 0)
{
    SheetPosition position;
    position.SetRect(rect);
    position.SetHAlign(hAlign);
    position.SetVAlign(vAlign);
    position.SetRotation(rotation);
    position.SetBindEdge(edge);
    return position;
}

// Puts one page with the given inks at the end of a group, used by every imposition.
void AddInkedPage(LayoutJob& fixture, int groupId, const ColourantList& inks)
{
    SourcePage page = MakePage(100, 200);
    page.SetColourants(inks);
    page.Include(fixture.First().GetKey());
    fixture.Sources().CreateGroup(groupId);
    fixture.Sources().InsertPage(page, groupId, -1);
}

} // namespace

// Position (10, 20, 100 x 200); page 80 x 150 with bleed left 1, right 2, top 3, bottom 4.
TEST(PagePlacementTest, PlacesThePageByAlignmentRotationAndShift)
{
    struct Case {
        const char* what;
        int hAlign, vAlign, rotation, edge;
        // Moves the page away from the binding edge: a shift of 2 takes x from 20 to 22 for the
        // left edge and to 18 for the right. Top and bottom edges move y in the same way, and
        // without an edge the shift is ignored.
        double shift;
        bool mirrored;
        // Alignment 1 splits the spare space: 10 + (100 - 80) / 2 = 20 and 20 + (200 - 150) / 2 =
        // 45. Turned, the page is 150 wide and the spare is negative, so x is 10 + (100 - 150) / 2
        // = -15.
        double x, y, width, height;             // page rectangle
        // The page rectangle grown by the bleeds: 20 - 1 = 19, 45 - 3 = 42, 80 + 1 + 2 = 83 and
        // 150 + 3 + 4 = 157. After a quarter turn the bottom bleed 4 lies on the left and the left
        // bleed 1 on top, which gives -19 and 79.
        double bx, by, bw, bh;                  // bleed rectangle
        double ox, oy;                          // origin
        // Differs for the turned page, which is wider than its position. A bleed that sticks out
        // does not change it: the top left page has its bleed at 9, outside the position's 10.
        int colourKey;
    };
    const Case cases[] = {
        {"centred", 1, 1, 0, 0, 0, false, 20, 45, 80, 150, 19, 42, 83, 157, 20, 45, 5},
        {"top left", 0, 0, 0, 0, 0, false, 10, 20, 80, 150, 9, 17, 83, 157, 10, 20, 5},
        {"bottom right", 2, 2, 0, 0, 0, false, 30, 70, 80, 150, 29, 67, 83, 157, 30, 70, 5},
        // A horizontal alignment a file left unchecked places the page at the left edge.
        {"unknown horizontal", 7, 1, 0, 0, 0, false, 10, 45, 80, 150, 9, 42, 83, 157, 10, 45, 5},
        {"negative horizontal", -1, 1, 0, 0, 0, false, 10, 45, 80, 150, 9, 42, 83, 157, 10, 45, 5},
        // Mirrored: the origin is the top-right corner and left and right bleeds swap.
        {"mirrored", 1, 1, 0, 0, 0, true, 20, 45, 80, 150, 18, 42, 83, 157, 100, 45, 5},
        // A quarter turn: the page lies across, sticks out left and right, bleeds turn.
        {"turned", 1, 1, 1, 0, 0, false, -15, 80, 150, 80, -19, 79, 157, 83, -15, 80, 15},
        {"edge left", 1, 1, 0, 1, 2, false, 22, 45, 80, 150, 21, 42, 83, 157, 22, 45, 5},
        {"edge right", 1, 1, 0, 2, 2, false, 18, 45, 80, 150, 17, 42, 83, 157, 18, 45, 5},
        {"edge top", 1, 1, 0, 3, 2, false, 20, 47, 80, 150, 19, 44, 83, 157, 20, 47, 5},
        {"edge bottom", 1, 1, 0, 4, 2, false, 20, 43, 80, 150, 19, 40, 83, 157, 20, 43, 5},
        {"no edge, no shift", 1, 1, 0, 0, 2, false, 20, 45, 80, 150, 19, 42, 83, 157, 20, 45, 5},
    };
    // The four bleeds all differ, so a swapped or wrongly turned side shows up in the numbers.
    const SourcePage page = MakePage(80, 150, Margins(1, 2, 3, 4));
    for (const Case& c : cases) {
        const SheetPosition position =
            PositionAt(DRect(10, 20, 100, 200), c.hAlign, c.vAlign, c.rotation, c.edge);
        const PagePlacement placed =
            position.ComputePagePlacement(page, c.shift, 0, 1.0, c.mirrored);
        EXPECT_THAT(placed.pageRect, RectIs(c.x, c.y, c.width, c.height, kLengthTolerance))
            << c.what;
        EXPECT_THAT(placed.bleedRect, RectIs(c.bx, c.by, c.bw, c.bh, kLengthTolerance))
            << c.what;
        EXPECT_NEAR(placed.origin.GetX(), c.ox, kLengthTolerance) << c.what;
        EXPECT_NEAR(placed.origin.GetY(), c.oy, kLengthTolerance) << c.what;
        EXPECT_EQ(placed.colourKey, c.colourKey) << c.what;
        EXPECT_DOUBLE_EQ(placed.scale, 1.0) << c.what;
    }
}

TEST(PagePlacementTest, FitAndFillScaleThePageToThePosition)
{
    const SourcePage page = MakePage(200, 300, Margins(2, 2, 2, 2));
    const SheetPosition position = PositionAt(DRect(0, 0, 100, 200), 1, 1);
    // Fit takes the smaller ratio (100 / 200), fill the larger (200 / 300).
    const PagePlacement fit = position.ComputePagePlacement(page, 0, 1, 1.0, false);
    // At 0.5 the page measures 100 x 150 and its bleed shrinks from 2 to 1. The 50 left over in
    // height is split into 25 above and 25 below.
    EXPECT_DOUBLE_EQ(fit.scale, 0.5);
    EXPECT_THAT(fit.pageRect, RectIs(0, 25, 100, 150, kLengthTolerance)) << "fit";
    EXPECT_THAT(fit.bleedRect, RectIs(-1, 24, 102, 152, kLengthTolerance)) << "fit bleed";
    EXPECT_EQ(fit.colourKey, kPageFrameKey);
    const PagePlacement fill = position.ComputePagePlacement(page, 0, 2, 1.0, false);
    // At two thirds the page is about 133 wide in a position of 100, so it reaches outside and
    // gets the other colour key.
    EXPECT_NEAR(fill.scale, 2.0 / 3.0, 1e-9);
    EXPECT_EQ(fill.colourKey, kPageOutsideKey);
}

TEST(PagePlacementTest, OverhangIsWhatThePageWithBleedSticksOut)
{
    LayoutJob fixture;
    fixture.AddPages(1, 100, 200, Margins(3, 3, 3, 3));
    // Joins the same group, so the larger page is found at index 0 and this one at index 1.
    fixture.AddPages(1, 80, 150, Margins(15, 0, 0, 0));
    const int key = fixture.First().GetUsageKey();
    SheetPosition position = PositionAt(DRect(0, 0, 100, 200), 1, 1);
    position.SetPage(0, 0, false);

    Margins overhang = position.ComputePageOverhang(key, fixture.Sources(), false, 0, 0, 0, 1.0);
    // The first page fills the position exactly, so its whole bleed of 3 sticks out on each side.
    EXPECT_NEAR(overhang.GetLeft(), 3, kLengthTolerance);
    EXPECT_NEAR(overhang.GetRight(), 3, kLengthTolerance);
    EXPECT_NEAR(overhang.GetTop(), 3, kLengthTolerance);
    EXPECT_NEAR(overhang.GetBottom(), 3, kLengthTolerance);

    // The small page starts 10 in; its bleed of 15 reaches 5 beyond; the rest stays inside.
    overhang = position.ComputePageOverhang(key, fixture.Sources(), false, 1, 0, 0, 1.0);
    EXPECT_NEAR(overhang.GetLeft(), 5, kLengthTolerance);
    EXPECT_DOUBLE_EQ(overhang.GetRight(), 0);
    EXPECT_DOUBLE_EQ(overhang.GetTop(), 0);
    EXPECT_DOUBLE_EQ(overhang.GetBottom(), 0);

    overhang = position.ComputePageOverhang(key, fixture.Sources(), false, 2, 0, 0, 1.0);
    EXPECT_DOUBLE_EQ(overhang.GetLeft(), 0) << "past the end of the group: no page";
}

TEST(PagePlacementTest, BackOverhangUsesTheBacksOwnPageGroup)
{
    LayoutJob fixture;
    fixture.AddPages(1, 100, 200, Margins(0, 4, 0, 0), 1);
    const int key = fixture.First().GetUsageKey();
    SheetPosition position = PositionAt(DRect(0, 0, 100, 200), 1, 1);
    position.SetPage(0, 0, false); // group 0 holds no page
    position.SetPage(1, 0, true);
    const Margins front = position.ComputePageOverhang(key, fixture.Sources(), false, 0, 0, 0, 1.0);
    // With an empty group there is no page and so no overhang; the front does not borrow the
    // back's page.
    EXPECT_DOUBLE_EQ(front.GetRight(), 0);
    // The back is mirrored: the page's right bleed sticks out on the left.
    const Margins back = position.ComputePageOverhang(key, fixture.Sources(), true, 0, 0, 0, 1.0);
    EXPECT_NEAR(back.GetLeft(), 4, kLengthTolerance);
    EXPECT_DOUBLE_EQ(back.GetRight(), 0);
}

TEST(PagePlacementTest, SheetRectToPageTurnsIntoThePagesOrientation)
{
    struct Case {
        int t;
        bool mirrored;
        double x, y, width, height;
    };
    // Rectangle (1, 2, 3 x 4) on a page placed 10 x 20.
    const Case cases[] = {
        {0, false, 1, 2, 3, 4},  {0, true, 1, 2, 3, 4},   {1, false, 2, 6, 4, 3},
        {1, true, 14, 1, 4, 3},  {2, false, 6, 14, 3, 4}, {2, true, 6, 14, 3, 4},
        {3, false, 14, 1, 4, 3}, {3, true, 2, 6, 4, 3},
    };
    for (const Case& c : cases) {
        DRect rect(1, 2, 3, 4);
        // The rectangle is changed in place, so each row starts from a new one.
        SheetPosition::SheetRectToPage(rect, c.mirrored, c.t, DSize(10, 20));
        EXPECT_THAT(rect, RectIs(c.x, c.y, c.width, c.height, kLengthTolerance))
            << c.t << (c.mirrored ? " mirrored" : "");
    }
}

TEST(PagePlacementTest, AddPageColourantsTakesEachInkOfTheSidesPageOnce)
{
    LayoutJob fixture;
    ColourantList frontInks;
    frontInks.Add("Cyan", true, *wxCYAN);
    frontInks.Add("Spot 1", false, *wxRED);
    ColourantList backInks;
    backInks.Add("Gold", false, *wxYELLOW);
    AddInkedPage(fixture, 0, frontInks);
    AddInkedPage(fixture, 1, backInks);
    const int key = fixture.First().GetUsageKey();
    SheetPosition position;
    position.SetPage(0, 0, false);
    position.SetPage(1, 0, true);

    ColourantList sheet;
    // Listed beforehand in other letter case and another colour, to show that ink names match
    // regardless of case.
    sheet.Add("CYAN", true, *wxBLUE);
    position.AddPageColourants(sheet, fixture.Sources(), key, 0, false);
    // Asking again for the same page must add nothing.
    position.AddPageColourants(sheet, fixture.Sources(), key, 0, false);
    position.AddPageColourants(sheet, fixture.Sources(), key, 0, true);
    // No page: past the end of the group's view, and a back without a group.
    position.AddPageColourants(sheet, fixture.Sources(), key, 1, true);
    SheetPosition().AddPageColourants(sheet, fixture.Sources(), key, 0, true);

    // CYAN was there from the start, Spot 1 comes from the front and Gold from the back. The
    // repeated call and the two without a page add no entry.
    ASSERT_EQ(sheet.GetCount(), 3);
    EXPECT_EQ(sheet.GetName(0), "CYAN");
    EXPECT_EQ(sheet.GetDisplayColour(0), *wxBLUE) << "a listed ink keeps its entry";
    EXPECT_EQ(sheet.GetName(1), "Spot 1");
    EXPECT_FALSE(sheet.IsProcess(1));
    EXPECT_EQ(sheet.GetDisplayColour(1), *wxRED);
    EXPECT_EQ(sheet.GetName(2), "Gold") << "the back is looked up in its own group";
}
