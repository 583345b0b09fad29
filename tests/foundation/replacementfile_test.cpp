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
    EXPECT_FALSE(fs::exists(fs::symlink_status(Path() + "~")));

    ReplacementFile file(Path());
    EXPECT_TRUE(file.Write("new", 3));
    EXPECT_TRUE(file.Commit());
    EXPECT_EQ(ReadFileBytes(Path()), (Bytes{'n', 'e', 'w'}));
    EXPECT_FALSE(fs::exists(fs::symlink_status(Path() + "~")));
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
