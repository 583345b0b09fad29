// The generation's progress dialog as the user meets it: it opens when the generation starts,
// advances with each placed page, tells of host errors while it runs, closes at the end, where
// the result box takes its place, and its Cancel abandons the output without a result box.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/progdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include "foundation/dpoint.h"
#include "foundation/drect.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "host/generationstate.h"
#include "host/hostbridge.h"
#include "host/hostevents.h"
#include "host/mainframefactory.h"
#include "host/pdfrequest.h"
#include "host/requestwrappers.h"
#include "host/threadevents.h"
#include "model/sourcepage.h"
#include "tests/support/modaldriver.h"
#include "tests/support/windowstack.h"
#include "tests/widgets/widgettestsupport.h"
#include "widgets/msgdialog.h"
#include "widgets/windowstack.h"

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
        // The dialog goes at idle time: within this test, not inside the next one.
        WaitUntil([] { return wxTopLevelWindows.IsEmpty(); }, "the progress dialog and its boxes to go");
    }

    // A main window that says whether the bridge asked it to close, and stays.
    static wxFrame* ShowMainFrameVetoingClose(bool& closed)
    {
        auto* frame = new wxFrame(nullptr, HostMainFrame::kWindowId, "Main");
        frame->Bind(wxEVT_CLOSE_WINDOW, [&closed](wxCloseEvent& event) {
            closed = true;
            event.Veto();
        });
        frame->Show();
        return frame;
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
    // the answers registered for them stop watching once it returns, and an answer whose box
    // never came fails the test. MAY_NOT_ASK: an answer may wait in vain, the caller checks
    // what was shown.
    static void HostEnds(bool mayNotAsk = false)
    {
        wxThreadEvent event(wxEVT_THREAD, kEventGenerationEnded);
        HostBridge::OnHostEvent(event);
        if (mayNotAsk)
            ForgetModalActions();
        else
            CancelModalActions();
        Settle();
    }

    // The host's viewer takes the output document, unsaved (as the host keeps it without
    // autosave).
    static void HostShowsTheOutput() { HostSends(kEventOutputShown); }

    // The output shown and the end, with the result box answered "continue"; what the box said.
    static wxString HostEndsAndUserContinues()
    {
        wxString message;
        WhenModal([&message](wxDialog& dialog) {
            message = ShownText(dialog);
            ClickButton(dialog, kAnswerFirstExtra + 2);
        });
        HostShowsTheOutput();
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

    // A main window with a field that has the keyboard; false when the display never gave it.
    static bool NewFrameWithKeyboard(wxFrame*& frame, wxTextCtrl*& field)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Main");
        field = new wxTextCtrl(frame, wxID_ANY);
        return KeyboardIn(*frame, *field);
    }

    // A generation of PAGES pages under way, one of them placed, started while the field of a
    // main window had the keyboard.
    static void StartOverFrame(int pages, wxFrame*& frame, wxTextCtrl*& field)
    {
        ASSERT_TRUE(NewFrameWithKeyboard(frame, field));
        StartGeneration(pages);
        ASSERT_NE(Progress(), nullptr);
        HostSends(kEventFormPlaced);
    }

    // The host's end of a cancelled generation: no result box, one that says the generation
    // was stopped; what it said.
    static wxString HostEndsTellingItStopped()
    {
        wxString message;
        WhenModal([&message](wxDialog& dialog) {
            message = ShownText(dialog);
            ClickButton(dialog, wxID_OK);
        });
        HostEnds();
        EXPECT_NE(message.Find(LangText("MSG/GENERSTOP")), wxNOT_FOUND) << message;
        EXPECT_EQ(message.Find(LangText("MSG/EXPORTOK")), wxNOT_FOUND) << message;
        return message;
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
        HostEndsTellingItStopped();
    }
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
    wxFrame* frame = nullptr;
    wxTextCtrl* field = nullptr;
    ASSERT_TRUE(NewFrameWithKeyboard(frame, field));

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
    wxFrame* frame = nullptr;
    wxTextCtrl* field = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartOverFrame(1, frame, field));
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
    HostShowsTheOutput();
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

