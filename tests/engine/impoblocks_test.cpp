/*
 * Saves an imposition to a job file, loads it into a second one and compares what the blocks
 * store, then feeds the loader blocks written by hand to see what it refuses, mends or leaves
 * alone. The stored form is the key and name, a layout block, a settings block and a marks block,
 * in that order. The compare helpers decide what counts as stored, so a newly stored field needs a
 * line there and an unusual value in the source. Hand-written blocks go through one helper that
 * opens and closes the groups, so a case supplies just the values inside them.
 */
#include "engine/impo.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/controlids.h"
#include "tests/engine/enginefixture.h"

namespace {

constexpr int kMarksEnable = ControlId::kMarksOn;

// Impo::Save puts out the key and the name as well as the blocks, so LoadImpo can read the result
// without anything being added here.
bool SaveImpo(const wxString& path, const Impo& impo)
{
    return WriteImpoFile(path, [&](JobFile& writer) { impo.Save(writer); });
}

// Reads keys 17 and 18 as the job loader does, then lets the imposition read its blocks.
bool LoadImpo(const wxString& path, Impo& impo)
{
    return ReadImpoFile(path, [&](JobFile& reader) {
        // Impo::Load starts after the key and the name, so both are read and set before it runs.
        // If either is missing the lambda returns false before the imposition is touched, and the
        // caller sees a failed load.
        std::int32_t key = -1;
        wxString name;
        if (!reader.ReadIntChecked(key, Impo::kKeyKey, true) ||
            !reader.ReadStringChecked(name, Impo::kNameKey, true))
            return false;
        impo.SetKey(key);
        impo.SetName(name);
        return impo.Load(reader, kUnitMillimetre, kUnitPoint);
    });
}

void ExpectSamePositions(const Impo& a, const Impo& b)
{
    // A failed ASSERT leaves this helper but not the test that called it. It is needed because the
    // loop takes positions of b by a's count and dereferences them.
    ASSERT_EQ(a.GetPositionCount(), b.GetPositionCount());
    for (int i = 0; i < a.GetPositionCount(); ++i) {
        const SheetPosition& p = *a.GetPosition(i);
        const SheetPosition& q = *b.GetPosition(i);
        for (bool side : {false, true}) {
            EXPECT_EQ(p.GetPageIndex(side), q.GetPageIndex(side)) << i;
            EXPECT_EQ(p.GetPageSource(side), q.GetPageSource(side)) << i;
            // Both sides are asked with the same fixed kind, 1, and not with the kind of their own
            // imposition, so a wrongly loaded kind shows up as a kind error and not here as well.
            EXPECT_EQ(p.IsFromEnd(side, 1), q.IsFromEnd(side, 1)) << i;
        }
        EXPECT_EQ(p.GetRotation(), q.GetRotation()) << i;
        EXPECT_EQ(p.GetBindEdge(), q.GetBindEdge()) << i;
        EXPECT_EQ(p.GetHAlign(), q.GetHAlign()) << i;
        EXPECT_EQ(p.GetVAlign(), q.GetVAlign()) << i;
        EXPECT_TRUE(p.GetRect().IsEqual(q.GetRect())) << i;
        Margins po, qo;
        p.GetOffsets(po);
        q.GetOffsets(qo);
        EXPECT_TRUE(po.IsEqual(qo)) << i;
    }
}

void ExpectSameGaps(const std::vector<GridGap>& a, const std::vector<GridGap>& b)
{
    // The sizes must match before the loop, which indexes b by the size of a.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        EXPECT_DOUBLE_EQ(a[k].value, b[k].value) << k;
        EXPECT_EQ(a[k].fixed, b[k].fixed) << k;
    }
}

