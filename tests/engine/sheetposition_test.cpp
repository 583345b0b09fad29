/*
 * Tests one position of a sheet by itself: its defaults, the limits its setters keep, quarter
 * turns, selection by click and rubber band, and storage in a job file. Front and back hold page,
 * selection and from-end flag separately, chosen by a bool where true is the back, while
 * rectangle, offsets, rotation and bind edge are shared. The storage tests write tagged values to
 * a temporary file and read them into a fresh position, so that missing or out-of-range values
 * show against the defaults.
 */
#include "engine/sheetposition.h"

#include <gtest/gtest.h>

#include "tests/engine/enginefixture.h"

namespace {

// Writes the given values to a file and reads them into a default position, through ReadGeometry
// or ReadPages as geometry says. The success of that read comes back through result, because the
// callback itself returns true either way.
SheetPosition ReadBack(const std::function<void(JobFile&)>& values, bool geometry, bool* result)
{
    TempDir dir;
    const wxString path = dir.FileWx("position.trv");
    EXPECT_TRUE(WriteImpoFile(path, values));
    SheetPosition position(0);
    ReadImpoFile(path, [&](JobFile& reader) {
        *result = geometry ? position.ReadGeometry(reader) : position.ReadPages(reader);
        return true;
    });
    return position;
}

} // namespace

TEST(SheetPositionTest, DefaultsLeaveTheBackEmpty)
{
    const SheetPosition position(0);
    EXPECT_EQ(position.GetPageIndex(false), 0);
    EXPECT_EQ(position.GetPageSource(false), 0);
    EXPECT_EQ(position.GetPageIndex(true), -1);
    EXPECT_EQ(position.GetPageSource(true), -1);
    EXPECT_EQ(position.GetHAlign(), 1);
    EXPECT_EQ(position.GetVAlign(), 1);
}

// The factory stores the extents as given, whereas the setters let no negative value through.
TEST(SheetPositionTest, XYWHKeepsNegativeExtents)
{
    const SheetPosition position = SheetPosition::SheetPositionXYWH(10, 20, -5, -6, 3);
    EXPECT_DOUBLE_EQ(position.GetRect().GetX(), 10);
    EXPECT_DOUBLE_EQ(position.GetRect().GetWidth(), -5);
    EXPECT_EQ(position.GetPageIndex(false), 3);
}

TEST(SheetPositionTest, SettersRefuseNegativeSizesAndOffsets)
{
    SheetPosition position(0);
    position.SetWidth(-2);
    position.SetOffsetLeft(4);
    // The refused value is dropped rather than raised to 0: the left offset stays 4.
    position.SetOffsetLeft(-1);
    Margins offsets;
    position.GetOffsets(offsets);
    EXPECT_DOUBLE_EQ(position.GetRect().GetWidth(), 0);
    EXPECT_DOUBLE_EQ(offsets.GetLeft(), 4);
}

TEST(SheetPositionTest, RotateClockwiseTurnsRectOffsetsAndEdge)
{
    SheetPosition position = SheetPosition::SheetPositionXYWH(10, 20, 100, 50, 0);
    position.SetOffsetLeft(1);
    position.SetOffsetRight(2);
    position.SetOffsetTop(3);
    position.SetOffsetBottom(4);
    position.SetBindEdge(1);
    // A clockwise turn moves each offset to the next side: left 1 to the top, top 3 to the right,
    // right 2 to the bottom, bottom 4 to the left. The top-left corner stays at (10, 20) while
    // width and height change places.
    position.RotateSide(true, true);

    Margins offsets;
    position.GetOffsets(offsets);
    EXPECT_EQ(position.GetRotation(), 1);
    EXPECT_DOUBLE_EQ(position.GetRect().GetX(), 10);
    EXPECT_DOUBLE_EQ(position.GetRect().GetY(), 20);
    EXPECT_DOUBLE_EQ(position.GetRect().GetWidth(), 50);
    EXPECT_DOUBLE_EQ(position.GetRect().GetHeight(), 100);
    EXPECT_DOUBLE_EQ(offsets.GetLeft(), 4);
    EXPECT_DOUBLE_EQ(offsets.GetRight(), 3);
    EXPECT_DOUBLE_EQ(offsets.GetTop(), 1);
    EXPECT_DOUBLE_EQ(offsets.GetBottom(), 2);
    EXPECT_EQ(position.GetBindEdge(), 3);

    // Three more turns make a full circle, so the rotation wraps from 3 to 0 and offsets and edge
    // return to their start.
    for (int i = 0; i < 3; ++i)
        position.RotateSide(true, true);
    position.GetOffsets(offsets);
    EXPECT_EQ(position.GetRotation(), 0);
    EXPECT_DOUBLE_EQ(offsets.GetLeft(), 1);
    EXPECT_DOUBLE_EQ(offsets.GetBottom(), 4);
    EXPECT_EQ(position.GetBindEdge(), 1);
}

