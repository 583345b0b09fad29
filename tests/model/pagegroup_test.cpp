/*
 * Exercises a group of pages in memory and in a job file. In memory, a view lists the pages that
 * hold a given usage key, so a view position differs from a page's index in the group. The group
 * remembers a view, which is why several tests read it, change the pages and read it again. Other
 * tests cover selection and the marked page. The file tests write a group, or hand-made entries,
 * and check what Load accepts, skips, converts and refuses.
 */
#include "model/pagegroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/jobfile.h"
#include "model/usagekeys.h"
#include "tests/model/jobfilefixture.h"
#include "tests/model/pagecompare.h"
#include "tests/support/tempdir.h"

namespace {

// Pages A, B, C, D (page numbers 1 to 4) where A and C hold key 5.
class PageGroupView : public testing::Test {
protected:
    void SetUp() override
    {
        // Page numbers are one above the indexes, so key 5 sits at indexes 0 and 2. Position -1
        // appends.
        for (int number = 1; number <= 4; ++number) {
            SourcePage page = SourcePage::SourcePageForFile("/src/abcd.pdf", number);
            if (number == 1 || number == 3)
                page.Include(5);
            m_group.InsertPage(page, -1);
        }
    }

    // Reads the view through its count and positions, as a caller would. It returns page numbers,
    // which stay with a page when its index shifts.
    std::vector<int> PageNumbersInView(int key)
    {
        std::vector<int> numbers;
        for (int i = 0; i < m_group.GetViewCount(key); ++i) {
            int index = -1;
            numbers.push_back(m_group.GetPageInView(key, i, index).GetPageNumber());
        }
        return numbers;
    }

