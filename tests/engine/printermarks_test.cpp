// Printer's marks posted for the output document: positions, lengths and colours, computed
// by hand from a 2 x 3 grid of 100 x 150 positions 10 apart, its top-left corner at (20, 30)
// in a layout block of 360 x 370. The grid frame is thus left 20, top 30, right 340,
// bottom 340. Common values: length 5, width 0.2, distance 3.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "engine/controlids.h"
#include "engine/markdrawparams.h"
#include "tests/engine/markrecorder.h"

namespace {

using namespace ControlId;

// The centre of a posted mark and nothing more; length, width and colour are compared separately
// by the tests that need them.
struct Line {
    double x, y;
};

// The centres of the lines of one kind, sorted.
std::vector<Line> Centres(const std::vector<PostedMark>& marks)
{
    std::vector<Line> lines;
    for (const PostedMark& mark : marks)
        lines.push_back({mark.point.GetX(), mark.point.GetY()});
    // Sorting by x and then y makes the comparison independent of the order in which the marks
    // were posted.
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    return lines;
}

// Compares two lists of centres regardless of order: both are sorted the same way and then checked
// pair by pair, with a tolerance because the centres come from floating-point sums. The expected
// list is taken by value, so sorting leaves the caller's list alone and one list can serve several
// calls.
void ExpectCentres(const std::vector<PostedMark>& marks, std::vector<Line> expected, const char* what)
{
    std::sort(expected.begin(), expected.end(), [](const Line& a, const Line& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    const std::vector<Line> got = Centres(marks);
    // The loop below indexes both lists with the same i, so a wrong count has to stop here. ASSERT
    // leaves only this function; the calling test carries on.
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, expected[i].x, 1e-9) << what << " #" << i;
        EXPECT_NEAR(got[i].y, expected[i].y, 1e-9) << what << " #" << i;
    }
}

// GoogleTest builds a new fixture for each test, so settings and recorded marks do not leak from
// one test to the next. Within a test they do carry over, which is why tests with several cases
// use local settings and clear the recorder.
class PrinterMarks : public testing::Test {
protected:
    // The grid moved by (dx, dy) inside a block at the same place: a fixed sheet larger
    // than the layout puts the block away from the sheet's corner.
    MarkSheet Sheet(double dx = 0, double dy = 0, const Margins& bleeds = Margins())
    {
        // Before the shift, the columns run from 20 to 120, 130 to 230 and 240 to 340, the rows
        // from 30 to 180 and 190 to 340. Each call refills m_positions, so the tests ask for a new
        // sheet for every drawing or measurement instead of keeping one.
        m_positions = GridPositions(2, 3, 20 + dx, 30 + dy, 100, 150, 10);
        // The block takes the same shift as the grid, which keeps 20 free at the left and right of
        // the grid and 30 above and below it.
        return SheetOf(m_positions, 2, 3, DRect(dx, dy, 360, 370), bleeds);
    }

    // Adds up the marks of successive drawings until posted is cleared. It is not passed to the
    // drawing calls, so it has to exist before they run.
    MarkRecorder m_recorder;
    MarksSettings m_marks;
    std::vector<SheetPosition> m_positions;
};

} // namespace

