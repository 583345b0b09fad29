/*
 * Checks the queue from which pages are handed out to the fronts and backs of sheets. Pages are
 * pushed by number, the head of a side is peeked at, and Pop counts one use, so an entry leaves
 * after its repeats are used up. The flags of most calls mean back and then automatic or alternate
 * choice of side.
 */
#include "engine/pagefeed.h"

#include <gtest/gtest.h>

#include "tests/engine/assignmentfixture.h"

namespace {

class PageFeedTest : public ::testing::Test {
protected:
    // Three pages give the valid numbers 0, 1 and 2.
    void SetUp() override { AddPages(*fixture.job, 3, kKey); }

    static constexpr int kKey = 0;
    EngineJob fixture;
    PageFeed feed{0};
    const PageSources& Sources() { return fixture.job->GetSources(); }
};

TEST_F(PageFeedTest, FrontAndBackKeepSeparateQueues)
{
    feed.Push(Sources(), kKey, 0, false, false);
    feed.Push(Sources(), kKey, 1, true, false);
    EXPECT_EQ(feed.PeekPageNumber(false, false), 0);
    EXPECT_EQ(feed.PeekPageNumber(true, false), 1);
    feed.SwapSides();
    EXPECT_EQ(feed.PeekPageNumber(false, false), 1);
    EXPECT_EQ(feed.GetMaxPage(), 1);
}

TEST_F(PageFeedTest, AutomaticChoiceTakesTheOlderHead)
{
    feed.Push(Sources(), kKey, 0, true, false);
    feed.Push(Sources(), kKey, 1, false, false);
    // Page 0 was pushed first, though on the back, so it wins over the front's page 1.
    EXPECT_EQ(feed.PeekPageNumber(false, true), 0);
    // Back and automatic together name no side.
    EXPECT_EQ(feed.PeekPageNumber(true, true), -1);
    EXPECT_TRUE(feed.IsHeadGap(true, true));
}

TEST_F(PageFeedTest, AlternatePushesStartOnAAfterAReset)
{
    // After the reset the first alternate push goes to the front and the second to the back.
    feed.ResetLastSide();
    feed.Push(Sources(), kKey, 0, false, true);
    feed.Push(Sources(), kKey, 1, false, true);
    EXPECT_EQ(feed.PeekPageNumber(false, false), 0);
    EXPECT_EQ(feed.PeekPageNumber(true, false), 1);
    // An alternate push on the back is no push at all.
    feed.Push(Sources(), kKey, 2, true, true);
    EXPECT_EQ(feed.GetMaxPage(), 1);
}

TEST_F(PageFeedTest, RepeatsCountUsesUntilTheEntryLeaves)
{
    feed.Push(Sources(), kKey, 0, false, false);
    EXPECT_FALSE(feed.IsHeadRepeatSet(false, false));
    // With a repeat of 2 the first Pop leaves page 0 at the head and the second removes it, which
    // makes two uses in all.
    feed.SetHeadRepeat(2, false, false);
    feed.Pop(false, false);
    EXPECT_EQ(feed.PeekPageIndex(false, false), 0);
    EXPECT_FALSE(feed.IsExhausted());
    feed.Pop(false, false);
    EXPECT_EQ(feed.PeekPageIndex(false, false), -1);
    EXPECT_TRUE(feed.IsExhausted());
    EXPECT_EQ(feed.GetConsumedCount(), 2);
}

TEST_F(PageFeedTest, APlaceholderIsAGapThatCountsNoUse)
{
    // Number 3 is one past the last page. The entry keeps its number and its place in the queue
    // but has no page index, and it raises neither the highest page nor the use count.
    feed.Push(Sources(), kKey, 3, false, false);
    EXPECT_TRUE(feed.IsHeadGap(false, false));
    EXPECT_TRUE(feed.IsHeadRepeatSet(false, false));
    EXPECT_EQ(feed.PeekPageNumber(false, false), 3);
    EXPECT_EQ(feed.PeekPageIndex(false, false), -1);
    EXPECT_FALSE(feed.WasLastPushUsable(false, false));
    EXPECT_EQ(feed.GetMaxPage(), -1);
    feed.Pop(false, false);
    EXPECT_EQ(feed.GetConsumedCount(), 0);
}

} // namespace
