// The requests of a whole generation, computed by hand: a 1 x 2 grid of 100 x 150 positions
// 10 apart (display width 210, sheet 210 x 150), pages 100 x 150 with 4 of bleed all round,
// imposition bleeds left 2, right 4, top 3, bottom 5. The positions' outer rectangles reach
// the bleeds outside and the middle of the gap inside: x -2 to 105 and 105 to 214, y -3 to 155.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/colourantlist.h"
#include "tests/engine/layoutfixture.h"
#include "tests/engine/markrecorder.h"

namespace {

struct Sheets : LayoutJob {
    using PageChange = std::function<void(SourcePage& page, int index)>;

    Sheets(int pageCount, bool oneSided, const PageChange& change = nullptr)
    {
        Sources().CreateGroup(0);
        for (int i = 0; i < pageCount; ++i) {
            SourcePage page = SourcePage::SourcePageForFile("/src/pages.pdf", i + 1);
            page.SetTrimBox(DRect(0, 0, 100, 150));
            page.SetBleed(Margins(4, 4, 4, 4));
            page.Include(First().GetKey());
            if (change)
                change(page, i);
            Sources().InsertPage(page, 0, -1);
        }
        Impo& impo = Grid(1, 2);
        FixGaps(impo, 10);
        impo.oneSided = oneSided;
        impo.autoBleeds = false;
        impo.bleeds = Margins(2, 4, 3, 5);
        impo.GetMarks().SetOption(3755, true); // trim marks
    }
};

void ExpectRect(const DRect& got, double x, double y, double w, double h, const char* what)
{
    EXPECT_NEAR(got.GetX(), x, 1e-9) << what;
    EXPECT_NEAR(got.GetY(), y, 1e-9) << what;
    EXPECT_NEAR(got.GetWidth(), w, 1e-9) << what;
    EXPECT_NEAR(got.GetHeight(), h, 1e-9) << what;
}

void ExpectPoint(const DPoint& got, double x, double y, const char* what)
{
    EXPECT_NEAR(got.GetX(), x, 1e-9) << what;
    EXPECT_NEAR(got.GetY(), y, 1e-9) << what;
}

// The kinds in the order posted, with runs of marks counted as one.
std::vector<PostedMark::Kind> Outline(const std::vector<PostedMark>& posted)
{
    std::vector<PostedMark::Kind> kinds;
    for (const PostedMark& mark : posted) {
        const PostedMark::Kind kind =
            mark.kind == PostedMark::NewSheet || mark.kind == PostedMark::Page ? mark.kind : PostedMark::HLine;
        if (kind == PostedMark::HLine && !kinds.empty() && kinds.back() == PostedMark::HLine)
            continue;
        kinds.push_back(kind);
    }
    return kinds;
}

std::vector<PostedMark> Pages(const std::vector<PostedMark>& posted)
{
    return MarkRecorder::Filter(posted, PostedMark::Page);
}

using K = PostedMark::Kind;

} // namespace