TEST_F(PrinterMarks, TrimMarksStandAtEveryRowAndColumnEdge)
{
    m_marks.SetOption(kTrimMarks, true);
    DrawIntoDocument(m_marks, Sheet());
    const auto h = m_recorder.Of(PostedMark::HLine);
    const auto v = m_recorder.Of(PostedMark::VLine);
    // 2 rows x 4 horizontal lines + 3 columns x 4 vertical lines.
    ASSERT_EQ(h.size() + v.size(), 20u);
    // A line begins 3 outside the frame and is 5 long, so its centre lies 3 + 2.5 = 5.5 out: 20 -
    // 5.5 = 14.5 and 340 + 5.5 = 345.5. The gap between the rows gets no lines of its own.
    std::vector<Line> horizontal;
    for (double y : {30.0, 180.0, 190.0, 340.0}) {
        horizontal.push_back({14.5, y});
        horizontal.push_back({345.5, y});
    }
    ExpectCentres(h, horizontal, "horizontal");
    // The same sum for the columns: 30 - 5.5 = 24.5 above and 340 + 5.5 = 345.5 below, at each of
    // the six column edges.
    std::vector<Line> vertical;
    for (double x : {20.0, 120.0, 130.0, 230.0, 240.0, 340.0}) {
        vertical.push_back({x, 24.5});
        vertical.push_back({x, 345.5});
    }
    ExpectCentres(v, vertical, "vertical");
    for (const PostedMark& mark : m_recorder.posted) {
        EXPECT_DOUBLE_EQ(mark.size, 5);
        EXPECT_DOUBLE_EQ(mark.lineWidth, 0.2);
        EXPECT_EQ(mark.colour.GetName(), "All");
        EXPECT_DOUBLE_EQ(mark.colour.GetBlack(), 1.0);
    }
}

TEST_F(PrinterMarks, OnAFixedSheetLargerThanTheLayoutMarksMoveWithTheGrid)
{
    m_marks.SetOption(kTrimMarks, true);
    const DPoint sheetOrigin(0, 0);
    DrawIntoDocument(m_marks, Sheet(50, 40), false, 0, sheetOrigin);
    // Each centre is the one from the unmoved grid plus the shift: 14.5 + 50 = 64.5, 345.5 + 50 =
    // 395.5, and row edge 30 + 40 = 70.
    std::vector<Line> horizontal;
    for (double y : {70.0, 220.0, 230.0, 380.0}) {
        horizontal.push_back({64.5, y});
        horizontal.push_back({395.5, y});
    }
    ExpectCentres(m_recorder.Of(PostedMark::HLine), horizontal, "moved");
    // The room needed is counted from the grid outwards, distance 3 + length 5 = 8, so the shift
    // of 50 does not enter into it.
    EXPECT_DOUBLE_EQ(Measure(m_marks, Sheet(50, 40)).GetLeft(), 8);
}

TEST_F(PrinterMarks, TheBackMirrorsEveryElementAboutTheDisplayWidth)
{
    m_marks.SetOption(kTrimMarks, true);
    DrawIntoDocument(m_marks, Sheet(), true, 400);
    // Front centre x becomes 400 - x; lines keep their length.
    std::vector<Line> horizontal;
    // The left centre 14.5 goes to 385.5 and the right one 345.5 to 54.5, while y stays. The width
    // 400 differs from the block's 360 on purpose of the check: the grid is symmetrical in its
    // block, so mirroring about 360 would give the same set of centres as the front.
    for (double y : {30.0, 180.0, 190.0, 340.0}) {
        horizontal.push_back({400 - 14.5, y});
        horizontal.push_back({400 - 345.5, y});
    }
    ExpectCentres(m_recorder.Of(PostedMark::HLine), horizontal, "back horizontal");
    std::vector<Line> vertical;
    for (double x : {20.0, 120.0, 130.0, 230.0, 240.0, 340.0}) {
        vertical.push_back({400 - x, 24.5});
        vertical.push_back({400 - x, 345.5});
    }
    ExpectCentres(m_recorder.Of(PostedMark::VLine), vertical, "back vertical");
}

