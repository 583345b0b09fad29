/*
 * Checks how a page works out its placed scale and size, moves its trim and bleed edges under
 * rotation, keeps its usage keys, loads from a job file and is copied. Rotation counts clockwise
 * quarter turns. Sides and bleed margins are set and read as seen, after the turn, while the trim
 * box stays in the page's own coordinates with y up, and many expected values translate between
 * the two. The loading tests write a small job file, move the reader to the page's group and load
 * into the fixture's page.
 */
#include "model/sourcepage.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/colourantlist.h"
#include "foundation/fixedrect.h"
#include "foundation/jobfile.h"
#include "model/pdfpagedescription.h"
#include "model/usagekeys.h"
#include "tests/model/jobfilefixture.h"
#include "tests/model/pagecompare.h"
#include "tests/support/tempdir.h"

namespace {

// A page 100 wide and 200 high; x is the left edge, y the top edge (y up).
SourcePage MakePage(int rotation = 0, double width = 100, double height = 200)
{
    SourcePage page = SourcePage::SourcePageForFile("/src/a.pdf", 1);
    // y is the top edge, so the default box spans x from 10 to 110 and y from 300 down to 100.
    page.SetTrimBox(DRect(10, 300, width, height));
    page.SetRotation(rotation);
    return page;
}

// Every field of a page, those the job file leaves out included.
void ExpectSameFields(const SourcePage& a, const SourcePage& b)
{
    ExpectSamePage(a, b);
    EXPECT_EQ(a.IsValid(), b.IsValid());
    EXPECT_EQ(a.IsSelected(), b.IsSelected());
    EXPECT_EQ(a.IsMarked(), b.IsMarked());
    EXPECT_TRUE(a.GetSourceTrimBox().IsEqual(b.GetSourceTrimBox()));
    EXPECT_TRUE(a.GetSourceBleed().IsEqual(b.GetSourceBleed()));
}

// A page mode other than kScaleAsImposition decides by itself; otherwise impoMode does, and with
// impoMode 0 the scale is impoFactor. Blank pages are the exception, as they take no factor.
struct ScaleCase {
    const char* name;
    int rotation;
    int pageMode;
    double pageFactor;
    bool blank;
    int impoMode;
    double impoFactor;
    DSize target;
    double expected;
};

TEST(SourcePageScale, ComputeScaleTable)
{
    // The page is 100 by 200, so a 50 by 50 target gives the ratios 0.5 and 0.25: fit takes the
    // smaller, fill the larger. Turned by an odd number of quarters it counts as 200 by 100, and a
    // 100 by 100 target gives 0.5 and 1.0. The blank page ignores its factor 2.0 and fills, unless
    // fit is asked for.
    const ScaleCase cases[] = {
        {"fit by the imposition", 0, kScaleAsImposition, 1.0, false, kScaleFit, 1.0, {50, 50}, 0.25},
        {"fill by the imposition", 0, kScaleAsImposition, 1.0, false, kScaleFill, 1.0, {50, 50}, 0.5},
        {"fit turned a quarter", 1, kScaleAsImposition, 1.0, false, kScaleFit, 1.0, {200, 100}, 1.0},
        {"turned three quarters fills", 3, kScaleAsImposition, 1.0, false, kScaleFill, 1.0, {100, 100}, 1.0},
        {"the imposition's factor", 0, kScaleAsImposition, 1.0, false, 0, 0.7, {50, 50}, 0.7},
        {"the page's own factor wins", 0, kScaleOwnFactor, 1.5, false, kScaleFit, 0.7, {50, 50}, 1.5},
        {"the page's fit wins over a factor", 0, kScaleFit, 1.0, false, 0, 0.7, {50, 50}, 0.25},
        {"the page's fill wins over fit", 0, kScaleFill, 1.0, false, kScaleFit, 0.7, {50, 50}, 0.5},
        {"a blank page with its own factor fills", 0, kScaleOwnFactor, 2.0, true, 0, 1.0, {50, 50}, 0.5},
        {"a blank page fits when asked to", 0, kScaleAsImposition, 1.0, true, kScaleFit, 1.0, {50, 50}, 0.25},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        SourcePage page = MakePage(c.rotation);
        page.SetScaleMode(c.pageMode);
        // SetScaleFactor also switches the page to its own factor, so calling it for the other
        // rows would overwrite the mode just set.
        if (c.pageMode == kScaleOwnFactor)
            page.SetScaleFactor(c.pageFactor);
        page.SetBlank(c.blank);
        EXPECT_DOUBLE_EQ(page.ComputeScale(c.impoMode, c.impoFactor, c.target), c.expected);
    }
}

TEST(SourcePageScale, PlacedSizeAndMarginsScaleTheTurnedPage)
{
    SourcePage page = MakePage(1);
    page.SetBleed(Margins(1, 2, 3, 4)); // as seen
    Margins bleed;
    double factor = 0;
    // Turned, the page is 200 by 100; the target gives 2.0 and 1.0, and fill takes 2.0. The
    // result, 400 by 200, exceeds the target's height, and the bleed doubles with it.
    const DSize size = page.GetPlacedMargins(kScaleFill, 1.0, DSize(400, 100), bleed, factor);
    EXPECT_DOUBLE_EQ(factor, 2.0);
    EXPECT_DOUBLE_EQ(size.GetWidth(), 400);
    EXPECT_DOUBLE_EQ(size.GetHeight(), 200);
    EXPECT_TRUE(bleed.IsEqual(Margins(2, 4, 6, 8)));
}

TEST(SourcePageScale, NoExtentGivesTheTargetAndFactorOne)
{
    for (bool blank : {false, true}) {
        // A width of 0 allows no ratio. ComputeScale reports this as -1, while GetPlacedMargins
        // falls back to the target size with factor 1, so the bleed stays unscaled.
        SourcePage page = MakePage(0, 0, 200);
        page.SetBlank(blank);
        page.SetBleed(Margins(1, 1, 1, 1));
        EXPECT_DOUBLE_EQ(page.ComputeScale(kScaleFit, 1.0, DSize(50, 50)), -1.0);
        Margins bleed;
        double factor = 0;
        const DSize size = page.GetPlacedMargins(kScaleFit, 1.0, DSize(50, 60), bleed, factor);
        EXPECT_DOUBLE_EQ(factor, 1.0);
        EXPECT_DOUBLE_EQ(size.GetWidth(), 50);
        EXPECT_DOUBLE_EQ(size.GetHeight(), 60);
        EXPECT_TRUE(bleed.IsEqual(Margins(1, 1, 1, 1)));
    }
    // An inserted blank page has no trim box at all, whatever the modes.
    SourcePage blank(false);
    blank.SetBlank(true);
    blank.SetScaleFactor(3.0);
    const DSize placed = blank.GetPlacedSize(0, 2.0, DSize(70, 80));
    EXPECT_DOUBLE_EQ(placed.GetWidth(), 70);
    EXPECT_DOUBLE_EQ(placed.GetHeight(), 80);
}

TEST(SourcePageScale, ScaledSizeFollowsTheMode)
{
    // The turned width is 200. Fit ignores the argument, fill multiplies by it to 400, and an own
    // factor of 0.5 replaces it: 200 * 0.5 = 100.
    SourcePage page = MakePage(1);
    page.SetScaleMode(kScaleFit);
    EXPECT_DOUBLE_EQ(page.GetScaledSize(2.0).GetWidth(), 200);
    page.SetScaleMode(kScaleFill);
    EXPECT_DOUBLE_EQ(page.GetScaledSize(2.0).GetWidth(), 400);
    page.SetScaleFactor(0.5);
    EXPECT_DOUBLE_EQ(page.GetScaledSize(2.0).GetWidth(), 100);
}

TEST(SourcePageScale, ScaleFactorSwitchesToOwnModeOnce)
{
    SourcePage page = MakePage();
    EXPECT_TRUE(page.SetScaleFactor(1.5));
    EXPECT_EQ(page.GetScaleMode(), kScaleOwnFactor);
    EXPECT_FALSE(page.SetScaleFactor(1.5));
    // Going back to the imposition's mode keeps 1.5 stored. Both setters return true when they
    // change something and false on a repeat.
    EXPECT_TRUE(page.SetScaleMode(kScaleAsImposition));
    EXPECT_DOUBLE_EQ(page.GetScaleFactor(), 1.5);
    EXPECT_FALSE(page.SetScaleMode(kScaleAsImposition));
}

// Moving an edge as seen moves the page's own edge under the rotation, and the offsets read
// back as seen give the offset that was set.
struct TrimSideCase {
    int rotation;
    int seenSide;
    int ownSide; // index of the page's own side: 0 top, 1 right, 2 bottom, 3 left
};

TEST(SourcePageTrim, SetTrimSideUnderAllRotations)
{
    std::vector<TrimSideCase> cases;
    // At rotation 1 the side seen on the right, 1, is own side (1 - 1 + 4) % 4 = 0, the top.
    // Adding 4 keeps the operand from going negative, as it would for rotation 3 and side 0.
    for (int rotation = 0; rotation < 4; ++rotation) {
        for (int seen = 0; seen < 4; ++seen)
            cases.push_back({rotation, seen, (seen - rotation + 4) % 4});
    }
    for (const TrimSideCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << ", side " << c.seenSide);
        SourcePage page = MakePage(c.rotation);
        page.SetBleed(Margins(3, 3, 3, 3));
        const DRect before = page.GetTrimBox();
        page.SetTrimSide(c.seenSide, 2);

        EXPECT_NEAR(page.GetTrimOffsets().GetSide(c.seenSide), 2, 1e-9);
        for (int other = 0; other < 4; ++other) {
            if (other != c.seenSide) {
                EXPECT_NEAR(page.GetTrimOffsets().GetSide(other), 0, 1e-9);
            }
        }
        // The bleed of that side shrinks by the same amount, so its outer edge stays.
        EXPECT_NEAR(page.GetBleed().GetSide(c.seenSide), 1, 1e-9);

        const DRect after = page.GetTrimBox();
        const double top = after.GetY();
        const double right = after.GetX() + after.GetWidth();
        const double bottom = after.GetY() - after.GetHeight();
        const double left = after.GetX();
        const double beforeEdges[4] = {before.GetY(), before.GetX() + before.GetWidth(),
                                       before.GetY() - before.GetHeight(), before.GetX()};
        const double afterEdges[4] = {top, right, bottom, left};
        // With y up, moving outwards raises the top and right coordinates and lowers bottom and
        // left: own top goes from 300 to 302, own left from 10 to 8.
        const double outwards[4] = {+1, +1, -1, -1};
        for (int own = 0; own < 4; ++own) {
            const double expected = beforeEdges[own] + (own == c.ownSide ? 2 * outwards[own] : 0);
            EXPECT_NEAR(afterEdges[own], expected, 1e-9) << "own side " << own;
        }
        EXPECT_TRUE(page.IsModified());
    }
}