    PageGroup m_group;
};

TEST_F(PageGroupView, ViewListsTheKeysPagesInOrder)
{
    EXPECT_EQ(m_group.GetViewCount(5), 2);
    EXPECT_EQ(m_group.GetIndexInView(5, 0), 0);
    EXPECT_EQ(m_group.GetIndexInView(5, 1), 2);
    // Asking for an unused key in between must not leave its empty view in place when key 5 is
    // asked for again.
    EXPECT_EQ(m_group.GetViewCount(7), 0);
    EXPECT_EQ(m_group.GetViewCount(5), 2);
}

TEST_F(PageGroupView, LookupsOutsideGiveThePlaceholder)
{
    struct Case {
        int viewIndex;
        int expectedIndex;
    };
    // The view of key 5 has two entries: position 1 leads to page index 2, and position 2 is
    // already past the end and gives -1.
    for (const Case& c : {Case{0, 0}, Case{1, 2}, Case{2, -1}, Case{-1, -1}, Case{99, -1}}) {
        SCOPED_TRACE(c.viewIndex);
        // The starting values 42 here and 9 below are never valid results, so an output that was
        // not set is noticed.
        int index = 42;
        const SourcePage& page = m_group.GetPageInView(5, c.viewIndex, index);
        EXPECT_EQ(index, c.expectedIndex);
        EXPECT_EQ(page.IsValid(), c.expectedIndex >= 0);
        int repeat = 9;
        EXPECT_EQ(m_group.GetPageRepeatInView(5, c.viewIndex, repeat), c.expectedIndex >= 0);
        // The repeat is 0 for the pages found as well, since none was set; just the return value
        // tells the two cases apart.
        EXPECT_EQ(repeat, 0);
    }
    for (int index : {-1, 4}) {
        const SourcePage& placeholder = m_group.GetPage(index);
        EXPECT_FALSE(placeholder.IsValid());
        EXPECT_EQ(placeholder.GetPageNumber(), -1);
        EXPECT_TRUE(placeholder.GetUsageKeys().empty());
        // There are two values for "no page": the placeholder itself has number -1, while this
        // lookup gives 0.
        EXPECT_EQ(m_group.GetPageNumberAt(index), 0);
        EXPECT_FALSE(m_group.IsPageIncluded(5, index));
    }
    double factor = 0;
    // Position 2 is outside the view, so the scale falls back to the imposition's with a factor of
    // 1.
    EXPECT_EQ(m_group.GetPageScaleInView(5, 2, factor), kScaleAsImposition);
    EXPECT_DOUBLE_EQ(factor, 1.0);
}

TEST_F(PageGroupView, ViewPositions)
{
    struct Case {
        int index;
        bool fromEnd;
        int expected;
    };
    // Counting forward gives the position of the last key page at or before the index: index 3
    // gives 1, for the page at 2. From the end, the pages at or after the index count backwards:
    // index 0 has two and gives 1, index 3 has none and gives -1.
    const Case cases[] = {
        {0, false, 0}, {1, false, 0}, {2, false, 1}, {3, false, 1}, {99, false, 1}, {-1, false, -1},
        {0, true, 1},  {1, true, 0},  {2, true, 0},  {3, true, -1}, {99, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << (c.fromEnd ? " from the end" : ""));
        EXPECT_EQ(m_group.GetViewPosition(5, c.index, c.fromEnd), c.expected);
    }
}

TEST_F(PageGroupView, InsertingForgetsTheView)
{
    // Reading the view first makes the group remember it; an insert that did not discard it would
    // still show 1 and 3 below.
    ASSERT_EQ(PageNumbersInView(5), (std::vector<int>{1, 3}));
    SourcePage inserted = SourcePage::SourcePageForFile("/src/e.pdf", 9);
    inserted.Include(5);
    EXPECT_EQ(m_group.InsertPage(inserted, 1), 1);
    EXPECT_EQ(PageNumbersInView(5), (std::vector<int>{1, 9, 3}));
    // An index past the end is cut back to the end: five pages are in the group by now, so the new
    // one gets index 5.
    EXPECT_EQ(m_group.InsertPage(inserted, 99), 5);
    // InsertCopy gives the copy key 5, which the page passed in does not hold. The negative index
    // puts it first, whereas -1 in InsertPage appends.
    m_group.InsertCopy(5, SourcePage::SourcePageForFile("/src/f.pdf", 8), -4);
    EXPECT_EQ(PageNumbersInView(5), (std::vector<int>{8, 1, 9, 3, 9}));
}

TEST_F(PageGroupView, IncludingAndExcluding)
{
    // The second flag makes the page the key's single one: pages 1 and 3 lose key 5 as page 2
    // gains it.
    m_group.SetPageIncluded(5, 1, true, true, false);
    EXPECT_EQ(PageNumbersInView(5), std::vector<int>{2});

    // The last flag toggles, whatever the first one says: page 2 holds the key and loses it, and
    // page 4 below lacks it and gains it.
    m_group.SetPageIncluded(5, 1, false, false, true);
    EXPECT_EQ(m_group.GetViewCount(5), 0);
    m_group.SetPageIncluded(5, 3, false, false, true);
    EXPECT_EQ(PageNumbersInView(5), std::vector<int>{4});

    m_group.IncludeAll(5);
    // Both ends belong to the range: indexes 1 and 2 are pages 2 and 3, which leaves 1 and 4.
    m_group.ExcludeRange(5, 1, 2);
    EXPECT_EQ(PageNumbersInView(5), (std::vector<int>{1, 4}));
    // A range that reaches past both ends is cut to the pages there are.
    m_group.ExcludeRange(5, -3, 99);
    EXPECT_FALSE(m_group.IsKeyUsed(5));
}

TEST_F(PageGroupView, RemovingRebuildsAndRefusesOutOfRange)
{
    // With four pages, 4 is the first index out of range.
    EXPECT_FALSE(m_group.RemovePage(4));
    EXPECT_EQ(m_group.GetCount(), 4);
    // The view is built before the removal on purpose. Page 3 then moves from index 2 to 1, and a
    // stale view would find the wrong page.
    ASSERT_EQ(m_group.GetViewCount(5), 2);
    EXPECT_TRUE(m_group.RemovePage(0));
    EXPECT_EQ(PageNumbersInView(5), std::vector<int>{3});
}

TEST_F(PageGroupView, UsedElsewhere)
{
    // The key goes straight to the page, behind the group's back, so the remembered view must be
    // reset by hand.
    m_group.GetPage(1).Include(2);
    m_group.ResetView();
    // Elsewhere means under a key other than the one asked about: the page holds key 2, so the
    // answer is yes for 5 and no for 2.
    EXPECT_TRUE(m_group.IsPageUsedElsewhere(5, 1));
    EXPECT_FALSE(m_group.IsPageUsedElsewhere(2, 1));
    // For the common key the answer is no, although the page holds key 2.
    EXPECT_FALSE(m_group.IsPageUsedElsewhere(kCommonUsageKey, 1));
    EXPECT_FALSE(m_group.IsPageUsedElsewhere(5, 7));
}

TEST_F(PageGroupView, SelectionAndMarks)
{
    // The flags work as in SetPageIncluded: add, drop the others first, toggle. Page 2 is added
    // and toggled off again, which leaves page 1.
    m_group.Select(1, true, false, false);
    m_group.Select(2, true, false, false);
    m_group.Select(2, false, false, true);
    EXPECT_EQ(m_group.CountSelected(), 1);
    m_group.Select(3, true, true, false);
    EXPECT_FALSE(m_group.IsSelected(1));
    EXPECT_TRUE(m_group.IsSelected(3));

    m_group.MarkOnly(2);
    m_group.MarkOnly(1);
    EXPECT_EQ(m_group.FindMarked(), 1);
    // An index without a page still clears the old mark.
    m_group.MarkOnly(17);
    EXPECT_EQ(m_group.FindMarked(), -1);
}

// Clicks on the four pages of a list, one after another, from nothing selected; after each
// the selection (one bit per page, page 0 lowest) and the marked page.
struct ClickCase {
    const char* name;
    struct Click {
        int index;
        bool extend, toggle;
    };
    std::vector<Click> clicks;
    unsigned selected;
    int marked;
};

// Takes the four pages from the view fixture and the click sequence from the parameter.
class PageGroupClick : public PageGroupView, public testing::WithParamInterface<ClickCase> {};

TEST_P(PageGroupClick, SelectsAndMarksAsTheListsClickDoes)
{
    for (const ClickCase::Click& click : GetParam().clicks)
        m_group.SelectByClick(click.index, click.extend, click.toggle);
    unsigned selected = 0;
    // Packs the selection into bits to compare it in one go: pages 1 and 3 give 0b1010.
    for (int i = 0; i < m_group.GetCount(); ++i)
        selected |= m_group.IsSelected(i) ? 1u << i : 0u;
    EXPECT_EQ(selected, GetParam().selected);
    EXPECT_EQ(m_group.FindMarked(), GetParam().marked);
}

// In ExtendRunsFromTheMarkedPage the plain click on 3 drops page 0 and moves the mark to 3.
// Extending to 1 then selects 1 to 3, 0b1110, and marks 1. The names become part of the test
// names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Clicks, PageGroupClick,
    testing::Values(
        ClickCase{"PlainSelectsAlone", {{1, false, false}, {2, false, false}}, 0b0100, 2},
        // A plain click on a selected page keeps the selection, so it can be dragged.
        ClickCase{"PlainOnSelectedKeepsAll", {{0, false, true}, {2, false, true}, {0, false, false}}, 0b0101, 0},
        ClickCase{"ExtendWithoutMarkAdds", {{3, true, false}}, 0b1000, 3},
        ClickCase{"ExtendRunsFromTheMarkedPage", {{0, false, true}, {3, false, false}, {1, true, false}}, 0b1110, 1},
        ClickCase{"ExtendBackwards", {{1, false, false}, {3, true, false}}, 0b1110, 3},
        ClickCase{"ToggleAdds", {{1, false, false}, {3, false, true}}, 0b1010, 3},
        // A toggle that deselects leaves no page marked.
        ClickCase{"ToggleOffUnmarks", {{1, false, false}, {3, false, true}, {3, false, true}}, 0b0010, -1}),
    [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(PageGroupView, SelectionClearedAndChosen)
{
    m_group.SelectByClick(2, false, false);
    m_group.ClearSelection();
    EXPECT_EQ(m_group.CountSelected(), 0);
    EXPECT_EQ(m_group.FindMarked(), -1);

    m_group.SelectByClick(3, false, false);
    // The callback decides for each page from its index, the page count and its present state.
    // With four pages, count / 2 is 2, so pages 0 and 1 are added and page 3 stays.
    m_group.SelectWhere([](int i, int count, bool selected) { return selected || i < count / 2; });
    EXPECT_TRUE(m_group.IsSelected(0));
    EXPECT_TRUE(m_group.IsSelected(1));
    EXPECT_FALSE(m_group.IsSelected(2));
    EXPECT_TRUE(m_group.IsSelected(3));
    EXPECT_EQ(m_group.FindMarked(), -1) << "a chosen selection has no marked page";
}

TEST_F(PageGroupView, ContainsFilePageCountsLetterCase)
{
    EXPECT_TRUE(m_group.ContainsFilePage("/src/abcd.pdf", 2));
    EXPECT_FALSE(m_group.ContainsFilePage("/src/ABCD.pdf", 2));
    EXPECT_FALSE(m_group.ContainsFilePage("/src/abcd.pdf", 5));
}

// Everything a page writes, set to values other than the defaults.
SourcePage FullPage(int number, const std::vector<int>& keys)
{
    // The letters outside ASCII check that paths keep their encoding in the file.
    SourcePage page = SourcePage::SourcePageForFile(wxString::FromUTF8("/src/příliš.pdf"), number);
    FixedRect trim;
    trim.left = 1 << 16;
    trim.top = 800 << 16;
    trim.right = 600 << 16;
    trim.bottom = 2 << 16;
    FixedRect bleed;
    bleed.left = bleed.right = bleed.top = bleed.bottom = 9 << 16;
    FixedRect media = trim;
    media.right = 612 << 16;
    page.SetPdfTrimBox(trim);
    page.SetPdfBleed(bleed);
    page.SetPdfMediaBox(media);
    page.SetTrimBox(DRect(0.5, 280.25, 210, 297));
    page.SetTrimSide(1, 1.5);
    page.SetRotation(3);
    page.SetBleed(Margins(1, 2, 3, 4));
    page.SetScaleFactor(0.75);
    page.SetRepeat(2);
    // Just page number 2 is blank, so a group with several pages stores both values of the flag.
    page.SetBlank(number == 2);
    ColourantList colourants;
    colourants.Add("Cyan", true, *wxCYAN);
    colourants.Add("Pantone 123", false, *wxRED);
    page.SetColourants(colourants);
    // Keys are added in the order given, which the round trip relies on.
    for (int key : keys)
        page.Include(key);
    return page;
}

class PageGroupFile : public testing::Test {
protected:
    wxString Path() const { return m_dir.FileWx("group.trv"); }
    TempDir m_dir;
};

TEST_F(PageGroupFile, RoundTripKeepsEveryFieldAndTheKeyOrder)
{
    PageGroup written;
    // Load picks a group out of the file by its id, so the id is set before saving and asked for
    // again below.
    written.SetId(3);
    written.InsertPage(FullPage(1, {7, 3, kCommonUsageKey}), -1);
    written.InsertPage(FullPage(2, {3}), -1);
    written.InsertPage(FullPage(5, {}), -1);
    ASSERT_TRUE(WriteJobFile(Path(), kUnitMillimetre, [&](JobFile& writer) { written.Save(writer); }));

    JobFile reader(Path(), false);
    PageGroup read;
    // A page already in the group shows that Load replaces the content: three pages must be left,
    // not four.
    read.InsertPage(SourcePage::SourcePageForFile("/old.pdf", 1), -1);
    ASSERT_TRUE(read.Load(reader, 3, false, {3, 7}, {3, 7}, kUnitMillimetre));
    EXPECT_TRUE(reader.Close());
    ASSERT_EQ(read.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ExpectSamePage(written.GetPage(i), read.GetPage(i));
    }
    // The order is spelled out because the page comparison would also pass if Include had sorted
    // the keys on both sides.
    EXPECT_EQ(read.GetPage(0).GetUsageKeys(), (std::vector<int>{7, 3, kCommonUsageKey}));
}

TEST_F(PageGroupFile, LengthsComeIntoTheJobsUnit)
{
    PageGroup written;
    written.SetId(0);
    SourcePage page = SourcePage::SourcePageForFile("/a.pdf", 1);
    // 25.4 mm is 1 inch: the file is written in millimetres and the load asks for inches, so the
    // box must come back as 0, 1, 1, 1.
    page.SetTrimBox(DRect(0, 25.4, 25.4, 25.4));
    written.InsertPage(page, -1);
    ASSERT_TRUE(WriteJobFile(Path(), kUnitMillimetre, [&](JobFile& writer) { written.Save(writer); }));

    JobFile reader(Path(), false);
    PageGroup read;
    ASSERT_TRUE(read.Load(reader, 0, false, {}, {}, kUnitInch));
    EXPECT_TRUE(read.GetPage(0).GetTrimBox().IsEqual(DRect(0, 1, 1, 1)));
}

TEST_F(PageGroupFile, MissingPageSubGroupIsSkipped)
{
    ASSERT_TRUE(WriteJobFile(Path(), kUnitMillimetre, [](JobFile& writer) {
        // Key 90 announces three pages, but the sub-group of index 1 is left out. The page of
        // index 2 moves up to index 1 and keeps its number 3, stored under key 93.
        writer.WriteInt(0, kTestGroupKey).WriteInt(3, 90);
        for (int i : {0, 2})
            writer.WriteInt(i, kTestPageKey).WriteInt(i + 1, 93).EndGroup();
        writer.EndGroup();
    }));
    JobFile reader(Path(), false);
    PageGroup read;
    ASSERT_TRUE(read.Load(reader, 0, false, {}, {}, kUnitMillimetre));
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetPage(1).GetPageNumber(), 3);
}

TEST_F(PageGroupFile, TheLargestGroupLoadsInOnePassOverTheFile)
{
    // Every page sub-group holds only its page number; each lookup of the other values fails
    // at the sub-group's end, so the load reads each entry of the file about once.
    constexpr int kPages = PageGroup::kMaxStoredPages;
    ASSERT_TRUE(WriteJobFile(Path(), kUnitMillimetre, [](JobFile& writer) {
        writer.WriteInt(0, kTestGroupKey).WriteInt(kPages, 90);
        for (int i = 0; i < kPages; ++i)
            writer.WriteInt(i, kTestPageKey).WriteInt(i + 1, 93).EndGroup();
        writer.EndGroup();
    }));
    JobFile reader(Path(), false);
    PageGroup read;
    ASSERT_TRUE(read.Load(reader, 0, false, {}, {}, kUnitMillimetre));
    // A count equal to the limit still loads; LoadFailures has a count of 100001, which does not.
    ASSERT_EQ(read.GetCount(), kPages);
    EXPECT_EQ(read.GetPage(kPages - 1).GetPageNumber(), kPages);
}

TEST_F(PageGroupFile, SubGroupsOfOtherValuesAreWalkedOnce)
{
    // A count of 100,000 over sub-groups none of which carries a page index: searching each
    // index again over all of them would take hours.
    constexpr int kPages = PageGroup::kMaxStoredPages;
    ASSERT_TRUE(WriteJobFile(Path(), kUnitMillimetre, [](JobFile& writer) {
        writer.WriteInt(0, kTestGroupKey).WriteInt(kPages, 90);
        for (int i = 0; i < kPages; ++i)
            writer.WriteInt(-1, kTestPageKey).EndGroup();
        // The one usable sub-group comes last, after all those with index -1, and must still be
        // found.
        writer.WriteInt(kPages - 1, kTestPageKey).WriteInt(7, 93).EndGroup();
        writer.EndGroup();
    }));
    JobFile reader(Path(), false);
    PageGroup read;
    ASSERT_TRUE(read.Load(reader, 0, false, {}, {}, kUnitMillimetre));
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read.GetPage(0).GetPageNumber(), 7);
}