TEST_F(PrinterMarks, BleedMarksKeepClearOfTheTrimMarks)
{
    struct Case {
        double bleed;
        double outside; // how far the lines lie outside the grid
        double start;   // the gap to the grid before each line begins
    };
    // Bleed 2 lies inside the trim distance 3: the lines begin 3 + 1 out; bleed 5: 5 + 1.
    for (const Case& c : {Case{2, 2, 4}, Case{5, 5, 6}}) {
        // The recorder outlives the case, so the lines of the previous bleed must go before the
        // next drawing.
        m_recorder.posted.clear();
        MarksSettings marks;
        marks.SetOption(kTrimMarks, true);
        marks.SetOption(kBleedMarks, true);
        const Margins bleeds(c.bleed, c.bleed, c.bleed, c.bleed);
        DrawIntoDocument(marks, Sheet(0, 0, bleeds));
        std::vector<PostedMark> bleedLines;
        for (const PostedMark& mark : m_recorder.posted) {
            // A trim line lies exactly on a grid edge, by y if horizontal and by x if vertical.
            // Bleed lines lie at 28 and 342 or 25 and 345, so they never match. Exact comparison
            // works because whole numbers of this size are exact in a double.
            const bool trimLine = mark.kind == PostedMark::HLine
                ? (mark.point.GetY() == 30 || mark.point.GetY() == 180 || mark.point.GetY() == 190
                   || mark.point.GetY() == 340)
                : (mark.point.GetX() == 20 || mark.point.GetX() == 120 || mark.point.GetX() == 130
                   || mark.point.GetX() == 230 || mark.point.GetX() == 240 || mark.point.GetX() == 340);
            if (!trimLine)
                bleedLines.push_back(mark);
        }
        // Two lines at each corner, eight in all. With bleed 2 the upper left horizontal line is
        // centred on x = 20 - 4 - 2.5 = 13.5, y = 30 - 2 = 28; with bleed 5 on 11.5 and 25.
        std::vector<Line> expected = {
            {20 - c.start - 2.5, 30 - c.outside},  {340 + c.start + 2.5, 30 - c.outside},
            {20 - c.start - 2.5, 340 + c.outside}, {340 + c.start + 2.5, 340 + c.outside},
            {20 - c.outside, 30 - c.start - 2.5},  {20 - c.outside, 340 + c.start + 2.5},
            {340 + c.outside, 30 - c.start - 2.5}, {340 + c.outside, 340 + c.start + 2.5},
        };
        ExpectCentres(bleedLines, expected, "bleed lines");
        // The bleed lines reach farther out than the trim lines' 3 + 5 = 8 and so decide the room
        // needed: 4 + 5 = 9 and 6 + 5 = 11.
        EXPECT_DOUBLE_EQ(Measure(marks, Sheet(0, 0, bleeds)).GetTop(), c.start + 5);
    }
}

TEST_F(PrinterMarks, BleedMarksWithoutTrimMarksStandAtTheBleed)
{
    m_marks.SetOption(kBleedMarks, true);
    DrawIntoDocument(m_marks, Sheet(0, 0, Margins(2, 2, 2, 2)));
    // e = b = 2: the horizontal lines begin 2 + 1 left of the grid.
    const auto h = m_recorder.Of(PostedMark::HLine);
    // The count is asserted first because front() on an empty list is undefined. After sorting,
    // the front is the upper left line.
    ASSERT_EQ(h.size(), 4u);
    EXPECT_DOUBLE_EQ(Centres(h).front().x, 20 - 3 - 2.5);
    EXPECT_DOUBLE_EQ(Centres(h).front().y, 28);
}