// Every value the imposition's blocks store.
void ExpectSameStored(const Impo& a, const Impo& b)
{
    EXPECT_EQ(a.GetKey(), b.GetKey());
    EXPECT_EQ(a.GetName(), b.GetName());
    EXPECT_EQ(a.rows, b.rows);
    EXPECT_EQ(a.columns, b.columns);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.autoFillLimit, b.autoFillLimit);
    // Each pair holds the same flag of a and b. A failure prints the index in reading order, two
    // flags to a row and counted from 0, so "flag 7" is repeatOn. Add new flags at the end to keep
    // these numbers.
    const bool flags[][2] = {
        {a.autoFillLimitOn, b.autoFillLimitOn}, {a.autoLayout, b.autoLayout},
        {a.autoFill, b.autoFill},               {a.autoSize, b.autoSize},
        {a.multipleSheets, b.multipleSheets},   {a.oneSided, b.oneSided},
        {a.bind, b.bind},                       {a.repeatOn, b.repeatOn},
        {a.repeatFill, b.repeatFill},           {a.creepOn, b.creepOn},
        {a.creepInward, b.creepInward},         {a.creepOutward, b.creepOutward},
        {a.groupingOn, b.groupingOn},           {a.followPrevious, b.followPrevious},
        {a.scaleToFit, b.scaleToFit},           {a.scaleToFill, b.scaleToFill},
        {a.autoSheetSize, b.autoSheetSize},     {a.scaleOn, b.scaleOn},
        {a.autoMargins, b.autoMargins},         {a.noMargins, b.noMargins},
        {a.autoBleeds, b.autoBleeds},           {a.autoCreepDirection, b.autoCreepDirection},
        {a.marginsLinked, b.marginsLinked},     {a.bleedsLinked, b.bleedsLinked},
        {a.spacingLinked, b.spacingLinked},     {a.offsetsLinked, b.offsetsLinked},
    };
    for (std::size_t i = 0; i < std::size(flags); ++i)
        EXPECT_EQ(flags[i][0], flags[i][1]) << "flag " << i;
    // The size of the sheet is compared but not the corner of its rectangle.
    EXPECT_DOUBLE_EQ(a.sheetRect.GetWidth(), b.sheetRect.GetWidth());
    EXPECT_DOUBLE_EQ(a.sheetRect.GetHeight(), b.sheetRect.GetHeight());
    EXPECT_TRUE(a.margins.IsEqual(b.margins));
    EXPECT_TRUE(a.bleeds.IsEqual(b.bleeds));
    EXPECT_TRUE(a.nonPrintableMargins.IsEqual(b.nonPrintableMargins));
    EXPECT_EQ(a.sheetAlignH, b.sheetAlignH);
    EXPECT_EQ(a.sheetAlignV, b.sheetAlignV);
    EXPECT_EQ(a.repeatCount, b.repeatCount);
    EXPECT_DOUBLE_EQ(a.paperThickness, b.paperThickness);
    EXPECT_DOUBLE_EQ(a.creepFirst, b.creepFirst);
    EXPECT_DOUBLE_EQ(a.creepLast, b.creepLast);
    EXPECT_EQ(a.sheetsPerGroup, b.sheetsPerGroup);
    EXPECT_DOUBLE_EQ(a.userScale, b.userScale);
    ExpectSameGaps(a.rowGaps, b.rowGaps);
    ExpectSameGaps(a.columnGaps, b.columnGaps);
    ExpectSamePositions(a, b);
    EXPECT_TRUE(a.GetMarks().IsSameSettings(b.GetMarks()));
}

