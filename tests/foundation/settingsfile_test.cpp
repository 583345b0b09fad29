#include "foundation/settingsfile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "foundation/ownedfiles.h"
#include "tests/support/filebytes.h"
#include "tests/support/tempdir.h"

namespace {

namespace fs = std::filesystem;

struct Place {
    ino_t inode = 0;
    Bytes bytes;
    bool operator==(const Place& other) const { return inode == other.inode && bytes == other.bytes; }
};

Place PlaceOf(const fs::path& file)
{
    Place place;
    struct stat held {};
    if (::stat(file.c_str(), &held) == 0)
        place.inode = held.st_ino;
    place.bytes = ReadFileBytes(file);
    return place;
}

// Reads the file for use as the settings files are: its text taken whole, nothing to mend.
MendedSettings ReadForUse(const fs::path& file)
{
    SettingsFileUse use;
    use.parse = [](const std::string&) { return false; };
    use.writeMended = [] { return false; };
    return ReadSettingsFileForUse(wxString::FromUTF8(file.string()), use);
}

struct WriteCase {
    const char* name;
    // Prepares the file and what the run read of it.
    std::function<void(const fs::path& file)> make;
    std::size_t size;
    SettingsFileWrite expected;
};

class SettingsFileWriteTest : public testing::TestWithParam<WriteCase> {
protected:
    void SetUp() override { ForgetHeldOwnedFiles(); }
    void TearDown() override { ForgetHeldOwnedFiles(); }

    TempDir dir;
};

// The program never writes a settings file that its own reader would refuse, nor one it did not
// read whole or that is read-only: each stays with its inode and bytes. A file over the limit, or
// left unread, was replaced by one holding only what the run had.
TEST_P(SettingsFileWriteTest, WritesOnlyWhatItsReaderTakesOverAFileItMayWrite)
{
    const fs::path file = dir.File("Marks.trv");
    WriteFileBytes(file, Bytes{'o', 'l', 'd'});
    GetParam().make(file);
    const Place before = PlaceOf(file);
    const wxString path = wxString::FromUTF8(file.string());
    EXPECT_EQ(WriteOwnedFile(path, std::string(GetParam().size, 'x')), GetParam().expected);
    if (GetParam().expected == SettingsFileWrite::kWritten) {
        EXPECT_EQ(fs::file_size(file), GetParam().size);
    } else {
        EXPECT_TRUE(PlaceOf(file) == before);
    }
    EXPECT_TRUE(TemporariesOf(file).empty());
    fs::permissions(file, fs::perms::owner_all);
}

INSTANTIATE_TEST_SUITE_P(Table, SettingsFileWriteTest, testing::Values(
    WriteCase{"AtTheLimit", [](const fs::path& file) { ReadForUse(file); }, kSettingsFileLimit,
              SettingsFileWrite::kWritten},
    WriteCase{"OverTheLimit", [](const fs::path& file) { ReadForUse(file); }, kSettingsFileLimit + 1,
              SettingsFileWrite::kTooLarge},
    WriteCase{"LeftUnreadAsTooLarge",
              [](const fs::path& file) {
                  fs::resize_file(file, kSettingsFileLimit + 200 * 1024);
                  EXPECT_EQ(ReadForUse(file).result, MendedSettingsRead::kNotRead);
              },
              10, SettingsFileWrite::kHeld},
    WriteCase{"ReadOnly",
              [](const fs::path& file) {
                  fs::permissions(file, fs::perms::owner_read);
                  ReadForUse(file);
              },
              10, SettingsFileWrite::kHeld}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// A file held for being left unread is written again once a later read took it whole: the user
// mended it while the program ran.
TEST(SettingsFileTest, AFileReadWholeAgainMayBeWrittenAgain)
{
    ForgetHeldOwnedFiles();
    TempDir dir;
    const fs::path file = dir.File("user.ini");
    WriteFileBytes(file, Bytes(kSettingsFileLimit + 1, 'x'));
    const MendedSettings unread = ReadForUse(file);
    EXPECT_FALSE(unread.MayBeWritten());
    EXPECT_TRUE(IsOwnedFileHeld(wxString::FromUTF8(file.string())));
    EXPECT_FALSE(WriteSettingsFile(wxString::FromUTF8(file.string()), "[main]\n"));
    WriteFileBytes(file, Bytes{'[', 'a', ']', '\n'});
    EXPECT_TRUE(ReadForUse(file).MayBeWritten());
    EXPECT_TRUE(WriteSettingsFile(wxString::FromUTF8(file.string()), "[main]\n"));
    EXPECT_EQ(ReadFileBytes(file), (Bytes{'[', 'm', 'a', 'i', 'n', ']', '\n'}));
    ForgetHeldOwnedFiles();
}

} // namespace