TEST(Generation, TwoSidedPostsFrontThenMirroredBackSheetBySheet)
{
    Sheets fixture(4, false);
    MarkRecorder recorder;
    ASSERT_TRUE(fixture.First().Generate());
    ASSERT_EQ(fixture.First().GetSheetCount(), 1);
    const std::vector<K> outline{K::NewSheet, K::Page, K::Page, K::HLine, K::NewSheet, K::Page, K::Page, K::HLine};
    EXPECT_EQ(Outline(recorder.posted), outline);

    const auto sheets = recorder.Of(PostedMark::NewSheet);
    ASSERT_EQ(sheets.size(), 2u);
    for (const PostedMark& sheet : sheets) {
        ExpectPoint(sheet.origin, 0, 0, "the sheet fills the display on both sides");
        EXPECT_DOUBLE_EQ(sheet.sheetSize.GetWidth(), 210);
        EXPECT_DOUBLE_EQ(sheet.sheetSize.GetHeight(), 150);
        ExpectRect(sheet.extent, 0, 0, 210, 150, "positions extent");
    }
    ExpectRect(sheets[0].bleedExtent, -2, -3, 216, 158, "front: left bleed 2 on the left");
    ExpectRect(sheets[1].bleedExtent, -4, -3, 216, 158, "back: the right bleed comes to the left");

    // Front: pages 1 and 3 at their positions, the page bleed clipped to the outer rectangle.
    // Back: pages 2 and 4 behind them, mirrored: x becomes 210 - right edge.
    const auto pages = Pages(recorder.posted);
    ASSERT_EQ(pages.size(), 4u);
    struct Expected {
        int page;
        double x;
        double clipX, clipWidth;
    };
    const Expected expected[] = {{1, 0, -2, 106}, {3, 110, 106, 108}, {2, 110, 106, 106}, {4, 0, -4, 108}};
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pages[i].pageNumber, expected[i].page);
        EXPECT_EQ(pages[i].path, "/src/pages.pdf");
        ExpectPoint(pages[i].point, expected[i].x, 0, "placement");
        ExpectRect(pages[i].clip, expected[i].clipX, -3, expected[i].clipWidth, 157, "clip");
        ExpectPoint(pages[i].trimPosition, 0, 0, "trim box position");
        EXPECT_DOUBLE_EQ(pages[i].size, 1.0) << "scale";
        EXPECT_EQ(pages[i].orientation, 0);
        ExpectPoint(pages[i].origin, 0, 0, "sheet origin");
    }

    // Trim marks of each side: one row (4 horizontal) and two columns (8 vertical), 5 long,
    // 3 from the grid: horizontal centres at x -5.5 and 215.5, on y 0 and 150.
    const auto lines = recorder.Of(PostedMark::HLine);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(recorder.Of(PostedMark::VLine).size(), 16u);
    for (const PostedMark& line : lines) {
        EXPECT_TRUE(line.point.GetX() == -5.5 || line.point.GetX() == 215.5) << line.point.GetX();
        EXPECT_TRUE(line.point.GetY() == 0 || line.point.GetY() == 150) << line.point.GetY();
        EXPECT_DOUBLE_EQ(line.size, 5);
    }
}

TEST(Generation, OneSidedPostsOnePagePerSheet)
{
    Sheets fixture(4, true);
    MarkRecorder recorder;
    ASSERT_TRUE(fixture.First().Generate());
    ASSERT_EQ(fixture.First().GetSheetCount(), 2);
    const std::vector<K> outline{K::NewSheet, K::Page, K::Page, K::HLine, K::NewSheet, K::Page, K::Page, K::HLine};
    EXPECT_EQ(Outline(recorder.posted), outline);
    const auto pages = Pages(recorder.posted);
    ASSERT_EQ(pages.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pages[i].pageNumber, i + 1);
        ExpectPoint(pages[i].point, i % 2 == 0 ? 0 : 110, 0, "placement");
    }
    for (const PostedMark& sheet : recorder.Of(PostedMark::NewSheet))
        ExpectRect(sheet.bleedExtent, -2, -3, 216, 158, "always the front's bleeds");
}

TEST(Generation, TurnedPagesArePlacedByTheCornerWhereTheirOriginLands)
{
    // Pages turned a quarter clockwise make the columns 150 wide and the rows 100 high:
    // positions at x 0 and 160, display width 310. On the front the turned page's origin is
    // its top-right corner (x + 150). On the back the page's own turn counts as 3, the
    // output swaps it back to 1, and the mirrored origin 310 - (x + 150) moves 150 right.
    Sheets fixture(4, false, [](SourcePage& page, int) { page.SetRotation(1); });
    MarkRecorder recorder;
    ASSERT_TRUE(fixture.First().Generate());
    const auto pages = Pages(recorder.posted);
    ASSERT_EQ(pages.size(), 4u);
    const double expectedX[] = {150, 310, 310, 150};
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pages[i].orientation, 1);
        ExpectPoint(pages[i].point, expectedX[i], 0, "origin corner");
    }
}

TEST(Generation, SheetColourantsHoldFrontAndBackTheBackMarksOnlyTheBack)
{
    Sheets fixture(2, false, [](SourcePage& page, int index) {
        ColourantList list;
        list.Add(index == 0 ? "Gold" : "Silver", false, *wxRED);
        page.SetColourants(list);
    });
    Impo& impo = fixture.First();
    impo.Recalculate(false);
    const ColourantList both = impo.GetSheetColourants();
    ASSERT_EQ(both.GetCount(), 2);
    EXPECT_EQ(both.GetName(0), "Gold");
    EXPECT_EQ(both.GetName(1), "Silver");
    ColourantList back;
    impo.CollectSideColourants(back, 1, true);
    ASSERT_EQ(back.GetCount(), 1);
    EXPECT_EQ(back.GetName(0), "Silver");
}