// Every stored value away from its default.
void MakeUnusual(Impo& impo)
{
    // The grid comes first because it decides how many gaps and positions exist. Two rows of three
    // give one row gap, two column gaps and six positions, which the indexes below rely on.
    ASSERT_TRUE(impo.SetGridSize(2, 3, false));
    impo.SetName("Cover");
    impo.kind = 2;
    impo.autoFillLimit = 4;
    impo.autoFillLimitOn = impo.autoLayout = impo.oneSided = true;
    impo.autoFill = impo.autoSize = impo.multipleSheets = impo.bind = false;
    impo.sheetRect.SetWidth(640);
    impo.sheetRect.SetHeight(450);
    impo.margins = Margins(1, 2, 3, 4);
    impo.bleeds = Margins(5, 6, 7, 8);
    impo.nonPrintableMargins = Margins(9, 10, 11, 12);
    impo.sheetAlignH = 0;
    impo.sheetAlignV = 2;
    impo.repeatOn = impo.repeatFill = true;
    impo.repeatCount = 3;
    impo.creepOn = impo.creepOutward = impo.groupingOn = true;
    impo.creepInward = impo.followPrevious = false;
    impo.paperThickness = 0.1;
    impo.creepFirst = 0.5;
    impo.creepLast = 1.25;
    impo.sheetsPerGroup = 4;
    impo.userScale = 0.75;
    impo.scaleToFit = impo.scaleToFill = impo.scaleOn = impo.noMargins = true;
    impo.autoSheetSize = impo.autoMargins = impo.autoBleeds = impo.autoCreepDirection = false;
    impo.marginsLinked = impo.bleedsLinked = impo.spacingLinked = impo.offsetsLinked = true;
    impo.columnGaps[0] = GridGap(3.5, true);
    // A gap that is not fixed carries a negative value here, so the round trip also shows that
    // such a value comes back as it was.
    impo.columnGaps[1] = GridGap(-1, false);
    impo.rowGaps[0] = GridGap(6, true);
    // The values depend on i so that two swapped positions, or a swapped front and back, cannot
    // compare equal. The six positions take page slots 2 to 7 on the front and 20 down to 15 on
    // the back. Their binding edges run from 0 to 5, and their rotations go 0, 1, 2, 3, 0, 1.
    for (int i = 0; i < impo.GetPositionCount(); ++i) {
        SheetPosition& position = *impo.GetPosition(i);
        position.SetPageRef(1, i + 2, i % 2 == 0, false);
        position.SetPageRef(0, 20 - i, false, true);
        position.SetRotation(i % 4);
        position.SetBindEdge(i % 6);
        position.SetRect(DRect(10.0 * i, 5.0 * i, 100 + i, 200 - i));
        position.SetOffsetLeft(i);
        position.SetOffsetBottom(0.5 * i);
        position.SetHAlign(i % 3);
        // Runs against the horizontal alignment, 2, 1, 0 beside 0, 1, 2, so mixing up the two
        // would show at each position where they differ.
        position.SetVAlign(2 - i % 3);
    }
    impo.GetMarks().SetOption(kMarksEnable, true);
    // Reading takes the font the system provides; the source takes it too, to compare.
    impo.GetMarks().UpdateFont();
    // This value does not travel with the blocks. It is changed so that the round trip can show
    // that the target does not pick it up.
    impo.zoomToFit = false;
}

// Holds two separate jobs, so a value found in the target after a load cannot have come from the
// source except through the file. Both work on the first imposition of their job. The file lives
// in a temporary directory, and tests with several cases write the same path again for each of
// them.
class ImpoBlocksTest : public ::testing::Test {
protected:
    wxString Path() const { return dir.FileWx("impo.trv"); }
    Impo& Source() { return source.First(); }
    Impo& Target() { return target.First(); }

    TempDir dir;
    EngineJob source;
    EngineJob target;
};

// Writes key 17, key 18 and the given layout and settings blocks by hand.
bool WriteBlocks(const wxString& path, const std::function<void(JobFile&)>& layout,
                 const std::function<void(JobFile&)>& settings)
{
    // Writing a block key with WriteInt opens a group, which EndGroup closes. The callbacks run in
    // between and must leave closed any group that they open themselves, or the EndGroup here
    // would close the wrong one.
    return WriteImpoFile(path, [&](JobFile& writer) {
        writer.WriteInt(0, Impo::kKeyKey).WriteString("Hand made", Impo::kNameKey);
        writer.WriteInt(0, Impo::kLayoutBlockKey);
        layout(writer);
        writer.EndGroup();
        writer.WriteInt(0, Impo::kSettingsBlockKey);
        settings(writer);
        writer.EndGroup();
        // Default marks complete the file, so a load that fails does so because of the layout or
        // settings values under test and not because the marks block is absent.
        MarksSettings().Save(writer);
    });
}

// The layout block and the settings block both hold the grid size under the same two keys, so this
// serves either callback.
void WriteGrid(JobFile& writer, int rows, int columns)
{
    writer.WriteInt(rows, 19).WriteInt(columns, 20);
}

// Opens the group of one position, named by its index in the grid, and closes it again. Just the
// front slot is stored; the other values of the group are left out, which the loader accepts.
void WritePagesGroup(JobFile& writer, int index, int frontPage)
{
    writer.WriteInt(index, Impo::kPagesKey).WriteInt(frontPage, 30).EndGroup();
}

} // namespace

