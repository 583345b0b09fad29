// The generation's progress dialog as the user meets it: it opens when the generation starts,
// advances with each placed page, tells of host errors while it runs, closes at the end, where
// the result box takes its place, and its Cancel abandons the output without a result box.
#include <vector>

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/progdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include "foundation/dpoint.h"
#include "foundation/drect.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "host/generationstate.h"
#include "host/hostbridge.h"
#include "host/hostevents.h"
#include "host/requestwrappers.h"
#include "host/threadevents.h"
#include "model/sourcepage.h"
#include "tests/support/modaldriver.h"
#include "tests/support/windowstack.h"
#include "tests/widgets/widgettestsupport.h"
#include "widgets/msgdialog.h"

namespace {

// The texts of a dialog's static lines, joined.
wxString ShownText(wxWindow& window)
{
    wxString text;
    for (wxWindow* child : window.GetChildren()) {
        if (auto* line = dynamic_cast<wxStaticText*>(child))
            text += line->GetLabel() + "\n";
        text += ShownText(*child);
    }
    return text;
}

class ProgressDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        LoadLanguage("EN", TROVANE_SOURCE_DIR "/resources");
        HostBridge::Shutdown();
        HostBridge::Start();
        HostBridge::SetStopped(false);
        HostBridge::SetBlockingWait(false);
        HostBridge::ResetGenerationState();
        wxMsgDialog::ClearRemembered();
    }
    void TearDown() override
    {
        CancelModalActions();
        HostBridge::DestroyProgressDialog();
        HostBridge::Shutdown();
        wxMsgDialog::ClearRemembered();
        // The dialog goes while the loop it knows still runs: freed with the fixture, the loop
        // would be met by the dialog's late deletion in the next test.
        WaitUntil([] { return wxTopLevelWindows.IsEmpty(); }, "the progress dialog and its boxes to go");
    }

    // The generation as the job posts it: the start, then one form per page.
    static void StartGeneration(int pages)
    {
        HostBridge::RequestBeginGeneration();
        for (int i = 0; i < pages; ++i) {
            const SourcePage page = SourcePage::SourcePageForFile("/src/pages.pdf", i + 1);
            HostBridge::RequestPlacePageForm(DPoint(0, 0), page, DPoint(0, 0), DPoint(0, 0), 1.0, 0,
                                             DRect(0, 0, 100, 100));
        }
        Settle();
    }

    static void HostSends(int id, const wxString& text = wxString())
    {
        wxThreadEvent event(wxEVT_THREAD, id);
        event.SetString(text);
        HostBridge::OnHostEvent(event);
        Settle();
    }

    // The host's end of the generation. The boxes it opens run their modal loops inside;
    // the answers registered for them stop watching once it returns.
    static void HostEnds()
    {
        wxThreadEvent event(wxEVT_THREAD, kEventGenerationEnded);
        HostBridge::OnHostEvent(event);
        CancelModalActions();
        Settle();
    }

    // The end, with the result box answered "continue"; what the box said.
    static wxString HostEndsAndUserContinues()
    {
        wxString message;
        WhenModal([&message](wxDialog& dialog) {
            message = ShownText(dialog);
            ClickButton(dialog, kAnswerFirstExtra + 2);
        });
        HostEnds();
        return message;
    }

    static wxProgressDialog* Progress() { return HostBridge::GetProgressDialog(); }

    // The frame shown and raised, with the keyboard in its field; false when the display never
    // gave it.
    static bool KeyboardIn(wxFrame& frame, wxWindow& field)
    {
        frame.Show();
        frame.Raise();
        if (!WaitUntil([&frame] { return frame.IsActive(); }, "the window to have the keyboard"))
            return false;
        field.SetFocus();
        return WaitUntil([&field] { return wxWindow::FindFocus() == &field; }, "the field to have the keyboard");
    }

    // A generation of two pages that the user cancels after the first, or lets end and
    // continues from the result box.
    static void GenerateTwoPages(bool cancelled)
    {
        StartGeneration(2);
        ASSERT_NE(Progress(), nullptr);
        HostSends(kEventFormPlaced);
        if (!cancelled) {
            HostEndsAndUserContinues();
            return;
        }
        auto* cancel = dynamic_cast<wxButton*>(wxWindow::FindWindowById(wxID_CANCEL, Progress()));
        ASSERT_NE(cancel, nullptr);
        ClickAt(cancel);
        HostSends(kEventFormPlaced);
        ASSERT_TRUE(HostBridge::IsGenerationCancelled());
        HostEnds();
    }

