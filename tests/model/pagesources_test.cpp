/*
 * Checks the list of page groups that makes up a job: how groups get ids and command numbers, how
 * pages are reached through group and usage key, and what job-wide changes do to them. A group has
 * a position in the list, an id and a command number, and the three need not agree, so the helpers
 * list ids and commands in list order. The fixture's first group has id 2 and its second id 0,
 * which separates "first" from "lowest id". The last tests check that the file registry follows
 * the pages.
 */
#include "model/pagesources.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/jobmode.h"
#include "tests/model/recordinghostlink.h"
#include "model/usagekeys.h"
#include "tests/support/tempdir.h"

namespace {

SourcePage Page(const wxString& path, int number, std::vector<int> keys = {})
{
    SourcePage page = SourcePage::SourcePageForFile(path, number);
    for (int key : keys)
        page.Include(key);
    return page;
}

std::vector<int> GroupIds(const PageSources& sources)
{
    std::vector<int> ids;
    for (int i = 0; i < sources.GetGroupCount(); ++i)
        ids.push_back(sources.GetGroupIdAt(i));
    return ids;
}

// Walks the list by position but asks for the command by id, so the result lines up with GroupIds.
std::vector<int> CommandIds(const PageSources& sources)
{
    std::vector<int> commandIds;
    for (int i = 0; i < sources.GetGroupCount(); ++i)
        commandIds.push_back(sources.GetGroupCommandId(sources.GetGroupIdAt(i)));
    return commandIds;
}

PageSources WithGroups(const std::vector<int>& ids)
{
    PageSources sources(nullptr);
    // CreateGroup takes the id it is given, unlike AddGroup, so a test can leave gaps or an
    // unsorted order.
    for (int id : ids)
        sources.CreateGroup(id);
    return sources;
}

TEST(PageSourcesGroups, AddTakesTheLowestFreeIdAndRenumbersCommands)
{
    PageSources sources = WithGroups({0, 1, 3});
    EXPECT_EQ(sources.AddGroup(), 2);
    // Id 2 fills the gap, but the new group goes to the end of the list.
    EXPECT_EQ(GroupIds(sources), (std::vector<int>{0, 1, 3, 2}));
    // Commands count up from 3000 in the order of the ids, not of the list: id 2 gets 3002
    // although it stands last, and id 3 gets 3003.
    EXPECT_EQ(CommandIds(sources), (std::vector<int>{3000, 3001, 3003, 3002}));
    EXPECT_EQ(sources.GetGroupIdByCommand(3003), 3);
    // The two lookups report failure differently: no group is -1, no command is 0.
    EXPECT_EQ(sources.GetGroupIdByCommand(3004), -1);
    EXPECT_EQ(sources.GetGroupCommandId(9), 0);
}

TEST(PageSourcesGroups, RemoveRenumbers)
{
    PageSources sources = WithGroups({0, 1, 2});
    EXPECT_TRUE(sources.RemoveGroup(1));
    EXPECT_FALSE(sources.RemoveGroup(1));
    EXPECT_EQ(CommandIds(sources), (std::vector<int>{3000, 3001}));
    // With ids 0 and 2 left, id 2 is the second in order and takes over 3001, so a command number
    // must not be kept across a removal.
    EXPECT_EQ(sources.GetGroupIdByCommand(3001), 2);
}

TEST(PageSourcesGroups, ThirtyGroupsAtMost)
{
    PageSources sources(nullptr);
    for (int i = 0; i < PageSources::kMaxGroups; ++i)
        EXPECT_EQ(sources.AddGroup(), i);
    EXPECT_EQ(sources.AddGroup(), -1);
    // None of these adds a group: ids run from 0 to 29, -1 is out of range, and 4 is taken.
    sources.CreateGroup(30);
    sources.CreateGroup(-1);
    sources.CreateGroup(4);
    EXPECT_EQ(sources.GetGroupCount(), 30);
}

TEST(PageSourcesGroups, CurrentGroupId)
{
    struct Case {
        std::vector<int> groups;
        int expected;
    };
    // Group 4 is wanted in all cases. Where it is missing, group 0 takes its place; without a
    // group 0 it is group 2 of {2, 3}, and without groups the result is -1.
    for (const Case& c : {Case{{2, 0}, 0}, Case{{2, 3}, 2}, Case{{}, -1}, Case{{4, 0}, 4}}) {
        PageSources sources = WithGroups(c.groups);
        // The setter returns the wanted id even when no such group exists; the fallback happens on
        // reading.
        EXPECT_EQ(sources.SetCurrentGroupId(4), 4);
        EXPECT_EQ(sources.GetCurrentGroupId(), c.expected);
    }
}

TEST(PageSourcesGroups, WindowIdsByCommand)
{
    PageSources sources = WithGroups({0, 5});
    sources.SetGroupWindowId(77, 5);
    // Group 5 is the second by id, so its command is 3001. A group without a window and an unknown
    // command both give 0.
    EXPECT_EQ(sources.GetWindowIdByCommand(3001), 77);
    EXPECT_EQ(sources.GetWindowIdByCommand(3000), 0);
    EXPECT_EQ(sources.GetWindowIdByCommand(3009), 0);
}

TEST(PageSourcesGroups, IsEmpty)
{
    EXPECT_TRUE(WithGroups({}).IsEmpty());
    EXPECT_TRUE(WithGroups({0}).IsEmpty());
    // Two groups count as content even without pages.
    EXPECT_FALSE(WithGroups({0, 1}).IsEmpty());
    PageSources one = WithGroups({0});
    one.InsertPage(Page("/a.pdf", 1), 0, -1);
    EXPECT_FALSE(one.IsEmpty());
}

// Groups [id 2: pages a, b; id 0: page c].
class PageSourcesJob : public testing::Test {
protected:
    void SetUp() override
    {
        m_sources.CreateGroup(2);
        m_sources.CreateGroup(0);
        // Page a holds both keys, a scale factor and a repeat, so a lookup that lands on b or c
        // shows.
        SourcePage a = Page("/a.pdf", 1, {3, 4});
        a.SetScaleFactor(2.0);
        a.SetRepeat(3);
        m_sources.InsertPage(a, 2, -1);
        m_sources.InsertPage(Page("/b.pdf", 1, {4}), 2, -1);
        m_sources.InsertPage(Page("/c.pdf", 1, {3}), 0, -1);
    }