TEST_F(ImpoBlocksTest, RoundTripGivesBackEveryStoredField)
{
    MakeUnusual(Source());
    // MakeUnusual leaves the key alone, so it gets its own value here; otherwise two equal
    // defaults could pass the comparison.
    Source().SetKey(42);
    ASSERT_TRUE(SaveImpo(Path(), Source()));
    ASSERT_TRUE(LoadImpo(Path(), Target()));
    ExpectSameStored(Source(), Target());
    // The source has false here, so true means that the value was not carried over.
    EXPECT_TRUE(Target().zoomToFit);
    // Equal settings on both sides would also pass if neither had the option, so it is checked by
    // itself.
    EXPECT_TRUE(Target().GetMarks().GetOption(kMarksEnable));
}

TEST_F(ImpoBlocksTest, BlocksComeInTheirOrder)
{
    ASSERT_TRUE(SaveImpo(Path(), Source()));
    ReadImpoFile(Path(), [](JobFile& reader) {
        // Each lookup searches forward only, so a block out of order would be missed.
        EXPECT_TRUE(reader.FindKey(Impo::kKeyKey, true, false));
        EXPECT_TRUE(reader.FindKey(Impo::kNameKey, true, false));
        EXPECT_TRUE(reader.FindKey(Impo::kLayoutBlockKey, true, false));
        // The lookup has gone into the layout group. It has to be left before the next block,
        // which stands beside it and not inside it.
        reader.LeaveGroup();
        EXPECT_TRUE(reader.FindKey(Impo::kSettingsBlockKey, true, false));
        reader.LeaveGroup();
        EXPECT_TRUE(reader.FindKey(MarksSettings::kBlockKey, true, false));
        return true;
    });
}

TEST_F(ImpoBlocksTest, SingleCellGridWritesNoGaps)
{
    // A grid of n columns has n - 1 column gaps, and the same goes for rows, so one cell has none
    // of either.
    ASSERT_TRUE(Source().SetGridSize(1, 1, false));
    ASSERT_TRUE(SaveImpo(Path(), Source()));
    ReadImpoFile(Path(), [](JobFile& reader) {
        EXPECT_TRUE(reader.FindKey(Impo::kSettingsBlockKey, true, false));
        EXPECT_EQ(reader.GetInt(0, 19, true), 1);
        EXPECT_EQ(reader.GetInt(0, 20, true), 1);
        // With no gaps to store, the gap keys 80 and 81 must be absent, not written with empty
        // values.
        EXPECT_FALSE(reader.FindKey(80, true, true));
        EXPECT_FALSE(reader.FindKey(81, true, true));
        return true;
    });
}

TEST_F(ImpoBlocksTest, GridSidesOutsideTheirRangeFailTheLoadAndKeepTheGrid)
{
    // Each pair has one side that is zero, negative or 201 beside one that is fine. The pair 201
    // by 1 makes just 201 positions, far below a thousand, so it is refused for the length of its
    // side and not for its number of positions.
    const int sides[][2] = {{0, 2}, {201, 1}, {1, 201}, {-4, 3}, {2, 0}};
    for (const auto& side : sides) {
        ASSERT_TRUE(WriteBlocks(
            Path(),
            [&](JobFile& writer) {
                WriteGrid(writer, side[0], side[1]);
                // The kind and the page stand after the grid size with values other than the
                // defaults. If the loader went on past the bad grid, the kind would be 1 and the
                // first page 9.
                writer.WriteInt(1, 21);
                WritePagesGroup(writer, 0, 9);
            },
            [](JobFile&) {}));
        // A new job for each pair, so nothing that an earlier load changed can hide or cause a
        // failure.
        EngineJob fresh;
        Impo& impo = fresh.First();
        EXPECT_FALSE(LoadImpo(Path(), impo)) << side[0] << "x" << side[1];
        EXPECT_EQ(impo.GetRows(), 1);
        EXPECT_EQ(impo.GetColumns(), 2);
        EXPECT_EQ(impo.kind, 0) << "nothing after the grid size is read";
        EXPECT_EQ(impo.GetPosition(0)->GetPageIndex(false), 0);
    }
}

