/*
 * Checks that a critical section counts its owner's entries: the owning thread may enter again,
 * and another thread gets in only after each entry has been left.
 */
#include "platform/win32/criticalsection.h"

#include <thread>

#include <gtest/gtest.h>

namespace {

TEST(CriticalSection, OwnerMayEnterAgain)
{
    CriticalSection section;
    CriticalSectionLock outer(section);
    CriticalSectionLock inner(section);
    EXPECT_TRUE(section.TryEnter());
    section.Leave();
}

TEST(CriticalSection, OtherThreadWaitsUntilEveryEntryIsLeft)
{
    CriticalSection section;
    section.Enter();
    section.Enter();
    bool taken = true;
    // Tried on a second thread, since the owner's own attempt would succeed; join makes the result
    // ready to read.
    std::thread([&] { taken = section.TryEnter(); }).join();
    EXPECT_FALSE(taken);

    section.Leave();
    std::thread([&] { taken = section.TryEnter(); }).join();
    EXPECT_FALSE(taken); // still held once

    section.Leave();
    std::thread([&] {
        taken = section.TryEnter();
        if (taken)
            section.Leave();
    }).join();
    EXPECT_TRUE(taken);
}

} // namespace
