/*
 * Runs the main window over a started bridge with no host behind it, its settings kept in a
 * temporary folder. Events are handed straight to the frame, and a recording host link shows what
 * the controller made of them. The window's deletion is deferred, so effects that depend on it can
 * be checked only after Settle().
 */
#include <gtest/gtest.h>

#include <vector>

#include <wx/app.h>
#include <wx/utils.h>

#include "app/impocontroller.h"
#include "app/settings.h"
#include "host/hostbridge.h"
#include "host/threadevents.h"
#include "mainwindow/mainframe.h"
#include "model/impojob.h"
#include "tests/model/recordinghostlink.h"
#include "tests/support/guiwait.h"
#include "tests/support/tempdir.h"

namespace {

class MainFrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the frame is built, so that the window never works on the user's own
        // settings.
        SetSettingsLocation(SettingsLocationInFolder(wxString::FromUTF8(m_settingsDir.Path().string())));
        HostBridge::Shutdown();
        HostBridge::Start();
        HostBridge::SetStopped(false);
        m_frame = new MainFrame(nullptr, wxString(), MainFrame::kWindowId, "Projekt1", wxDefaultPosition,
                                wxDefaultSize, wxDEFAULT_FRAME_STYLE);
    }

    void TearDown() override
    {
        if (m_frame)
            m_frame->Destroy();
        // Destroy() on a top-level window only queues the deletion; it is carried out here, before
        // the bridge shuts down.
        Settle();
        HostBridge::Shutdown();
    }

    TempDir m_settingsDir;
    MainFrame* m_frame = nullptr;
};

TEST_F(MainFrameTest, ControllerIsFirstOnTheHandlerChain)
{
    wxImpoController& controller = m_frame->GetController();
    EXPECT_EQ(m_frame->GetEventHandler(), &controller);
    EXPECT_EQ(controller.GetParentWindow(), m_frame);
    EXPECT_FALSE(m_frame->JobUsesFile("/jobs/a.pdf"));
}

// The host's document notifications, deferred, reach the controller with the document's path.
TEST_F(MainFrameTest, DeferredDocumentNotificationsReachTheController)
{
    RecordingHostLink host;
    std::vector<wxString> discarded;
    host.discardDocumentPreviews = [&](const wxString& path) { discarded.push_back(path); };
    // Five codes go in and four discards are expected below: one of the five must leave the
    // previews alone.
    for (int code : {kEventPageChanged, kEventDocumentChanged, kEventDocumentClosed, kEventDocumentModified,
                     kEventPreviewReady}) {
        wxThreadEvent event(wxEVT_THREAD, kEventDeferredCommand);
        event.SetInt(code);
        event.SetString("/jobs/a.pdf");
        m_frame->OnThreadEvent(event);
    }
    EXPECT_EQ(discarded, std::vector<wxString>(4, "/jobs/a.pdf"));
}

TEST_F(MainFrameTest, StartUpTakesTheFirstUndoStep)
{
    m_frame->LoadState();
    wxImpoController& controller = m_frame->GetController();
    EXPECT_EQ(controller.GetUndoCount(), 1);
    EXPECT_TRUE(controller.IsSaved());
    EXPECT_FALSE(controller.IsInitialLayout());
    controller.Changed(true, true, 1); // reaches the frame through the chain
}

TEST_F(MainFrameTest, DestroyingTheWindowWritesTheSettings)
{
    m_frame->GetController().SetStartAction(0);
    m_frame->Destroy();
    // Keeps TearDown() from destroying the window a second time.
    m_frame = nullptr;
    Settle();
    // The default of -1 differs from the 0 set above, so a missing entry fails the test.
    EXPECT_EQ(OpenSettings()->ReadLong("/main/start", -1), 0);
}

} // namespace
