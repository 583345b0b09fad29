#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/utils.h>

#include "app/settings.h"
#include "foundation/userquery.h"
#include "host/deferredcommands.h"
#include "host/hostbridge.h"
#include "host/hostevents.h"
#include "host/pdfengine.h"
#include "host/pdfrequest.h"
#include "host/threadevents.h"
#include "mainwindow/mainframe.h"
#include "tests/support/guiwait.h"
#include "tests/support/modaldriver.h"
#include "tests/support/tempdir.h"
#include "widgets/modalending.h"
#include "widgets/msgdialog.h"

namespace {

using namespace std::chrono_literals;

// Plays the application object: hands thread events to the bridge and the main window,
// and counts the deferred commands it is given.
class EventReceiver : public wxEvtHandler {
public:
    EventReceiver() { Bind(wxEVT_THREAD, &EventReceiver::OnThreadEvent, this); }

    MainFrame* frame = nullptr;
    std::vector<int> commandCodes;

private:
    void OnThreadEvent(wxThreadEvent& event)
    {
        if (event.GetId() != kEventDeferredCommand) {
            HostBridge::OnHostEvent(event);
            return;
        }
        commandCodes.push_back(event.GetInt());
        if (frame)
            frame->OnThreadEvent(event);
    }
};

class GuiBridgeTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The main window's controller reads and writes the settings.
        SetSettingsLocation(SettingsLocationInFolder(wxString::FromUTF8(m_settingsDir.Path().string())));
        SetThreadEventTarget(&m_receiver);
        HostBridge::Shutdown();
        HostBridge::Start();
        HostBridge::SetStopped(false);
        HostBridge::SetBlockingWait(false);
        HostBridge::SetCommandGate(false);
    }

    void TearDown() override
    {
        CancelModalActions();
        if (m_frame)
            m_frame->Destroy();
        Settle();
        HostBridge::Shutdown();
        SetThreadEventTarget(nullptr);
    }

    void OpenMainFrame()
    {
        m_frame = new MainFrame(nullptr, wxString(), MainFrame::kWindowId, "Projekt1", wxDefaultPosition,
                                wxDefaultSize, wxDEFAULT_FRAME_STYLE);
        HostBridge::SetMainFrame(m_frame);
        m_receiver.frame = m_frame;
    }

    TempDir m_settingsDir;
    EventReceiver m_receiver;
    MainFrame* m_frame = nullptr;
};

// The host thread's idle procedure for one request, answering through the engine's path.
void ExecuteOneRequest(bool throughEngine)
{
    while (!HostBridge::HasPendingRequest())
        std::this_thread::yield();
    HostBridge::SetHostBusy(true);
    int code = -1;
    std::unique_ptr<PdfRequest> request;
    HostBridge::PopRequest(code, request);
    std::this_thread::sleep_for(20ms);
    if (throughEngine)
        PdfEngine::Dispatch(code, request.get());
    else
        PdfEngine::PostThreadEvent(kEventRequestDone, request->tag, wxString());
    HostBridge::SetHostBusy(false);
}

TEST_F(GuiBridgeTest, WaitDialogEndsWithTheAnswer)
{
    for (const bool throughEngine : {false, true}) {
        const int abandoned = AbandonedModalCount();
        WhenModal([](wxDialog&) {}, 60000);
        std::thread host(ExecuteOneRequest, throughEngine);
        const bool executed =
            HostBridge::PostRequest(kRequestSourcePageCounts, std::make_unique<PdfRequest>(), true, false);
        host.join();
        EXPECT_EQ(AbandonedModalCount(), abandoned); // ended by the answer
        CancelModalActions();
        // The engine cannot execute requests yet, and says so.
        EXPECT_EQ(executed, !throughEngine);
        EXPECT_EQ(HostBridge::GetBusyCount(), 0);
    }
}

TEST_F(GuiBridgeTest, HostThreadShutdownEndsTheWaitWithoutTouchingTheDialog)
{
    WhenModal([](wxDialog&) {}, 5000);
    std::thread host([] {
        while (!HostBridge::HasPendingRequest())
            std::this_thread::yield();
        HostBridge::Shutdown(); // returns once the GUI thread has left its wait
    });
    EXPECT_FALSE(HostBridge::PostRequest(kRequestSourcePageCounts, std::make_unique<PdfRequest>(), true, false));
    host.join();
    EXPECT_EQ(HostBridge::GetBusyCount(), 0);
}

TEST_F(GuiBridgeTest, NotificationsWithinTheTimerBecomeOneCommand)
{
    OpenMainFrame();
    const CommandItem changed(kEventPageChanged, "/jobs/a.pdf", 0);
    for (int i = 0; i < 3; ++i)
        HostBridge::QueueCommand(changed);
    EXPECT_TRUE(HostBridge::HasHeldCommands());
    EXPECT_FALSE(HostBridge::HasReadyCommands());

    WaitUntil([] { return !HostBridge::HasHeldCommands(); }, "the notice timer to release the held commands");
    HostBridge::RunPendingWork();
    Settle();
    EXPECT_FALSE(HostBridge::HasHeldCommands());
    EXPECT_FALSE(HostBridge::HasReadyCommands());
    EXPECT_EQ(m_receiver.commandCodes, std::vector<int>{kEventPageChanged});
}

