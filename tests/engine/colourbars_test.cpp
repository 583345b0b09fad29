// Grey bar, colour bar and strip mark posted for the output document. Cells are squares of
// 5 mm; the bars start at a quarter and three quarters of their edge less 25 mm.
#include <gtest/gtest.h>

#include "engine/controlids.h"
#include "engine/sheetposition.h"
#include "foundation/fixedrect.h"
#include "tests/engine/markrecorder.h"

namespace {

constexpr int kGreyBar = ControlId::kGreyBar;
constexpr int kColourBar = ControlId::kColourBar;
constexpr int kStrip = ControlId::kStrip;

class ColourBars : public testing::Test {
protected:
    // One 260 x 360 position at (20, 20) in a block of 300 x 400: 20 mm of room all round.
    MarkSheet Sheet(double blockWidth = 300, double blockHeight = 400)
    {
        // The positions are kept in the fixture so that they outlast this call. The 40 is the room
        // of 20 mm on both sides.
        m_positions = GridPositions(1, 1, 20, 20, blockWidth - 40, blockHeight - 40, 0);
        return SheetOf(m_positions, 1, 1, DRect(0, 0, blockWidth, blockHeight));
    }

    // The recorder gathers marks over several draws, so the loops clear its list before each one.
    std::vector<PostedMark> Cells() const { return m_recorder.Of(PostedMark::Rectangle); }

    MarkRecorder m_recorder;
    MarksSettings m_marks;
    std::vector<SheetPosition> m_positions;
};

} // namespace

TEST_F(ColourBars, GreyBarOnTheLeftEdge)
{
    // No edge is chosen, and the bar goes to the left.
    m_marks.SetOption(kGreyBar, true);
    DrawIntoDocument(m_marks, Sheet());
    const auto cells = Cells();
    // The start is 400 / 4 - 25 = 75, and 11 cells of 5 mm reach 130. Across the edge, the 10 mm
    // gap from the grid at 20 leaves a cell from 5 to 10, centred on 7.5.
    ASSERT_EQ(cells.size(), 11u);
    for (size_t i = 0; i < cells.size(); ++i) {
        // From y = 75 to 130, 10 mm left of the grid.
        EXPECT_DOUBLE_EQ(cells[i].point.GetX(), 7.5) << i;
        EXPECT_DOUBLE_EQ(cells[i].point.GetY(), 77.5 + 5.0 * static_cast<double>(i)) << i;
        EXPECT_DOUBLE_EQ(cells[i].size, 5) << i;
        EXPECT_DOUBLE_EQ(cells[i].lineWidth, 0) << i;
        EXPECT_TRUE(cells[i].filled);
        EXPECT_FALSE(cells[i].stroked);
        EXPECT_EQ(cells[i].fill.GetName(), "All") << i;
        // Cell 0 has no ink and cell 10 full black, in steps of a tenth. The tolerance absorbs the
        // rounding of 0.1 * i.
        EXPECT_NEAR(cells[i].fill.GetBlack(), 0.1 * static_cast<double>(i), 1e-12) << i;
    }
}

TEST_F(ColourBars, ColourBarCellsAndTheirColours)
{
    m_marks.SetOption(kColourBar, true);
    m_marks.SetOption(3709, true); // marks in black change nothing here
    DrawIntoDocument(m_marks, Sheet());
    const auto cells = Cells();
    ASSERT_EQ(cells.size(), 11u);
    // Three quarters of 400 less 25 is 275; half a cell more is the centre.
    EXPECT_DOUBLE_EQ(cells[0].point.GetY(), 277.5);
    struct Expected {
        int cell;
        double c, m, y, k;
    };
    // A sample of the eleven cells: yellow, cyan with magenta, black, then half tints of cyan and
    // of black.
    for (const Expected& e : {Expected{0, 0, 0, 1, 0}, Expected{3, 1, 1, 0, 0}, Expected{6, 0, 0, 0, 1},
                              Expected{9, 0.5, 0, 0, 0}, Expected{10, 0, 0, 0, 0.5}}) {
        const CmykColour& fill = cells[static_cast<size_t>(e.cell)].fill;
        EXPECT_TRUE(fill.IsProcess());
        EXPECT_DOUBLE_EQ(fill.GetCyan(), e.c) << e.cell;
        EXPECT_DOUBLE_EQ(fill.GetMagenta(), e.m) << e.cell;
        EXPECT_DOUBLE_EQ(fill.GetYellow(), e.y) << e.cell;
        EXPECT_DOUBLE_EQ(fill.GetBlack(), e.k) << e.cell;
    }
}