TEST_F(PageGroupFile, LoadFailures)
{
    // The callback writes the group entries, and withHeader tells whether a header goes before
    // them.
    struct Case {
        const char* name;
        std::function<void(JobFile&)> blocks;
        bool withHeader;
    };
    const Case cases[] = {
        {"count above the limit", [](JobFile& w) { w.WriteInt(0, kTestGroupKey).WriteInt(100001, 90).EndGroup(); },
         true},
        {"page repeated more often than any imposition could place",
         [](JobFile& w) {
             // The group promises one page. In the next line the first EndGroup closes the page's
             // sub-group and the second the group itself.
             w.WriteInt(0, kTestGroupKey).WriteInt(1, 90);
             w.WriteInt(0, kTestPageKey).WriteInt(200001, 98).EndGroup().EndGroup();
         },
         true},
        {"page with too many keys",
         [](JobFile& w) {
             // Key 119 holds the number of usage keys. The keys themselves are not written, as the
             // number alone must make the load fail.
             w.WriteInt(0, kTestGroupKey).WriteInt(1, 90);
             w.WriteInt(0, kTestPageKey).WriteInt(101, 119).EndGroup().EndGroup();
         },
         true},
        {"no group of that id", [](JobFile& w) { w.WriteInt(1, kTestGroupKey).WriteInt(0, 90).EndGroup(); }, true},
        {"no page count", [](JobFile& w) { w.WriteInt(0, kTestGroupKey).EndGroup(); }, true},
        {"no header", [](JobFile& w) { w.WriteInt(0, kTestGroupKey).WriteInt(0, 90).EndGroup(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The file is written by hand here so that one case can do without the header. The
            // inner block ends the writer's life before the reader opens the same file.
            JobFile writer(Path(), true);
            if (c.withHeader)
                writer.WriteInt(0, kTestHeaderKey).WriteInt(kUnitMillimetre, 4).EndGroup();
            c.blocks(writer);
            ASSERT_TRUE(writer.Close());
        }
        JobFile reader(Path(), false);
        PageGroup read;
        EXPECT_FALSE(read.Load(reader, 0, false, {}, {}, kUnitMillimetre));
    }
}

} // namespace
