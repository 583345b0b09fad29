#include "mainwindow/mainframe.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <wx/display.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "app/impocontroller.h"
#include "app/settings.h"
#include "engine/impo.h"
#include "engine/viewtransform.h"
#include "mainwindow/configtoolbar.h"
#include "mainwindow/mainwindowids.h"
#include "mainwindow/plocha.h"
#include "tests/mainwindow/mainframefixture.h"

namespace {

using MainFrameStartTest = MainFrameFixture;

TEST_F(MainFrameStartTest, FirstStartIsACentredFrameWithRulersHidden)
{
    Start();
    const wxSize screen = wxGetDisplaySize();
    // 800 x 600, grown where the palettes a new job opens need more, at its centred place.
    const wxSize minimum = Frame().GetMinSize();
    EXPECT_EQ(Frame().GetSize(), wxSize(std::max(800, minimum.x), std::max(600, minimum.y)));
    EXPECT_EQ(Frame().GetPosition(), wxPoint((screen.x - 800) / 2, (screen.y - 600) / 2));
    EXPECT_TRUE(wxWindow::FindWindowById(4345)) << "the main toolbar";
    EXPECT_FALSE(wxWindow::FindWindowById(4112)->IsShown());
    EXPECT_FALSE(wxWindow::FindWindowById(4113)->IsShown());
    EXPECT_EQ(Frame().GetName(), "frame");

    // Shown rulers are hidden again at the next start; the placement came back.
    wxCommandEvent rulers(wxEVT_MENU, 3668);
    rulers.SetInt(1);
    Frame().GetEventHandler()->ProcessEvent(rulers);
    EXPECT_TRUE(wxWindow::FindWindowById(4112)->IsShown());
    Frame().Move(100, 80);
    Pump();
    DestroyFrame();
    Start();
    EXPECT_FALSE(wxWindow::FindWindowById(4112)->IsShown());
    EXPECT_FALSE(Controller().AreRulersShown());
    EXPECT_EQ(Frame().GetPosition(), wxPoint(100, 80));
}

TEST_F(MainFrameStartTest, StoredPlacementsAreFittedToTheScreen)
{
    const wxSize screen = wxGetDisplaySize();
    // Maximised over the whole width: maximised, the rectangle not applied.
    WriteSetting("/windows/main", wxString::Format("0,0,%d,%d,0,0,0", screen.x, screen.y));
    Start();
    EXPECT_TRUE(Frame().IsMaximized());
    DestroyFrame();

    // Off the screen to the right and below: pulled back onto it, then grown where the
    // palettes need more than the stored size, moving left and up as far as it grew.
    std::unique_ptr<wxConfigBase> settings = OpenSettings();
    settings->DeleteEntry("/panels/3609");
    settings->Flush();
    WriteSetting("/windows/main", wxString::Format("%d,%d,700,500,0,1,0", screen.x - 100, screen.y + 300));
    Start();
    EXPECT_FALSE(Frame().IsMaximized());
    const wxSize minimum = Frame().GetMinSize();
    const wxSize size(std::max(700, minimum.x), std::max(500, minimum.y));
    const wxRect area = wxDisplay(&Frame()).GetClientArea();
    EXPECT_EQ(Frame().GetRect(), wxRect(wxPoint(std::min(screen.x - 700, area.GetRight() + 1 - size.x),
                                                std::min(screen.y - 500, area.GetBottom() + 1 - size.y)),
                                        size));
    EXPECT_TRUE(area.Contains(Frame().GetRect()));
}

// A resized window fits the sheet anew with zoom-to-fit on; with it off the zoom stays.
TEST_F(MainFrameStartTest, ResizingFitsTheSheetOnlyWithFitOn)
{
    Start();
    Impo* impo = Controller().GetCurrentImpo();
    ASSERT_NE(impo, nullptr);
    impo->SetZoomToFit(true);
    Frame().SetSize(800, 600);
    Pump(10);
    const double small = impo->GetViewTransform().GetZoom();
    const wxSize canvas = Frame().GetCanvas()->GetClientSize();
    Frame().SetSize(1100, 900);
    Pump(10);
    ASSERT_GT(Frame().GetCanvas()->GetClientSize().y, canvas.y);
    const double large = impo->GetViewTransform().GetZoom();
    EXPECT_GT(large, small);

    impo->SetZoomToFit(false);
    Frame().SetSize(800, 600);
    Pump(10);
    EXPECT_EQ(Frame().GetCanvas()->GetClientSize(), canvas);
    EXPECT_DOUBLE_EQ(impo->GetViewTransform().GetZoom(), large);
}

// The main window in both modes, kept under the build's test output.
TEST_F(MainFrameStartTest, ScreenshotsOfQuickAndNormalMode)
{
    Start();
    for (int mode : {1, 4}) {
        Controller().SetJobMode(mode, false);
        if (auto* bar = dynamic_cast<ConfigToolBar*>(wxWindow::FindWindowById(4345)))
            bar->SetJobMode(mode);
        Frame().CreateMenuBar();
        Frame().SendSizeEvent();
        Pump(20);
        // What idle time does in the program: the tools show the mode's states.
        Frame().UpdateWindowUI(wxUPDATE_UI_RECURSE);
        auto* bar = dynamic_cast<ConfigToolBar*>(wxWindow::FindWindowById(4345));
        ASSERT_NE(bar, nullptr);
        bar->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        Pump(5);
        EXPECT_EQ(bar->GetToolToggled(MainWindowId::kToolQuick), mode == 1);
        const wxImage shot = Photograph(Frame(), wxString::Format("mainwindow-mode%d.png", mode));
        ASSERT_TRUE(shot.IsOk());
        EXPECT_EQ(shot.GetWidth(), Frame().GetSize().x);
        // The sheet in the middle of the canvas is painted, not the frame's face.
        const wxPoint canvas = Frame().GetCanvas()->GetScreenPosition() - Frame().GetScreenPosition();
        const wxSize size = Frame().GetCanvas()->GetClientSize();
        const wxColour face = Frame().GetBackgroundColour();
        const int x = canvas.x + size.x / 4;
        const int y = canvas.y + size.y / 2;
        EXPECT_NE(wxColour(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y)), face);
    }
}

} // namespace