private:
    // The program's main loop runs while the dialog lives; without one the dialog makes a
    // loop of its own, which the result box's modal loop would replace.
    wxGUIEventLoop m_loop;
    wxEventLoopActivator m_running{&m_loop};
};

TEST_F(ProgressDialogTest, AdvancesPerPlacedPageAndClosesIntoTheResultBox)
{
    StartGeneration(3);
    ASSERT_NE(Progress(), nullptr);
    EXPECT_TRUE(Progress()->IsShown());
    EXPECT_EQ(Progress()->GetTitle(), LangText("MSG/MOMENTTITLE"));
    EXPECT_NE(ShownText(*Progress()).Find(LangText("MSG/GENER")), wxNOT_FOUND);

    int before = Progress()->GetValue();
    for (int placed = 1; placed <= 3; ++placed) {
        HostSends(kEventFormPlaced);
        ASSERT_NE(Progress(), nullptr);
        EXPECT_GT(Progress()->GetValue(), before) << placed;
        EXPECT_EQ(Progress()->GetValue(), placed * 1000 / 4) << placed;
        before = Progress()->GetValue();
    }
    EXPECT_EQ(HostBridge::GetFormsPlaced(), 3);

    const wxString message = HostEndsAndUserContinues();
    EXPECT_EQ(Progress(), nullptr);
    EXPECT_NE(message.Find(LangText("MSG/EXPORTOK")), wxNOT_FOUND) << message;
    EXPECT_FALSE(HostBridge::IsCloseRequested());
}

// The progress dialog disables every other window for its time, which drops the keyboard:
// after the result box's Continue, or after Cancel, the keyboard is back where it was, and the
// main window's keys act again without a click.
class ProgressDialogFocusTest : public ProgressDialogTest,
                                public testing::WithParamInterface<bool> {
};

TEST_P(ProgressDialogFocusTest, TheKeyboardGoesBackWhereItWas)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Main");
    auto* field = new wxTextCtrl(frame, wxID_ANY);
    ASSERT_TRUE(KeyboardIn(*frame, *field));

    GenerateTwoPages(GetParam());
    WaitUntil([] { return wxTopLevelWindows.GetCount() == 1; }, "the progress dialog to go");
    // The display's keyboard goes back to the window, as a window manager gives it.
    frame->Raise();
    ASSERT_TRUE(WaitUntil([frame] { return frame->IsActive(); }, "the window to have the keyboard again"));
    EXPECT_TRUE(YieldUntil([field] { return wxWindow::FindFocus() == field; }))
        << "the keyboard is in " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetName() : wxString("nothing"));
    frame->Destroy();
}

// Without a window manager nothing keeps a box above the main window: the keyboard given back
// to the main window while the result box still waits for its answer raised the main window
// over the box, and the user saw neither the box nor the palettes.
TEST_F(ProgressDialogTest, TheResultBoxStaysAboveTheMainWindowUntilAnswered)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Main");
    auto* field = new wxTextCtrl(frame, wxID_ANY);
    ASSERT_TRUE(KeyboardIn(*frame, *field));

    StartGeneration(1);
    ASSERT_NE(Progress(), nullptr);
    HostSends(kEventFormPlaced);
    bool boxAbove = false;
    WhenModal([&](wxDialog& box) {
        WaitUntilPlaced(&box);
        // The progress dialog goes at idle time, inside the box's loop; what follows its
        // deletion has run once the toolkit is idle again.
        WaitUntil([] { return wxTopLevelWindows.GetCount() == 2; }, "the progress dialog to go");
        Settle();
        boxAbove = StackedAbove(box, *frame);
        ClickButton(box, kAnswerFirstExtra + 2);
    });
    HostEnds();
    EXPECT_TRUE(boxAbove) << "the main window was raised over the result box";
    frame->Destroy();
}