TEST_F(ImpoBlocksTest, GridOfMoreThanAThousandPositionsKeepsTheGrid)
{
    ASSERT_TRUE(WriteBlocks(
        Path(),
        [](JobFile& writer) {
            // Both sides are acceptable alone, but 40 x 26 is 1,040 positions. Unlike a bad side,
            // this does not fail the load: the imposition keeps its 1 x 2 grid and goes on to read
            // the kind and the positions.
            WriteGrid(writer, 40, 26);
            writer.WriteInt(2, 21);
            WritePagesGroup(writer, 0, 5);
            WritePagesGroup(writer, 1, 6);
            // Index 26 is the first cell of the second stored row, because a stored row has 26
            // columns. The kept grid has one row, so only indexes 0 and 1 have a place in it.
            WritePagesGroup(writer, 26, 7);
        },
        [](JobFile& writer) { WriteGrid(writer, 40, 26); }));
    Impo& impo = Target();
    ASSERT_TRUE(LoadImpo(Path(), impo));
    EXPECT_EQ(impo.GetRows(), 1);
    EXPECT_EQ(impo.GetColumns(), 2);
    EXPECT_EQ(impo.kind, 2);
    EXPECT_EQ(impo.GetPosition(0)->GetPageIndex(false), 5);
    EXPECT_EQ(impo.GetPosition(1)->GetPageIndex(false), 6);
}

TEST_F(ImpoBlocksTest, MissingPositionGroupOfTheLayoutFailsTheLoad)
{
    ASSERT_TRUE(WriteBlocks(
        Path(),
        [](JobFile& writer) {
            WriteGrid(writer, 1, 2);
            // The grid promises two positions, but only the group of index 0 follows.
            WritePagesGroup(writer, 0, 5);
        },
        [](JobFile&) {}));
    EXPECT_FALSE(LoadImpo(Path(), Target()));
}

TEST_F(ImpoBlocksTest, DamagedSettingsValuesAreMended)
{
    // One damaged value per case. The value is held as a double for both number types, and isInt
    // picks the call that writes it, since the loader expects the type that belongs to the key.
    // The field getter also returns a double, so one comparison serves all cases.
    struct Case {
        const char* name;
        std::int32_t tag;
        double value;
        bool isInt;
        std::function<double(const Impo&)> field;
        double expected;
    };
    // Mending differs by field. A bad alignment ends as 1, a bad repeat count, group size, scale
    // or margin keeps what the imposition had, and a negative sheet width becomes 0 instead of the
    // 30 set below. The good alignment is there to show that a valid 2 is not replaced.
    const Case cases[] = {
        {"horizontal sheet alignment", 58, 3, true, [](const Impo& i) { return i.sheetAlignH; }, 1},
        {"vertical sheet alignment", 59, -1, true, [](const Impo& i) { return i.sheetAlignV; }, 1},
        {"good alignment", 59, 2, true, [](const Impo& i) { return i.sheetAlignV; }, 2},
        {"repeat count", 62, 0, true, [](const Impo& i) { return i.repeatCount; }, 5},
        {"sheets per group", 70, -2, true, [](const Impo& i) { return i.sheetsPerGroup; }, 6},
        {"scale zero", 72, 0, false, [](const Impo& i) { return i.userScale; }, 0.5},
        {"scale negative", 72, -3, false, [](const Impo& i) { return i.userScale; }, 0.5},
        {"sheet width", 48, -10, false, [](const Impo& i) { return i.sheetRect.GetWidth(); }, 0},
        {"left margin", 50, -1, false, [](const Impo& i) { return i.margins.GetLeft(); }, 7},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteBlocks(
            Path(),
            [](JobFile& writer) {
                WriteGrid(writer, 1, 1);
                WritePagesGroup(writer, 0, 0);
            },
            [&](JobFile& writer) {
                if (c.isInt)
                    writer.WriteInt(static_cast<std::int32_t>(c.value), c.tag);
                else
                    writer.WriteDouble(c.value, c.tag);
            }));
        EngineJob fresh;
        Impo& impo = fresh.First();
        // These are the values that a refused one must leave in place. They are set before the
        // load and match the expected column, such as 5 for a stored repeat count of 0.
        impo.repeatCount = 5;
        impo.sheetsPerGroup = 6;
        impo.userScale = 0.5;
        impo.sheetRect.SetWidth(30);
        impo.margins.SetLeft(7);
        // Damage of this sort must not fail the load, so that is asserted before the field is
        // looked at.
        ASSERT_TRUE(LoadImpo(Path(), impo)) << c.name;
        EXPECT_DOUBLE_EQ(c.field(impo), c.expected) << c.name;
    }
}