TEST(SourcePageTrim, BleedStopsAtZero)
{
    SourcePage page = MakePage();
    page.SetBleed(Margins(0, 0, 3, 0));
    // The top has no bleed to give up, so moving it out by 5 would leave -5. The bleed is held at
    // 0 while the trim edge still moves the full 5.
    page.SetTrimSide(0, 5);
    EXPECT_DOUBLE_EQ(page.GetBleed().GetTop(), 0);
    EXPECT_DOUBLE_EQ(page.GetTrimOffsets().GetTop(), 5);
    // Back to the source edge with the bleed as the source has it: not modified any more.
    page.SetTrimSide(0, 0);
    page.SetBleed(Margins(0, 0, 0, 0));
    EXPECT_FALSE(page.IsModified());
}

TEST(SourcePageTrim, BleedSideIsSetAsSeen)
{
    SourcePage page = MakePage(1);
    page.SetBleedSide(1, 4); // right as seen is the page's own top
    EXPECT_DOUBLE_EQ(page.GetBleed().GetRight(), 4);
    // The page's own top grows from 300 to 304 and the bottom stays at 100, so the height is 204.
    const DRect box = page.GetBleedBox();
    EXPECT_DOUBLE_EQ(box.GetY(), 304);
    EXPECT_DOUBLE_EQ(box.GetHeight(), 204);
}

