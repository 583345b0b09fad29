#include <gtest/gtest.h>

#include <map>
#include <vector>

#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "app/filechooser.h"
#include "app/impocontroller.h"
#include "dialogs/aboutdialog.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "engine/viewtransform.h"
#include "foundation/jobfile.h"
#include "foundation/langtext.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/mainwindowids.h"
#include "mainwindow/plocha.h"
#include "mainwindow/toolstate.h"
#include "tests/mainwindow/mainframefixture.h"
#include "tests/support/modaldriver.h"
#include "widgets/popupeditor.h"

namespace {

using namespace CommandId;

// Answers the first file dialog with the path, and cancels the ones after it.
class FixedChooser : public FileChooser {
public:
    explicit FixedChooser(const wxString& path) : m_path(path) {}
    bool Choose(const FileDialogRequest&, wxArrayString& paths) override
    {
        if (m_path.empty())
            return false;
        paths.Add(m_path);
        m_path.clear();
        return true;
    }

private:
    wxString m_path;
};

class MainFrameCommandsTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        Start();
    }
    void TearDown() override
    {
        CancelModalActions();
        MainFrameFixture::TearDown();
    }

    // A menu, tool or key command as the toolkit sends it to the frame.
    void Send(int id, bool checked = false)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetInt(checked ? 1 : 0);
        command.SetEventObject(&Frame());
        Frame().GetEventHandler()->ProcessEvent(command);
        Settle();
    }

    // The commands that reach the frame while keys are pressed, counted and kept from acting.
    std::map<int, int> CountCommands(const std::function<void()>& press)
    {
        std::map<int, int> counts;
        const auto count = [&counts](wxCommandEvent& event) { ++counts[event.GetId()]; };
        Frame().Bind(wxEVT_MENU, count);
        press();
        Settle();
        Frame().Unbind(wxEVT_MENU, count);
        return counts;
    }

    void Modify()
    {
        Controller().SetAskSaveOnClose(true);
        Controller().PushUndo(LangText("UNDO/ROTATE"), false);
    }

    bool LastJobWritten() const { return wxFileName::FileExists(DataFolder() + "Last.trv"); }
};

TEST_F(MainFrameCommandsTest, EveryMainAcceleratorSendsItsCommandOnce)
{
    Frame().Raise();
    Frame().GetCanvas()->SetFocus();
    wxUIActionSimulator keys;
    keys.MouseMove(Frame().GetCanvas()->GetScreenPosition() + wxPoint(50, 50));
    WaitForFocus(Frame().GetCanvas(), "the canvas");
    for (const wxAcceleratorEntry& entry : wxImpoController::GetAcceleratorEntries(wxImpoController::kMainTable)) {
        // Keys no keyboard here types: the keypad's 0 without Num Lock is its Insert key, and
        // GTK reports the main keyboard's plus and minus as characters, never as these codes.
        const int key = entry.GetKeyCode();
        if (key == WXK_NUMPAD0 || key == WXK_ADD || key == WXK_SUBTRACT)
            continue;
        SCOPED_TRACE(testing::Message() << "key " << entry.GetKeyCode() << " flags " << entry.GetFlags());
        const auto counts = CountCommands([&] { keys.Char(entry.GetKeyCode(), entry.GetFlags()); });
        EXPECT_EQ(counts, (std::map<int, int>{{entry.GetCommand(), 1}}));
    }
}