TEST_F(ImpoBlocksTest, AbsentValuesKeepWhatTheImpositionHad)
{
    MakeUnusual(Source());
    ASSERT_TRUE(Source().SetGridSize(1, 2, false));
    ASSERT_TRUE(WriteBlocks(
        Path(),
        [&](JobFile& writer) {
            WriteGrid(writer, 1, 2);
            WritePagesGroup(writer, 0, 0);
            WritePagesGroup(writer, 1, 0);
        },
        [&](JobFile& writer) {
            // Key 67 is the first creep value. The last creep value is left out on purpose, so the
            // 3.5 given to the target must survive.
            writer.WriteDouble(2, 67);
            WriteGrid(writer, 1, 2);
            // Position 0 gets a geometry group with its x alone, and position 1 gets no group at
            // all. The first must move to 77 and the second keep its whole rectangle.
            writer.WriteInt(0, Impo::kGeometryKey).WriteDouble(77, 38).EndGroup();
        }));
    Impo& impo = Target();
    impo.creepLast = 3.5;
    impo.GetPosition(1)->SetRect(DRect(1, 2, 3, 4));
    ASSERT_TRUE(LoadImpo(Path(), impo));
    EXPECT_DOUBLE_EQ(impo.creepFirst, 2);
    EXPECT_DOUBLE_EQ(impo.creepLast, 3.5);
    EXPECT_DOUBLE_EQ(impo.GetPosition(0)->GetRect().GetX(), 77);
    EXPECT_TRUE(impo.GetPosition(1)->GetRect().IsEqual(DRect(1, 2, 3, 4)));
}

TEST_F(ImpoBlocksTest, SettingsOfALargerGridFillTheSharedPositions)
{
    ASSERT_TRUE(Source().SetGridSize(3, 3, false));
    // The y of each rectangle is ten times its stored index, so after loading it tells which
    // stored position a rectangle came from.
    for (int i = 0; i < 9; ++i)
        Source().GetPosition(i)->SetRect(DRect(i, 10.0 * i, 100, 100));
    Source().columnGaps[0] = GridGap(4, true);
    Source().rowGaps[1] = GridGap(8, true);
    ASSERT_TRUE(SaveImpo(Path(), Source()));

    Impo& impo = Target();
    ASSERT_TRUE(impo.SetGridSize(2, 2, false));
    // Reads the settings block alone. The layout block would set the grid to 3 x 3 first, and then
    // there would be no difference in size to test.
    ASSERT_TRUE(ReadImpoFile(Path(), [&](JobFile& reader) { return impo.LoadSettings(reader); }));
    EXPECT_EQ(impo.GetRows(), 2);
    EXPECT_EQ(impo.GetColumns(), 2);
    // Stored (r, c) is index 3r + c; here it is 2r + c.
    const int stored[] = {0, 1, 3, 4};
    // Cells are matched by row and column, not by index. Position 2 here is row 1, column 0, which
    // is stored index 3, so its y must be 30 and not 20.
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(impo.GetPosition(i)->GetRect().GetY(), 10.0 * stored[i]) << i;
    EXPECT_DOUBLE_EQ(impo.columnGaps[0].value, 4);
    // The fixed gap of 8 was stored as the second row gap. Two rows have only one gap, so it is
    // dropped and must not slide into the first.
    EXPECT_DOUBLE_EQ(impo.rowGaps[0].value, 0);
}

TEST_F(ImpoBlocksTest, LoadingTheMarksAloneLeavesTheRest)
{
    MakeUnusual(Source());
    ASSERT_TRUE(SaveImpo(Path(), Source()));
    Impo& impo = Target();
    // Set away from what a full load ends with, so the last check shows that reading the marks
    // leaves it alone.
    impo.zoomToFit = false;
    ASSERT_TRUE(ReadImpoFile(Path(), [&](JobFile& reader) {
        return impo.LoadMarks(reader, kUnitMillimetre, kUnitPoint);
    }));
    EXPECT_TRUE(impo.GetMarks().GetOption(kMarksEnable));
    // The source has three columns and kind 2, so 2 and 0 here show that neither the layout nor
    // the settings block was applied.
    EXPECT_EQ(impo.GetColumns(), 2);
    EXPECT_EQ(impo.kind, 0);
    EXPECT_FALSE(impo.zoomToFit);
}

