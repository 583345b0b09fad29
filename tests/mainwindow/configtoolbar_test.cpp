/*
 * Tests the main window's configurable toolbars: which tools they show, how layouts are stored per
 * job mode, and how docking, clicks and tips behave. Toolbars are created through the frame or
 * looked up by window id. Some tests hand events straight to a toolbar's handler, others click
 * with the real pointer and wait for the palettes to settle. The layout strings they compare hold
 * an o part, a t part that is 1 while tool texts show, and then the ids of the hidden tools.
 */
#include "mainwindow/configtoolbar.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include "app/filechooser.h"
#include "app/impocontroller.h"
#include "app/settings.h"
#include "dialogs/dialogids.h"
#include "dialogs/prefdialog.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/mainwindowids.h"
#include "tests/mainwindow/mainframefixture.h"
#include "tests/support/guiwait.h"
#include "tests/widgets/widgettestsupport.h"
#include "widgets/paletteframe.h"
#include "widgets/palettepanel.h"

namespace {

using namespace CommandId;

class ConfigToolBarTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        Start();
    }
    // The ids the toolbar shows now, separators as 0.
    static std::vector<int> Shown(const ConfigToolBar& bar)
    {
        std::vector<int> ids;
        // The count includes separators, so their places take part in the comparisons as well as
        // the tools' order.
        for (size_t i = 0; i < bar.GetToolCount(); ++i) {
            const wxAuiToolBarItem* tool = bar.FindToolByIndex(static_cast<int>(i));
            ids.push_back(tool->GetKind() == wxITEM_SEPARATOR ? 0 : tool->GetId());
        }
        return ids;
    }
    static wxString Stored(const wxString& entry)
    {
        // Stays empty when the entry does not exist, since a failed read leaves the text as it
        // was.
        wxString text;
        OpenSettings()->Read("/Tools/" + entry, &text);
        return text;
    }
    static ConfigToolBar& MainToolBar()
    {
        // The main toolbar must be open, as the result of the lookup is dereferenced at once.
        return *dynamic_cast<ConfigToolBar*>(wxWindow::FindWindowById(MainWindowId::kMainToolBar));
    }
    // The tools that the toolbar has pushed into its overflow menu.
    static std::vector<int> Overflowing(const ConfigToolBar& bar)
    {
        std::vector<int> ids;
        for (size_t i = 0; i < bar.GetToolCount(); ++i) {
            if (!bar.GetToolFitsByIndex(static_cast<int>(i)))
                ids.push_back(bar.FindToolByIndex(static_cast<int>(i))->GetId());
        }
        return ids;
    }
    // A click of the pointer on the tool, where the screen shows it.
    static void ClickTool(ConfigToolBar& bar, int id)
    {
        // The rectangle is in the toolbar's own coordinates, and the click goes to its middle: a
        // tool at x 30 with width 24 is clicked at 42.
        const wxRect tool = bar.GetToolRect(id);
        ClickAt(&bar, tool.GetPosition() + wxPoint(tool.width / 2, tool.height / 2));
        // The command may change the mode and with it the toolbar's size, so the next lookup or
        // click has to wait for the palettes.
        WaitForPalettes();
    }
};

// Cancels every file dialog and counts them.
class CountingChooser : public FileChooser {
public:
    // The controller takes ownership of the chooser, so the count lives in the test and must
    // outlast every request for a file.
    explicit CountingChooser(int& count) : m_count(count) {}
    bool Choose(const FileDialogRequest&, wxArrayString&) override
    {
        ++m_count;
        return false;
    }

private:
    int& m_count;
};