TEST_F(ColourBars, BarsOnOtherEdgesAndOnTheBack)
{
    struct Case {
        const char* what;
        int option;
        bool back;
        double x, y; // first cell's centre
    };
    // The top and bottom edges are 300 long, so the bar starts at 75 - 25 = 50. On the back x is
    // mirrored in the block's width, the left bar's 7.5 becoming 300 - 7.5 = 292.5, and y stays.
    const Case cases[] = {
        {"grey bar right", 3706, false, 292.5, 77.5},
        {"grey bar top", 3707, false, 52.5, 7.5},
        {"grey bar bottom", 3708, false, 52.5, 392.5},
        {"grey bar left, back", 3705, true, 292.5, 77.5},
        {"grey bar top, back", 3707, true, 300 - 52.5, 7.5},
    };
    for (const Case& c : cases) {
        m_recorder.posted.clear();
        MarksSettings marks;
        marks.SetOption(kGreyBar, true);
        marks.SetOption(c.option, true);
        DrawIntoDocument(marks, Sheet(), c.back, 300);
        const auto cells = Cells();
        ASSERT_EQ(cells.size(), 11u) << c.what;
        EXPECT_DOUBLE_EQ(cells[0].point.GetX(), c.x) << c.what;
        EXPECT_DOUBLE_EQ(cells[0].point.GetY(), c.y) << c.what;
    }
}

TEST_F(ColourBars, ABarNearTheCornerStartsTwoMillimetresIn)
{
    m_marks.SetOption(kGreyBar, true);
    m_marks.SetOption(3707, true); // top of a block 60 wide: 15 - 25 is below 2
    DrawIntoDocument(m_marks, Sheet(60, 400));
    ASSERT_FALSE(Cells().empty());
    // 15 - 25 = -10 is raised to 2, and half a cell more gives 4.5.
    EXPECT_DOUBLE_EQ(Cells()[0].point.GetX(), 4.5);
}

TEST_F(ColourBars, BuiltInStripCellsRunToTheBlocksFarEnd)
{
    struct Case {
        double width;
        // The count is (width - 5) / 5 rounded down, but at least 1 once the width passes 5: 502
        // gives 99.4 and so 99, 14.9 gives 1.98 and so 1, 5.5 gives 0.1 and still 1.
        size_t cells;
    };
    // 500 and 502: 99 cells from 5 mm; at most 5 mm: none; under 15: one.
    for (const Case& c : {Case{500, 99}, Case{502, 99}, Case{5, 0}, Case{5.5, 1}, Case{14.9, 1}, Case{15.5, 2}}) {
        m_recorder.posted.clear();
        MarksSettings marks;
        marks.SetOption(kStrip, true);
        DrawIntoDocument(marks, Sheet(c.width, 300));
        const auto cells = Cells();
        ASSERT_EQ(cells.size(), c.cells) << c.width;
        // The checks below read the first and last cell, which an empty strip does not have.
        if (cells.empty())
            continue;
        EXPECT_DOUBLE_EQ(cells[0].point.GetX(), 7.5) << c.width;
        EXPECT_DOUBLE_EQ(cells[0].point.GetY(), 7.5) << c.width;
        // Each row is one cell, its columns cyan, magenta, yellow and black; the four colours
        // repeat along the strip.
        const double yellowMagentaCyanBlack[4][4] = {{0, 0, 1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}};
        for (size_t i = 0; i < cells.size(); ++i) {
            const double* expected = yellowMagentaCyanBlack[i % 4];
            EXPECT_DOUBLE_EQ(cells[i].fill.GetCyan(), expected[0]) << i;
            EXPECT_DOUBLE_EQ(cells[i].fill.GetMagenta(), expected[1]) << i;
            EXPECT_DOUBLE_EQ(cells[i].fill.GetYellow(), expected[2]) << i;
            EXPECT_DOUBLE_EQ(cells[i].fill.GetBlack(), expected[3]) << i;
        }
        if (c.cells == 99) {
            // The last of 99 cells is centred on 5 + 98 * 5 + 2.5 = 497.5, for the width 502 as
            // well.
            EXPECT_DOUBLE_EQ(cells.back().point.GetX(), 497.5) << "ends at 500";
        }
    }
}

