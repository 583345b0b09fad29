/*
 * Tests how selection, highlighting and page references behave on a 2 x 2 grid of 50 x 40
 * positions. Clicks and rubber bands go through the imposition's hit tests, which change the
 * selected flags of each position's front and back; the later tests set flags or pages directly
 * and check what binding, deleting and the queries make of them. Table cases build a fresh fixture
 * each, because changes would otherwise carry over into the next case. SelectionIs compares the
 * whole selection, so a side left selected by mistake fails as well.
 */
#include "engine/impo.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/langtext.h"
#include "model/pagesources.h"
#include "tests/engine/fakecanvas.h"
#include "tests/engine/gridviewfixture.h"

namespace {

// A click of the canvas at a virtual-area pixel, as the canvas makes it: the side comes from
// the pixel. Returns the hit position's index, -1 for none.
int ClickAt(Impo& impo, wxPoint pixel, bool select = true, bool add = false, bool toggle = false)
{
    // PixelsToPoint fills this in: pixels over the mirrored back yield a point in front
    // coordinates plus the flag, so the hit test can use the same rectangles for both sides.
    bool back = false;
    const DPoint point = impo.GetViewTransform().PixelsToPoint(
        pixel.x, pixel.y, back, impo.GetDisplaySize().GetWidth(), impo.IsOneSided(), true);
    int index = -1;
    return impo.HitTestPositionIndex(point.GetX(), point.GetY(), select, add, toggle, index, back)
        ? index
        : -1;
}

struct Side {
    int position;
    bool back;
};

// The sides come in a fixed order, positions ascending and front before back, so expected lists
// must be written in the same order.
std::vector<Side> SelectedSides(const Impo& impo)
{
    std::vector<Side> sides;
    for (int i = 0; i < impo.GetPositionCount(); ++i) {
        for (bool back : {false, true}) {
            if (impo.GetPosition(i)->IsSelected(back))
                sides.push_back({i, back});
        }
    }
    return sides;
}

testing::AssertionResult SelectionIs(const Impo& impo, std::vector<Side> expected)
{
    const std::vector<Side> sides = SelectedSides(impo);
    // Sizes are compared first; the loop then never reads past the end of expected.
    bool same = sides.size() == expected.size();
    for (std::size_t i = 0; same && i < sides.size(); ++i)
        same = sides[i].position == expected[i].position && sides[i].back == expected[i].back;
    if (same)
        return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure() << "selected:";
    for (const Side& side : sides)
        failure << " " << side.position << (side.back ? "b" : "f");
    return failure;
}

TEST(SelectionTest, ClicksHitPositionsUpToTheirEdgesOnBothSides)
{
    struct Case {
        wxPoint pixel;
        int index;
        bool back;
        const char* what;
    };
    // Zoom 2: position 0 spans pixels 140..240 across and 160..240 down on the front, and
    // 528..628 across on the mirrored back (the display is 130 wide).
    const Case cases[] = {
        {wxPoint(190, 200), 0, false, "inside"},
        {wxPoint(240, 200), 0, false, "on the right edge"},
        {wxPoint(140, 160), 0, false, "on the top-left corner"},
        {wxPoint(241, 200), -1, false, "one pixel right"},
        {wxPoint(139, 200), -1, false, "one pixel left"},
        {wxPoint(190, 241), -1, false, "one pixel below"},
        {wxPoint(600, 200), 0, true, "inside on the back"},
        {wxPoint(628, 200), 0, true, "on the back's mirrored left edge"},
        {wxPoint(629, 200), -1, true, "one pixel beyond it"},
        {wxPoint(500, 200), 1, true, "the back shows column 1 on the left"},
    };
    // The back starts at pixel 388, so pixel 500 is 56 across it at zoom 2; unmirrored that is 130
    // - 56 = 74, inside column 1 at 70..120.
    for (const Case& c : cases) {
        GridViewJob fixture;
        Impo& impo = fixture.Grid();
        DSize fit(130, 100); // zoom 2, the origin at (120, 140)
        impo.viewTransform.FitToClient(wxSize(568, 240), fit, false);
        ASSERT_DOUBLE_EQ(impo.GetViewTransform().GetZoom(), 2);
        ASSERT_EQ(impo.GetViewTransform().GetOrigin(), wxPoint(120, 140));
        // Position 3 starts out selected and no click lands on it, so each click has to clear it,
        // whether it hits another position or none.
        impo.GetPosition(3)->SetSelected(true, false);
        impo.hitIndex = -1;
        const int hit = ClickAt(impo, c.pixel);
        EXPECT_EQ(hit, c.index) << c.what;
        if (c.index < 0) {
            EXPECT_TRUE(SelectionIs(impo, {})) << c.what << ": a click beside clears";
            EXPECT_EQ(impo.hitIndex, -1) << c.what;
            continue;
        }
        EXPECT_TRUE(SelectionIs(impo, {{c.index, c.back}})) << c.what;
        EXPECT_EQ(impo.hitIndex, c.index) << c.what;
        EXPECT_EQ(impo.hitBack, c.back) << c.what;
    }
}

TEST(SelectionTest, ModifiersFollowTheSelectionRules)
{
    GridViewJob fixture;
    Impo& impo = fixture.Grid();
    SheetPosition* hit = nullptr;
    // These are document points: position 0 spans 10..60 across and 10..50 down, position 1 starts
    // at x 70. The last argument names the side clicked.
    EXPECT_TRUE(impo.HitTestPosition(20, 20, true, false, false, hit, false));
    EXPECT_EQ(hit, impo.GetPosition(0));
    EXPECT_TRUE(SelectionIs(impo, {{0, false}}));

    // Adding keeps the front of position 0; x 80 means position 1 on the back too, since the point
    // is already unmirrored.
    EXPECT_TRUE(impo.HitTestPosition(80, 20, true, true, false, hit, true)) << "add";
    EXPECT_EQ(hit, impo.GetPosition(1));
    EXPECT_TRUE(SelectionIs(impo, {{0, false}, {1, true}}));

    EXPECT_TRUE(impo.HitTestPosition(20, 20, true, false, true, hit, false)) << "toggle";
    EXPECT_TRUE(SelectionIs(impo, {{1, true}}));

    // Without select the hit is still reported, but the clearing that goes with a plain click is
    // left out as well.
    EXPECT_TRUE(impo.HitTestPosition(80, 20, false, false, false, hit, false)) << "no select";
    EXPECT_TRUE(SelectionIs(impo, {{1, true}}));
    EXPECT_TRUE(impo.HasSelection());

    hit = nullptr;
    // x 65 lies between the columns, in the gap 60..70; the miss clears the selection and leaves
    // hit as it was.
    EXPECT_FALSE(impo.HitTestPosition(65, 20, true, false, false, hit, false)) << "the gap";
    EXPECT_EQ(hit, nullptr);
    EXPECT_FALSE(impo.HasSelection());
}

TEST(SelectionTest, OfOverlappingPositionsBothSelectAndTheLastIsTheHit)
{
    GridViewJob fixture;
    Impo& impo = fixture.Grid();
    // Position 1 now spans 40..90 and position 0 still 10..60, so x 50 lies in both. The search
    // goes on after the first hit, selecting each and overwriting the index.
    impo.GetPosition(1)->SetRect(DRect(40, 10, 50, 40));
    int index = -1;
    EXPECT_TRUE(impo.HitTestPositionIndex(50, 20, true, false, false, index, false));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(impo.hitIndex, 1);
    EXPECT_TRUE(SelectionIs(impo, {{0, false}, {1, false}}));
}

// The rectangles are x, y, width, height. The first ends at x 65 and y 30, short of column 1 at 70
// and row 1 at 60; the second only meets the edge at x 60, which counts; the third, 61..69, meets
// neither column.
TEST(SelectionTest, RubberBandSelectsWhatItTouches)
{
    struct Case {
        DRect rect;
        bool back;
        bool result;
        std::vector<Side> selected;
        const char* what;
    };
    const Case cases[] = {
        {DRect(0, 0, 65, 30), false, true, {{0, false}}, "over position 0"},
        {DRect(60, 0, 5, 20), false, true, {{0, false}}, "touching its right edge"},
        {DRect(61, 0, 8, 200), false, false, {}, "inside the column gap"},
        {DRect(0, 0, 200, 200), true, true, {{0, true}, {1, true}, {2, true}, {3, true}}, "all backs"},
    };
    for (const Case& c : cases) {
        GridViewJob fixture;
        Impo& impo = fixture.Grid();
        // The front of position 3 must be gone afterwards in every case, even when all backs are
        // selected, since neither add nor toggle is on.
        impo.GetPosition(3)->SetSelected(true, false);
        EXPECT_EQ(impo.SelectInRect(c.rect, true, false, false, c.back), c.result) << c.what;
        EXPECT_TRUE(SelectionIs(impo, c.selected)) << c.what;
    }
}

// Only a pointer outside the canvas clears the highlight, and the canvas is refreshed only if
// there was a highlight to clear.
TEST(SelectionTest, HighlightIsClearedWhenThePointerLeaves)
{
    struct Case {
        bool outside;
        bool highlighted;
        int refreshes;
        bool stillHighlighted;
    };
    const Case cases[] = {
        {true, true, 1, false},
        {true, false, 0, false},
        {false, true, 0, true},
    };
    for (const Case& c : cases) {
        GridViewJob fixture;
        Impo& impo = fixture.Grid();
        FakeCanvas canvas;
        canvas.cursorOutside = c.outside;
        impo.SetCanvas(&canvas);
        if (c.highlighted)
            impo.GetPosition(2)->SetHighlight(true, true);
        impo.ClearHighlightIfOutside();
        EXPECT_EQ(canvas.refreshCount, c.refreshes);
        EXPECT_EQ(impo.GetPosition(2)->IsHighlighted(), c.stillHighlighted);
    }
    GridViewJob fixture;
    fixture.Grid().GetPosition(1)->SetHighlight(true, false);
    EXPECT_TRUE(fixture.Grid().ClearHighlight());
    EXPECT_FALSE(fixture.Grid().ClearHighlight());
}

// Pages count from 0 and a leaf holds an even page and the odd one after it: 4 gives 5, 5 gives 4,
// 7 gives 6. The group is taken over, an empty side (-1) makes the other side empty too, and
// without binding the other side stays as it was.
TEST(SelectionTest, BoundBackShowsTheOtherPageOfTheLeaf)
{
    struct Case {
        bool bind;
        int kind;
        bool changedBack;
        int page;
        bool fromEnd;
        int otherGroup;
        int otherPage;
        bool otherFromEnd;
    };
    const Case cases[] = {
        {true, Impo::kKindNup, false, 4, false, 2, 5, false},
        {true, Impo::kKindNup, false, 5, false, 2, 4, false},
        {true, Impo::kKindNup, false, -1, false, 2, -1, true}, // the flag is left alone
        {true, Impo::kKindNup, true, 7, false, 2, 6, false},
        {true, Impo::kKindBooklet, false, 4, true, 2, 5, true},
        {true, Impo::kKindNup, false, 4, true, 2, 5, false}, // only booklets count from the end
        {false, Impo::kKindNup, false, 4, false, 9, 9, true},
    };
    for (const Case& c : cases) {
        GridViewJob fixture;
        Impo& impo = fixture.Grid();
        impo.bind = c.bind;
        impo.kind = c.kind;
        SheetPosition& position = *impo.GetPosition(0);
        // The other side starts with group 9, page 9 and the from-end flag set, so values that the
        // update leaves alone can be told from those it writes.
        position.SetPageRef(9, 9, true, !c.changedBack);
        position.SetPageRef(2, c.page, c.fromEnd, c.changedBack);
        impo.UpdateBoundSide(position, c.changedBack);
        EXPECT_EQ(position.GetPageSource(!c.changedBack), c.otherGroup) << c.page;
        EXPECT_EQ(position.GetPageIndex(!c.changedBack), c.otherPage) << c.page;
        // Asking as a booklet shows the stored flag, which would read false for other kinds.
        EXPECT_EQ(position.IsFromEnd(!c.changedBack, Impo::kKindBooklet), c.otherFromEnd) << c.page;
    }
}

TEST(SelectionTest, DeletingPagesEmptiesTheSelectedSidesAndRecordsTheStep)
{
    struct Case {
        int mode;
        bool selectFront;
        bool autoFillAfter;
        const char* what;
    };
    const Case cases[] = {
        {2, true, false, "outside quick mode"},
        {2, false, false, "nothing selected still records"},
        {1, true, true, "quick mode fills automatically"},
    };
    for (const Case& c : cases) {
        GridViewJob fixture;
        fixture.job->SetJobMode(c.mode);
        Impo& impo = fixture.Grid();
        impo.GetPosition(1)->SetPage(0, 1, false); // the mode change filled the grid anew
        impo.GetPosition(1)->SetPage(0, 3, true);
        impo.GetPosition(1)->SetSelected(c.selectFront, false);
        // Both flags start true, so the test can see DeletePage switch automatic filling off
        // outside quick mode and mark the layout invalid.
        impo.autoFill = true;
        impo.SetLayoutValid(true);
        impo.DeletePage();
        EXPECT_EQ(impo.GetPosition(1)->GetPageIndex(false), c.selectFront ? -1 : 1) << c.what;
        // Only the front was selected; the back goes with it because the two sides are bound.
        EXPECT_EQ(impo.GetPosition(1)->GetPageIndex(true), c.selectFront ? -1 : 3) << c.what << ": bound back";
        EXPECT_EQ(impo.autoFill, c.autoFillAfter) << c.what;
        EXPECT_FALSE(impo.IsLayoutValid()) << c.what;
        ASSERT_EQ(fixture.controller.undoNames.size(), 1u) << c.what;
        EXPECT_EQ(fixture.controller.undoNames[0], LangText("UNDO/DELEPAGE"));
        ASSERT_EQ(fixture.controller.changes.size(), 1u);
        EXPECT_TRUE(fixture.controller.changes[0].modified);
        EXPECT_TRUE(fixture.controller.changes[0].refreshPalettes);
    }
}

TEST(SelectionTest, PositionPageIsTheFirstSheetsAssignment)
{
    GridViewJob fixture;
    Impo& impo = fixture.Grid();
    impo.GetPosition(2)->SetPage(4, 0, true);
    impo.assignment.SetPositionCount(4);
    impo.assignment.SetSheetCount(2);
    impo.assignment.SetCell(1, 2, true, 6, 7);
    impo.assignment.SetCell(2, 2, true, 8, 9);
    int group = -5;
    int page = -5;
    // The group comes from the position itself (4, not the cell's 6), the page from sheet 1's cell
    // (7, not the position's 0 or sheet 2's 9).
    impo.GetPositionPage(group, page, 2, true);
    EXPECT_EQ(group, 4);
    EXPECT_EQ(page, 7);
    group = page = -5;
    impo.GetPositionPage(group, page, 4, true);
    EXPECT_EQ(group, -5) << "not a position";
    EXPECT_EQ(page, -5);
}

// Group and page are compared separately over the selected sides, and whichever differs becomes
// -1. The result is false when both end at -1. With a selection the values passed in are
// overwritten, as the case starting from 7, 7 shows; without one they stand.
TEST(SelectionTest, SelectedPageReferenceNamesWhatAllSelectedSidesShare)
{
    struct Selected {
        int position;
        bool back;
        int group;
        int page;
    };
    struct Case {
        std::vector<Selected> selected;
        int groupIn;
        int pageIn;
        bool result;
        int group;
        int page;
        const char* what;
    };
    const Case cases[] = {
        {{}, 5, 6, true, 5, 6, "nothing selected: unchanged"},
        {{}, -1, -1, false, -1, -1, "nothing selected, nothing given"},
        {{{0, false, 1, 3}}, -1, -1, true, 1, 3, "one side"},
        {{{0, false, 1, 3}, {2, true, 1, 3}}, -1, -1, true, 1, 3, "front and back agree"},
        {{{0, false, 1, 3}, {1, false, 1, 4}}, -1, -1, true, 1, -1, "pages differ"},
        {{{0, false, 1, 3}, {1, true, 2, 3}}, -1, -1, true, -1, 3, "groups differ"},
        {{{0, false, 1, 3}, {3, false, 2, 4}}, 7, 7, false, -1, -1, "both differ"},
    };
    for (const Case& c : cases) {
        GridViewJob fixture;
        Impo& impo = fixture.Grid();
        for (const Selected& s : c.selected) {
            impo.GetPosition(s.position)->SetPage(s.group, s.page, s.back);
            impo.GetPosition(s.position)->SetSelected(true, s.back);
        }
        int group = c.groupIn;
        int page = c.pageIn;
        EXPECT_EQ(impo.GetSelectedPageRef(group, page), c.result) << c.what;
        EXPECT_EQ(group, c.group) << c.what;
        EXPECT_EQ(page, c.page) << c.what;
    }
}

// Only booklets count from the end: for them mixed flags give false, while an n-up layout reports
// counting from the beginning whatever its flags say. An empty selection also counts as uniform.
TEST(SelectionTest, SelectedOrderTellsWhetherAllCountTheSameWay)
{
    struct Case {
        int kind;
        std::vector<bool> fromEnd; // front of positions 0.., all selected
        bool result;
        bool fromBeginning;
    };
    const Case cases[] = {
        {Impo::kKindBooklet, {}, true, true},
        {Impo::kKindBooklet, {true, true}, true, false},
        {Impo::kKindBooklet, {false, false, false}, true, true},
        {Impo::kKindBooklet, {true, false}, false, false},
        {Impo::kKindNup, {true, false}, true, true},
    };
    for (const Case& c : cases) {
        GridViewJob fixture;
        Impo& impo = fixture.Grid();
        impo.kind = c.kind;
        for (std::size_t i = 0; i < c.fromEnd.size(); ++i) {
            impo.GetPosition(static_cast<int>(i))->SetFromEnd(c.fromEnd[i], false);
            impo.GetPosition(static_cast<int>(i))->SetSelected(true, false);
        }
        bool fromBeginning = true;
        EXPECT_EQ(impo.GetSelectedOrder(fromBeginning), c.result);
        EXPECT_EQ(fromBeginning, c.fromBeginning);
    }
}

// A second group matters only where a page of it can show: sides with page -1 are passed over, and
// so are backs when the imposition is one-sided. Two groups in the job are enough by themselves,
// even if just one is shown.
TEST(SelectionTest, SeveralSourcesAndTheirLetters)
{
    struct Case {
        std::vector<int> groups; // page groups of the job
        bool oneSided;
        int position;
        bool back;
        int group;
        int page;
        bool several;
        const char* what;
    };
    // Every front shows a page of group 0 (or of the job's only group); the case changes one side.
    const Case cases[] = {
        {{0}, false, 1, false, 0, 5, false, "all of the one group"},
        {{0, 1}, false, 1, false, 0, 5, true, "two groups in the job"},
        {{0}, false, 1, false, 1, 0, true, "a position shows a second group"},
        {{0}, false, 1, false, 1, -1, false, "an empty side of another group"},
        {{0}, false, 3, true, 1, 2, true, "a back of another group"},
        {{0}, true, 3, true, 1, 2, false, "the back of a one-sided imposition"},
        {{}, false, 0, false, 0, 1, false, "no groups: the first shown group is the reference"},
        {{}, false, 2, true, 3, 1, true, "no groups, two shown"},
    };
    for (const Case& c : cases) {
        GridViewJob fixture;
        for (int id : c.groups)
            fixture.job->GetSources().CreateGroup(id);
        Impo& impo = fixture.Grid();
        impo.oneSided = c.oneSided;
        impo.GetPosition(c.position)->SetPage(c.group, c.page, c.back);
        EXPECT_EQ(impo.UsesSeveralSources(), c.several) << c.what;
        // Starting from a letter that is never expected shows that the call empties the string
        // when one source is in use; true asks for the letter regardless. Group 2 gives C,
        // counting from A for 0.
        wxString letter = "x";
        impo.GetGroupLetter(letter, 2, false);
        EXPECT_EQ(letter, c.several ? "C" : "") << c.what;
        impo.GetGroupLetter(letter, 2, true);
        EXPECT_EQ(letter, "C") << c.what;
    }
}

} // namespace