TEST(SourcePageTrim, BlankPageIsNeverModified)
{
    SourcePage page = MakePage();
    page.SetTrimSide(2, 7);
    EXPECT_TRUE(page.IsModified());
    page.SetBlank(true);
    EXPECT_FALSE(page.IsModified());
}

TEST(SourcePageInit, FromPdfPageIsUnmodifiedWithOneKey)
{
    PdfPageDescription description;
    description.path = "/src/b.pdf";
    description.pageNumber = 4;
    description.usageKey = 7;
    description.trimBox = DRect(0, 800, 500, 800);
    description.bleed = Margins(3, 3, 3, 3);
    const SourcePage page = SourcePage::InitFromPdfPage(description);
    EXPECT_EQ(page.GetFileName(), "/src/b.pdf");
    EXPECT_EQ(page.GetPageNumber(), 4);
    EXPECT_EQ(page.GetUsageKeys(), std::vector<int>{7});
    EXPECT_FALSE(page.IsModified());
    EXPECT_TRUE(page.IsValid());

    // -1 stands for no usage key and must not end up in the list as a key.
    description.usageKey = -1;
    EXPECT_TRUE(SourcePage::InitFromPdfPage(description).GetUsageKeys().empty());
}

TEST(SourcePageKeys, ReplaceFileNameCountsLetterCase)
{
    SourcePage page = SourcePage::SourcePageForFile("/src/A.pdf", 1);
    page.ReplaceFileName("/src/a.pdf", "/new/a.pdf");
    EXPECT_EQ(page.GetFileName(), "/src/A.pdf");
    page.ReplaceFileName("/src/A.pdf", "/new/A.pdf");
    EXPECT_EQ(page.GetFileName(), "/new/A.pdf");
}

