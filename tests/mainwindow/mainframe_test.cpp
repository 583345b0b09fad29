#include "mainwindow/mainframe.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <gtest/gtest.h>

#include <glib-object.h>

#include <wx/display.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "app/impocontroller.h"
#include "app/settings.h"
#include "engine/impo.h"
#include "engine/viewtransform.h"
#include "foundation/jobmode.h"
#include "mainwindow/configtoolbar.h"
#include "mainwindow/mainwindowids.h"
#include "mainwindow/plocha.h"
#include "tests/mainwindow/mainframefixture.h"
#include "tests/support/guiwait.h"
#include "tests/widgets/widgettestsupport.h"
#include "widgets/paletteframe.h"

namespace {

class MainFrameStartTest : public MainFrameFixture {
protected:
    // A resized window lays itself out in steps: the palettes follow its size, the canvas
    // follows them, and the toolkit lays the window out again once the X server has answered
    // the resize. Done once the canvas keeps its size through another round of that work and
    // a frame passes without a layout.
    void WaitForCanvasSize()
    {
        wxSize last(-1, -1);
        WaitUntil(
            [&] {
                WaitForPalettes();
                const wxSize now = Frame().GetCanvas()->GetClientSize();
                const bool laidOut = LaidOutInNextFrame();
                return std::exchange(last, now) == now && !laidOut;
            },
            "the canvas to keep its size");
    }
    void Choose(int item, bool checked)
    {
        wxCommandEvent event(wxEVT_MENU, item);
        event.SetInt(checked ? 1 : 0);
        Frame().GetEventHandler()->ProcessEvent(event);
        Settle();
    }
};

// The palettes of the Window menu, the notebook among them.
constexpr int kWindowMenuPalettes[] = {MainWindowId::kWindowSize,     MainWindowId::kWindowQuick,
                                       MainWindowId::kWindowMarks,    MainWindowId::kWindowRepeat,
                                       MainWindowId::kWindowScale,    MainWindowId::kWindowThickness,
                                       MainWindowId::kWindowGroups,   MainWindowId::kWindowMoreImpo,
                                       MainWindowId::kWindowAutoFill, MainWindowId::kWindowCheck};

// The window inside the display's work area, its docked palettes inside the window, and a
// canvas of at least 400 x 300 pixels inside the display.
void ExpectFitsDisplay(MainFrame& frame, const char* when)
{
    SCOPED_TRACE(when);
    const wxRect area = wxDisplay(&frame).GetClientArea();
    const wxRect window = frame.GetRect();
    const wxRect canvas = frame.GetCanvas()->GetScreenRect();
    std::printf("%s: area %d,%d %dx%d; window %d,%d %dx%d (min %dx%d); canvas %d,%d %dx%d; left column %d\n", when,
                area.x, area.y, area.width, area.height, window.x, window.y, window.width, window.height,
                frame.GetMinSize().x, frame.GetMinSize().y, canvas.x, canvas.y, canvas.width, canvas.height,
                wxPaletteFrame::GetBandExtent(DockLeftColumn));
    EXPECT_TRUE(area.Contains(window));
    EXPECT_LE(frame.GetMinSize().x, area.width);
    EXPECT_LE(frame.GetMinSize().y, area.height);
    EXPECT_TRUE(area.Contains(canvas));
    EXPECT_GE(canvas.width, 400);
    EXPECT_GE(canvas.height, 300);
    for (int type : {DockCanvasBand, DockLeftColumn, DockWideBand}) {
        for (const wxPaletteFrame* palette : wxPaletteFrame::GetDockList(type)) {
            if (!palette->IsShown())
                continue;
            std::printf("  palette %d (%d): %d,%d %dx%d\n", palette->GetId(), type, palette->GetScreenRect().x,
                        palette->GetScreenRect().y, palette->GetSize().x, palette->GetSize().y);
            EXPECT_TRUE(window.Contains(palette->GetScreenRect())) << palette->GetId();
        }
    }
}

// A window left alone is not laid out again: its update pass, which keeps the layout, set the
// size hints again unchanged, which made the toolkit lay the window out anew and woke the idle
// time that ran the pass again, and a processor stayed busy while nothing happened.
TEST_F(MainFrameStartTest, AWindowLeftAloneIsNotLaidOutAgain)
{
    Start();
    WaitForCanvasSize();
    int layouts = 0;
    const auto counted = +[](gpointer /*widget*/, gpointer /*allocation*/, gpointer count) {
        ++*static_cast<int*>(count);
    };
    const gpointer window = Frame().GetHandle();
    const gulong handler = g_signal_connect(window, "size-allocate", G_CALLBACK(counted), &layouts);
    Frame().UpdateWindowUI(wxUPDATE_UI_RECURSE);
    // A layout the pass asked for comes at the toolkit's next frame, and the pass it woke asks
    // for the next at the frame after: two whole frames once idle, counted from the pass on.
    EXPECT_FALSE(LaidOutInNextFrame());
    EXPECT_FALSE(LaidOutInNextFrame());
    EXPECT_EQ(layouts, 0) << "laid out " << layouts << " times";
    g_signal_handler_disconnect(window, handler);
}

TEST_F(MainFrameStartTest, FirstStartIsACentredFrameWithRulersHidden)
{
    Start();
    const wxSize screen = wxGetDisplaySize();
    // 800 x 600, grown where the palettes a new job opens need more, at its centred place.
    const wxSize minimum = Frame().GetMinSize();
    EXPECT_EQ(Frame().GetSize(), wxSize(std::max(800, minimum.x), std::max(600, minimum.y)));
    EXPECT_EQ(Frame().GetPosition(), wxPoint((screen.x - 800) / 2, (screen.y - 600) / 2));
    EXPECT_TRUE(wxWindow::FindWindowById(MainWindowId::kMainToolBar)) << "the main toolbar";
    EXPECT_FALSE(wxWindow::FindWindowById(MainWindowId::kHorizontalRuler)->IsShown());
    EXPECT_FALSE(wxWindow::FindWindowById(MainWindowId::kVerticalRuler)->IsShown());
    EXPECT_EQ(Frame().GetName(), "frame");

    // Shown rulers are hidden again at the next start; the placement came back.
    wxCommandEvent rulers(wxEVT_MENU, MainWindowId::kRulers);
    rulers.SetInt(1);
    Frame().GetEventHandler()->ProcessEvent(rulers);
    EXPECT_TRUE(wxWindow::FindWindowById(MainWindowId::kHorizontalRuler)->IsShown());
    Frame().Move(100, 80);
    Settle();
    DestroyFrame();
    Start();
    EXPECT_FALSE(wxWindow::FindWindowById(MainWindowId::kHorizontalRuler)->IsShown());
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

// Every palette of the Window menu open: the window, its docked palettes and a usable canvas
// stay on the display, at once and after the next start.
TEST_F(MainFrameStartTest, EveryPaletteOpenFitsTheDisplay)
{
    Start();
    Controller().SetJobMode(JobMode::kFull, false);
    Frame().CreateMenuBar();
    for (int item : kWindowMenuPalettes)
        Choose(item, true);
    WaitForPalettes();
    ExpectFitsDisplay(Frame(), "all open");
    DestroyFrame();
    Start();
    WaitForPalettes();
    ExpectFitsDisplay(Frame(), "after a restart");
    Photograph(Frame(), "mainwindow-every-palette.png");
}

// Palettes that need more room widen the frame at its left edge while it fits the display;
// once they need less, it goes back to the size it had.
TEST_F(MainFrameStartTest, TheFrameGrowsAtItsLeftEdgeAndGoesBackWhenThePalettesNeedLess)
{
    Start();
    ASSERT_GE(wxDisplay(&Frame()).GetClientArea().width, 1600) << "a display with room to widen";
    Controller().SetJobMode(JobMode::kFull, false);
    Frame().SetSize(wxRect(60, 80, 800, 600));
    WaitForPalettes();
    const wxRect before = Frame().GetRect();
    EXPECT_EQ(before.GetPosition(), wxPoint(60, 80));
    const int opened[] = {MainWindowId::kWindowSize};
    for (int item : opened)
        Choose(item, true);
    WaitForPalettes();
    const wxRect grown = Frame().GetRect();
    EXPECT_GT(grown.width, before.width);
    EXPECT_EQ(grown.x, 60);
    EXPECT_TRUE(wxDisplay(&Frame()).GetClientArea().Contains(grown));
    for (int item : opened)
        Choose(item, false);
    WaitForPalettes();
    Settle();
    EXPECT_EQ(Frame().GetRect(), before);
}

// Palettes opened from the Window menu one after another, with the window standing low on the
// display: the window keeps its place, and the left column pages through what the room below
// the window's top cannot hold.
TEST_F(MainFrameStartTest, OpeningPalettesKeepsTheWindowInItsPlace)
{
    Start();
    Controller().SetJobMode(JobMode::kFull, false);
    Frame().CreateMenuBar();
    const wxRect area = wxDisplay(&Frame()).GetClientArea();
    WaitForPalettes();
    const wxRect placed(area.x, area.GetBottom() + 1 - 700, Frame().GetSize().x, 680);
    Frame().SetSize(placed);
    WaitForPalettes();
    ASSERT_EQ(Frame().GetPosition(), placed.GetPosition());
    for (int item : kWindowMenuPalettes) {
        Choose(item, true);
        WaitForPalettes();
        EXPECT_EQ(Frame().GetPosition(), placed.GetPosition()) << "after opening " << item;
        EXPECT_TRUE(area.Contains(Frame().GetRect())) << "after opening " << item;
    }
}

// A stored placement partly or wholly off the display (another monitor, a larger screen, an
// old file) comes back wholly on it.
TEST_F(MainFrameStartTest, AStoredPlacementOffTheDisplayComesBackWhollyOnIt)
{
    const wxSize screen = wxGetDisplaySize();
    const wxRect stored[] = {wxRect(-screen.x - 100, 100, 900, 700), wxRect(screen.x - 799, 100, 800, 600),
                             wxRect(-100, -100, screen.x + 857, screen.y + 100), wxRect(3 * screen.x, 3 * screen.y, 900, 700)};
    for (const wxRect& rect : stored) {
        WriteSetting("/windows/main", wxString::Format("%d,%d,%d,%d,0,1,0", rect.x, rect.y, rect.width, rect.height));
        Start();
        WaitForPalettes();
        EXPECT_TRUE(wxDisplay(&Frame()).GetClientArea().Contains(Frame().GetRect()))
            << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
        DestroyFrame();
    }
}

// A resized window fits the sheet anew with zoom-to-fit on; with it off the zoom stays.
TEST_F(MainFrameStartTest, ResizingFitsTheSheetOnlyWithFitOn)
{
    Start();
    Impo* impo = Controller().GetCurrentImpo();
    ASSERT_NE(impo, nullptr);
    impo->SetZoomToFit(true);
    Frame().SetSize(800, 600);
    WaitForCanvasSize();
    // The pointer rests in the canvas's middle, where an earlier test may not have left it: a
    // scroll bar the pointer comes near widens and takes from the canvas.
    MovePointerTo(Frame().GetCanvas());
    WaitForCanvasSize();
    const double small = impo->GetViewTransform().GetZoom();
    const wxSize canvas = Frame().GetCanvas()->GetClientSize();
    Frame().SetSize(1100, 900);
    WaitForCanvasSize();
    ASSERT_GT(Frame().GetCanvas()->GetClientSize().y, canvas.y);
    const double large = impo->GetViewTransform().GetZoom();
    EXPECT_GT(large, small);

    impo->SetZoomToFit(false);
    Frame().SetSize(800, 600);
    WaitForCanvasSize();
    EXPECT_EQ(Frame().GetCanvas()->GetClientSize(), canvas);
    EXPECT_DOUBLE_EQ(impo->GetViewTransform().GetZoom(), large);
}

// The main window in both modes, kept under the build's test output.
TEST_F(MainFrameStartTest, ScreenshotsOfQuickAndNormalMode)
{
    Start();
    for (int mode : {JobMode::kQuick, JobMode::kFull}) {
        Controller().SetJobMode(mode, false);
        if (auto* bar = dynamic_cast<ConfigToolBar*>(wxWindow::FindWindowById(MainWindowId::kMainToolBar)))
            bar->SetJobMode(mode);
        Frame().CreateMenuBar();
        Frame().SendSizeEvent();
        // The mode changes the palettes, which slide to their places.
        WaitForPalettes();
        // What idle time does in the program: the tools show the mode's states.
        Frame().UpdateWindowUI(wxUPDATE_UI_RECURSE);
        auto* bar = dynamic_cast<ConfigToolBar*>(wxWindow::FindWindowById(MainWindowId::kMainToolBar));
        ASSERT_NE(bar, nullptr);
        bar->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        Settle();
        EXPECT_EQ(bar->GetToolToggled(MainWindowId::kToolQuick), mode == JobMode::kQuick);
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
