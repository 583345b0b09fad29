#include "foundation/replacementfile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/filebytes.h"
#include "tests/support/tempdir.h"

namespace {

namespace fs = std::filesystem;

class ReplacementFileTest : public testing::Test {
protected:
    std::string Path() const { return dir.File("settings.ini").string(); }

    TempDir dir;
};

// Until the commit the old file is whole; a file given up (a failed write, a throw) leaves it so,
// and nothing under the temporary name.
TEST_F(ReplacementFileTest, TheOldFileStaysUntilTheCommit)
{
    const Bytes old{'o', 'l', 'd'};
    WriteFileBytes(Path(), old);
    {
        ReplacementFile file(Path());
        ASSERT_TRUE(file.IsOpen());
        EXPECT_TRUE(file.Write("new", 3));
        EXPECT_EQ(ReadFileBytes(Path()), old);
    }
    EXPECT_EQ(ReadFileBytes(Path()), old);
    EXPECT_TRUE(TemporariesOf(Path()).empty());

    ReplacementFile file(Path());
    EXPECT_TRUE(file.Write("new", 3));
    EXPECT_TRUE(file.Commit());
    EXPECT_EQ(ReadFileBytes(Path()), (Bytes{'n', 'e', 'w'}));
    EXPECT_TRUE(TemporariesOf(Path()).empty());
}

// A file the user made private stays private after it is replaced; a new file is made as any.
TEST_F(ReplacementFileTest, AReplacedFileKeepsItsPermissions)
{
    WriteFileBytes(Path(), Bytes{'o', 'l', 'd'});
    fs::permissions(Path(), fs::perms::owner_read | fs::perms::owner_write);
    {
        ReplacementFile file(Path());
        EXPECT_TRUE(file.Write("new", 3) && file.Commit());
    }
    EXPECT_EQ(fs::status(Path()).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    ReplacementFile fresh(dir.File("fresh.ini").string());
    EXPECT_TRUE(fresh.Write("new", 3) && fresh.Commit());
    EXPECT_NE(fs::status(dir.File("fresh.ini")).permissions() & fs::perms::owner_write, fs::perms::none);
}

// Two programs replacing one file at once each write a temporary file of their own, and each
// commit gives the file that program's bytes. They shared one name: the second removed the
// first's file and made its own there, and the first commit gave the file the second's bytes.
TEST_F(ReplacementFileTest, TwoWritersNeverShareATemporaryFile)
{
    WriteFileBytes(Path(), Bytes{'o', 'l', 'd'});
    ReplacementFile first(Path());
    ASSERT_TRUE(first.Write("first", 5));
    ReplacementFile second(Path());
    ASSERT_TRUE(second.Write("second", 6));
    ASSERT_TRUE(first.IsOpen() && second.IsOpen());
    EXPECT_EQ(TemporariesOf(Path()).size(), 2u);
    EXPECT_TRUE(first.Commit());
    EXPECT_EQ(ReadFileBytes(Path()), (Bytes{'f', 'i', 'r', 's', 't'}));
    EXPECT_TRUE(second.Commit());
    EXPECT_EQ(ReadFileBytes(Path()), (Bytes{'s', 'e', 'c', 'o', 'n', 'd'}));
    EXPECT_TRUE(TemporariesOf(Path()).empty());
}

// What stands beside the file under a temporary name (another program's write, a killed one's
// file, a link) is neither written through nor removed.
TEST_F(ReplacementFileTest, WhatStandsUnderATemporaryNameIsLeftAlone)
{
    const Bytes other{'o', 't', 'h', 'e', 'r'};
    WriteFileBytes(dir.File("other.bin"), other);
    fs::create_symlink(dir.File("other.bin"), Path() + "~");
    WriteFileBytes(Path() + "~half", Bytes{'h', 'a', 'l', 'f'});
    ReplacementFile file(Path());
    EXPECT_TRUE(file.Write("new", 3) && file.Commit());
    EXPECT_EQ(ReadFileBytes(Path()), (Bytes{'n', 'e', 'w'}));
    EXPECT_FALSE(fs::is_symlink(Path()));
    EXPECT_EQ(ReadFileBytes(dir.File("other.bin")), other);
    EXPECT_TRUE(fs::is_symlink(Path() + "~"));
    EXPECT_EQ(ReadFileBytes(Path() + "~half"), (Bytes{'h', 'a', 'l', 'f'}));
}

// A folder that is not there: nothing is written, nothing made.
TEST_F(ReplacementFileTest, AFileThatCannotBeMadeFailsEveryStep)
{
    ReplacementFile file(dir.File("absent/settings.ini").string());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Write("new", 3));
    EXPECT_FALSE(file.Commit());
    EXPECT_FALSE(fs::exists(dir.File("absent")));
}

} // namespace