TEST_F(GuiBridgeTest, ReadyCommandsRunOneAtATime)
{
    OpenMainFrame();
    HostBridge::QueueCommand(CommandItem(kEventChooseColours, "first", 0));
    HostBridge::QueueCommand(CommandItem(kEventChooseColours, "second", 0));
    HostBridge::QueueCommand(CommandItem(kEventChooseColours, "first", 0));

    HostBridge::RunPendingWork();
    EXPECT_TRUE(HostBridge::HasReadyCommands()); // the second waits for the first to run
    WaitUntil([] { return !HostBridge::HasReadyCommands(); }, "the ready commands to run");
    Settle();
    EXPECT_FALSE(HostBridge::HasReadyCommands());
    EXPECT_EQ(m_receiver.commandCodes, (std::vector<int>{kEventChooseColours, kEventChooseColours}));
}

TEST_F(GuiBridgeTest, CommandsWaitWhileTheGuiIsBusy)
{
    OpenMainFrame();
    ASSERT_TRUE(HostBridge::EnterBusy());
    HostBridge::QueueCommand(CommandItem(kEventChooseColours, "", 0));
    HostBridge::RunPendingWork();
    Settle();
    EXPECT_TRUE(m_receiver.commandCodes.empty());

    HostBridge::LeaveBusy(); // the waiting command follows the modal action at once
    Settle();
    EXPECT_EQ(m_receiver.commandCodes, std::vector<int>{kEventChooseColours});
}

// A host error during an import arrives while the import still waits: it is held, and it
// must be shown once the work has ended, not at some later activation of the program.
TEST_F(GuiBridgeTest, AHeldNoticeFollowsTheBusyWorkItCameIn)
{
    OpenMainFrame();
    ASSERT_TRUE(HostBridge::EnterBusy());
    HostBridge::QueueCommand(CommandItem(kEventPageChanged, "/jobs/a.pdf", 0));
    EXPECT_TRUE(HostBridge::HasHeldCommands());

    HostBridge::LeaveBusy();
    WaitUntil([] { return !HostBridge::HasHeldCommands(); }, "the notice timer to release the held commands");
    HostBridge::RunPendingWork();
    Settle();
    EXPECT_EQ(m_receiver.commandCodes, std::vector<int>{kEventPageChanged});
}

TEST_F(GuiBridgeTest, NoCommandsWithoutAUsableMainWindow)
{
    HostBridge::QueueCommand(CommandItem(kEventChooseColours, "", 0));
    EXPECT_FALSE(HostBridge::HasReadyCommands());
}

TEST_F(GuiBridgeTest, StoppedBridgeHandlesOnlyItsOwnEvents)
{
    HostBridge::SetStopped(true);
    wxThreadEvent document(wxEVT_THREAD, kEventHostDocument);
    document.SetString("/jobs/b.pdf");
    HostBridge::OnHostEvent(document);
    EXPECT_NE(HostBridge::GetHostDocumentPath(), "/jobs/b.pdf");

    HostBridge::SetStopped(false);
    HostBridge::OnHostEvent(document);
    EXPECT_EQ(HostBridge::GetHostDocumentPath(), "/jobs/b.pdf");
}

// The host's unload ends what is open: a user's quit with nothing open may still ask (boxes
// stay allowed until the stop of the main window's work has asked its question); a box already
// open is cancelled, and a host told to terminate asks nothing. From the stop on, no box shows.
struct UnloadCase {
    const char* name;
    bool mayAsk;
    bool boxOpen;
    bool boxAllowedAfterEnd;
};

void PrintTo(const UnloadCase& c, std::ostream* out)
{
    *out << c.name;
}

class GuiBridgeUnloadTest : public GuiBridgeTest, public testing::WithParamInterface<UnloadCase> {
protected:
    void TearDown() override
    {
        HostBridge::SetUnloadMayAsk(true);
        AllowModalWindows();
        GuiBridgeTest::TearDown();
    }

    // Whether a question shows now: the user would answer Yes. The answer waits in vain when
    // it does not, which the caller expects or not.
    static bool QuestionShows()
    {
        wxMsgDialog box(nullptr, kNeverRememberedMessage, false, kAnswerYes | kAnswerNo, "Save?", "Title");
        WhenModal([](wxDialog& dialog) { ClickButton(dialog, wxID_YES); }, 3000);
        const bool shown = box.ShowModal() == kAnswerYes;
        ForgetModalActions();
        return shown;
    }
};

TEST_P(GuiBridgeUnloadTest, EndingTheDialogsAsksOnlyWhenNothingIsOpen)
{
    const UnloadCase& c = GetParam();
    HostBridge::SetUnloadMayAsk(c.mayAsk);
    wxThreadEvent endDialogs(wxEVT_THREAD, kEventEndDialogs);
    if (c.boxOpen) {
        wxMsgDialog open(nullptr, kNeverRememberedMessage, false, kAnswerYes | kAnswerNo | kAnswerCancel, "Text",
                         "Title");
        WhenModal([&](wxDialog&) { HostBridge::OnHostEvent(endDialogs); });
        EXPECT_EQ(open.ShowModal(), kAnswerCancel);
    } else {
        HostBridge::OnHostEvent(endDialogs);
    }
    EXPECT_EQ(QuestionShows(), c.boxAllowedAfterEnd);

    wxThreadEvent stopWork(wxEVT_THREAD, kEventStopWork);
    HostBridge::OnHostEvent(stopWork);
    EXPECT_FALSE(QuestionShows());
}

INSTANTIATE_TEST_SUITE_P(Table, GuiBridgeUnloadTest, testing::Values(
    UnloadCase{"quit with nothing open", true, false, true},
    UnloadCase{"quit with a box open", true, true, false},
    UnloadCase{"terminated with nothing open", false, false, false},
    UnloadCase{"terminated with a box open", false, true, false}));

} // namespace
