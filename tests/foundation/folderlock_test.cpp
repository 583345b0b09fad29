#include "foundation/folderlock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/tempdir.h"

namespace {

// The first program on a folder holds the lock for as long as it runs; a second one is told it
// is held; once the first one has gone, however it ended, the lock is free again: a program
// killed while it held it leaves no stale lock behind.
TEST(FolderLockTest, IsHeldByTheFirstProgramUntilItEndsHoweverItEnds)
{
    TempDir dir;
    const wxString file = dir.FileWx("Trovane.lock");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        ::close(ready[0]);
        FolderLock lock(file);
        const char held = lock.IsHeldElsewhere() ? 'n' : 'y';
        if (::write(ready[1], &held, 1) != 1)
            ::_exit(2);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(held, 'y');
    {
        const FolderLock second(file);
        EXPECT_TRUE(second.IsHeldElsewhere());
    }
    ::kill(first, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    const FolderLock afterTheCrash(file);
    EXPECT_FALSE(afterTheCrash.IsHeldElsewhere());
    EXPECT_TRUE(std::filesystem::exists(dir.File("Trovane.lock")));
}

// A folder where no lock file can be made is taken as free: the program goes on as it would
// alone there.
TEST(FolderLockTest, AFolderWithoutALockFileIsTakenAsFree)
{
    TempDir dir;
    const FolderLock lock(dir.FileWx("missing/Trovane.lock"));
    EXPECT_FALSE(lock.IsHeldElsewhere());
}

} // namespace