TEST_F(ProgressDialogTest, CancelAbandonsTheOutputAndSaysItStopped)
{
    StartGeneration(4);
    ASSERT_NE(Progress(), nullptr);
    HostSends(kEventFormPlaced);
    auto* cancel = dynamic_cast<wxButton*>(wxWindow::FindWindowById(wxID_CANCEL, Progress()));
    ASSERT_NE(cancel, nullptr);
    ClickAt(cancel);
    HostSends(kEventFormPlaced);
    EXPECT_TRUE(HostBridge::IsGenerationCancelled());

    HostEndsTellingItStopped();
    EXPECT_EQ(Progress(), nullptr);
}

// A progress dialog that counts its updates, each of which draws it at once.
class CountingProgressDialog : public wxProgressDialog {
public:
    CountingProgressDialog()
        : wxProgressDialog("Working", "Generating", 1000, nullptr, wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_AUTO_HIDE)
    {
    }
    bool Update(int value, const wxString& message = wxEmptyString, bool* skip = nullptr) override
    {
        ++updates;
        return wxProgressDialog::Update(value, message, skip);
    }
    int updates = 0;
};

// On 8,000 pages the host placed its forms faster than the dialog was drawn for each answer:
// the answers waited in the GUI thread's queue, and the dialog, drawn for each in turn, stood
// with its Cancel live for seconds after the host had saved the output. Answers that the host
// has overtaken are counted without a drawing; the last brings the dialog up to date.
TEST_F(ProgressDialogTest, AnswersTheHostHasOvertakenAreNotDrawnOneByOne)
{
    constexpr int kPages = 200;
    auto* dialog = new CountingProgressDialog;
    HostBridge::SetProgressDialog(dialog);
    StartGeneration(kPages);
    ASSERT_EQ(Progress(), dialog);
    // Drawn while the run was posted, as the host stood then.
    const int updatesBefore = dialog->updates;
    for (int i = 0; i < kPages; ++i)
        HostBridge::CountFormDone();
    for (int i = 0; i < kPages; ++i) {
        wxThreadEvent event(wxEVT_THREAD, kEventFormPlaced);
        HostBridge::OnHostEvent(event);
    }
    EXPECT_EQ(HostBridge::GetFormsPlaced(), kPages);
    EXPECT_EQ(dialog->updates - updatesBefore, 1);
    EXPECT_EQ(dialog->GetValue(), kPages * 1000 / (kPages + 1));

    const wxString message = HostEndsAndUserContinues();
    EXPECT_EQ(Progress(), nullptr);
    EXPECT_NE(message.Find(LangText("MSG/EXPORTOK")), wxNOT_FOUND) << message;
}

// With "Close the main window after generating" on, a Cancel that came just after the host had
// ended the run: the end of the abandon that followed closed the main window, behind the box
// saying that the generation stopped, or after it. A stopped generation leaves the window open.
TEST_F(ProgressDialogTest, AStoppedGenerationLeavesTheMainWindowOpen)
{
    for (const bool whileTheBoxShows : {true, false}) {
        SCOPED_TRACE(whileTheBoxShows ? "the abandon ends while the box shows" : "the abandon ends after the box");
        HostBridge::ResetGenerationState();
        bool closed = false;
        wxFrame* const frame = ShowMainFrameVetoingClose(closed);
        StartGeneration(2);
        ASSERT_NE(Progress(), nullptr);
        HostSends(kEventFormPlaced);
        HostSends(kEventFormPlaced);
        // The job has posted the whole run, with the preference on; the host has ended it.
        HostBridge::PrepareCloseAfterExport();
        HostSends(kEventOutputShown, "/home/u/out/Job.pdf");
        auto* cancel = dynamic_cast<wxButton*>(wxWindow::FindWindowById(wxID_CANCEL, Progress()));
        ASSERT_NE(cancel, nullptr);
        ClickAt(cancel);
        ASSERT_TRUE(HostBridge::IsGenerationCancelled());

        wxString message;
        WhenModal([&message, whileTheBoxShows](wxDialog& dialog) {
            message = ShownText(dialog);
            if (whileTheBoxShows) {
                wxThreadEvent end(wxEVT_THREAD, kEventGenerationEnded);
                HostBridge::OnHostEvent(end);
                Settle();
            }
            ClickButton(dialog, wxID_OK);
        });
        HostEnds();
        if (!whileTheBoxShows)
            HostEnds();
        EXPECT_NE(message.Find(LangText("MSG/GENERSTOPSAVED")), wxNOT_FOUND) << message;
        EXPECT_FALSE(closed) << "the main window was closed";
        EXPECT_FALSE(HostBridge::IsCloseRequested());
        frame->Destroy();
        Settle();
    }
}