TEST_F(PrinterMarks, CentreMarks)
{
    struct Case {
        const char* what;
        bool atSheet;
        bool atPages;
        std::vector<Line> horizontal;
        std::vector<Line> vertical;
    };
    // Height 185 is the middle of the grid, (30 + 340) / 2, and also of the gap between the rows,
    // so the horizontal lines agree in both cases. Only the vertical ones tell the choices apart:
    // 180 is the middle of the grid, 125 and 235 are the middles of the column gaps.
    const Case cases[] = {
        {"at the sheet centre", true, false, {{14.5, 185}, {345.5, 185}}, {{180, 24.5}, {180, 345.5}}},
        {"between the pages",
         false,
         true,
         {{14.5, 185}, {345.5, 185}},
         {{125, 24.5}, {125, 345.5}, {235, 24.5}, {235, 345.5}}},
    };
    for (const Case& c : cases) {
        m_recorder.posted.clear();
        MarksSettings marks;
        marks.SetOption(kCentreMarks, true);
        // Both choices are set in every case, so the result does not depend on their defaults.
        marks.SetOption(3788, c.atSheet);
        marks.SetOption(3789, c.atPages);
        DrawIntoDocument(marks, Sheet());
        ExpectCentres(m_recorder.Of(PostedMark::HLine), c.horizontal, c.what);
        ExpectCentres(m_recorder.Of(PostedMark::VLine), c.vertical, c.what);
    }
}

TEST_F(PrinterMarks, RegistrationMarksAtTheSheetEdgesTenMillimetresFromTheCorners)
{
    m_marks.SetOption(kRegistrationMarks, true);
    DrawIntoDocument(m_marks, Sheet());
    // Along the edges the marks stand 10 inside the frame's corners: 20 + 10 = 30, 30 + 10 = 40
    // and 340 - 10 = 330. Across them they lie 5.5 outside, like the trim marks. The circle and
    // both lines of the cross share a centre, so one list serves all three kinds.
    const std::vector<Line> centres = {{14.5, 40},  {345.5, 40},  {14.5, 330},  {345.5, 330},
                                       {30, 24.5},  {30, 345.5},  {330, 24.5},  {330, 345.5}};
    ExpectCentres(m_recorder.Of(PostedMark::Circle), centres, "circles");
    ExpectCentres(m_recorder.Of(PostedMark::HLine), centres, "cross, horizontal");
    ExpectCentres(m_recorder.Of(PostedMark::VLine), centres, "cross, vertical");
    for (const PostedMark& circle : m_recorder.Of(PostedMark::Circle)) {
        EXPECT_DOUBLE_EQ(circle.size, 1.5);
        EXPECT_FALSE(circle.filled);
        EXPECT_TRUE(circle.stroked);
    }
    const Margins extents = Measure(m_marks, Sheet());
    EXPECT_DOUBLE_EQ(extents.GetLeft(), 8);
    EXPECT_DOUBLE_EQ(extents.GetBottom(), 8);
}

TEST_F(PrinterMarks, RegistrationPlacements)
{
    struct Case {
        const char* what;
        bool centre, page, edge;
        std::vector<Line> centres;
    };
    // Page centres are the middles of the rows, (30 + 180) / 2 = 105 and (190 + 340) / 2 = 265,
    // and of the columns, 70, 180 and 290. The last case has registration marks switched on but no
    // placement chosen, and must post no circle.
    const Case cases[] = {
        {"sheet centre", true, false, false, {{14.5, 185}, {345.5, 185}, {180, 24.5}, {180, 345.5}}},
        {"page centres",
         false,
         true,
         false,
         {{14.5, 105},
          {345.5, 105},
          {14.5, 265},
          {345.5, 265},
          {70, 24.5},
          {70, 345.5},
          {180, 24.5},
          {180, 345.5},
          {290, 24.5},
          {290, 345.5}}},
        {"nowhere", false, false, false, {}},
    };
    for (const Case& c : cases) {
        m_recorder.posted.clear();
        MarksSettings marks;
        marks.SetOption(kRegistrationMarks, true);
        marks.SetOption(3767, c.centre);
        marks.SetOption(3765, c.page);
        marks.SetOption(3766, c.edge);
        DrawIntoDocument(marks, Sheet());
        ExpectCentres(m_recorder.Of(PostedMark::Circle), c.centres, c.what);
    }
}

