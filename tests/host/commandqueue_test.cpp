/*
 * Pins down how command items compare and how a queue adds, takes, merges and drops them. The
 * tests share three constant items with different codes, so comparing a popped item with them
 * shows which one was taken.
 */
#include "host/commandqueue.h"

#include <gtest/gtest.h>

namespace {

// The first two differ in their code alone, the text and value being the same.
const CommandItem kChanged(2006, "/jobs/a.pdf", 0);
const CommandItem kClosed(2009, "/jobs/a.pdf", 0);
const CommandItem kError(2012, "Disk full", 0);

TEST(CommandItem, EqualOnlyWithEqualCodeValueAndText)
{
    EXPECT_EQ(kChanged, CommandItem(2006, "/jobs/a.pdf", 0));
    EXPECT_FALSE(kChanged == CommandItem(2006, "/jobs/A.pdf", 0)); // case counts
    EXPECT_FALSE(kChanged == CommandItem(2006, "/jobs/a.pdf", 1));
    EXPECT_FALSE(kChanged == kClosed);
}

TEST(CommandQueue, AddUniqueKeepsOneOfEqualItems)
{
    CommandQueue queue;
    for (int i = 0; i < 3; ++i)
        queue.AddUnique(kChanged);
    queue.AddUnique(kClosed);
    EXPECT_EQ(queue.GetCount(), 2);
}

TEST(CommandQueue, PopTakesFirstOrFirstOfCode)
{
    CommandQueue queue;
    queue.Append(kChanged, 1);
    queue.Append(kError, 2);
    queue.Append(kClosed, 1);

    // Code 2009 is taken from behind the others; code 0 takes whatever is first.
    EXPECT_EQ(queue.Pop(2009), kClosed);
    EXPECT_EQ(queue.Pop(0), kChanged);
    EXPECT_EQ(queue.Pop(2012), kError);
    // Append's second argument is a number of copies: 1 + 2 + 1 items less three pops leave one
    // kError.
    EXPECT_EQ(queue.GetCount(), 1);
}

TEST(CommandQueue, PopOfAbsentCodeGivesEmptyItemAndLeavesQueue)
{
    CommandQueue queue;
    queue.Append(kChanged, 1);
    // An absent code is answered with an item of code 0, not with the first item.
    const CommandItem item = queue.Pop(2021);
    EXPECT_EQ(item.GetCode(), 0);
    EXPECT_EQ(item.GetValue(), 0);
    EXPECT_TRUE(item.GetText().empty());
    EXPECT_EQ(queue.GetCount(), 1);

    CommandQueue empty;
    EXPECT_EQ(empty.Pop(0).GetCode(), 0);
}

TEST(CommandQueue, MergeMovesInOrderWithoutDuplicates)
{
    CommandQueue ready;
    ready.Append(kChanged, 1);
    CommandQueue held;
    held.Append(kError, 1);
    held.Append(kChanged, 1);
    held.Append(kClosed, 1);

    // kChanged is already in ready, so it keeps its place in front and is not added again; the
    // others follow in held's order.
    ready.Merge(held);
    EXPECT_FALSE(held.HasItems());
    EXPECT_EQ(ready.Pop(0), kChanged);
    EXPECT_EQ(ready.Pop(0), kError);
    EXPECT_EQ(ready.Pop(0), kClosed);
    EXPECT_FALSE(ready.HasItems());
}

TEST(CommandQueue, RemoveQueuedDropsWhatTheOtherHolds)
{
    CommandQueue held;
    held.Append(kChanged, 2);
    held.Append(kError, 1);
    CommandQueue ready;
    ready.Append(kChanged, 1);

    // A single kChanged in ready removes both copies from held.
    held.RemoveQueued(ready);
    EXPECT_EQ(held.GetCount(), 1);
    EXPECT_EQ(held.Pop(0), kError);
}

} // namespace
