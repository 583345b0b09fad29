// Page previews in the pages list's two largest sizes, rendered by the stand-in host on its
// own thread; the list's queued renders are withdrawn when it goes to a size without
// previews and when its window closes.
#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/utils.h>

#include "dialogs/pageslist.h"
#include "host/bridgehostlink.h"
#include "host/hostbridge.h"
#include "host/hostevents.h"
#include "host/pdfrequest.h"
#include "host/previewcache.h"
#include "host/threadevents.h"
#include "model/hostlink.h"
#include "model/pagegroup.h"
#include "model/sourcepage.h"
#include "tests/dialogs/pageswindowtestsupport.h"
#include "tests/hostgui/standinhost.h"
#include "tests/support/guiwait.h"
#include "tests/support/testpdfs.h"

namespace {

// Plays the application object: the host thread's answers reach the bridge on this thread.
class HostAnswers : public wxEvtHandler {
public:
    HostAnswers() { Bind(wxEVT_THREAD, [](wxThreadEvent& event) { HostBridge::OnHostEvent(event); }); }
};

class PagesListPreviews : public PagesListTest {
protected:
    PagesListPreviews()
    {
        SetThreadEventTarget(&m_answers);
        HostBridge::SetRequestSink(nullptr);
        HostBridge::Shutdown();
        HostBridge::Start();
        HostBridge::SetStopped(false);
        HostBridge::SetBlockingWait(false);
        SetCurrentUnits(kUnitMillimetre, kUnitPoint);
        m_previousLink = HostLink::Install(&m_link);
        TestPage page;
        page.mediaBox = "0 0 200 200";
        WriteTestPdfDrawing(m_dir.File("red.pdf"), page, "1 0 0 rg 0 0 200 200 re f\n");
        // 200 points square, in millimetres.
        const double side = 200 * 25.4 / 72;
        for (int i = 0; i < 3; ++i) {
            SourcePage source = SourcePage::SourcePageForFile(m_dir.FileWx("red.pdf"), 1);
            source.SetTrimBox(DRect(0, side, side, side));
            source.Include(UsageKey());
            Group().InsertPage(source, -1);
        }
        SetListClientSize(300, 220);
    }
    ~PagesListPreviews() override
    {
        HostBridge::Shutdown();
        m_host.reset();
        wxTheApp->ProcessPendingEvents();
        HostLink::Install(m_previousLink);
        HostBridge::SetStopped(false);
        SetThreadEventTarget(nullptr);
    }

    static int Awaited() { return HostBridge::Previews().GetOutstanding(); }

    void Paint()
    {
        List().SetVirtualSize(List().ComputeVirtualSize());
        List().Refresh();
        List().Update();
        Settle();
    }

    TempDir m_dir;
    HostAnswers m_answers;
    BridgeHostLink m_link;
    HostLink* m_previousLink = nullptr;
    std::unique_ptr<StandInHost> m_host;
};

} // namespace

TEST_F(PagesListPreviews, SizeTwoWithdrawsTheQueuedRendersAndSizeFourAsksAgain)
{
    List().SetThumbSize(4);
    Paint();
    EXPECT_EQ(Awaited(), 1); // one page, one picture for all three thumbnails
    List().SetThumbSize(2);
    EXPECT_EQ(Awaited(), 0);
    EXPECT_FALSE(HostBridge::HasPendingRequest());
    List().SetThumbSize(4);
    Paint();
    EXPECT_EQ(Awaited(), 1);
    // Going up to the large previews withdraws nothing.
    List().SetThumbSize(5);
    EXPECT_EQ(Awaited(), 1);
}

TEST_F(PagesListPreviews, RenderedPreviewsFillTheThumbnails)
{
    List().SetThumbSize(4);
    Paint();
    m_host = std::make_unique<StandInHost>(m_dir.Path());
    EXPECT_TRUE(YieldUntil([] { return Awaited() == 0; }, 30000));
    EXPECT_TRUE(YieldUntil([this] {
        const wxImage shot = Shoot("pageslist-previews.png");
        const wxRect cell = List().GetThumbnailRect(1);
        return PixelAt(shot, wxPoint(cell.x + 6, cell.y + 50)) == wxColour(255, 0, 0);
    }, 10000));
}

TEST_F(PagesListPreviews, ClosingTheWindowWithdrawsItsRenders)
{
    List().SetThumbSize(5);
    Paint();
    EXPECT_EQ(Awaited(), 1);
    Window().Destroy();
    Settle();
    EXPECT_EQ(Awaited(), 0);
}