// The dialog disables the window that had the keyboard; without a window manager nothing gave
// the keyboard to the dialog, so Escape and Alt+F4, typed as a user types them, went nowhere.
// Each cancels, as the dialog's button does.
class ProgressDialogKeyTest : public ProgressDialogTest, public testing::WithParamInterface<bool> {
};

TEST_P(ProgressDialogKeyTest, TheKeyCancelsTheGeneration)
{
    wxFrame* frame = nullptr;
    wxTextCtrl* field = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartOverFrame(3, frame, field));
    EXPECT_TRUE(WaitUntil([] { return Progress() && HasKeyboard(*Progress()); },
                          "the progress dialog to have the keyboard"));
    wxUIActionSimulator keys;
    if (GetParam())
        keys.Char(WXK_F4, wxMOD_ALT);
    else
        keys.Char(WXK_ESCAPE);
    Settle();
    HostSends(kEventFormPlaced);
    EXPECT_TRUE(HostBridge::IsGenerationCancelled());

    HostEndsTellingItStopped();
    EXPECT_EQ(Progress(), nullptr);
    frame->Destroy();
}

INSTANTIATE_TEST_SUITE_P(EscapeOrAltF4, ProgressDialogKeyTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "AltF4" : "Escape"; });

// The job posts a generation's requests on the GUI thread, where the main loop does not run
// until the last one is queued, while the host carries them out. On 8,000 pages the dialog was
// never drawn meanwhile and the user's Cancel or Escape waited until the host had written the
// whole PDF. Taken while the requests are posted, either stops the run: the abandon is queued,
// nothing of the run follows it, and the user is told.
class ProgressWhilePostingTest : public ProgressDialogTest, public testing::WithParamInterface<bool> {
protected:
    // What the host takes from the queue, in order.
    static void TakeQueued(std::vector<int>& codes)
    {
        int code = 0;
        std::unique_ptr<PdfRequest> request;
        while (HostBridge::PopRequest(code, request))
            codes.push_back(code);
    }

    static void PostPage(int number)
    {
        const SourcePage page = SourcePage::SourcePageForFile("/src/pages.pdf", number);
        HostBridge::RequestPlacePageForm(DPoint(0, 0), page, DPoint(0, 0), DPoint(0, 0), 1.0, 0,
                                         DRect(0, 0, 100, 100));
    }

    // A click on the dialog's Cancel, or Escape, as the user gives them.
    void UserCancels() const
    {
        auto* cancel = dynamic_cast<wxButton*>(wxWindow::FindWindowById(wxID_CANCEL, Progress()));
        ASSERT_NE(cancel, nullptr);
        wxUIActionSimulator user;
        if (GetParam()) {
            MovePointerTo(cancel);
            WaitOutDoubleClickTime();
            user.MouseClick();
            return;
        }
        ASSERT_TRUE(WaitUntil([] { return Progress() && HasKeyboard(*Progress()); },
                              "the progress dialog to have the keyboard"));
        user.Char(WXK_ESCAPE);
    }
};

TEST_P(ProgressWhilePostingTest, TheUserStopsTheRunWhileItsRequestsArePosted)
{
    wxFrame* frame = nullptr;
    wxTextCtrl* field = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartOverFrame(1, frame, field));
    ASSERT_NO_FATAL_FAILURE(UserCancels());

    // The job goes on posting its sheets as the host takes them, without a turn of the main loop.
    constexpr int kMostPages = 200000;
    std::vector<int> taken;
    for (int number = 1; number <= kMostPages && !HostBridge::IsGenerationCancelled(); ++number) {
        PostPage(number);
        TakeQueued(taken);
    }
    ASSERT_TRUE(HostBridge::IsGenerationCancelled()) << "the user's stop was not taken while the run was posted";

    // What the job still posts of the run goes nowhere: the abandon is the last the host sees.
    PostPage(1);
    HostBridge::RequestFinishOutput("/out/imposed.pdf");
    HostBridge::RequestEndGeneration();
    TakeQueued(taken);
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.back(), kRequestAbandonOutput);
    EXPECT_EQ(std::count(taken.begin(), taken.end(), kRequestFinishOutput), 0);

    HostEndsTellingItStopped();
    EXPECT_EQ(Progress(), nullptr);
    frame->Destroy();
}