    PageSources m_sources{nullptr};
};

TEST_F(PageSourcesJob, LookupsOfUnknownGroupsUseTheDefaultGroup)
{
    // The argument order varies: GetPage and FindPageInView take the key before the group, while
    // the counting, repeat and scale calls take the group first.
    EXPECT_FALSE(m_sources.GetPage(5, 9, 3).IsValid());
    int index = 7;
    EXPECT_FALSE(m_sources.FindPageInView(3, 9, 0, index).IsValid());
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(m_sources.GetPageAt(9, 0).IsValid());
    EXPECT_EQ(m_sources.CountPagesInView(9, 3), 0);
    int repeat = 5;
    EXPECT_FALSE(m_sources.GetPageRepeat(9, 3, 0, repeat));
    EXPECT_EQ(repeat, 0);
    double factor = 0;
    EXPECT_EQ(m_sources.GetPageScale(9, 3, 0, factor), kScaleAsImposition);
    EXPECT_DOUBLE_EQ(factor, 1.0);
    EXPECT_EQ(m_sources.GetGroup(9).GetId(), -1);

    EXPECT_EQ(m_sources.GetPage(3, 2, 0).GetFileName(), "/a.pdf");
    EXPECT_EQ(m_sources.CountPagesInView(2, 4), 2);
    EXPECT_TRUE(m_sources.GetPageRepeat(2, 3, 0, repeat));
    EXPECT_EQ(repeat, 3);
    // Setting a factor on the page in SetUp also switched its scale mode to its own factor.
    EXPECT_EQ(m_sources.GetPageScale(2, 3, 0, factor), kScaleOwnFactor);
    EXPECT_DOUBLE_EQ(factor, 2.0);
}

TEST_F(PageSourcesJob, InsertingIntoAnUnknownGroupIsRefused)
{
    EXPECT_EQ(m_sources.InsertPage(Page("/d.pdf", 1), 9, 0), -1);
    // An unknown id leads to the shared default group, so a page inserted there would turn up in
    // all such lookups.
    EXPECT_EQ(m_sources.GetGroup(9).GetCount(), 0);
    EXPECT_EQ(m_sources.InsertPage(Page("/d.pdf", 1), 0, 0), 0);
}

TEST_F(PageSourcesJob, QuickModeKeepsTheFirstGroupAsGroupZero)
{
    // Mode 2 leaves both groups as they are.
    m_sources.ApplyJobMode(2, 8);
    EXPECT_EQ(m_sources.GetGroupCount(), 2);

    m_sources.ApplyJobMode(JobMode::kQuick, 8);
    // The group kept is the first in the list, id 2, which is renumbered to 0; the former group 0
    // with page c is gone.
    ASSERT_EQ(GroupIds(m_sources), std::vector<int>{0});
    EXPECT_EQ(m_sources.GetGroupCommandId(0), 3000);
    const PageGroup& group = m_sources.GetGroup(0);
    ASSERT_EQ(group.GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(group.GetPage(i).GetUsageKeys(), std::vector<int>{8});
        EXPECT_EQ(group.GetPage(i).GetScaleMode(), kScaleAsImposition);
        EXPECT_EQ(group.GetPage(i).GetRepeat(), 0);
    }
    // The factor itself survives; just the mode decides that it is no longer applied.
    EXPECT_DOUBLE_EQ(group.GetPage(0).GetScaleFactor(), 2.0);
    EXPECT_EQ(group.GetPage(1).GetFileName(), "/b.pdf");
    EXPECT_EQ(m_sources.CountPagesInView(0, 8), 2);
}

TEST_F(PageSourcesJob, ResetKeepsTheFirstGroupEmpty)
{
    m_sources.CreateGroup(7);
    m_sources.Reset();
    // The first in the list stays, with its id 2, not the group with the lowest id.
    EXPECT_EQ(GroupIds(m_sources), std::vector<int>{2});
    EXPECT_EQ(m_sources.GetGroup(2).GetCount(), 0);
}

TEST(PageSourcesGroups, ResetAndQuickModeWithoutGroups)
{
    PageSources sources(nullptr);
    sources.Reset();
    sources.ApplyJobMode(JobMode::kQuick, 0);
    EXPECT_EQ(sources.GetGroupCount(), 0);
    EXPECT_EQ(sources.GetCurrentGroupId(), -1);
}

TEST_F(PageSourcesJob, JobWideKeyChanges)
{
    EXPECT_FALSE(m_sources.IsKeyUsed(kCommonUsageKey));
    m_sources.AddUsageKeyToAll(kCommonUsageKey);
    EXPECT_EQ(m_sources.CountPagesInView(2, kCommonUsageKey), 2);
    EXPECT_EQ(m_sources.CountPagesInView(0, kCommonUsageKey), 1);
    m_sources.RemoveUsageKey(4);
    EXPECT_FALSE(m_sources.IsKeyUsed(4));
    EXPECT_TRUE(m_sources.IsKeyUsed(3));

    // Key 9 draws from group 2 beside the imposition with key 3, which uses page a.
    m_sources.AssignRemainingPages(9, {{3, 2}});
    EXPECT_EQ(m_sources.CountPagesInView(2, 9), 1);
    EXPECT_EQ(m_sources.GetPage(9, 2, 0).GetFileName(), "/b.pdf");
    EXPECT_EQ(m_sources.CountPagesInView(0, 9), 1);
}

TEST_F(PageSourcesJob, CopiesAreDeep)
{
    PageSources copy(m_sources);
    // The copy is changed in both ways, by a page added to a shared id and by a group removed, and
    // the original must show neither.
    copy.InsertPage(Page("/e.pdf", 1), 2, -1);
    copy.RemoveGroup(0);
    EXPECT_EQ(m_sources.GetGroup(2).GetCount(), 2);
    EXPECT_EQ(m_sources.GetGroupCount(), 2);
    m_sources = copy;
    EXPECT_EQ(m_sources.GetGroup(2).GetCount(), 3);
}

TEST_F(PageSourcesJob, RelinkAndConvertApplyToEveryGroup)
{
    m_sources.RelinkFile("/b.pdf", "/moved/b.pdf");
    EXPECT_EQ(m_sources.GetPageAt(2, 1).GetFileName(), "/moved/b.pdf");
    // The box is set in group 0 and the path above in group 2, so the two changes together reach
    // both groups.
    m_sources.GetGroup(0).GetPage(0).SetTrimBox(DRect(0, 25.4, 25.4, 25.4));
    m_sources.ConvertUnits(kUnitMillimetre, kUnitInch);
    EXPECT_TRUE(m_sources.GetPageAt(0, 0).GetTrimBox().IsEqual(DRect(0, 1, 1, 1)));
}

TEST(PageSourcesRegistry, PurgeDropsDuplicatesAndUnusedFiles)
{
    RecordingHostLink host;
    TempDir dir;
    const wxString used = dir.FileWx("A.pdf");
    PageSources sources(nullptr);
    sources.CreateGroup(0);
    sources.InsertPage(Page(used, 1), 0, -1);
    SourceFileRegistry& registry = sources.GetRegistry();
    registry.AddWithStamp(used, 1, 10, 20);
    registry.AddWithStamp(dir.FileWx("a.pdf"), 1, 10, 20);  // another file on this platform
    // Merging compares paths as written, so the same file can come in under another spelling.
    SourceFileRegistry other;
    // It names the same file as A.pdf once "sub/.." is resolved, so the purge must treat it as a
    // duplicate.
    other.AddWithStamp(dir.FileWx("sub/../A.pdf"), 2, 10, 20);
    registry.MergeFrom(other);
    // All three entries must be there first, or the purge would have less to prove.
    ASSERT_EQ(registry.GetCount(), 3);

    int cleared = 0;
    host.clearPreviews = [&cleared] { ++cleared; };
    sources.PurgeRegistry();

    // The other spelling goes as a duplicate and a.pdf because no page uses it. Two entries are
    // dropped, but the previews are cleared once.
    ASSERT_EQ(registry.GetCount(), 1);
    EXPECT_EQ(registry.GetPath(0), used);
    EXPECT_EQ(cleared, 1);
}

TEST(PageSourcesRegistry, RemovingAGroupPurgesItsFiles)
{
    PageSources sources(nullptr);
    sources.CreateGroup(0);
    sources.CreateGroup(1);
    sources.InsertPage(Page("/x/one.pdf", 1), 0, -1);
    sources.InsertPage(Page("/x/two.pdf", 1), 1, -1);
    sources.GetRegistry().AddWithStamp("/x/one.pdf", 1, 1, 1);
    sources.GetRegistry().AddWithStamp("/x/two.pdf", 1, 1, 1);
    // Page two.pdf was used in group 1 alone, so its registry entry goes with the group, without a
    // call to PurgeRegistry.
    ASSERT_TRUE(sources.RemoveGroup(1));
    ASSERT_EQ(sources.GetRegistry().GetCount(), 1);
    EXPECT_EQ(sources.GetRegistry().GetPath(0), "/x/one.pdf");
}

} // namespace
