/*
 * Runs commands on a job's first imposition and checks what passes between it and real palette
 * windows. The imposition is given no window: it asks the installed OptionWindows, here an
 * OptionWindowFinder, which looks the panel up among the open ones. So a test first creates its
 * panel under the fixture's frame, then runs the command, and reads the result from the imposition
 * or from the panel.
 */
#include "palettes/optionwindowfinder.h"

#include <gtest/gtest.h>

#include <memory>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include "app/impocontroller.h"
#include "app/settings.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "palettes/creepinfotext.h"
#include "palettes/obrazekposunu.h"
#include "palettes/sheetsizepanel.h"
#include "tests/support/recordingcontroller.h"
#include "widgets/paletteframe.h"
#include "widgets/paletteids.h"
#include "widgets/palettepanel.h"
#include "tests/support/tempdir.h"

namespace {

// A palette frame holding the panels the imposition talks to, with the finder installed.
class OptionWindowsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The installed finder is shared by the whole program, so the one it replaces is kept for
        // TearDown; left in place, m_finder would be a dangling pointer after the test.
        m_previous = OptionWindows::Install(&m_finder);
        m_frame = new wxFrame(nullptr, wxID_ANY, "palettes");
        // The sheet-size panel reads its named sizes through an application controller.
        SetSettingsLocation(SettingsLocationInFolder(m_settings.FileWx("settings")));
        // The controller reads the language of its program folder: the installed file.
        const wxString program = wxString::FromUTF8(m_program.Path().string()) + "/";
        wxCopyFile(TROVANE_SOURCE_DIR "/resources/TrovaneEN.lng", program + "TrovaneEN.lng");
        m_application = std::make_unique<wxImpoController>(program, m_frame);
        controller.job = job.get();
        job->SetJobMode(JobMode::kFull);
    }
    void TearDown() override
    {
        // The frame goes at the next idle time; its panels must not outlive the test.
        m_frame->DestroyChildren();
        // Destroy merely queues a top-level window for deletion, while DestroyChildren above
        // deletes at once, so the panels are gone before the controller they were given.
        m_frame->Destroy();
        m_application.reset();
        OptionWindows::Install(m_previous);
    }

    Impo& First() { return *job->GetImpositions().GetImpoAt(0); }

    // Declared before the job, which takes its address: it is built first and destroyed last.
    RecordingController controller;
    std::unique_ptr<ImpoJob> job = std::make_unique<ImpoJob>(kUnitMillimetre, kUnitPoint, &controller);
    wxFrame* m_frame = nullptr;
    TempDir m_settings;
    TempDir m_program;
    std::unique_ptr<wxImpoController> m_application;

private:
    OptionWindowFinder m_finder;
    OptionWindows* m_previous = nullptr;
};

TEST_F(OptionWindowsTest, TheSheetTakesTheSizeThePanelShows)
{
    EXPECT_FALSE(First().ExecuteCommand(ControlId::kSheetSizePanel)); // no panel open
    auto* panel = new wxSheetSizePanel(m_frame, ControlId::kSheetSizePanel, *m_application);
    EXPECT_FALSE(First().ExecuteCommand(ControlId::kSheetSizePanel)); // no size shown yet
    panel->SetSheetSize(320, 450);
    panel->SetMargins(Margins(5, 5, 10, 10));
    EXPECT_TRUE(First().ExecuteCommand(ControlId::kSheetSizePanel));
    EXPECT_EQ(First().sheetRect.GetWidth(), 320);
    EXPECT_EQ(First().sheetRect.GetHeight(), 450);
    // The sides are 5 and top and bottom 10, so mixing up the two pairs would fail here.
    EXPECT_TRUE(First().nonPrintableMargins.IsEqual(Margins(5, 5, 10, 10)));
    EXPECT_FALSE(First().autoSheetSize);
}

TEST_F(OptionWindowsTest, TheCreepLineShowsTheCreepText)
{
    auto* text = new wxCreepInfoText(m_frame, ControlId::kCreepInfo, "THICKNESS/CORR");
    First().ShowCreepInfo();
    // The label's key is the one given to the panel with INFO added, followed by the amount in the
    // job's millimetres.
    EXPECT_EQ(text->GetLabel(), LangText("THICKNESS/CORRINFO") + "0 mm");
}

TEST_F(OptionWindowsTest, TheInfoPaletteFoldsThroughItsPanel)
{
    auto* palette = new wxPaletteFrame(m_frame, PaletteId::kInfoPalette, wxString(), "IPanel", wxString(), 0,
                                       DockFloating, nullptr, PaletteMinimiseButton, false, 0, false, 1);
    palette->AddControl(new wxPanel(palette->GetPanel(), wxID_ANY, wxDefaultPosition, wxSize(80, 30)), 0, false,
                        false, 0xffff, 0, 0);
    palette->CompleteConstruction();
    FoldingPalette* folding = OptionWindows::Get().FindInfoPalette();
    ASSERT_NE(folding, nullptr);
    folding->Minimise();
    EXPECT_TRUE(palette->GetPanel()->IsMinimised());
    folding->Restore();
    EXPECT_FALSE(palette->GetPanel()->IsMinimised());
    palette->Destroy();
    // Idle processing deletes the palette that Destroy queued, so it is gone before TearDown.
    wxTheApp->ProcessIdle();
}

} // namespace