// While a number editor is open, Delete edits its text; once it closes Delete removes pages.
TEST_F(MainFrameCommandsTest, EditorTakesThePaletteTableWhileOpen)
{
    wxUIActionSimulator keys;
    // An imposition name: whatever the editor delivers asks nothing.
    constexpr int kImpoNameEdit = 16;
    auto* editor = new wxPopupEditor(Frame().GetCanvas(), wxPlocha::kPopupEditorId, 100, 100, "123", kImpoNameEdit,
                                     0, false, wxSize(60, 24));
    // Without a window manager the keys go to the window under the pointer, which a docked
    // palette may be: the pointer rests on the editor.
    keys.MouseMove(editor->GetScreenRect().GetPosition() + wxPoint(5, 5));
    Settle();
    editor->SetFocus();
    editor->SetInsertionPoint(0);
    WaitForFocus(editor, "the editor");
    auto counts = CountCommands([&] { keys.Char(WXK_DELETE); });
    EXPECT_EQ(counts.count(kDeletePosition), 0u);
    EXPECT_EQ(editor->GetValue(), "23");
    counts = CountCommands([&] { keys.Char('Z', wxMOD_CONTROL); });
    EXPECT_EQ(counts[kUndo], 1) << "the palette table holds undo";
    // Like every command, the undo takes the editor's value first: the editor is gone.
    EXPECT_EQ(wxWindow::FindWindowById(wxPlocha::kPopupEditorId), nullptr);

    keys.MouseMove(Frame().GetCanvas()->GetScreenRect().GetPosition() + wxPoint(20, 20));
    Frame().GetCanvas()->SetFocus();
    WaitForFocus(Frame().GetCanvas(), "the canvas");
    counts = CountCommands([&] { keys.Char(WXK_DELETE); });
    EXPECT_EQ(counts, (std::map<int, int>{{kDeletePosition, 1}}));
}

TEST_F(MainFrameCommandsTest, CancelKeepsTheFrame)
{
    Modify();
    WhenModal([](wxDialog& dialog) { ClickButton(dialog, wxID_CANCEL); });
    EXPECT_FALSE(Frame().Close(false));
    Settle();
    EXPECT_TRUE(wxWindow::FindWindowById(MainFrame::kWindowId));
    EXPECT_FALSE(LastJobWritten());
}

TEST_F(MainFrameCommandsTest, NoClosesAndWritesTheLastJob)
{
    Modify();
    WhenModal([](wxDialog& dialog) { ClickButton(dialog, wxID_NO); });
    EXPECT_TRUE(Frame().Close(false));
    m_frame = nullptr; // the toolkit destroys it
    Settle();
    EXPECT_FALSE(wxWindow::FindWindowById(MainFrame::kWindowId));
    EXPECT_TRUE(LastJobWritten());
}

TEST_F(MainFrameCommandsTest, YesWithAFailedSaveKeepsTheFrame)
{
    Modify();
    Controller().SetFileChooser(std::make_unique<FixedChooser>(m_dir.FileWx("missing/folder/job.trv")));
    // Yes to the question, then OK to whatever tells of the write error.
    int questions = 0;
    wxTimer responder;
    responder.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxDialog* dialog = TopModalDialog();
        if (!dialog)
            return;
        if (dialog->FindWindow(wxID_YES)) {
            ++questions;
            ClickButton(*dialog, wxID_YES);
        } else {
            dialog->EndModal(wxID_OK);
        }
    });
    responder.Start(100);
    EXPECT_FALSE(Frame().Close(false));
    responder.Stop();
    Settle();
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(wxWindow::FindWindowById(MainFrame::kWindowId));
    EXPECT_FALSE(Controller().IsSaved());
}

// The host closes the window: one question without Cancel, then a close that asks nothing.
TEST_F(MainFrameCommandsTest, HostCloseAsksOnceWithoutCancel)
{
    Modify();
    int questions = 0;
    bool hadCancel = true;
    WhenModal([&](wxDialog& dialog) {
        ++questions;
        hadCancel = dialog.FindWindow(wxID_CANCEL) != nullptr;
        ClickButton(dialog, wxID_NO);
    });
    Frame().StopBackgroundWork();
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(hadCancel);
    const int abandoned = AbandonedModalCount();
    EXPECT_TRUE(Frame().Close(false));
    m_frame = nullptr;
    Settle();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(AbandonedModalCount(), abandoned);
    EXPECT_FALSE(wxWindow::FindWindowById(MainFrame::kWindowId));
}

