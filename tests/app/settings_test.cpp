#include "app/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <wx/init.h>
#include <wx/textfile.h>

#include "foundation/initext.h"
#include "foundation/settingsfile.h"
#include "tests/support/tempdir.h"
#include "tests/support/toolkitcomplaints.h"

namespace {

class SettingsTest : public testing::Test {
protected:
    // The configuration class asks the application for the standard folders.
    static void SetUpTestSuite() { s_toolkit = std::make_unique<wxInitializer>(); }
    static void TearDownTestSuite() { s_toolkit.reset(); }
    static inline std::unique_ptr<wxInitializer> s_toolkit;

    void SetUp() override
    {
        SetSettingsLocation(SettingsLocationInFolder(wxString::FromUTF8(dir.Path().string())));
        ForgetSettingsNotes();
    }
    void TearDown() override { ForgetSettingsNotes(); }

    void WriteUserFile(const std::string& text) { std::ofstream(dir.File("user.ini"), std::ios::binary) << text; }

    std::string ReadFile(const std::string& name) const
    {
        std::ifstream in(dir.File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void WriteMachineFile(const std::string& text)
    {
        std::ofstream(dir.File("machine.ini")) << text;
    }

    TempDir dir;
};

TEST_F(SettingsTest, LocationNamesBothFilesInTheFolder)
{
    const SettingsLocation location = SettingsLocationInFolder("/some/folder");
    EXPECT_EQ(location.userFile, "/some/folder/user.ini");
    EXPECT_EQ(location.machineFile, "/some/folder/machine.ini");
}

TEST_F(SettingsTest, MachineFileSuppliesWhatTheUserFileLacks)
{
    WriteMachineFile("[Path]\nProgram Path=/opt/trovane/\nData Path=/srv/data/\n");
    {
        auto config = OpenSettings();
        config->Write("/Path/Data Path", "/home/user/data/");
    }
    auto config = OpenSettings();
    EXPECT_EQ(config->Read("/Path/Program Path", ""), "/opt/trovane/");
    EXPECT_EQ(config->Read("/Path/Data Path", ""), "/home/user/data/");
}

TEST_F(SettingsTest, WritesGoToTheUserFileOnly)
{
    WriteMachineFile("[main]\nunits=5\n");
    {
        auto config = OpenSettings();
        config->Write("/main/units", 2L);
        config->Write("/main/language", "DE");
    }
    EXPECT_TRUE(wxFileExists(dir.FileWx("user.ini")));
    wxTextFile machine(dir.FileWx("machine.ini"));
    ASSERT_TRUE(machine.Open());
    EXPECT_EQ(machine.GetLineCount(), 2u);
    EXPECT_EQ(OpenSettings()->ReadLong("/main/units", 0), 2);
}

TEST_F(SettingsTest, ValuesAreTakenLiterally)
{
    {
        auto config = OpenSettings();
        config->Write("/main/lastPdfPath", "$HOME/pdf");
    }
    EXPECT_EQ(OpenSettings()->Read("/main/lastPdfPath", ""), "$HOME/pdf");
}

TEST_F(SettingsTest, MissingFilesReadAsEmpty)
{
    auto config = OpenSettings();
    EXPECT_FALSE(config->HasEntry("/main/units"));
    EXPECT_EQ(config->ReadLong("/main/units", 1), 1);
}

struct DamagedFileCase {
    const char* name;
    const char* text;
};

class DamagedSettingsTest : public SettingsTest, public testing::WithParamInterface<DamagedFileCase> {};

// A user.ini damaged by hand is read without a word from the toolkit (no assertion box, no
// log box at exit), what it holds is used, the file is written again cleanly at once, and
// one note names the file.
TEST_P(DamagedSettingsTest, ReadsWhatItCanAndWritesACleanFile)
{
    WriteUserFile(GetParam().text);
    {
        ToolkitComplaints complaints;
        {
            auto config = OpenSettings();
            EXPECT_EQ(config->ReadLong("/main/units", 0), 2);
            EXPECT_EQ(config->ReadLong("/main/start", 0), 1);
            config->Write("/main/close", true);
        }
        EXPECT_EQ(complaints.Count(), 0);
    }
    EXPECT_FALSE(IniText(wxString::FromUTF8(ReadFile("user.ini"))).WasRepaired()) << ReadFile("user.ini");
    EXPECT_NE(PendingSettingsNotes().Find(dir.FileWx("user.ini")), wxNOT_FOUND);
    ForgetSettingsNotes();
    auto config = OpenSettings();
    EXPECT_TRUE(config->ReadBool("/main/close", false));
    EXPECT_EQ(PendingSettingsNotes(), "");
}

const DamagedFileCase kDamagedFiles[] = {
    {"RepeatedGroup", "[main]\nunits=2\n[windows]\nmain=1,2,3,4,0,1,0\n[main]\nstart=1\n"},
    {"NamelessEntry", "[main]\nunits=2\n=value\nstart=1\n"},
    {"LineWithoutEquals", "[main]\nunits=2\ngarbage\nstart=1\n"},
    {"RepeatedName", "[main]\nunits=9\nstart=1\nunits=2\n"},
    {"NotUtf8", "[main]\nunits=2\nstart=1\nlastPdfPath=/caf\xE9\n"},
    {"TextAfterHeader", "[main] ]]\nunits=2\nstart=1\n"},
};

INSTANTIATE_TEST_SUITE_P(Forms, DamagedSettingsTest, testing::ValuesIn(kDamagedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, AFileOverTheLimitIsNeitherReadNorWritten)
{
    const std::string large = "[main]\nunits=2\n" + std::string(kSettingsFileLimit, ';') + "\n";
    WriteUserFile(large);
    ToolkitComplaints complaints;
    {
        auto config = OpenSettings();
        EXPECT_FALSE(config->HasEntry("/main/units"));
        config->Write("/main/units", 3L);
    }
    EXPECT_EQ(complaints.Count(), 0);
    EXPECT_EQ(ReadFile("user.ini"), large);
    EXPECT_NE(PendingSettingsNotes().Find(dir.FileWx("user.ini")), wxNOT_FOUND);
}

// A folder that cannot be written: told once at start, and the end says nothing.
TEST_F(SettingsTest, AFileThatCannotBeWrittenIsToldAtStartAndNotAtTheEnd)
{
    std::ofstream(dir.File("plain")) << "a file, not a folder";
    const wxString folder = dir.FileWx("plain") + "/settings";
    SetSettingsLocation(SettingsLocationInFolder(folder));
    ToolkitComplaints complaints;
    {
        auto config = OpenSettings();
        config->Write("/main/units", 3L);
    }
    EXPECT_EQ(complaints.Count(), 0);
    EXPECT_NE(PendingSettingsNotes().Find(folder), wxNOT_FOUND);
}

} // namespace