TEST(SourcePageKeys, AssignRemaining)
{
    // The pair says that imposition 2 belongs to group 0. The first page is already used there, so
    // assigning the remaining pages to 4 takes 4 off it, while an unused page gets 4.
    const std::vector<ImpoUsagePair> pairs{{2, 0}};
    SourcePage usedByTwo = MakePage();
    usedByTwo.Include(2);
    usedByTwo.Include(4);
    usedByTwo.AssignRemaining(4, pairs, 0);
    EXPECT_FALSE(usedByTwo.IsIncluded(4));

    SourcePage free = MakePage();
    free.AssignRemaining(4, pairs, 0);
    EXPECT_TRUE(free.IsIncluded(4));

    // Another group's imposition does not count, and the common key ignores the pairs.
    SourcePage otherGroup = MakePage();
    otherGroup.Include(2);
    otherGroup.AssignRemaining(4, pairs, 1);
    EXPECT_TRUE(otherGroup.IsIncluded(4));
    usedByTwo.AssignRemaining(kCommonUsageKey, pairs, 0);
    EXPECT_TRUE(usedByTwo.IsIncluded(kCommonUsageKey));
}

TEST(SourcePageKeys, IncludedElsewhereIgnoresTheCommonKey)
{
    SourcePage page = MakePage();
    page.Include(3);
    page.Include(kCommonUsageKey);
    // Besides 3 only the common key is there, and it does not count. Asked about 5, key 3 is the
    // use elsewhere.
    EXPECT_FALSE(page.IsIncludedElsewhere(3));
    EXPECT_TRUE(page.IsIncludedElsewhere(5));
    page.Include(3);
    EXPECT_EQ(page.GetUsageKeys().size(), 2u);
}