TEST_F(MainFrameCommandsTest, ZoomToolsRulersAndTools)
{
    ViewTransform& view = Controller().GetViewTransform();
    Send(MainWindowId::kZoomFit);
    bool fit = false;
    Controller().GetCurrentImpo()->GetOptionState(ControlId::kZoomToFit, fit);
    EXPECT_TRUE(fit);
    const double fitted = view.GetZoom();
    Send(MainWindowId::kZoomIn);
    EXPECT_GT(view.GetZoom(), fitted);
    Controller().GetCurrentImpo()->GetOptionState(ControlId::kZoomToFit, fit);
    EXPECT_FALSE(fit) << "zooming leaves the fit";
    Send(MainWindowId::kZoomOut);
    Send(MainWindowId::kZoomOut);
    EXPECT_LT(view.GetZoom(), fitted);
    EXPECT_EQ(Controller().GetUndoCount(), 1) << "zoom is no change of the job";

    wxWindow* ruler = wxWindow::FindWindowById(MainWindowId::kHorizontalRuler);
    ASSERT_TRUE(ruler);
    EXPECT_FALSE(ruler->IsShown());
    Send(MainWindowId::kRulers, true);
    EXPECT_TRUE(ruler->IsShown());
    EXPECT_TRUE(wxWindow::FindWindowById(MainWindowId::kVerticalRuler)->IsShown());
    EXPECT_TRUE(Controller().AreRulersShown());
    EXPECT_EQ(ruler->GetSize().y, MainFrame::kRulerSize);
    Send(MainWindowId::kToolRulers, false);
    EXPECT_FALSE(ruler->IsShown());
    EXPECT_FALSE(Controller().AreRulersShown());

    const std::pair<int, int> tools[] = {{MainWindowId::kToolZoom, ToolState::kZoomIn},
                                         {MainWindowId::kToolPan, ToolState::kPan},
                                         {MainWindowId::kToolSelect, ToolState::kSelect}};
    for (const auto& [command, tool] : tools) {
        Send(command, true);
        EXPECT_EQ(Frame().GetToolState().GetChosen(), tool);
        EXPECT_EQ(Frame().GetToolState().Get(), tool);
    }
    Send(MainWindowId::kToolZoom, false); // an unchecked radio tool chooses nothing
    EXPECT_EQ(Frame().GetToolState().GetChosen(), ToolState::kSelect);
}

TEST_F(MainFrameCommandsTest, HelpShowsTheBookAndAboutTheVersion)
{
    EXPECT_EQ(Frame().GetHelpBook(), m_dir.FileWx("program") + "/TrovaneEN.htb");
    Send(MainWindowId::kHelp);
    ASSERT_TRUE(Frame().GetHelpController()->GetFrame());
    EXPECT_TRUE(Frame().GetHelpController()->GetFrame()->IsShown());
    Frame().GetHelpController()->Quit();
    Settle();

    // The version the program writes into the header of a job it saves.
    const wxString saved = m_dir.FileWx("version.trv");
    ASSERT_TRUE(Controller().SaveJobFile(saved, "version", false, false));
    JobFile header(saved, false);
    const std::int32_t a = header.GetInt(-1, 8, false);
    const std::int32_t b = header.GetInt(-1, 9, false);
    const std::int32_t c = header.GetInt(-1, 210, false);
    const std::int32_t d = header.GetInt(-1, 10, false);
    ASSERT_FALSE(header.HasFailed());
    ASSERT_GE(a, 0);
    wxString title;
    wxString version;
    WhenModal([&](wxDialog& dialog) {
        title = dialog.GetTitle();
        version = static_cast<wxAboutDialog&>(dialog).GetVersionLine()->GetLabel();
        ClickButton(dialog, wxAboutDialog::kOkId);
    });
    Send(MainWindowId::kAbout);
    EXPECT_EQ(title, LangText("ABOUT/TITLE") + " Trovane Duzudid");
    version.Replace("\n", " "); // wrapped at the logo's width
    EXPECT_EQ(version, wxString::Format("%i.%i.%i %s%i%s", a, b, c, LangText("ABOUT/BUILD1"), d,
                                        LangText("ABOUT/BUILD2")));
}

} // namespace
