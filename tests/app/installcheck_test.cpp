/*
 * Checks what is reported when machine.ini gives no usable program folder. Each test writes a
 * broken file or a wrong folder name into a temporary folder, then asks the settings code for the
 * program folder and for the explanation. That text has to quote the path and give the specific
 * cause, so the expected strings must change together with the messages.
 */
#include "app/installcheck.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include <wx/init.h>

#include "app/settings.h"
#include "app/settingsnotes.h"
#include "foundation/settingsfile.h"
#include "tests/support/tempdir.h"

namespace {

// The toolkit is shared by the suite, while gtest builds a new fixture, and with it a new dir, for
// each test.
class InstallCheckTest : public testing::Test {
protected:
    // The configuration class asks the application for the standard folders.
    static void SetUpTestSuite() { s_toolkit = std::make_unique<wxInitializer>(); }
    static void TearDownTestSuite() { s_toolkit.reset(); }
    static inline std::unique_ptr<wxInitializer> s_toolkit;

    // Points the settings at dir before the test body opens them, so the machine.ini written there
    // is the one read.
    void SetUp() override { SetSettingsLocation(SettingsLocationInFolder(dir.FileWx(""))); }
    void TearDown() override { ForgetSettingsNotes(); }

    TempDir dir;
};

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the next call reads them.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string RandomFileBytes(size_t count)
{
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 generator(53);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

} // namespace

// The installer's file in every form that leaves the program folder unknown: the settings
// name none, and the reason names the file and what is wrong with it.
TEST_F(InstallCheckTest, EveryBrokenFormNamesTheFileAndWhatIsWrong)
{
    const std::filesystem::path machine = dir.File("machine.ini");
    struct Case {
        const char* name;
        void (*damage)(const std::filesystem::path&);
        const char* cause;
    };
    // In the path that is not UTF-8, the byte E9 opens a three-byte sequence but a slash follows
    // it.
    const Case cases[] = {
        {"missing", [](const std::filesystem::path&) {}, "that names the program folder is missing."},
        {"empty", [](const std::filesystem::path& p) { WriteBytes(p, ""); }, "names no program folder"},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, "is a folder"},
        {"a pipe", [](const std::filesystem::path& p) { ::mkfifo(p.c_str(), 0644); }, "is not a regular file"},
        {"random bytes", [](const std::filesystem::path& p) { WriteBytes(p, RandomFileBytes(4096)); },
         "holds lines that are not UTF-8 text"},
        {"a program folder not in UTF-8",
         [](const std::filesystem::path& p) { WriteBytes(p, "[Path]\nProgram Path=/opt/Trovan\xE9/\n"); },
         "holds lines that are not UTF-8 text"},
        {"over 1 MB",
         [](const std::filesystem::path& p) {
             // The entry comes first and is valid; the filler alone reaches the limit, so the
             // whole file exceeds it by the length of the other text.
             WriteBytes(p, "[Path]\nProgram Path=/opt/trovane/\n" + std::string(kSettingsFileLimit, '#'));
         },
         "is larger than 1 MB"},
        {"unreadable",
         [](const std::filesystem::path& p) {
             WriteBytes(p, "[Path]\nProgram Path=/opt/trovane/\n");
             std::filesystem::permissions(p, std::filesystem::perms::none);
         },
         "cannot be read: Permission denied."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left a file, a folder or a pipe; remove_all takes each of
        // them, and the missing case relies on it.
        std::filesystem::remove_all(machine);
        c.damage(machine);
        if (std::string(c.name) == "unreadable" && ::geteuid() == 0) {
            std::cout << "[  SKIPPED ] unreadable: root reads a file whatever its mode" << std::endl;
            continue;
        }
        // Only a regular file is opened here: opening a pipe that has no writer would block the
        // test.
        const std::string before = std::filesystem::is_regular_file(machine) ? ReadBytes(machine) : std::string();
        wxString program;
        EXPECT_FALSE(OpenSettings()->Read("Path/Program Path", &program)) << program;
        // A file the program refuses is left exactly as it was.
        if (std::filesystem::is_regular_file(machine)) {
            EXPECT_EQ(ReadBytes(machine), before);
        }
        const wxString text = DescribeMissingProgramFolder(GetSettingsLocation());
        EXPECT_TRUE(text.Contains("\"" + dir.FileWx("machine.ini") + "\"")) << text;
        EXPECT_TRUE(text.Contains(c.cause)) << text;
    }
    // The last case leaves a file without permissions, even when it is skipped, because the damage
    // is done before the skip.
    std::filesystem::permissions(machine, std::filesystem::perms::owner_all);
}

// A program folder that the settings name but that is not there passed the install check, and
// only the language file's box appeared: the check names the folder, the file and the cause.
TEST_F(InstallCheckTest, AProgramFolderThatIsNotThereIsNamedWithTheCause)
{
    // Serves twice: as a file where a folder is expected, and as a parent that no path can pass
    // through.
    std::ofstream(dir.File("plain")) << "a file";
    struct Case {
        wxString folder;
        const char* cause;
    };
    const Case cases[] = {
        {dir.FileWx("gone") + "/", "cannot be found: No such file or directory."},
        {dir.FileWx("plain"), "is not a folder."},
        {dir.FileWx("plain") + "/program/", "cannot be found: Not a directory."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        WriteBytes(dir.File("machine.ini"), "[Path]\nProgram Path=" + c.folder.utf8_string() + "\n");
        wxString folder;
        wxString problem;
        EXPECT_FALSE(ReadProgramFolder(folder, problem));
        // The folder is quoted just as machine.ini spells it, with or without the closing slash.
        EXPECT_TRUE(problem.Contains("\"" + c.folder + "\"")) << problem;
        EXPECT_TRUE(problem.Contains("\"" + dir.FileWx("machine.ini") + "\"")) << problem;
        EXPECT_TRUE(problem.Contains(c.cause)) << problem;
    }
    // The same check passes once the folder exists, which shows that the refusals above came from
    // the folders and not from the form of the file.
    std::filesystem::create_directory(dir.File("program"));
    WriteBytes(dir.File("machine.ini"), "[Path]\nProgram Path=" + dir.File("program").string() + "/\n");
    wxString folder;
    wxString problem;
    EXPECT_TRUE(ReadProgramFolder(folder, problem)) << problem;
    EXPECT_EQ(folder, dir.FileWx("program") + "/");
}
