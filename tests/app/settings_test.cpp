#include "app/settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include <wx/textfile.h>

#include "tests/support/tempdir.h"

namespace {

class SettingsTest : public testing::Test {
protected:
    void SetUp() override { SetSettingsLocation(SettingsLocationInFolder(wxString::FromUTF8(dir.Path().string()))); }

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

} // namespace