INSTANTIATE_TEST_SUITE_P(CancelOrEscape, ProgressWhilePostingTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Cancel" : "Escape"; });

// Once the job has posted the whole run, the host writes the output, seconds on a large job,
// and no answer comes meanwhile: the user's Cancel or Escape went unseen, the whole PDF was
// written under the output's name and the result box named it. Either now stops the run at
// once: the host, which asks whether to stop while it writes, is told so, the abandon takes
// the place of the end queued behind the output, and the user is told it stopped.
class ProgressWhileWritingTest : public ProgressWhilePostingTest {
};

TEST_P(ProgressWhileWritingTest, TheUserStopsTheRunWhileTheHostWritesTheOutput)
{
    wxFrame* frame = nullptr;
    wxTextCtrl* field = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartOverFrame(1, frame, field));
    HostBridge::RequestFinishOutput("/out/imposed.pdf");
    HostBridge::RequestEndGeneration();
    // The host takes the run up to the output, which it is writing now.
    int code = 0;
    std::unique_ptr<PdfRequest> request;
    do {
        ASSERT_TRUE(HostBridge::PopRequest(code, request)) << "the output was not queued";
    } while (code != kRequestFinishOutput);

    ASSERT_NO_FATAL_FAILURE(UserCancels());
    // Nothing comes from the host meanwhile.
    ASSERT_TRUE(WaitUntil([] { return HostBridge::IsGenerationCancelled(); }, "the user's stop to be taken"));

    std::vector<int> taken;
    TakeQueued(taken);
    EXPECT_EQ(taken, std::vector<int>{kRequestAbandonOutput});
    HostEndsTellingItStopped();
    EXPECT_EQ(Progress(), nullptr);
    frame->Destroy();
}