// A main window that keeps a palette above itself whenever it is raised, as the program's does.
class FrameWithPalette : public wxFrame {
public:
    FrameWithPalette() : wxFrame(nullptr, wxID_ANY, "Main")
    {
        palette = new wxFrame(this, wxID_ANY, "Palette", wxDefaultPosition, wxSize(120, 80),
                              wxCAPTION | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT);
    }
    void Raise() override
    {
        wxFrame::Raise();
        palette->Hide();
        palette->ShowWithoutActivating();
    }
    wxFrame* palette = nullptr;
};

// Giving the keyboard back raises the main window on the display; without a window manager its
// palettes then lay beneath it, out of sight, unless the window's own raise brings them back.
TEST_P(ProgressDialogFocusTest, ThePalettesStayAboveTheMainWindowThatGetsTheKeyboardBack)
{
    auto* frame = new FrameWithPalette;
    auto* field = new wxTextCtrl(frame, wxID_ANY);
    frame->palette->ShowWithoutActivating();
    ASSERT_TRUE(KeyboardIn(*frame, *field));
    ASSERT_TRUE(StackedAbove(*frame->palette, *frame));

    GenerateTwoPages(GetParam());
    WaitUntil([] { return wxTopLevelWindows.GetCount() == 2; }, "the progress dialog to go");
    EXPECT_TRUE(YieldUntil([field] { return wxWindow::FindFocus() == field; }));
    Settle();
    EXPECT_TRUE(StackedAbove(*frame->palette, *frame)) << "the palette lies beneath the main window";
    frame->Destroy();
}

INSTANTIATE_TEST_SUITE_P(ContinueOrCancel, ProgressDialogFocusTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Cancelled" : "Continued";
                         });

TEST_F(ProgressDialogTest, AHostErrorShowsWhileItRunsAndInTheResult)
{
    StartGeneration(2);
    ASSERT_NE(Progress(), nullptr);
    HostSends(kEventHostError, "The disk is full");
    HostSends(kEventFormPlaced);
    ASSERT_NE(Progress(), nullptr);
    EXPECT_NE(ShownText(*Progress()).Find(LangText("MSG/GENERERROR") + "1"), wxNOT_FOUND);

    // Without a main window the host's own message is not kept for a box of its own; the
    // result box tells of the errors.
    const wxString message = HostEndsAndUserContinues();
    EXPECT_EQ(Progress(), nullptr);
    EXPECT_NE(message.Find(LangText("MSG/EXPORTERROR")), wxNOT_FOUND) << message;
    EXPECT_EQ(HostBridge::GetGenerationErrorCount(), 1);
}

TEST_F(ProgressDialogTest, CancelAbandonsTheOutputAndShowsNoResult)
{
    StartGeneration(4);
    ASSERT_NE(Progress(), nullptr);
    HostSends(kEventFormPlaced);
    auto* cancel = dynamic_cast<wxButton*>(wxWindow::FindWindowById(wxID_CANCEL, Progress()));
    ASSERT_NE(cancel, nullptr);
    ClickAt(cancel);
    HostSends(kEventFormPlaced);
    EXPECT_TRUE(HostBridge::IsGenerationCancelled());

    WhenModal([](wxDialog& dialog) {
        ADD_FAILURE() << "a result box: " << ShownText(dialog);
        ClickButton(dialog, kAnswerFirstExtra + 2);
    });
    HostEnds();
    EXPECT_EQ(Progress(), nullptr);
}

} // namespace