TEST_F(ConfigToolBarTest, FirstStartShowsTheMainToolBarWithTheModesDefaults)
{
    auto* main = dynamic_cast<ConfigToolBar*>(wxWindow::FindWindowById(MainWindowId::kMainToolBar));
    ASSERT_TRUE(main);
    EXPECT_EQ(dynamic_cast<wxPaletteFrame*>(wxWindow::FindWindowById(MainWindowId::kMainPalette))->GetDockType(),
              DockTopBand);
    const int mode = Controller().GetJobMode();
    // Quick mode keeps its layout under a name of its own, so the entry expected here depends on
    // the mode the window started in.
    EXPECT_EQ(main->GetEntryName(), mode == JobMode::kQuick ? "tbmainQuick" : "tbmain");

    struct Default {
        const char* name;
        int mode;
        const char* layout;
    };
    for (const Default& expected : {Default{"tbmain", 1, "o0,t1,3813"}, Default{"tbfile", 1, "o0,t1,3623,3624,3625,3834"},
                                    Default{"tbtools", 1, "o0,t1,3827"}, Default{"tbmain", 4, "o0,t1"},
                                    Default{"tbfile", 4, "o0,t1"}, Default{"tbtools", 4, "o0,t1,3827"}})
        EXPECT_EQ(ConfigToolBar::DefaultLayout(expected.name, expected.mode), expected.layout) << expected.name;

    // Quick mode: the file toolbar shows only the template tools; the full one returns in mode 4.
    Controller().SetJobMode(JobMode::kQuick, false);
    ConfigToolBar* file = Frame().CreateFileToolBar();
    // The default for this mode hides four ids, which leaves three of the file toolbar's seven
    // tools.
    EXPECT_EQ(Shown(*file), (std::vector<int>{kOpenAsTemplate, kSaveAsTemplate, MainWindowId::kToolRecentTemplates}));
    file->SetJobMode(JobMode::kFull);
    EXPECT_EQ(Shown(*file), (std::vector<int>{kNewJob, kOpen, kOpenAsTemplate, kSave, kSaveAsTemplate,
                                              MainWindowId::kToolRecentJobs, MainWindowId::kToolRecentTemplates}));
    // The test never calls SaveLayout, so the quick layout must have been stored without it by the
    // time the mode has changed.
    EXPECT_EQ(Stored("tbfileQuick"), "o0,t1,3623,3624,3625,3834");
}

TEST_F(ConfigToolBarTest, LayoutsRoundTripPerModeAndKeepOneTool)
{
    Controller().SetJobMode(JobMode::kFull, false);
    ConfigToolBar* main = Frame().CreateMainToolBar();
    EXPECT_EQ(Shown(*main), (std::vector<int>{MainWindowId::kToolSelect, MainWindowId::kToolZoom,
                                              MainWindowId::kToolPan, ControlId::kZoomToFit, 0,
                                              MainWindowId::kToolRulers, kQuickModeTool, 0, MainWindowId::kToolImport,
                                              MainWindowId::kToolExport}));

    // Hiding both tools between two separators leaves one; the last group gone, no trailing one.
    main->ApplyLayout("o0,t0,3829,3830,3831,3832,99,x", true);
    EXPECT_EQ(Shown(*main), (std::vector<int>{MainWindowId::kToolSelect, MainWindowId::kToolZoom,
                                              MainWindowId::kToolPan, ControlId::kZoomToFit}));
    EXPECT_FALSE(main->IsShowingText());
    // The unknown id 99 and the x, which is no number, are dropped, so only the four ids of real
    // tools are written back.
    EXPECT_EQ(main->FormatLayout(), "o0,t0,3829,3830,3831,3832");
    main->SaveLayout();
    EXPECT_EQ(Stored("tbmain"), "o0,t0,3829,3830,3831,3832");

    main->SetJobMode(JobMode::kQuick);
    EXPECT_EQ(main->FormatLayout(), "o0,t1,3813") << "quick mode has its own entry";
    main->SetJobMode(JobMode::kFull);
    // The layout saved above comes back, with texts off, and not the mode's default, which hides
    // nothing.
    EXPECT_EQ(main->FormatLayout(), "o0,t0,3829,3830,3831,3832");

    // The context menu hides tools, but never the last one.
    for (int index : {0, 1, 2, 3}) {
        wxCommandEvent hide(wxEVT_MENU, ConfigToolBar::kFirstToolItemId + index);
        // The value 0 stands for an item whose check mark was taken away, which hides the tool.
        // The index counts through the full set of tools, so 0 to 3 are the four still showing.
        // The last of these requests would empty the toolbar and is refused.
        hide.SetInt(0);
        main->GetEventHandler()->ProcessEvent(hide);
    }
    EXPECT_EQ(Shown(*main), (std::vector<int>{ControlId::kZoomToFit}));
    wxCommandEvent labels(wxEVT_MENU, ConfigToolBar::kShowTextId);
    labels.SetInt(1);
    main->GetEventHandler()->ProcessEvent(labels);
    // Three of the four requests took effect: 3813 to 3815 join the four ids hidden before, while
    // the fourth tool stays. The t part is 1 again through the event just sent.
    EXPECT_EQ(main->FormatLayout(), "o0,t1,3813,3814,3815,3829,3830,3831,3832");

    // The caller owns the menu that is built, so it is held in a smart pointer.
    std::unique_ptr<wxMenu> menu(main->BuildContextMenu());
    EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), ConfigToolBar::kCloseId);
    EXPECT_TRUE(menu->FindItem(ConfigToolBar::kShowTextId)->IsChecked());
    // Item 3 is the tool that refused to hide, so it keeps its check mark, while item 0 has lost
    // it.
    EXPECT_TRUE(menu->FindItem(ConfigToolBar::kFirstToolItemId + 3)->IsChecked());
    EXPECT_FALSE(menu->FindItem(ConfigToolBar::kFirstToolItemId)->IsChecked());
    EXPECT_FALSE(menu->FindItem(ConfigToolBar::kFirstToolItemId + 4)) << "separators have no item";
}

