/*
 * Checks how far the marks around a grid of pages reach beyond it on each side, and which kinds of
 * mark do not fit a given room. Most tests share one layout, two A4 positions side by side, and
 * start from default MarksSettings that a small lambda changes. MeasureMarksReach writes the reach
 * into a Margins passed in, while MarksBeyondRoom returns the kinds as a list. The expected
 * numbers rest on the default lengths, distances and switches, so a changed default moves them.
 */
#include "engine/marksreach.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/controlids.h"
#include "engine/markdrawparams.h"
#include "engine/sheetposition.h"
#include "model/markssettings.h"

namespace {

using namespace ControlId;

// Switching this option off lets the trim marks use values 3900 and 3901 in place of the common
// ones.
constexpr int kTrimLock = 4065;

// A 1 x 2 grid of A4 positions.
std::vector<SheetPosition> TwoPositions()
{
    // The rectangles meet at x = 210 and end at 420, so together they fill the DRect(0, 0, 420,
    // 297) handed to the measuring calls.
    return {SheetPosition::SheetPositionXYWH(0, 0, 210, 297, 0),
            SheetPosition::SheetPositionXYWH(210, 0, 210, 297, 1)};
}

} // namespace

// Common values: length 5, distance 3; own trim values 7 and 2 once unlocked.
TEST(MarksReachTest, RoomPerSideFollowsTheMarksThatAreOn)
{
    // Each row changes fresh default settings through set and lists the reach expected per side.
    struct Case {
        const char* what;
        std::function<void(MarksSettings&)> set;
        Margins bleeds;
        double left, right, top, bottom;
    };
    const Case cases[] = {
        {"nothing on", [](MarksSettings&) {}, Margins(), 0, 0, 0, 0},
        {"master switch off",
         [](MarksSettings& m) {
             m.SetOption(kTrimMarks, true);
             m.SetOption(kRegistrationMarks, true);
             // The marks themselves stay on here; the master switch alone brings the reach down to
             // 0.
             m.SetOption(kMarksOn, false);
         },
         Margins(), 0, 0, 0, 0},
        {"trim, locked", [](MarksSettings& m) { m.SetOption(kTrimMarks, true); }, Margins(), 8, 8, 8, 8},
        {"trim, own values",
         [](MarksSettings& m) {
             m.SetOption(kTrimMarks, true);
             // Unlocked, the trim marks reach 7 + 2 = 9, where the common values give 5 + 3 = 8.
             m.SetOption(kTrimLock, false);
             m.SetValue(3901, 7);
             m.SetValue(3900, 2);
         },
         Margins(), 9, 9, 9, 9},
        {"locked trim ignores its own values",
         [](MarksSettings& m) {
             m.SetOption(kTrimMarks, true);
             m.SetValue(3901, 7);
         },
         Margins(), 8, 8, 8, 8},
        {"registration at the sheet edges", [](MarksSettings& m) { m.SetOption(kRegistrationMarks, true); },
         Margins(), 8, 8, 8, 8},
        {"registration placed nowhere",
         [](MarksSettings& m) {
             m.SetOption(kRegistrationMarks, true);
             // With this option off the registration marks have no place to stand, so a kind that
             // is on can still need no room.
             m.SetOption(3766, false);
         },
         Margins(), 0, 0, 0, 0},
        // Bleed lines start one millimetre beyond the trim marks' distance or the bleed.
        {"bleed 2 inside the trim distance",
         [](MarksSettings& m) {
             m.SetOption(kTrimMarks, true);
             // The trim distance 3 is larger than the bleed 2, so the bleed lines start at 3 + 1 =
             // 4 and, being 5 long, end at 9.
             m.SetOption(kBleedMarks, true);
         },
         Margins(2, 2, 2, 2), 9, 9, 9, 9},
        {"bleed 5 beyond the trim distance",
         [](MarksSettings& m) {
             m.SetOption(kTrimMarks, true);
             // Here the bleed is the larger one: 5 + 1 + 5 = 11.
             m.SetOption(kBleedMarks, true);
         },
         Margins(5, 5, 5, 5), 11, 11, 11, 11},
        {"bleed marks without trim marks", [](MarksSettings& m) { m.SetOption(kBleedMarks, true); },
         Margins(2, 3, 4, 5), 8, 9, 10, 11},
        {"bleed marks by fixed distances",
         [](MarksSettings& m) {
             m.SetOption(kBleedMarks, true);
             // With this option off the distances come from stored values and not from the bleeds,
             // which at 9 would give 9 + 1 + 5 = 15. The top needs 1 + 1 + 5 = 7 and the right 2 +
             // 1 + 5 = 8; the two sides not set here come to 9.
             m.SetOption(3772, false);
             m.SetValue(3909, 1); // top
             m.SetValue(3912, 2); // right
         },
         Margins(9, 9, 9, 9), 9, 8, 7, 9},
        // One row, two columns: marks between the pages stand above and below only.
        {"centre marks between the pages",
         [](MarksSettings& m) {
             m.SetOption(kCentreMarks, true);
             // The marks move from the sheet centre to the gaps between pages. The one gap lies
             // between two columns, so left and right need nothing.
             m.SetOption(3788, false);
             m.SetOption(3789, true);
         },
         Margins(), 0, 0, 8, 8},
        {"centre marks at the sheet centre", [](MarksSettings& m) { m.SetOption(kCentreMarks, true); },
         Margins(), 8, 8, 8, 8},
        {"inner marks and centre lines stay inside",
         [](MarksSettings& m) {
             m.SetOption(kInnerMarks, true);
             m.SetOption(kCentreLines, true);
         },
         Margins(), 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Settings and extents are made anew for each row: the measuring call raises extents, so a
        // shared one would carry a larger reach into the next row.
        MarksSettings marks;
        c.set(marks);
        Margins extents;
        MeasureMarksReach(marks, TwoPositions(), 1, 2, DRect(0, 0, 420, 297), c.bleeds, extents);
        EXPECT_DOUBLE_EQ(extents.GetLeft(), c.left) << c.what;
        EXPECT_DOUBLE_EQ(extents.GetRight(), c.right) << c.what;
        EXPECT_DOUBLE_EQ(extents.GetTop(), c.top) << c.what;
        EXPECT_DOUBLE_EQ(extents.GetBottom(), c.bottom) << c.what;
    }
}

TEST(MarksReachTest, ExtentsAreOnlyRaised)
{
    MarksSettings marks;
    marks.SetOption(kTrimMarks, true);
    // Trim marks need 8 on each side. Left and top already hold 20 and keep it, while right and
    // bottom rise from 1 to 8, so the needs of several calls can be gathered in one Margins.
    Margins extents(20, 1, 20, 1);
    MeasureMarksReach(marks, TwoPositions(), 1, 2, DRect(0, 0, 420, 297), Margins(), extents);
    EXPECT_DOUBLE_EQ(extents.GetLeft(), 20);
    EXPECT_DOUBLE_EQ(extents.GetRight(), 8);
    EXPECT_DOUBLE_EQ(extents.GetTop(), 20);
    EXPECT_DOUBLE_EQ(extents.GetBottom(), 8);
}

TEST(MarksReachTest, CentreLineParamsSpanTheBlockLessTheDistance)
{
    MarksSettings marks; // line distance 5
    const DRect block(0, 0, 100, 200);
    // The lines stop 5 short of the block at both ends: 200 - 2 x 5 = 190 down and 100 - 2 x 5 =
    // 90 across.
    EXPECT_DOUBLE_EQ(marks.GetMarkParams(ControlId::kVerticalLines, block).length, 190);
    EXPECT_DOUBLE_EQ(marks.GetMarkParams(ControlId::kHorizontalLines, block).length, 90);
    EXPECT_DOUBLE_EQ(marks.GetMarkParams(ControlId::kHorizontalLines, block).distance, 5);
    EXPECT_DOUBLE_EQ(marks.GetMarkParams(kInnerMarks, block).distance, 3) << "locked: common";
    marks.SetOption(4068, false);
    EXPECT_DOUBLE_EQ(marks.GetMarkParams(kInnerMarks, block).distance, 0) << "inner marks have none";
    // An id that is no mark kind gives a length of 0 instead of failing.
    EXPECT_DOUBLE_EQ(marks.GetMarkParams(1234, block).length, 0);
    EXPECT_DOUBLE_EQ(marks.GetBleedMarkDistance(4, Margins(1, 1, 1, 1)), 0);
}

// Each kind that is on is measured alone against the room the sheet leaves around the grid.
TEST(MarksReachTest, KindsBeyondTheRoomAreNamed)
{
    struct Case {
        const char* what;
        std::function<void(MarksSettings&)> set;
        Margins room;
        std::vector<int> beyond;
    };
    // Trim marks reach 8, so a room of 8 on each side is just enough, and 7.5 on a single side
    // gets the kind named.
    const auto trim = [](MarksSettings& m) { m.SetOption(kTrimMarks, true); };
    const Case cases[] = {
        {"nothing on, no room", [](MarksSettings&) {}, Margins(), {}},
        {"trim marks, no room", trim, Margins(), {kTrimMarks}},
        {"trim marks, just their room", trim, Margins(8, 8, 8, 8), {}},
        {"trim marks, one side short", trim, Margins(8, 8, 8, 7.5), {kTrimMarks}},
        {"master switch off",
         [](MarksSettings& m) {
             m.SetOption(kTrimMarks, true);
             m.SetOption(kMarksOn, false);
         },
         Margins(), {}},
        {"inner marks and centre lines stay inside",
         [](MarksSettings& m) {
             m.SetOption(kInnerMarks, true);
             m.SetOption(kCentreLines, true);
         },
         Margins(), {}},
        {"trim and registration, room for neither",
         [](MarksSettings& m) {
             m.SetOption(kTrimMarks, true);
             m.SetOption(kRegistrationMarks, true);
             // The two outer kinds need 8 and find 2. The inner marks are on as well but need no
             // room, so they are absent from the list.
             m.SetOption(kInnerMarks, true);
         },
         Margins(2, 2, 2, 2), {kTrimMarks, kRegistrationMarks}},
        // Centre marks between the pages of one row stand above and below only.
        {"centre marks between the pages, room above and below",
         [](MarksSettings& m) {
             m.SetOption(kCentreMarks, true);
             m.SetOption(3788, false);
             m.SetOption(3789, true);
         },
         Margins(0, 0, 8, 8), {}},
    };
    for (const Case& c : cases) {
        MarksSettings marks;
        c.set(marks);
        // Vectors compare element by element, so the order of the kinds, trim before registration,
        // is part of the check.
        EXPECT_EQ(MarksBeyondRoom(marks, TwoPositions(), 1, 2, DRect(0, 0, 420, 297), Margins(), c.room), c.beyond)
            << c.what;
    }
}