TEST(SheetPositionTest, EdgesTurnBothWays)
{
    struct Case {
        int edge;
        int clockwise;
        int counter;
    };
    // Clockwise, the edges run 1, 3, 2, 4 and back to 1; counter-clockwise they run the other way.
    // 0, 5 and the out-of-range 9 stay put.
    const Case cases[] = {{0, 0, 0}, {1, 3, 4}, {2, 4, 3}, {3, 2, 1}, {4, 1, 2}, {5, 5, 5}, {9, 9, 9}};
    for (const Case& c : cases) {
        SheetPosition cw(0);
        cw.SetBindEdge(c.edge);
        cw.RotateSide(true, false);
        SheetPosition ccw(0);
        ccw.SetBindEdge(c.edge);
        ccw.RotateSide(false, false);
        EXPECT_EQ(cw.GetBindEdge(), c.clockwise) << c.edge;
        EXPECT_EQ(ccw.GetBindEdge(), c.counter) << c.edge;
    }
    SheetPosition position(0);
    // One step back from 0 wraps to 3 instead of going negative.
    position.RotateSide(false, false);
    EXPECT_EQ(position.GetRotation(), 3);
}

TEST(SheetPositionTest, OuterRectGrowsByOffsets)
{
    SheetPosition position = SheetPosition::SheetPositionXYWH(10, 20, 100, 50, 0);
    position.SetOffsetLeft(1);
    position.SetOffsetRight(2);
    position.SetOffsetTop(3);
    position.SetOffsetBottom(4);
    // The offsets push the edges outwards: x 10 - 1 = 9 and width 100 + 1 + 2 = 103, y 20 - 3 = 17
    // and height 50 + 3 + 4 = 57.
    position.UpdateOuterRect();
    const DRect& outer = position.GetOuterRect();
    EXPECT_DOUBLE_EQ(outer.GetX(), 9);
    EXPECT_DOUBLE_EQ(outer.GetY(), 17);
    EXPECT_DOUBLE_EQ(outer.GetWidth(), 103);
    EXPECT_DOUBLE_EQ(outer.GetHeight(), 57);
}

// A plain click selects the clicked side and clears the other one; toggle deselects a selected
// side, and add keeps what is selected and wins over toggle when both are given. A miss clears
// both sides unless add is on, and without select nothing changes.
TEST(SheetPositionTest, HitTestSelection)
{
    struct Case {
        const char* name;
        double x;
        bool select, add, toggle;
        bool frontBefore, backBefore;
        bool hit, frontAfter, backAfter;
    };
    // The position spans x 0..10; the tests click the front side.
    const Case cases[] = {
        {"right edge hits", 10, true, false, false, false, true, true, true, false},
        {"no select changes nothing", 5, false, false, false, false, true, true, false, true},
        {"toggle deselects", 5, true, false, true, true, false, true, false, false},
        {"add keeps the back", 5, true, true, false, false, true, true, true, true},
        {"add and toggle always select", 5, true, true, true, true, false, true, true, false},
        {"outside clears both", 11, true, false, false, true, true, false, false, false},
        {"outside with add keeps", 11, true, true, false, true, true, false, true, true},
    };
    for (const Case& c : cases) {
        SheetPosition position = SheetPosition::SheetPositionXYWH(0, 0, 10, 10, 0);
        position.SetSelected(c.frontBefore, false);
        position.SetSelected(c.backBefore, true);
        EXPECT_EQ(position.HitTest(c.x, 5, c.select, c.add, c.toggle, false), c.hit) << c.name;
        EXPECT_EQ(position.IsSelected(false), c.frontAfter) << c.name;
        EXPECT_EQ(position.IsSelected(true), c.backAfter) << c.name;
    }
}