TEST_F(ConfigToolBarTest, DuplicateToolsNameWhatTheyCopyAndCloseLater)
{
    Controller().SetJobMode(JobMode::kFull, false);
    ConfigToolBar* tools = Frame().CreateToolsToolBar();
    EXPECT_EQ(Shown(*tools), (std::vector<int>{MainWindowId::kToolDeleteRow, MainWindowId::kToolDeleteColumn,
                                               MainWindowId::kToolDuplicateRow, MainWindowId::kToolDuplicateColumn,
                                               MainWindowId::kToolRotate}));
    // The label follows the selection only when the update handlers run, so they are run here
    // before it is read.
    const auto label = [&](int id) {
        tools->UpdateWindowUI();
        Settle();
        return tools->FindTool(id)->GetLabel();
    };
    // With nothing selected the tools offer to duplicate everything. After SelectAll below, the
    // same two tools name the selection instead.
    EXPECT_EQ(label(MainWindowId::kToolDuplicateRow), LangText("TOOL/DUPLROWALL"));
    EXPECT_EQ(label(MainWindowId::kToolDuplicateColumn), LangText("TOOL/DUPLCOLALL"));
    Controller().GetCurrentImpo()->SelectAll(true);
    EXPECT_EQ(label(MainWindowId::kToolDuplicateRow), LangText("TOOL/DUPLROW"));
    EXPECT_EQ(label(MainWindowId::kToolDuplicateColumn), LangText("TOOL/DUPLCOL"));

    // Closing from its own menu: the palette goes after the handler has returned.
    wxCommandEvent close(wxEVT_MENU, ConfigToolBar::kCloseId);
    tools->GetEventHandler()->ProcessEvent(close);
    EXPECT_TRUE(wxWindow::FindWindowById(MainWindowId::kToolsPalette)) << "not deleted inside its own handler";
    // The deletion is only pending until events are handled, so the palette can be expected to be
    // gone after this and not before.
    Settle();
    EXPECT_FALSE(wxWindow::FindWindowById(MainWindowId::kToolsPalette));
    EXPECT_EQ(Stored("tbtools"), "o0,t1,3827");
}