TEST_F(ImpoBlocksTest, PositionWithABadEdgeFailsTheLoad)
{
    ASSERT_TRUE(WriteBlocks(
        Path(),
        [](JobFile& writer) {
            WriteGrid(writer, 1, 1);
            // MakeUnusual stores the edges 0 to 5 and they load again, so 6 is the first value
            // past them.
            writer.WriteInt(0, Impo::kPagesKey).WriteInt(6, 37).EndGroup();
        },
        [](JobFile&) {}));
    EXPECT_FALSE(LoadImpo(Path(), Target()));
}

TEST_F(ImpoBlocksTest, ValuesNoImpositionCouldPlaceFailTheLoad)
{
    // Slot numbers run up to 99,999 (a group holds at most 100,000 pages); repeat counts up
    // to twice the 100,000 cells one imposition can hold.
    struct Case {
        const char* name;
        std::int32_t pagesTag;
        std::int32_t page;
        std::int32_t repeatCount;
        bool loads;
    };
    // Each limit is tried at its last good value and one above it. A case has only one doubtful
    // number: the page cases use a repeat count of 1, and the repeat cases use page 0. The slot
    // 2147483646 is one below the int maximum, so adding even 2 to it would overflow. A slot of -1
    // means no page and has to load.
    const Case cases[] = {
        {"last slot number", 30, 99999, 1, true},
        {"front slot beyond every group", 30, 100000, 1, false},
        {"back slot beyond every group", 32, 100000, 1, false},
        {"slot near the int maximum", 30, 2147483646, 1, false},
        {"no page", 30, -1, 1, true},
        {"largest repeat count", 30, 0, 200000, true},
        {"repeat count beyond any imposition", 30, 0, 200001, false},
        {"repeat count in the billions", 30, 0, 2000000000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteBlocks(
            Path(),
            [&](JobFile& writer) {
                WriteGrid(writer, 1, 1);
                // Written out instead of using WritePagesGroup because the key varies: 30 is the
                // front slot and 32 the back slot.
                writer.WriteInt(0, Impo::kPagesKey).WriteInt(c.page, c.pagesTag).EndGroup();
            },
            [&](JobFile& writer) { writer.WriteInt(c.repeatCount, 62); }));
        EngineJob fresh;
        EXPECT_EQ(LoadImpo(Path(), fresh.First()), c.loads);
    }
}

// Past 4800 times (480,000 %) even the smallest page a PDF can have (3 pt) is longer than the
// longest sheet (14,400 pt): no sheet can hold it, and the file is damaged.
TEST_F(ImpoBlocksTest, ScaleNoSheetCanHoldFailsTheLoad)
{
    // The scale is a factor, so 50 stands for 5000 %. The limit itself loads, and the first
    // refused value lies just above it. A huge finite number and infinity are both tried, as a
    // double read from a damaged file can be either.
    const struct {
        const char* name;
        double scale;
        bool loads;
    } cases[] = {
        {"5000 %", 50, true},
        {"the largest scale", 4800, true},
        {"just beyond it", 4800.0001, false},
        {"a million percent", 10000, false},
        {"huge", 1e300, false},
        {"infinite", std::numeric_limits<double>::infinity(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteBlocks(
            Path(),
            [](JobFile& writer) {
                // A one-cell grid with its position group makes a layout that loads, so the scale
                // alone decides the result.
                WriteGrid(writer, 1, 1);
                WritePagesGroup(writer, 0, 0);
            },
            [&](JobFile& writer) { writer.WriteDouble(c.scale, 72); }));
        EngineJob fresh;
        EXPECT_EQ(LoadImpo(Path(), fresh.First()), c.loads);
        // The stored scale must arrive unchanged, not cut down to some smaller limit. After a
        // refused load there is no value to compare.
        if (c.loads) {
            EXPECT_DOUBLE_EQ(fresh.First().userScale, c.scale);
        }
    }
}