TEST(SheetPositionTest, RubberBandCountsTouchingEdges)
{
    SheetPosition position = SheetPosition::SheetPositionXYWH(0, 0, 10, 10, 0);
    // The rectangle meets the position just at the corner (10, 10), and that is enough; half a
    // unit further right it misses and, without add, clears the selection.
    EXPECT_TRUE(position.SelectIfOverlaps(DRect(10, 10, 5, 5), true, false, false, true));
    EXPECT_TRUE(position.IsSelected(true));
    EXPECT_FALSE(position.SelectIfOverlaps(DRect(10.5, 0, 5, 5), true, false, false, true));
    EXPECT_FALSE(position.HasSelection());
}

TEST(SheetPositionTest, FromEndCountsOnlyForBooklets)
{
    SheetPosition position(0);
    position.SetFromEnd(true, false);
    EXPECT_FALSE(position.IsFromEnd(false, 0));
    EXPECT_TRUE(position.IsFromEnd(false, 1));
}

TEST(SheetPositionTest, QuickModeResetOnlyInModeOne)
{
    SheetPosition position(0);
    position.SetHAlign(0);
    position.SetRotation(2);
    position.SetSelected(true, true);
    // In mode 2 a horizontal alignment of 0 still passes as default; mode 1 compares it with the
    // real default, 1. The reset likewise returns true and changes nothing in mode 2, and returns
    // false in mode 1 after restoring alignment, rotation and selection.
    EXPECT_TRUE(position.IsDefaultAlign(2));
    EXPECT_FALSE(position.IsDefaultAlign(1));
    EXPECT_TRUE(position.ResetForQuickMode(2));
    EXPECT_EQ(position.GetRotation(), 2);
    EXPECT_FALSE(position.ResetForQuickMode(1));
    EXPECT_TRUE(position.IsDefaultAlign(1));
    EXPECT_EQ(position.GetRotation(), 0);
    EXPECT_FALSE(position.HasSelection());
}

TEST(SheetPositionTest, PagesAndGeometryRoundTrip)
{
    // Nearly all values differ from the defaults, and neighbouring ones from each other, so a
    // value that is dropped or read into the wrong field shows.
    SheetPosition stored = SheetPosition::SheetPositionXYWH(1.5, 2.5, 100, 200, 7);
    stored.SetPageRef(3, 9, true, true);
    stored.SetFromEnd(true, false);
    stored.SetRotation(3);
    stored.SetBindEdge(5);
    stored.SetOffsetLeft(1);
    stored.SetOffsetRight(2);
    stored.SetOffsetTop(3);
    stored.SetOffsetBottom(4);
    stored.SetHAlign(2);
    stored.SetVAlign(0);

    bool pagesOk = false;
    bool geometryOk = false;
    TempDir dir;
    const wxString path = dir.FileWx("position.trv");
    ASSERT_TRUE(WriteImpoFile(path, [&](JobFile& writer) {
        stored.WritePages(writer);
        stored.WriteGeometry(writer);
    }));
    SheetPosition read(0);
    ReadImpoFile(path, [&](JobFile& reader) {
        pagesOk = read.ReadPages(reader);
        geometryOk = read.ReadGeometry(reader);
        return true;
    });
    EXPECT_TRUE(pagesOk);
    EXPECT_TRUE(geometryOk);
    EXPECT_EQ(read.GetPageIndex(false), 7);
    EXPECT_EQ(read.GetPageSource(false), 0);
    EXPECT_EQ(read.GetPageIndex(true), 9);
    EXPECT_EQ(read.GetPageSource(true), 3);
    EXPECT_TRUE(read.IsFromEnd(false, 1));
    EXPECT_TRUE(read.IsFromEnd(true, 1));
    EXPECT_EQ(read.GetRotation(), 3);
    EXPECT_EQ(read.GetBindEdge(), 5);
    EXPECT_TRUE(read.GetRect().IsEqual(stored.GetRect()));
    Margins a, b;
    read.GetOffsets(a);
    stored.GetOffsets(b);
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_EQ(read.GetHAlign(), 2);
    EXPECT_EQ(read.GetVAlign(), 0);
}