INSTANTIATE_TEST_SUITE_P(CancelOrEscape, ProgressWhileWritingTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Cancel" : "Escape"; });

// The files the host saved, as it tells them while the generation runs.
class ResultBoxFilesTest : public ProgressDialogTest {
protected:
    void TearDown() override
    {
        HostBridge::SetSavedFileShower(nullptr);
        ProgressDialogTest::TearDown();
    }

    // A run of one page: the form placed, the host's errors, then the files the viewer saved.
    // 'posted' runs where the job has posted the whole run.
    static void GenerateSaving(const std::vector<wxString>& files, const std::vector<wxString>& errors = {},
                               void (*posted)() = nullptr)
    {
        StartGeneration(1);
        ASSERT_NE(Progress(), nullptr);
        HostSends(kEventFormPlaced);
        if (posted)
            posted();
        for (const wxString& error : errors)
            HostSends(kEventHostError, error);
        for (const wxString& file : files)
            HostSends(kEventOutputShown, file);
    }

    // The end, with "Show the PDF" pressed in the result box; what a box after it said, empty
    // when none came. The next box is watched for once the viewer was asked: the result box
    // has ended then, where a box still ending would count as the next.
    static wxString HostEndsAndUserAsksToSeeThePdf()
    {
        wxString after;
        afterViewer = [&after] {
            WhenModal([&after](wxDialog& next) {
                after = ShownText(next);
                ClickButton(next, wxID_OK);
            });
        };
        WhenModal([](wxDialog& dialog) { ClickButton(dialog, kAnswerFirstExtra); });
        HostEnds(true); // a viewer that starts has no box after it
        afterViewer = nullptr;
        return after;
    }

    // The desktop's viewer as the host starts it: what it was asked to show, and whether it starts.
    static bool StartsViewer(const wxString& path)
    {
        shown.push_back(path);
        if (afterViewer)
            afterViewer();
        return viewerStarts;
    }

    static inline std::vector<wxString> shown;
    static inline bool viewerStarts = true;
    static inline std::function<void()> afterViewer;
};

// The result box said only "The imposed PDF was made": the user learnt neither the file's name
// nor its folder.
TEST_F(ResultBoxFilesTest, TheResultBoxNamesTheSavedFilesAndTheirFolder)
{
    const struct {
        const char* name;
        std::vector<wxString> files;
        std::vector<wxString> lines; // each a line of the box, in order
    } cases[] = {
        {"one file", {"/home/u/out/Job.pdf"},
         {LangText("MSG/EXPORTFILE") + " Job.pdf", LangText("MSG/EXPORTFOLDER") + " /home/u/out"}},
        {"two in one folder", {"/home/u/out/Job_1.pdf", "/home/u/out/Job_2.pdf"},
         {LangText("MSG/EXPORTFILES"), "Job_1.pdf", "Job_2.pdf", LangText("MSG/EXPORTFOLDER") + " /home/u/out"}},
        {"two folders", {"/a/One.pdf", "/b/Two.pdf"}, {LangText("MSG/EXPORTFILES"), "/a/One.pdf", "/b/Two.pdf"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HostBridge::ResetGenerationState();
        GenerateSaving(c.files);
        const wxString message = HostEndsAndUserContinues();
        EXPECT_NE(message.Find(LangText("MSG/EXPORTOK")), wxNOT_FOUND) << message;
        wxString expected;
        for (const wxString& line : c.lines)
            expected += (expected.empty() ? "" : "\n") + line;
        EXPECT_NE(message.Find(expected), wxNOT_FOUND) << message;
    }
}

// "Show the PDF" only closed the box: the host has no window of its own to bring forward. The
// last saved file goes to the desktop's viewer, and nothing else is said.
TEST_F(ResultBoxFilesTest, ShowThePdfHandsTheSavedFileToTheDesktopViewer)
{
    shown.clear();
    viewerStarts = true;
    HostBridge::SetSavedFileShower(&StartsViewer);
    GenerateSaving({"/home/u/out/A.pdf", "/home/u/out/B.pdf"});
    EXPECT_TRUE(HostEndsAndUserAsksToSeeThePdf().empty());
    EXPECT_EQ(shown, std::vector<wxString>{"/home/u/out/B.pdf"});
    EXPECT_FALSE(HostBridge::IsCloseRequested());
}

// No viewer could be started (xdg-open is not installed): a box says so and names the file.
TEST_F(ResultBoxFilesTest, ShowThePdfSaysSoWhenNoViewerStarts)
{
    shown.clear();
    viewerStarts = false;
    HostBridge::SetSavedFileShower(&StartsViewer);
    GenerateSaving({"/home/u/out/Job.pdf"});
    const wxString said = HostEndsAndUserAsksToSeeThePdf();
    EXPECT_EQ(shown, std::vector<wxString>{"/home/u/out/Job.pdf"});
    EXPECT_NE(said.Find(LangText("MSG/NOPDFVIEWER").BeforeFirst('%')), wxNOT_FOUND) << said;
    EXPECT_NE(said.Find("/home/u/out/Job.pdf"), wxNOT_FOUND) << said;
}

// The viewer started but failed (no program for PDF files): the host tells it later, and a box
// says so, naming the file.
TEST_F(ResultBoxFilesTest, AViewerThatFailsLaterIsToldInABox)
{
    wxString said;
    WhenModal([&said](wxDialog& dialog) {
        said = ShownText(dialog);
        ClickButton(dialog, wxID_OK);
    });
    HostSends(kEventSavedFileNotShown, "/home/u/out/Job.pdf");
    EXPECT_NE(said.Find(LangText("MSG/NOPDFVIEWER").BeforeFirst('%')), wxNOT_FOUND) << said;
    EXPECT_NE(said.Find("/home/u/out/Job.pdf"), wxNOT_FOUND) << said;
}

// Whether the window holds a button with the text.
bool HasButton(wxWindow& window, const wxString& text)
{
    for (wxWindow* child : window.GetChildren()) {
        auto* button = dynamic_cast<wxButton*>(child);
        if ((button && button->GetLabelText() == wxStripMenuCodes(text)) || HasButton(*child, text))
            return true;
    }
    return false;
}

// How a run's saves went, and what the program makes of it.
struct SaveOutcome {
    const char* name;
    std::vector<wxString> errors;
    std::vector<wxString> shown; // the files the viewer saved, "" for a document kept unsaved
    const char* said;            // the result box with the preference "close after generating" off
    bool offersThePdf;
    bool closes; // the main window, with that preference on
};

const std::vector<SaveOutcome>& SaveOutcomes()
{
    static const wxString full = "Cannot save \"/home/u/out/Job.pdf\": No space left on device.";
    static const std::vector<SaveOutcome> outcomes = {
        {"the save failed", {full}, {}, "MSG/EXPORTNOTHING", false, false},
        {"one of two saves failed", {full}, {"/home/u/out/Other.pdf"}, "MSG/EXPORTERROR", true, true},
        {"saved", {}, {"/home/u/out/Job.pdf"}, "MSG/EXPORTOK", true, true},
        {"kept unsaved", {}, {""}, "MSG/EXPORTOK", true, true},
    };
    return outcomes;
}

// The output folder full: the host said "Cannot save ... No space left on device", then the
// result box said that the PDF was made with errors and offered "Show the PDF" with no PDF
// anywhere. Without an output the viewer took, the box says that no PDF was saved and offers
// none; with one, saved or kept unsaved by the viewer, it offers to show it.
TEST_F(ResultBoxFilesTest, TheResultBoxOffersThePdfOnlyWhenThereIsOne)
{
    for (const SaveOutcome& c : SaveOutcomes()) {
        SCOPED_TRACE(c.name);
        HostBridge::ResetGenerationState();
        ASSERT_NO_FATAL_FAILURE(GenerateSaving(c.shown, c.errors));
        wxString message;
        bool offersThePdf = false;
        WhenModal([&](wxDialog& dialog) {
            message = ShownText(dialog);
            offersThePdf = HasButton(dialog, LangText("MSG/TOACROBAT"));
            PressEscape(dialog);
        });
        HostEnds();
        EXPECT_NE(message.Find(LangText(c.said)), wxNOT_FOUND) << message;
        EXPECT_EQ(offersThePdf, c.offersThePdf) << message;
        EXPECT_FALSE(HostBridge::IsCloseRequested());
    }
}

// With "Close the main window after generating" on, the output folder full: the host said that
// it could not save, then the main window closed as if the PDF had been made. A run that made
// no PDF leaves the window open and its box says so, as with the preference off; one that made
// its PDF closes the window without a box.
TEST_F(ResultBoxFilesTest, ThePreferenceClosesTheMainWindowOnlyAfterAPdfWasMade)
{
    for (const SaveOutcome& c : SaveOutcomes()) {
        SCOPED_TRACE(c.name);
        HostBridge::ResetGenerationState();
        bool closed = false;
        wxFrame* const frame = ShowMainFrameVetoingClose(closed);
        // The job has posted the whole run, with the preference on.
        ASSERT_NO_FATAL_FAILURE(GenerateSaving(c.shown, c.errors, [] { HostBridge::PrepareCloseAfterExport(); }));
        // The result box, none when the window closes.
        const char* const said = c.closes ? nullptr : c.said;
        wxString message;
        if (said) {
            WhenModal([&message](wxDialog& dialog) {
                message = ShownText(dialog);
                PressEscape(dialog);
            });
        }
        HostEnds();
        if (said) {
            EXPECT_NE(message.Find(LangText(said)), wxNOT_FOUND) << message;
        }
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(HostBridge::IsCloseRequested(), c.closes);
        frame->Destroy();
        Settle();
    }
}

// The box that no PDF was saved had "Close Trovane", its first button, as the one Enter
// pressed: the program began to close. Enter typed as a user types it continues.
TEST_F(ResultBoxFilesTest, EnterInTheBoxThatNoPdfWasSavedContinues)
{
    GenerateSaving({}, {"Cannot save \"/home/u/out/Job.pdf\": No space left on device."});
    wxString message;
    bool ended = false;
    WhenModal([&message, &ended](wxDialog& dialog) {
        message = ShownText(dialog);
        if (!WaitUntil([&dialog] { return HasKeyboard(dialog); }, "the box to have the keyboard")) {
            PressEscape(dialog);
            return;
        }
        wxUIActionSimulator().Char(WXK_RETURN);
        ended = WaitUntil([&dialog] { return !IsModalDialog(&dialog); }, "Enter to end the box");
    });
    HostEnds();
    EXPECT_NE(message.Find(LangText("MSG/EXPORTNOTHING")), wxNOT_FOUND) << message;
    EXPECT_TRUE(ended);
    EXPECT_FALSE(HostBridge::IsCloseRequested());
}

// Escape in the result box answers Continue: the box goes, the main window stays.
TEST_F(ResultBoxFilesTest, EscapeInTheResultBoxContinues)
{
    GenerateSaving({"/home/u/out/Job.pdf"});
    const int abandoned = AbandonedModalCount();
    bool ended = false;
    WhenModal([&ended](wxDialog& dialog) {
        PressEscape(dialog);
        ended = !dialog.IsModal();
    });
    HostEnds();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(HostBridge::IsCloseRequested());
    EXPECT_EQ(AbandonedModalCount(), abandoned);
}

} // namespace