TEST_F(PrinterMarks, KnockedOutRegistrationShape)
{
    m_marks.SetOption(kRegistrationMarks, true);
    m_marks.SetOption(3725, true); // shape 2
    // The edge placement is on by default, as the ten millimetre test relies on, so it is switched
    // off here to make a sheet centre mark the first one posted.
    m_marks.SetOption(3766, false);
    m_marks.SetOption(3767, true);
    DrawIntoDocument(m_marks, Sheet());
    // First mark: the left one at the sheet centre, centred on (14.5, 185).
    ASSERT_GE(m_recorder.posted.size(), 6u);
    // Marks are picked by index because the order matters: the line in paper colour can only show
    // if it comes after the filled disc, and the ring follows later.
    const PostedMark& disc = m_recorder.posted[2];
    EXPECT_EQ(disc.kind, PostedMark::Circle);
    EXPECT_TRUE(disc.filled);
    EXPECT_FALSE(disc.stroked) << "a disc without line width is a fill only";
    EXPECT_DOUBLE_EQ(disc.size, 1.5);
    const PostedMark& knockOut = m_recorder.posted[3];
    EXPECT_EQ(knockOut.kind, PostedMark::HLine);
    EXPECT_DOUBLE_EQ(knockOut.size, 3);
    EXPECT_DOUBLE_EQ(knockOut.point.GetX(), 14.5);
    EXPECT_EQ(knockOut.colour.GetName(), "All");
    EXPECT_DOUBLE_EQ(knockOut.colour.GetBlack(), 0.0) << "paper colour";
    const PostedMark& ring = m_recorder.posted[5];
    EXPECT_EQ(ring.kind, PostedMark::Circle);
    EXPECT_DOUBLE_EQ(ring.size, 2.15);
}

TEST_F(PrinterMarks, InnerMarksBetweenThePages)
{
    struct Case {
        const char* what;
        bool atEdge, atCentre;
        std::vector<Line> centres;
    };
    // The row gap has its middle at 185 and the column gaps at 125 and 235, which gives two
    // crossings. The page edges add the column middles 70, 180 and 290 along the row gap, and the
    // row middles 105 and 265 along each column gap: 3 + 2 x 2 = 7.
    const Case cases[] = {
        {"crossings of the gutters", true, false, {{125, 185}, {235, 185}}},
        {"middles of the page edges",
         false,
         true,
         {{70, 185}, {180, 185}, {290, 185}, {125, 105}, {125, 265}, {235, 105}, {235, 265}}},
    };
    for (const Case& c : cases) {
        m_recorder.posted.clear();
        MarksSettings marks;
        marks.SetOption(kInnerMarks, true);
        marks.SetOption(3770, c.atEdge);
        marks.SetOption(3771, c.atCentre);
        DrawIntoDocument(marks, Sheet());
        ExpectCentres(m_recorder.Of(PostedMark::Circle), c.centres, c.what);
        EXPECT_DOUBLE_EQ(Measure(marks, Sheet()).GetLeft(), 0) << "inner marks need no room";
    }
}

TEST_F(PrinterMarks, CentreLinesFollowTheirSideChoice)
{
    m_marks.SetOption(kCentreLines, true);
    m_marks.SetOption(3784, true);
    m_marks.SetOption(3785, true);
    m_marks.SetOption(3735, true); // vertical lines on the front only
    DrawIntoDocument(m_marks, Sheet());
    ExpectCentres(m_recorder.Of(PostedMark::VLine), {{125, 185}, {235, 185}}, "front vertical");
    ExpectCentres(m_recorder.Of(PostedMark::HLine), {{180, 185}}, "front horizontal");
    // The lines stop 5 short of each side of the block, not of the grid: 370 - 10 = 360 down and
    // 360 - 10 = 350 across.
    EXPECT_DOUBLE_EQ(m_recorder.Of(PostedMark::VLine)[0].size, 360);
    EXPECT_DOUBLE_EQ(m_recorder.Of(PostedMark::HLine)[0].size, 350);
    EXPECT_DOUBLE_EQ(m_recorder.Of(PostedMark::HLine)[0].lineWidth, 1.0);

    // Only the record is cleared; the side choice set above stays in force for the next two
    // drawings.
    m_recorder.posted.clear();
    DrawIntoDocument(m_marks, Sheet(), true, 400);
    EXPECT_TRUE(m_recorder.Of(PostedMark::VLine).empty()) << "not on the back";
    // Mirrored about 400, the middle 180 becomes 400 - 180 = 220.
    ExpectCentres(m_recorder.Of(PostedMark::HLine), {{220, 185}}, "back horizontal");

    m_recorder.posted.clear();
    // Draw is called directly, with the width 400 as for the back. Both vertical lines appear
    // although 3735 is still set.
    m_marks.Draw(nullptr, nullptr, nullptr, true, true, DPoint(), Sheet(), 400, false, true);
    EXPECT_EQ(m_recorder.Of(PostedMark::VLine).size(), 2u) << "one-sided: the choice does not matter";
}