TEST(SheetPositionTest, MissingTagsKeepDefaults)
{
    bool ok = false;
    // Tag 30 holds the front's page and tag 31 its source; the other tags are missing, which is no
    // failure and leaves the defaults, such as -1 for the empty back.
    const SheetPosition read = ReadBack(
        [](JobFile& writer) { writer.WriteInt(4, 30).WriteInt(2, 31); }, false, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(read.GetPageIndex(false), 4);
    EXPECT_EQ(read.GetPageSource(false), 2);
    EXPECT_EQ(read.GetPageIndex(true), -1);
    EXPECT_EQ(read.GetPageSource(true), -1);
    EXPECT_EQ(read.GetRotation(), 0);
    EXPECT_EQ(read.GetBindEdge(), 0);
}

TEST(SheetPositionTest, DamagedPageValues)
{
    struct Case {
        int rotation;
        int edge;
        bool ok;
        int rotationRead;
    };
    // A rotation outside 0..3 becomes 0 and the read still succeeds; a bind edge outside 0..5
    // makes it fail, yet the rotation is taken over (1 in both failing cases).
    const Case cases[] = {{3, 5, true, 3}, {4, 0, true, 0}, {-1, 0, true, 0}, {1, 6, false, 1}, {1, -1, false, 1}};
    for (const Case& c : cases) {
        bool ok = true;
        const SheetPosition read = ReadBack(
            [&](JobFile& writer) { writer.WriteInt(c.rotation, 36).WriteInt(c.edge, 37); }, false, &ok);
        EXPECT_EQ(ok, c.ok) << c.rotation << " " << c.edge;
        EXPECT_EQ(read.GetRotation(), c.rotationRead) << c.rotation;
        EXPECT_EQ(read.GetBindEdge(), c.edge) << "an invalid edge is stored as read";
    }
}

TEST(SheetPositionTest, DamagedGeometryValues)
{
    struct Case {
        int hAlign;
        int vAlign;
        bool ok;
    };
    // Both are stored as read; only a vertical alignment outside 0..2 fails the read.
    const Case cases[] = {{0, 2, true}, {7, 0, true}, {2, 3, false}, {-1, -5, false}, {1, -1, false}};
    for (const Case& c : cases) {
        // Starting from the opposite of the expected result makes a read that never sets the flag
        // fail the test.
        bool ok = !c.ok;
        const SheetPosition read = ReadBack(
            [&](JobFile& writer) {
                writer.WriteDouble(-2, 40).WriteDouble(-1, 42).WriteInt(c.hAlign, 46).WriteInt(c.vAlign, 47);
            },
            true, &ok);
        EXPECT_EQ(ok, c.ok) << c.hAlign << " " << c.vAlign;
        EXPECT_EQ(read.GetHAlign(), c.hAlign);
        EXPECT_EQ(read.GetVAlign(), c.vAlign);
        // The file holds -2 for the width and -1 for the left offset; both come out as 0 without
        // failing the read.
        EXPECT_DOUBLE_EQ(read.GetRect().GetWidth(), 0);
        Margins offsets;
        read.GetOffsets(offsets);
        EXPECT_DOUBLE_EQ(offsets.GetLeft(), 0);
    }
}

TEST(SheetPositionTest, CopySideFromCopiesPageSelectionAndFromEnd)
{
    SheetPosition source(0);
    source.SetPageRef(2, 5, true, true);
    source.SetSelected(true, true);
    SheetPosition target(0);
    // true names the source's back and false the target's front, so a side can be copied across;
    // the front starts with page 0 of source 0, which the copy replaces.
    target.CopySideFrom(source, true, false);
    EXPECT_EQ(target.GetPageSource(false), 2);
    EXPECT_EQ(target.GetPageIndex(false), 5);
    EXPECT_TRUE(target.IsSelected(false));
    EXPECT_TRUE(target.IsFromEnd(false, 1));
}
