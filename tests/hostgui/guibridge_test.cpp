#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/utils.h>

#include "app/settings.h"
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

} // namespace