TEST_F(ColourBars, RoomTheElementsNeed)
{
    struct Case {
        const char* what;
        int on;
        int edge;
        Margins bleeds;
        double left, right, top, bottom;
    };
    // The room is the larger of the 10 mm gap and the bleed, plus the 5 mm cell: 10 + 5 = 15
    // without bleed, 12 + 5 = 17 with 12, and still 15 with 3.
    const Case cases[] = {
        {"grey bar left", kGreyBar, 3705, Margins(), 15, 0, 0, 0},
        {"grey bar left, bleed 12", kGreyBar, 3705, Margins(12, 0, 0, 0), 17, 0, 0, 0},
        {"colour bar right", kColourBar, 3702, Margins(), 0, 15, 0, 0},
        {"built-in strip at the top, bleed 3", kStrip, 3717, Margins(0, 0, 3, 0), 0, 0, 15, 0},
        {"built-in strip at the bottom", kStrip, 3718, Margins(), 0, 0, 0, 15},
    };
    for (const Case& c : cases) {
        MarksSettings marks;
        marks.SetOption(c.on, true);
        marks.SetOption(c.edge, true);
        MarkSheet sheet = Sheet();
        sheet.bleeds = c.bleeds;
        const Margins extents = Measure(marks, sheet);
        EXPECT_DOUBLE_EQ(extents.GetLeft(), c.left) << c.what;
        EXPECT_DOUBLE_EQ(extents.GetRight(), c.right) << c.what;
        EXPECT_DOUBLE_EQ(extents.GetTop(), c.top) << c.what;
        EXPECT_DOUBLE_EQ(extents.GetBottom(), c.bottom) << c.what;
    }
}

TEST(CellColour, OtherKindsAndCellsAreBlack)
{
    // One object takes the results in turn, so a call has to overwrite what the last one left: the
    // black of 1 from kind 3 must fall to 0 for the grey bar.
    CmykColour colour;
    MarksSettings::GetCellColour(colour, 1, 11);
    EXPECT_DOUBLE_EQ(colour.GetBlack(), 1);
    MarksSettings::GetCellColour(colour, 3, 0);
    EXPECT_DOUBLE_EQ(colour.GetBlack(), 1);
    MarksSettings::GetCellColour(colour, 0, 0);
    EXPECT_EQ(colour.GetName(), "All");
    EXPECT_DOUBLE_EQ(colour.GetBlack(), 0) << "cell 0 of the grey bar carries no ink";
    MarksSettings::GetCellColour(colour, 2, 6);
    EXPECT_DOUBLE_EQ(colour.GetCyan(), 1) << "6 mod 4: cyan";
}

namespace {

// Makes the strip a placed file, 100 long and 20 deep, on the same sheet as the bars.
class PdfStrip : public ColourBars {
protected:
    void SetUp() override
    {
        m_marks.SetOption(kStrip, true);
        m_marks.SetOption(3729, true);
        FixedRect box;
        m_marks.GetStrip().Set("/tmp/strip.pdf", Margins(), DRect(0, 0, 100, 20), box, box, 1, 0);
    }
};

} // namespace

