/*
 * Runs the controller through starts and exits on prepared settings files. Settings are read when
 * Controller() starts a controller and written when CloseController() ends it, so a test writes
 * its file first, reads the values from the running controller and looks at the file after the
 * exit. Language texts, display colours, remembered answers, the notes about bad settings and the
 * toolkit's tooltip switch live outside the controller and outlast it, so they have to be reset
 * where a value must be proved to come from the file.
 */
#include <fstream>

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/tooltip.h>

#include "app/impocontroller.h"
#include "app/settings.h"
#include "app/settingsnotes.h"
#include "engine/displaycolours.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "foundation/settingsfile.h"
#include "foundation/userquery.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "tests/appgui/controllertestsupport.h"
#include "tests/support/damagedfiles.h"

namespace {

using ControllerSettingsTest = ControllerTest;

TEST_F(ControllerSettingsTest, WithoutSettingsEveryValueHasItsDefault)
{
    wxImpoController& controller = Controller();
    EXPECT_EQ(controller.GetLanguage(), "EN");
    EXPECT_EQ(controller.GetJob().GetJobMode(), JobMode::kQuick);
    EXPECT_EQ(controller.GetJob().GetLengthUnit(), kUnitMillimetre);
    EXPECT_EQ(controller.GetJob().GetWidthUnit(), kUnitPoint);
    EXPECT_EQ(controller.GetStartAction(), 2);
    EXPECT_EQ(controller.GetUndoLevels(), 1000);
    EXPECT_TRUE(controller.GetToolTips());
    // A modified job is never dropped without the question unless the user says so.
    EXPECT_TRUE(controller.GetAskSaveOnClose());
    EXPECT_FALSE(controller.GetCloseAfterGenerate());
    EXPECT_EQ(controller.GetDataFolder(), "");
    EXPECT_EQ(controller.GetFolder(2), "");
    EXPECT_EQ(controller.GetFolder(4), "");
    EXPECT_EQ(controller.GetFolder(8), "");
    wxRect rect;
    int first = 0, second = 0, third = 0;
    EXPECT_FALSE(controller.GetWindowPlacement("main", rect, first, second, third));
    EXPECT_EQ(controller.GetUndoIndex(), -1);
    EXPECT_TRUE(controller.IsSaved());
}

struct RangeCase {
    const char* key;
    const char* value;
    int expected;
    // A value the program cannot use is told, with its file: its default stood in silence.
    bool told;
};

// Reads a value through the getter that matches its key in [main]. A key without a branch falls
// through to the start action, so a new key in the table needs its own branch here.
int ReadBack(wxImpoController& controller, const std::string& key)
{
    if (key == "units")
        return controller.GetJob().GetLengthUnit();
    if (key == "unitsWidth")
        return controller.GetJob().GetWidthUnit();
    if (key == "mod")
        return controller.GetJob().GetJobMode();
    if (key == "undoLevels")
        return controller.GetUndoLevels();
    if (key == "qsave")
        return controller.GetAskSaveOnClose() ? 1 : 0;
    return controller.GetStartAction();
}

TEST_F(ControllerSettingsTest, ValuesOutOfRangeReadTheirDefault)
{
    // The accepted bounds show in pairs: units 6 stays 6 while 7 falls back to 1, start 3 stays 3
    // while 4 falls back to 2. A number too long for an integer gives the default as well instead
    // of a wrapped value. undoLevels=-5 is kept and not reported, so code that reads the limit has
    // to cope with a negative one.
    const RangeCase cases[] = {
        {"units", "9", 1, true},      {"units", "0", 1, true},       {"units", "7", 1, true}, // factor and percent are no lengths
        {"units", "8", 1, true},      {"units", "2", 2, false},      {"units", "6", 6, false},
        {"unitsWidth", "8", 5, true}, {"unitsWidth", "0", 5, true},  {"unitsWidth", "1", 1, false},
        {"start", "4", 2, true},      {"start", "-1", 2, true},      {"start", "0", 0, false},
        {"start", "3", 3, false},     {"mod", "5", 1, true},         {"mod", "0", 1, true},
        {"mod", "4", 4, false},       {"units", "mm", 1, true},
        {"start", "99999999999999999999999", 2, true},
        {"undoLevels", "99999999999999999999999", 1000, true},
        {"undoLevels", "-5", -5, false},
        {"qsave", "yes", 1, true},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        ForgetSettingsNotes();
        WriteUserSettings(std::string("[main]\n") + c.key + "=" + c.value + "\n");
        EXPECT_EQ(ReadBack(Controller(), c.key), c.expected);
        const wxString notes = PendingSettingsNotes();
        // A reported value must appear with its file and as written, such as "[main] units=9". A
        // quiet one must leave no "[main]" at all.
        if (c.told) {
            EXPECT_NE(notes.Find(GetSettingsLocation().userFile), wxNOT_FOUND) << notes;
            EXPECT_NE(notes.Find(wxString("[main] ") + c.key + "=" + c.value), wxNOT_FOUND) << notes;
        } else {
            EXPECT_EQ(notes.Find("[main]"), wxNOT_FOUND) << notes;
        }
        // Without this the next pass would get the running controller, which read the previous
        // file.
        CloseController();
    }
    ForgetSettingsNotes();
}

TEST_F(ControllerSettingsTest, SettingsSurviveAnExitAndAStart)
{
    wxImpoController& controller = Controller();
    controller.GetJob().SetLengthUnit(kUnitInch);
    controller.GetJob().SetWidthUnit(kUnitMillimetre);
    controller.SetStartAction(3);
    controller.SetAskSaveOnClose(false);
    controller.SetCloseAfterGenerate(true);
    controller.SetToolTips(false);
    controller.SetUndoLevels(-5); // stored as it is
    controller.SetWindowPlacement("main", wxRect(10, 20, 300, 400), 0, 1, 1);
    controller.SetWindowPlacement("Pages", wxRect(1, 2, 3, 4), 5, 6, 7);
    controller.SetWindowPlacement("main", wxRect(11, 21, 301, 401), 0, 0, 1);
    controller.GetJobHistory().AddFileToHistory("/jobs/a.trv");
    controller.GetTemplateHistory().AddFileToHistory("/templates/b.trv");
    RememberedAnswers::Set(12, 4);
    CloseController();
    // The toolkit's switch is turned on again, so that the false read after the restart comes from
    // the file.
    wxToolTip::Enable(true);

    EXPECT_EQ(ReadUserSetting("/windows/main"), "11,21,301,401,0,0,1");
    EXPECT_EQ(ReadUserSetting("/windows/Pages"), "1,2,3,4,5,6,7");
    // The answers outlast the controller; with them emptied here, the 4 found below for question
    // 12 must have been read from the file.
    RememberedAnswers::Clear();

    wxImpoController& again = Controller();
    EXPECT_EQ(again.GetJob().GetLengthUnit(), kUnitInch);
    EXPECT_EQ(again.GetJob().GetWidthUnit(), kUnitMillimetre);
    EXPECT_EQ(again.GetStartAction(), 3);
    EXPECT_FALSE(again.GetAskSaveOnClose());
    EXPECT_TRUE(again.GetCloseAfterGenerate());
    EXPECT_FALSE(again.GetToolTips());
    EXPECT_EQ(again.GetUndoLevels(), -5);
    wxRect rect;
    int first = -1, second = -1, third = -1;
    ASSERT_TRUE(again.GetWindowPlacement("main", rect, first, second, third));
    EXPECT_EQ(rect, wxRect(11, 21, 301, 401));
    EXPECT_EQ(second, 0);
    EXPECT_EQ(third, 1);
    EXPECT_FALSE(again.GetWindowPlacement("MAIN", rect, first, second, third)); // names compare exactly
    ASSERT_EQ(again.GetJobHistory().GetCount(), 1u);
    EXPECT_EQ(again.GetJobHistory().GetHistoryFile(0), "/jobs/a.trv");
    ASSERT_EQ(again.GetTemplateHistory().GetCount(), 1u);
    EXPECT_EQ(again.GetTemplateHistory().GetHistoryFile(0), "/templates/b.trv");
    EXPECT_EQ(RememberedAnswers::Find(12), 4);
    again.SetToolTips(true);
}

// The settings keep the mode as its number, and a start reads either mode back.
TEST_F(ControllerSettingsTest, BothJobModesSurviveAnExitAndAStart)
{
    const struct {
        int mode;
        const char* stored;
    } cases[] = {{JobMode::kQuick, "1"}, {JobMode::kFull, "4"}};
    for (const auto& c : cases) {
        Controller().GetJob().SetJobMode(c.mode);
        CloseController();
        EXPECT_EQ(ReadUserSetting("/main/mod"), c.stored);
        EXPECT_EQ(Controller().GetJob().GetJobMode(), c.mode) << c.stored;
        CloseController();
    }
}

TEST_F(ControllerSettingsTest, PlacementsParseFromSixOrMoreNumbers)
{
    struct Case {
        const char* text;
        bool accepted;
        int third;
    };
    // The first six fields must be numbers; one missing, empty or unreadable rejects the text. The
    // seventh is optional and reads as 0 when it is absent or no number, so "10,20,300,400,0,1,x"
    // is accepted with third 0. A field after it, like the trailing 9, is ignored.
    const Case cases[] = {
        {"10,20,300,400,0,1", true, 0},     {"10,20,300,400,0", false, 0},  {"10,20,300,400,0,1,1,9", true, 1},
        {"10,20,300,400,0,1,x", true, 0},   {"10,20,300,400,0,y,1", false, 0}, {"-5,-6,300,400,1,0,1", true, 1},
        {"", false, 0},                     {"10,20,,400,0,1,1", false, 0},
    };
    for (const Case& c : cases) {
        WindowPlacement placement;
        // A value no case expects, so a third of 0 must have been written by the parser.
        placement.third = 77;
        EXPECT_EQ(wxImpoController::ParsePlacement(c.text, placement), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(placement.third, c.third) << c.text;
        }
    }
    WindowPlacement placement;
    ASSERT_TRUE(wxImpoController::ParsePlacement("-5,-6,300,400,1,0", placement));
    EXPECT_EQ(wxImpoController::FormatPlacement(placement), "-5,-6,300,400,1,0,0");
}

TEST_F(ControllerSettingsTest, OnlyParsablePlacementsAreReadAndStoredOnesStay)
{
    // Three kinds of entry: "main" has six numbers and is completed to seven at exit, "broken"
    // lacks the sixth and is not taken, "old" is valid but nothing in the test asks for it. Saving
    // must not drop the latter two.
    WriteUserSettings("[windows]\nmain=10,20,300,400,0,1\nbroken=10,20,300,400,0\nold=1,2,3,4,5,6,7\n");
    wxImpoController& controller = Controller();
    wxRect rect;
    int first = 0, second = 0, third = 9;
    ASSERT_TRUE(controller.GetWindowPlacement("main", rect, first, second, third));
    EXPECT_EQ(rect, wxRect(10, 20, 300, 400));
    EXPECT_EQ(third, 0);
    EXPECT_FALSE(controller.GetWindowPlacement("broken", rect, first, second, third));
    CloseController();
    // Nothing stores "broken" again; its entry stays as it was.
    EXPECT_EQ(ReadUserSetting("/windows/broken"), "10,20,300,400,0");
    EXPECT_EQ(ReadUserSetting("/windows/old"), "1,2,3,4,5,6,7");
    EXPECT_EQ(ReadUserSetting("/windows/main"), "10,20,300,400,0,1,0");
}

TEST_F(ControllerSettingsTest, LanguageIsTakenOnlyWithItsFile)
{
    WriteUserSettings("[main]\nlanguage=DE\n");
    // Without a DE language file in the program folder the start falls back to EN, and the exit
    // writes that over the stored DE.
    EXPECT_EQ(Controller().GetLanguage(), "EN");
    CloseController();
    EXPECT_EQ(ReadUserSetting("/main/language"), "EN");

    std::ofstream(programDir.File("TrovaneDE.lng")) << "[lang=Deutsch]\nUNDO/MODE=Modus\n";
    WriteUserSettings("[main]\nlanguage=DE\n");
    EXPECT_EQ(Controller().GetLanguage(), "DE");
    EXPECT_EQ(LangText("UNDO/MODE"), "Modus");
    CloseController();
    EXPECT_EQ(ReadUserSetting("/main/language"), "DE");
    LoadLanguage("EN", wxString());
}

// A damaged language file is named at the start, as a missing one is; a whole one is not.
TEST_F(ControllerSettingsTest, ADamagedLanguageFileIsNamedAtTheStart)
{
    const std::string good = "[lang=English]\nMSG/WARNING=Warning\nMSG/ERROR=Error\nMNU/FILE/OPEN=&Open...\n"
                             "MNU/FILE/SAVE=&Save\nMNU/EDIT/UNDO=&Undo\nMNU/HELP/HELP=&Help\n";
    const Bytes goodBytes(good.begin(), good.end());
    struct Case {
        Damage damage;
        const char* note;
    };
    // Two outcomes are told apart: a file with random bytes or broken UTF-8 gets one note, a file
    // cut in half another.
    for (const Case& c : {Case{Damage::kRandomBytes, "MSG/LANGUAGEFILE"}, Case{Damage::kCutInHalf, "MSG/LANGUAGEDAMAGED"},
                          Case{Damage::kInvalidUtf8AfterEquals, "MSG/LANGUAGEFILE"}}) {
        SCOPED_TRACE(DamageName(c.damage));
        ForgetSettingsNotes();
        WriteFileBytes(programDir.File("TrovaneEN.lng"), Damaged(goodBytes, c.damage));
        Controller();
        const wxString path = LanguageFilePath("EN", ProgramFolder());
        // The note is a template whose %s takes the file's path. Comparing the whole pending text
        // also rules out a second note.
        wxString expected = LangText(c.note);
        expected.Replace("%s", path);
        EXPECT_EQ(PendingSettingsNotes(), expected);
        CloseController();
    }
    ForgetSettingsNotes();
    WriteFileBytes(programDir.File("TrovaneEN.lng"), goodBytes);
    Controller();
    EXPECT_EQ(PendingSettingsNotes(), "");
    CloseController();
    LoadLanguage("EN", wxString());
}

TEST_F(ControllerSettingsTest, RememberedAnswersSurviveAStartAndAnExit)
{
    // Two of the entries are refused: "name" is no question number, and question 3 is not kept.
    // The answer 4 is not the cause, as question 12 gets it back after a restart in an earlier
    // test. The exit then writes the accepted answers, so the entry for 3 is gone from the file.
    WriteUserSettings("[query]\n9=6001\n3=4\nname=8\n");
    Controller();
    EXPECT_EQ(RememberedAnswers::Find(9), 6001);
    EXPECT_FALSE(RememberedAnswers::Find(3));
    EXPECT_EQ(RememberedAnswers::GetCount(), 1);
    CloseController();
    EXPECT_EQ(ReadUserSetting("/query/9"), "6001");
    EXPECT_EQ(ReadUserSetting("/query/3"), "");
}

TEST_F(ControllerSettingsTest, DisplayColoursAreReadAtStartAndWrittenAtExit)
{
    ResetDisplayColours();
    wxString stored;
    // Colour 3's text is stored under number 2, so after the start both entries must be equal; the
    // test needs no knowledge of the text format.
    FormatDisplayColour(stored, 3);
    WriteUserSettings("[colors]\n2=" + stored.ToStdString() + "\nname=rubbish\n");
    Controller();
    ColourEntry two;
    ColourEntry three;
    GetDisplayColour(two, 2);
    GetDisplayColour(three, 3);
    EXPECT_EQ(two, three);
    CloseController();
    EXPECT_EQ(ReadUserSetting("/colors/2"), stored);
    // Colour 0 was not in the file: the exit writes colours from the table, not just those read,
    // and an entry whose name is no number disappears.
    wxString zero;
    FormatDisplayColour(zero, 0);
    EXPECT_EQ(ReadUserSetting("/colors/0"), zero);
    EXPECT_EQ(ReadUserSetting("/colors/name"), "");
    ResetDisplayColours();
}

// The default bleed limit is 5 mm in whatever unit the settings give the job.
TEST_F(ControllerSettingsTest, DefaultBleedLimitIsFiveMillimetresInTheSettingsUnit)
{
    // Unit 1 is the millimetre, 5 the point and 4 the inch: 5 mm are 5 * 72 / 25.4 = 14.17 points
    // or 5 / 25.4 = 0.197 inches.
    const struct {
        const char* units;
        double limit;
    } cases[] = {{"1", 5.0}, {"5", 5.0 * 72.0 / 25.4}, {"4", 5.0 / 25.4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        WriteUserSettings(std::string("[main]\nunits=") + c.units + "\n");
        EXPECT_NEAR(Controller().GetImpoList().GetMaxBleed(), c.limit, 1e-9);
        CloseController();
    }
}

TEST_F(ControllerSettingsTest, FoldersEndWithASeparator)
{
    std::ofstream(settingsDir.File("machine.ini")) << "[Path]\nData Path=/srv/trovane/data\n";
    wxImpoController& controller = Controller();
    EXPECT_EQ(controller.GetDataFolder(), "/srv/trovane/data/");
    EXPECT_EQ(controller.GetProgramPath(), ProgramFolder() + "/");
    EXPECT_EQ(controller.GetLastJobPath(), "/srv/trovane/data/Last.trv");
    EXPECT_EQ(controller.GetFolder(64), "/srv/trovane/data/Samples");
    EXPECT_EQ(controller.GetFolder(128), "/srv/trovane/data/Templates");
    CloseController();

    // A data path that already ends with a separator must come back as it is, with no second one
    // added.
    std::ofstream(settingsDir.File("machine.ini")) << "[Path]\nData Path=/srv/trovane/data/\n";
    EXPECT_EQ(Controller().GetDataFolder(), "/srv/trovane/data/");
}

TEST_F(ControllerSettingsTest, WithoutADataFolderThereIsNoLastJob)
{
    EXPECT_EQ(Controller().GetDataFolder(), "");
    EXPECT_EQ(Controller().GetLastJobPath(), "");
    // Nor samples or templates: a folder relative to wherever the program runs is no answer.
    EXPECT_EQ(Controller().GetFolder(64), "");
    EXPECT_EQ(Controller().GetFolder(128), "");
}

TEST_F(ControllerSettingsTest, CloseAfterExportRememberedByTheBridgeIsWritten)
{
    // The option is set on the frame before the start and nothing here sets it on the controller,
    // so the 1 in the file has come through the frame.
    frame.closeAfterExport = true;
    Controller();
    CloseController();
    EXPECT_EQ(ReadUserSetting("/main/close"), "1");
}

TEST_F(ControllerSettingsTest, DefaultNamesAndFolders)
{
    wxImpoController& controller = Controller();
    AddLangText("NONAME", "Untitled");
    EXPECT_EQ(controller.MakeDefaultName(true, false), "Untitled");
    controller.PushUndo("edit", false);
    EXPECT_EQ(controller.MakeDefaultName(false, true), "Untitled*");
    wxArrayString folders;
    // The mask carries three bits and gives three entries; a folder that is not set comes as an
    // empty string rather than being left out, so callers must be ready for empty ones.
    controller.CollectFolders(folders, 256 | 32 | 2);
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[0], "");
    EXPECT_EQ(folders[1], ProgramFolder() + "/");
    EXPECT_EQ(folders[2], "");
    // Loads the language afresh so that the added NONAME text does not leak into later tests.
    LoadLanguage("EN", wxString());
}

} // namespace