TEST_F(ConfigToolBarTest, GripperDragTakesThePaletteOutOfTheDockBar)
{
    auto* main = dynamic_cast<ConfigToolBar*>(wxWindow::FindWindowById(MainWindowId::kMainToolBar));
    ASSERT_TRUE(main);
    auto* palette = dynamic_cast<wxPaletteFrame*>(wxWindow::FindWindowById(MainWindowId::kMainPalette));
    // The drag has to start from the docked state, or leaving the dock bar would prove nothing.
    palette->SetInDockBar(true);
    const wxPoint before = palette->GetPosition();
    // The pointer moves for real; the toolbar hears the button as the toolkit would tell it.
    wxUIActionSimulator pointer;
    const wxPoint grip(3, main->GetSize().y / 2);
    const wxPoint start = main->ClientToScreen(grip);
    const auto send = [&](wxEventType type, const wxPoint& offset, bool down) {
        // The real pointer is in place before the event goes out, so code that asks the display
        // and code that reads the event get matching movements.
        pointer.MouseMove(start + offset);
        Settle();
        wxMouseEvent event(type);
        event.SetPosition(grip + offset);
        event.m_leftDown = down;
        event.SetEventObject(main);
        main->GetEventHandler()->ProcessEvent(event);
    };
    send(wxEVT_LEFT_DOWN, wxPoint(0, 0), true);
    // Without the capture, the toolbar would stop hearing the mouse as soon as the pointer left
    // it.
    EXPECT_TRUE(main->HasCapture());
    send(wxEVT_MOTION, wxPoint(40, 60), true);
    send(wxEVT_MOTION, wxPoint(80, 120), true);
    EXPECT_FALSE(palette->IsInDockBar());
    EXPECT_TRUE(palette->IsUserDragging());
    // Both movements are measured from the press, so the palette ends at the last offset, (80,
    // 120), and not at the sum of the two, (120, 180).
    EXPECT_EQ(palette->GetPosition(), before + wxPoint(80, 120));
    send(wxEVT_LEFT_UP, wxPoint(80, 120), false);
    EXPECT_FALSE(palette->IsUserDragging());
    EXPECT_FALSE(main->HasCapture());
}

// Leaving the quick mode shows the select tool again: the toolbar in the dock bar grows with
// it, so that the last tools stay on it rather than in the overflow menu.
TEST_F(ConfigToolBarTest, EveryToolFitsAfterEachModeChange)
{
    WaitForPalettes();
    auto* palette = dynamic_cast<wxPaletteFrame*>(wxWindow::FindWindowById(MainWindowId::kMainPalette));
    ASSERT_TRUE(palette);
    // The list alternates, so the change from quick to full is made twice, and the one from full
    // to quick at least once.
    for (int mode : {JobMode::kQuick, JobMode::kFull, JobMode::kQuick, JobMode::kFull}) {
        SCOPED_TRACE(testing::Message() << "job mode " << mode);
        Controller().SetJobMode(mode, true);
        WaitForPalettes();
        // Looked up again in each round, so that no reference from before a mode change is used.
        ConfigToolBar& main = MainToolBar();
        EXPECT_TRUE(palette->IsInDockBar());
        // Comparing with an empty list makes a failure print the ids that did not fit.
        EXPECT_EQ(Overflowing(main), std::vector<int>());
        EXPECT_GE(main.GetSize().x, main.GetBestSize().x);
        EXPECT_EQ(main.GetToolFits(MainWindowId::kToolExport), true);
    }
    Photograph(Frame(), "configtoolbar-after-quick-mode");
}