TEST_F(PdfStrip, PlacedTurnedOnEachEdgeAndMirroredOnTheBack)
{
    struct Case {
        const char* what;
        int edge;
        bool back;
        // Where the strip's own top left corner lands once turned: the clip's top right for one
        // turn, its bottom left for three, its top left for none.
        double qx, qy;
        int turns;
        // Centred along its edge: (400 - 100) / 2 = 150 at the sides, (300 - 100) / 2 = 100 at the
        // top.
        DRect clip;
    };
    // The strip is 20 mm across its edge, the room 20 mm: the gap shrinks to 0. Right edge:
    // the element is 20 x 100 at (280, 150); top: 100 x 20 at (100, 0).
    const Case cases[] = {
        {"right", 3716, false, 300, 150, 1, DRect(280, 150, 20, 100)},
        {"right, back", 3716, true, 0, 250, 3, DRect(0, 150, 20, 100)},
        {"left", 3715, false, 0, 250, 3, DRect(0, 150, 20, 100)},
        {"left, back", 3715, true, 300, 150, 1, DRect(280, 150, 20, 100)},
        {"top", 3717, false, 100, 0, 0, DRect(100, 0, 100, 20)},
        {"top, back", 3717, true, 100, 0, 0, DRect(100, 0, 100, 20)},
    };
    for (const Case& c : cases) {
        m_recorder.posted.clear();
        // Edges chosen by earlier cases were set on this same object; even so, one strip is
        // expected per draw.
        m_marks.SetOption(c.edge, true);
        DrawIntoDocument(m_marks, Sheet(), c.back, 300);
        const auto placed = m_recorder.Of(PostedMark::Strip);
        ASSERT_EQ(placed.size(), 1u) << c.what;
        EXPECT_EQ(placed[0].path, "/tmp/strip.pdf");
        EXPECT_DOUBLE_EQ(placed[0].point.GetX(), c.qx) << c.what;
        EXPECT_DOUBLE_EQ(placed[0].point.GetY(), c.qy) << c.what;
        EXPECT_EQ(placed[0].orientation, c.turns) << c.what;
        EXPECT_DOUBLE_EQ(placed[0].size, 1.0);
        EXPECT_TRUE(placed[0].clip.IsEqual(c.clip)) << c.what;
        EXPECT_TRUE(Cells().empty()) << "no cells for a PDF strip";
    }
}

TEST_F(PdfStrip, WithoutAFileNothingIsPlaced)
{
    // Takes away the file that SetUp gave, while the strip option stays on.
    m_marks.GetStrip() = MarkStrip();
    m_marks.SetOption(3717, true);
    DrawIntoDocument(m_marks, Sheet());
    EXPECT_TRUE(m_recorder.posted.empty()) << "an empty path would place the host's open document";
    EXPECT_DOUBLE_EQ(Measure(m_marks, Sheet()).GetTop(), 10) << "the gap alone";
}

TEST(StripClip, TurnsIntoThePagesOrientation)
{
    struct Case {
        int turns;
        bool mirrored;
        DRect expected;
    };
    // The page covers 10 x 20 on the sheet. One turn gives x = 2, the old y, and y = 10 - (1 + 3)
    // = 6, with width and height swapped; three turns give x = 20 - (2 + 4) = 14 and y = 1.
    // Mirroring makes one turn act as three and three as one.
    const Case cases[] = {
        {0, false, DRect(1, 2, 3, 4)},  {0, true, DRect(1, 2, 3, 4)},   {1, false, DRect(2, 6, 4, 3)},
        {1, true, DRect(14, 1, 4, 3)},  {2, false, DRect(6, 14, 3, 4)}, {2, true, DRect(6, 14, 3, 4)},
        {3, false, DRect(14, 1, 4, 3)}, {3, true, DRect(2, 6, 4, 3)},
    };
    for (const Case& c : cases) {
        DRect rect(1, 2, 3, 4);
        SheetPosition::SheetRectToPage(rect, c.mirrored, c.turns, DSize(10, 20));
        EXPECT_TRUE(rect.IsEqual(c.expected)) << c.turns << " " << c.mirrored << ": " << rect.GetX() << ","
                                              << rect.GetY() << " " << rect.GetWidth() << "x" << rect.GetHeight();
    }
}