class SourcePageLoad : public testing::Test {
protected:
    // Loads the page written by values from a fresh file.
    bool Load(const std::function<void(JobFile&)>& values, const std::vector<int>& stored,
              const std::vector<int>& fresh)
    {
        const wxString path = m_dir.FileWx("page.trv");
        EXPECT_TRUE(WriteOnePageGroup(path, kUnitMillimetre, values));
        JobFile reader(path, false);
        EXPECT_TRUE(reader.FindIntValue(0, kTestPageKey, false));
        // stored and fresh are matched by position: a key found at stored[i] becomes fresh[i].
        return m_page.Load(reader, stored, fresh, kUnitMillimetre);
    }

    static void WriteKeys(JobFile& writer, int count, const std::vector<int>& keys)
    {
        // The count is written apart from the keys, so a test can announce more keys than it
        // writes.
        writer.WriteInt(count, 119);
        for (int key : keys)
            writer.WriteInt(key, 120);
    }

    TempDir m_dir;
    SourcePage m_page = SourcePage::SourcePageForFile(wxString(), 0);
};

TEST_F(SourcePageLoad, KeyCountBounds)
{
    // 100 is the highest count accepted, even when the keys themselves are absent; 101 and -1 make
    // Load fail.
    EXPECT_TRUE(Load([](JobFile& w) { WriteKeys(w, 100, {}); }, {}, {}));
    EXPECT_FALSE(Load([](JobFile& w) { WriteKeys(w, 101, {}); }, {}, {}));
    EXPECT_FALSE(Load([](JobFile& w) { WriteKeys(w, -1, {}); }, {}, {}));
}

TEST_F(SourcePageLoad, StoredKeysMapToTheNewOnes)
{
    // 9 is second in the stored list and becomes the second fresh key, 1. The common key passes
    // through unmapped, and 3, which is not in the stored list, is dropped.
    ASSERT_TRUE(Load([](JobFile& w) { WriteKeys(w, 3, {9, kCommonUsageKey, 3}); }, {5, 9}, {0, 1}));
    EXPECT_EQ(m_page.GetUsageKeys(), (std::vector<int>{1, kCommonUsageKey}));
}

TEST_F(SourcePageLoad, WithoutStoredKeysEveryPageGetsTheFirstNewKey)
{
    // There is no stored list to map 4, 5 and 6 by, so they are dropped and the first fresh key,
    // 7, takes their place.
    ASSERT_TRUE(Load([](JobFile& w) { WriteKeys(w, 3, {4, 5, 6}); }, {}, {7}));
    EXPECT_EQ(m_page.GetUsageKeys(), std::vector<int>{7});
}

TEST_F(SourcePageLoad, MissingKeyValuesAddNothing)
{
    // Three keys announced, one written: the two missing do not become key 0.
    ASSERT_TRUE(Load([](JobFile& w) { WriteKeys(w, 3, {5}); }, {0, 5}, {10, 11}));
    // Stored 5 maps to 11. Had the missing keys been read as 0, 10 would appear as well.
    EXPECT_EQ(m_page.GetUsageKeys(), std::vector<int>{11});
}

TEST_F(SourcePageLoad, RotationOutsideTheQuarterTurnsReadsAsNone)
{
    // 7 reads as 0, not as 7 % 4 = 3. The 3 comes last to show that a valid value is still taken
    // after the refused ones.
    for (int stored : {-1, 4, 7, 3}) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(Load([stored](JobFile& w) { w.WriteInt(stored, 118); }, {}, {}));
        EXPECT_EQ(m_page.GetRotation(), stored == 3 ? 3 : 0);
    }
}