TEST_F(PrinterMarks, MarksInBlackAreProcessBlack)
{
    m_marks.SetOption(kTrimMarks, true);
    // Without this option the marks use the colour named All, which also has full black, so the
    // black value alone would not show the difference; IsProcess does.
    m_marks.SetOption(3709, true);
    DrawIntoDocument(m_marks, Sheet());
    ASSERT_FALSE(m_recorder.posted.empty());
    const CmykColour& colour = m_recorder.posted[0].colour;
    EXPECT_TRUE(colour.IsProcess());
    EXPECT_DOUBLE_EQ(colour.GetBlack(), 1.0);
    EXPECT_DOUBLE_EQ(colour.GetCyan(), 0.0);
}

TEST_F(PrinterMarks, ElementsTravelWithTheSheetOrigin)
{
    m_marks.SetOption(kTrimMarks, true);
    DrawIntoDocument(m_marks, Sheet(), false, 0, DPoint(7, 9));
    // The origin is recorded apart from the mark's own point, so it is compared as passed in.
    for (const PostedMark& mark : m_recorder.posted) {
        EXPECT_DOUBLE_EQ(mark.origin.GetX(), 7);
        EXPECT_DOUBLE_EQ(mark.origin.GetY(), 9);
    }
}

TEST_F(PrinterMarks, NothingAtAllWithTheMasterSwitchOffOrWhileMeasuring)
{
    m_marks.SetOption(kTrimMarks, true);
    m_marks.SetOption(kRegistrationMarks, true);
    m_marks.SetOption(kGreyBar, true);
    Measure(m_marks, Sheet());
    EXPECT_TRUE(m_recorder.posted.empty()) << "measuring posts nothing";
    // The three groups stay switched on, so the master switch alone must silence both the drawing
    // and the measurement.
    m_marks.SetOption(kMarksOn, false);
    DrawIntoDocument(m_marks, Sheet());
    EXPECT_TRUE(m_recorder.posted.empty());
    const Margins extents = Measure(m_marks, Sheet());
    EXPECT_DOUBLE_EQ(extents.GetLeft() + extents.GetRight() + extents.GetTop() + extents.GetBottom(), 0);
}

TEST_F(PrinterMarks, ALockedGroupIgnoresItsOwnValues)
{
    m_marks.SetOption(kTrimMarks, true);
    // The group is locked by default: its own length 9 is stored, but the common length 5 is
    // drawn.
    m_marks.SetValue(3901, 9);
    DrawIntoDocument(m_marks, Sheet());
    EXPECT_DOUBLE_EQ(m_recorder.posted[0].size, 5);
    m_recorder.posted.clear();
    // Unlocking is enough to bring the 9 into effect; the value set while the group was locked has
    // been kept.
    m_marks.SetOption(4065, false);
    DrawIntoDocument(m_marks, Sheet());
    EXPECT_DOUBLE_EQ(m_recorder.posted[0].size, 9);
}