// A click on a docked tool sends its command: the import tool of an empty job opens the file
// dialog as File > Import PDF does, and the generate tool acts, in both modes.
TEST_F(ConfigToolBarTest, DockedToolsActOnAClickAfterEachModeChange)
{
    int dialogs = 0;
    Controller().SetFileChooser(std::make_unique<CountingChooser>(dialogs));
    std::vector<int> commands;
    // The generate command is counted, not run: with an empty job it would write a document.
    const auto generate = [&commands](wxCommandEvent& event) { commands.push_back(event.GetId()); };
    Frame().Bind(wxEVT_MENU, generate, MainWindowId::kToolExport);
    WaitForPalettes();
    // The menu's import first, as the user would compare them.
    wxCommandEvent menu(wxEVT_MENU, kImportPdf);
    Frame().GetEventHandler()->ProcessEvent(menu);
    Settle();
    // The count from the menu command is the baseline: the toolbar's import must raise it by one
    // in each round.
    ASSERT_EQ(dialogs, 1);
    // From the second round on the mode always differs, so the quick tool is clicked. In the first
    // round that happens only if the window did not start in quick mode, because a click there
    // would switch away from the wanted mode.
    for (int mode : {JobMode::kQuick, JobMode::kFull, JobMode::kQuick, JobMode::kFull}) {
        SCOPED_TRACE(testing::Message() << "job mode " << mode);
        // The quick tool itself switches.
        if (Controller().GetJobMode() != mode)
            ClickTool(MainToolBar(), kQuickModeTool);
        ASSERT_EQ(Controller().GetJobMode(), mode);
        const int before = dialogs;
        ClickTool(MainToolBar(), MainWindowId::kToolImport);
        EXPECT_EQ(dialogs, before + 1) << "the import tool opens the file dialog";
        // Emptied just before the click, so the comparison also proves that the command came
        // exactly once.
        commands.clear();
        ClickTool(MainToolBar(), MainWindowId::kToolExport);
        EXPECT_EQ(commands, std::vector<int>{MainWindowId::kToolExport}) << "the generate tool sends its command";
    }
    // The handler refers to a list local to this test, so it has to go before the test ends. It is
    // kept in a variable because Unbind needs the same function object that was bound.
    Frame().Unbind(wxEVT_MENU, generate, MainWindowId::kToolExport);
}

// The preferences' tips switch reaches every open toolbar, a toolbar opened later and a
// toolbar rebuilt for another mode.
TEST_F(ConfigToolBarTest, ThePreferencesSwitchTheToolBarsTips)
{
    Frame().CreateFileToolBar();
    WaitForPalettes();
    // Tips are on when the toolbar lacks the no-tooltips flag. A toolbar that is not found reads
    // as off.
    const auto tipsOf = [](int id) {
        auto* bar = dynamic_cast<wxAuiToolBar*>(wxWindow::FindWindowById(id));
        return bar && !bar->HasFlag(wxAUI_TB_NO_TOOLTIPS);
    };
    wxPrefDialog dialog(&Frame(), wxID_ANY, Controller(), LangText("PREF/TITLE"));
    dialog.Show();
    Settle();
    auto* box = dynamic_cast<wxCheckBox*>(dialog.FindWindow(DialogId::kToolTips));
    ASSERT_TRUE(box);
    // The loop relies on this starting state: its first click switches the tips off and its second
    // switches them on again.
    ASSERT_TRUE(box->GetValue());
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        ClickAt(box, wxPoint(8, box->GetSize().y / 2));
        ASSERT_EQ(box->GetValue(), on);
        EXPECT_EQ(Controller().GetToolBarTips(), on);
        EXPECT_EQ(tipsOf(MainWindowId::kMainToolBar), on);
        EXPECT_EQ(tipsOf(MainWindowId::kFileToolBar), on);
        // Opened after the switch was clicked, so it has to take the setting from the controller
        // at creation.
        Frame().CreateToolsToolBar();
        WaitForPalettes();
        EXPECT_EQ(tipsOf(MainWindowId::kToolsToolBar), on) << "a toolbar opened later";
        // Changing to the other mode, whichever it is now, forces the rebuild whose flags are
        // checked next.
        MainToolBar().SetJobMode(MainToolBar().GetJobMode() == JobMode::kQuick ? JobMode::kFull : JobMode::kQuick);
        EXPECT_EQ(tipsOf(MainWindowId::kMainToolBar), on) << "a toolbar rebuilt";
        // Removed at the end of the round, so that the next one again opens a new toolbar instead
        // of finding this one.
        wxWindow::FindWindowById(MainWindowId::kToolsPalette)->Destroy();
        Settle();
    }
    dialog.Destroy();
    Controller().SetToolTips(true);
}

} // namespace