TEST_F(SourcePageLoad, SourceBoxesFollowThePdfBoxes)
{
    ASSERT_TRUE(Load(
        [](JobFile& w) {
            w.WriteDouble(0, 99).WriteDouble(0, 100).WriteDouble(25.4, 101).WriteDouble(0, 102);
            // 72 pt is 25.4 mm: trim box left, top, right, bottom.
            w.WriteInt(0, 103).WriteInt(144 << 16, 105).WriteInt(72 << 16, 104).WriteInt(0, 106);
            w.WriteInt(0, 239).WriteInt(72 << 16, 241).WriteInt(0, 240).WriteInt(0, 242);
            w.WriteDouble(0, 111).WriteDouble(50.8, 113).WriteDouble(25.4, 112).WriteDouble(101.6, 114);
        },
        {}, {}));
    // The shifted values are 16.16 fixed point: top 144 pt is 50.8 mm and right 72 pt is 25.4 mm,
    // giving a box 25.4 wide and 50.8 high.
    EXPECT_TRUE(m_page.GetSourceTrimBox().IsEqual(DRect(0, 50.8, 25.4, 50.8)));
    EXPECT_TRUE(m_page.GetSourceBleed().IsEqual(Margins(0, 0, 25.4, 0)));
    EXPECT_FALSE(m_page.IsModified());
}

// The reserved values come only from a file; every other field is set to a value of its own.
TEST_F(SourcePageLoad, CopiesTakeEveryFieldAndShareNothing)
{
    const auto reserved = [](JobFile& w) {
        w.WriteInt(5, 97).WriteInt(1, 115).WriteInt(7, 116).WriteInt(9, 117);
    };
    ASSERT_TRUE(Load(reserved, {}, {}));
    SourcePage& page = m_page;
    page.ReplaceFileName(wxString(), "/src/a.pdf");
    page.SetTrimBox(DRect(10, 300, 100, 200));
    page.SetTrimSide(0, 2); // modified
    page.SetRotation(1);
    // Comes after SetTrimSide, which itself changes the bleed of the side it moves.
    page.SetBleed(Margins(1, 2, 3, 4));
    page.SetSourceBleed(Margins(0.5, 0.5, 0.5, 0.5));
    FixedRect box; // each box different from the others and from the default
    box.right = 3 << 16;
    page.SetPdfTrimBox(box);
    box.top = 6 << 16;
    page.SetPdfBleed(box);
    box.bottom = 12 << 16;
    page.SetPdfMediaBox(box);
    page.SetScaleFactor(0.75);
    page.SetRepeat(3);
    page.SetSelected(true);
    page.SetMarked(true);
    ColourantList inks;
    inks.Add("Cyan", true, *wxCYAN);
    inks.Add("Spot 1", false, *wxRED);
    page.SetColourants(inks);
    page.Include(3);
    page.Include(kCommonUsageKey);
    ASSERT_TRUE(page.IsModified());

    SourcePage placeholder(true);
    placeholder.SetBlank(true);
    for (const SourcePage* source : {&page, &placeholder}) {
        SourcePage copy = SourcePage::CopyConstruct(*source);
        ExpectSameFields(copy, *source);
        // Starts from a default page, so a field that the assignment misses shows up as a
        // difference.
        SourcePage assigned;
        assigned = *source;
        ExpectSameFields(assigned, *source);

        // Changing the copies leaves the source as it was.
        const wxString path = source->GetFileName();
        const int inkCount = source->GetColourants().GetCount();
        const std::vector<int> keys = source->GetUsageKeys();
        const Margins bleed = source->GetBleed();
        // The values above were read before this loop. If a copy shared its colourants or keys
        // with the source, emptying the one or adding 8 to the other would show in the checks
        // after it.
        for (SourcePage* changed : {&copy, &assigned}) {
            changed->ReplaceFileName(path, "/other.pdf");
            changed->SetColourants(ColourantList());
            changed->Include(8);
            changed->SetBleedSide(0, 9);
        }
        EXPECT_EQ(source->GetFileName(), path);
        EXPECT_EQ(source->GetColourants().GetCount(), inkCount);
        EXPECT_EQ(source->GetUsageKeys(), keys);
        EXPECT_TRUE(source->GetBleed().IsEqual(bleed));
    }
}

} // namespace
