#include "host/previewcache.h"

#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include <wx/animate.h>
#include <wx/app.h>
#include <wx/utils.h>
#include <wx/generic/animate.h>
#include <wx/frame.h>

#include "host/bridgehostlink.h"
#include "host/hostbridge.h"
#include "host/hostevents.h"
#include "host/pdfengine.h"
#include "host/pdfrequest.h"
#include "host/threadevents.h"
#include "model/previewlookup.h"
#include "tests/host/enginetestsupport.h"
#include "tests/hostgui/standinhost.h"
#include "tests/support/rgbpixelprobe.h"
#include "tests/support/tempdir.h"
#include "tests/support/testpdfs.h"
#include "tests/support/testtimescale.h"

namespace {

using namespace TestPixels;
// No window has these ids.
constexpr int kWindow = 31001;
// The two eviction tests give a frame this id, which makes it the key of a live window there;
// kWindow stays without one.
constexpr int kOtherWindow = 31002;
// Left, top, width and height with y pointing up: the top edge is at 100 and the page reaches down
// to 0.
const DRect kPage(0, 100, 100, 100);
const wxString kPath = "/pdf/a.pdf";

// What one lookup gave back. The request is null when the cache asks for no render; otherwise the
// caller owns it and has to answer or cancel it, or the preview stays awaited.
struct Looked {
    int flags = 0;
    wxBitmap first;
    DRect firstArea;
    wxBitmap second;
    DRect secondArea;
    std::unique_ptr<PdfRequest> request;
};

// Counts x and y from the top left corner, y downwards, unlike the page areas. The bitmap must be
// valid and contain the point; it is converted whole on each call.
Rgb PixelOf(const wxBitmap& bitmap, int x, int y)
{
    const wxImage image = bitmap.ConvertToImage();
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// The host thread's part: the page drawn in one colour.
void Paint(PdfRequest& request, const Rgb& colour)
{
    TestPixels::Paint(*request.bitmap, colour);
}

// Stands in for the main window's busy animation.
class RecordingAnimation : public wxGenericAnimationCtrl {
public:
    explicit RecordingAnimation(wxWindow* parent) : wxGenericAnimationCtrl(parent, 4129, wxNullAnimation) {}
    bool Play() override
    {
        // The base class is not called: the test needs only the last order given, not a running
        // animation.
        playing = true;
        return true;
    }
    void Stop() override { playing = false; }
    bool playing = false;
};

class PreviewCacheTest : public testing::Test {
protected:
    void SetUp() override
    {
        // With points as the length unit, a zoom is simply pixels per point: 100 points at zoom 2
        // make 200 pixels.
        SetCurrentUnits(kUnitPoint, kUnitPoint);
        // An earlier test in the same process may have left the bridge stopped.
        HostBridge::SetStopped(false);
        // The switch belongs to the bridge, not to m_cache, so a new cache does not reset it.
        HostBridge::SetPreviewRenderingSuspended(false);
        SetThreadEventTarget(&m_events);
    }
    void TearDown() override
    {
        // m_events goes away with the fixture, so it must stop being the target of events first.
        SetThreadEventTarget(nullptr);
        m_cache.Clear();
    }

    // One lookup in m_cache that posts nothing: a request it returns waits for the test to paint
    // and insert it. The page box is always kPage, even when a smaller area is wanted.
    Looked Look(int pageNumber, double zoom, const DRect& wanted = kPage, int window = kWindow,
                const wxString& path = kPath)
    {
        Looked looked;
        looked.firstArea = wanted;
        looked.flags = m_cache.Lookup(looked.first, looked.firstArea, looked.second, looked.secondArea, path,
                                      pageNumber, zoom, wanted, kPage, 0, looked.request, window);
        return looked;
    }

    // A render of the page at the zoom, answered in one colour.
    void Rendered(int pageNumber, double zoom, const Rgb& colour, bool rendered = true)
    {
        // Fits only a page and zoom that are neither stored, awaited nor failed, since it needs a
        // request. The assertion leaves only this helper, not the calling test.
        Looked looked = Look(pageNumber, zoom);
        ASSERT_TRUE(looked.request);
        Paint(*looked.request, colour);
        // Only the id is passed: the cache finds the painted pixels itself, because it shares them
        // with the request, which is freed on return.
        m_cache.Insert(looked.request->previewId, rendered);
    }

    // Separate from the cache behind HostBridge::Previews(), which the queue and thread tests look
    // at.
    PreviewCache m_cache;
    EventRecorder m_events;
};

} // namespace

TEST_F(PreviewCacheTest, TwoLookupsBeforeTheAnswerMakeOneRequest)
{
    Looked first = Look(1, 2);
    EXPECT_EQ(first.flags, kPreviewRendering);
    ASSERT_TRUE(first.request);
    // Lookups count pages from 1, requests from 0.
    EXPECT_EQ(first.request->page, 0);
    EXPECT_EQ(first.request->path, kPath);
    EXPECT_EQ(first.request->tag, kWindow);
    EXPECT_EQ(first.request->previewId, 0);
    EXPECT_DOUBLE_EQ(first.request->size, 2);
    EXPECT_TRUE(first.request->rect.IsEqual(kPage));
    // 100 points at zoom 2.
    EXPECT_EQ(first.request->bitmap->width, 200);
    EXPECT_EQ(first.request->bitmap->height, 200);

    const Looked second = Look(1, 2);
    EXPECT_EQ(second.flags, kPreviewRendering);
    // The first request is still unanswered, so the cache reports the render as under way without
    // asking twice.
    EXPECT_FALSE(second.request);
    EXPECT_EQ(m_cache.GetOutstanding(), 1);

    Paint(*first.request, kRed);
    m_cache.Insert(first.request->previewId, true);
    EXPECT_EQ(m_cache.GetOutstanding(), 0);
    // Storing the answer is announced once, by an event of its own.
    EXPECT_EQ(m_events.Of(kEventPreviewStored).size(), 1u);
    const Looked ready = Look(1, 2);
    EXPECT_EQ(ready.flags, kPreviewExact);
    EXPECT_FALSE(ready.request);
    ASSERT_TRUE(ready.first.IsOk());
    EXPECT_EQ(ready.first.GetWidth(), 200);
    EXPECT_EQ(PixelOf(ready.first, 100, 100), kRed);
}

TEST_F(PreviewCacheTest, TheZoomIsGivenPerUnitOfTheCurrentLengthUnit)
{
    SetCurrentUnits(kUnitMillimetre, kUnitPoint);
    // One point is 25.4 / 72 = 0.3528 mm, so the zoom passed is about 2.835 pixels per millimetre.
    // That is one pixel per point, the size the request must carry.
    const Looked looked = Look(1, 1 / ConvertLengthValue(1, kUnitPoint, kUnitMillimetre));
    ASSERT_TRUE(looked.request);
    EXPECT_NEAR(looked.request->size, 1, 1e-9);
}

TEST_F(PreviewCacheTest, AZoomChangeShowsASubstituteUntilItsRenderArrives)
{
    Rendered(1, 2, kRed);
    Looked changed = Look(1, 1);
    // Both flags at once: there is something to show, and the proper render has been asked for.
    EXPECT_EQ(changed.flags, kPreviewOtherZoom | kPreviewRendering);
    ASSERT_TRUE(changed.request);
    ASSERT_TRUE(changed.first.IsOk());
    // The substitute arrives already scaled to the wanted zoom: the 200 pixel image is handed out
    // 100 pixels wide.
    EXPECT_EQ(changed.first.GetWidth(), 100);
    EXPECT_EQ(PixelOf(changed.first, 50, 50), kRed);
    EXPECT_FALSE(Look(1, 1).request);

    Paint(*changed.request, kBlue);
    m_cache.Insert(changed.request->previewId, true);
    const Looked ready = Look(1, 1);
    EXPECT_EQ(ready.flags, kPreviewExact);
    EXPECT_EQ(PixelOf(ready.first, 50, 50), kBlue);
}

// A three times larger image (weight 3) wins over a half as large one (weight 4).
TEST_F(PreviewCacheTest, TheSubstituteComesFromTheImageLeastFarOff)
{
    Rendered(1, 0.5, kRed);
    // The image at 0.5 could stand in here, yet Rendered() still gets its request: a substitute
    // never takes the place of the exact render.
    Rendered(1, 3, kBlue);
    const Looked looked = Look(1, 1);
    EXPECT_EQ(looked.flags, kPreviewOtherZoom | kPreviewRendering);
    EXPECT_EQ(PixelOf(looked.first, 50, 50), kBlue);
}

TEST_F(PreviewCacheTest, AFailedPageIsAskedForAgainOnceItsDocumentRendersAgain)
{
    // The last argument reports a failed render. It marks both the page and its document, and the
    // colour painted is of no account.
    Rendered(1, 1, kWhite, false);
    EXPECT_TRUE(m_cache.IsFailedDocument(kPath));
    const Looked failed = Look(1, 1);
    EXPECT_EQ(failed.flags, kPreviewUnable);
    EXPECT_FALSE(failed.request);

    // Page 2 still gets a request while the document counts as failed, so a failure holds back
    // only the page it happened on. Its success lifts the document's mark and with it the refusal
    // of page 1.
    Rendered(2, 1, kWhite);
    EXPECT_FALSE(m_cache.IsFailedDocument(kPath));
    const Looked again = Look(1, 1);
    EXPECT_EQ(again.flags, kPreviewRendering);
    EXPECT_TRUE(again.request);
}

TEST_F(PreviewCacheTest, AfterClearingTheNextPreviewIdIsZero)
{
    Rendered(1, 1, kRed);
    Rendered(2, 1, kRed);
    // Both answers are in by now, so no earlier render still goes by the id 0 that is handed out
    // next.
    m_cache.Clear();
    EXPECT_EQ(m_cache.GetImageCount(), 0);
    const Looked looked = Look(1, 1);
    ASSERT_TRUE(looked.request);
    EXPECT_EQ(looked.request->previewId, 0);
}

TEST_F(PreviewCacheTest, ABitmapNoWindowPaintedWithTwiceIsDroppedButItsImageServes)
{
    Rendered(1, 1, kRed);
    Look(1, 1); // used in paint 0
    // The bitmap used in paint 0 survives the starts of paints 1 and 2 and is dropped at the start
    // of paint 3. The image behind it stays, so the lookup after that builds a new bitmap without
    // asking for a render.
    m_cache.BeginPaint(kWindow);
    m_cache.BeginPaint(kWindow);
    EXPECT_EQ(m_cache.GetBitmapCount(), 1u);
    m_cache.BeginPaint(kWindow);
    EXPECT_EQ(m_cache.GetBitmapCount(), 0u);
    const Looked looked = Look(1, 1);
    EXPECT_EQ(looked.flags, kPreviewExact);
    EXPECT_FALSE(looked.request);
    EXPECT_EQ(PixelOf(looked.first, 10, 10), kRed);
}

TEST_F(PreviewCacheTest, WhileRenderingIsSuspendedNothingIsAskedForAndTheWindowIsFlagged)
{
    HostBridge::SetPreviewRenderingSuspended(true);
    const Looked looked = Look(1, 1);
    // Switched back before the checks, as the switch is shared by the process.
    HostBridge::SetPreviewRenderingSuspended(false);
    EXPECT_EQ(looked.flags, 0);
    EXPECT_FALSE(looked.request);
    // The flag stands in for the request that was not made: it tells that this window has to be
    // painted again. Only the window that looked the page up gets it.
    EXPECT_TRUE(m_cache.HasNewPreviews(kWindow));
    EXPECT_FALSE(m_cache.HasNewPreviews(kOtherWindow));
    m_cache.ClearNewPreviewsFlag(kWindow);
    EXPECT_FALSE(m_cache.HasNewPreviews(kWindow));
}

TEST_F(PreviewCacheTest, TheBusyAnimationPlaysWhileRendersAreAwaited)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "previews");
    // Owned by the frame. The test hands it to nobody, so it has to be found among the existing
    // windows.
    auto* animation = new RecordingAnimation(frame);
    Looked first = Look(1, 1);
    Looked second = Look(2, 1);
    EXPECT_TRUE(animation->playing);
    // One of two renders is answered, which leaves one awaited and the animation running.
    // Cancelling the other brings the count to zero and stops it: a cancelled request counts like
    // an answered one.
    m_cache.Insert(first.request->previewId, true);
    EXPECT_TRUE(animation->playing);
    m_cache.CancelRequest(std::move(second.request));
    EXPECT_FALSE(animation->playing);
    frame->Destroy();
}

// Images are evicted once the cache holds more than 5000: those whose windows are gone,
// then, generation by generation, those no window painted with lately.
TEST_F(PreviewCacheTest, ImagesAreEvictedDownToTheLimits)
{
    // Gives the images a living window; otherwise they would go as those of a closed one, and
    // their age would not matter.
    wxFrame* live = new wxFrame(nullptr, kOtherWindow, "previews");
    const DRect tiny(0, 100, 1, 1);
    // One pixel at zoom 1, three bytes an image, which keeps the byte limit out of this test.
    const auto render = [&](int pageNumber) {
        Looked looked;
        looked.flags = m_cache.Lookup(looked.first, looked.firstArea, looked.second, looked.secondArea, kPath,
                                      pageNumber, 1, tiny, tiny, 0, looked.request, kOtherWindow);
        ASSERT_TRUE(looked.request);
        m_cache.Insert(looked.request->previewId, true);
    };
    for (int page = 1; page <= 5000; ++page)
        render(page);
    // Ages the 5000 images by seven paints. None goes, because exactly 5000 is not yet above the
    // limit.
    for (int paint = 0; paint < 7; ++paint)
        m_cache.BeginPaint(kOtherWindow);
    EXPECT_EQ(m_cache.GetImageCount(), 5000);
    render(5001);
    m_cache.BeginPaint(kOtherWindow);
    // Image 5001 takes the count over the limit. The older 5000 were all looked up in the same
    // generation, so they go together rather than one by one until 5000 remain.
    EXPECT_EQ(m_cache.GetImageCount(), 1);
    EXPECT_EQ(m_cache.GetImageBytes(), 3);
    live->Destroy();
}

TEST_F(PreviewCacheTest, ImagesAreEvictedDownToTheByteLimit)
{
    wxFrame* live = new wxFrame(nullptr, kOtherWindow, "previews");
    // 4000 × 4400 pixels: 52,800,000 bytes each, two of them above the limit.
    const DRect large(0, 4400, 4000, 4400);
    // The window id also serves as the page number, which makes the two images different pages.
    // Only kOtherWindow has a living window.
    for (const int window : {kWindow, kOtherWindow}) {
        Looked looked;
        m_cache.Lookup(looked.first, looked.firstArea, looked.second, looked.secondArea, kPath, window, 1, large,
                       large, 0, looked.request, window);
        ASSERT_TRUE(looked.request);
        m_cache.Insert(looked.request->previewId, true);
    }
    EXPECT_EQ(m_cache.GetImageBytes(), 2 * 52800000);
    // Together they hold 105,600,000 bytes. The image of the window that does not exist goes
    // first, and the one left fits the limit.
    m_cache.BeginPaint(kOtherWindow);
    EXPECT_EQ(m_cache.GetImageCount(), 1);
    EXPECT_EQ(m_cache.GetImageBytes(), 52800000);
    live->Destroy();
}

TEST_F(PreviewCacheTest, ARenderAboveThePixelBudgetIsRefusedBeforeAllocating)
{
    // 20000 × 20000 pixels are 400 million, or 1.2 billion bytes at three bytes each.
    const DRect huge(0, 20000, 20000, 20000);
    Looked looked;
    looked.flags = m_cache.Lookup(looked.first, looked.firstArea, looked.second, looked.secondArea, kPath, 1, 1,
                                  huge, huge, 0, looked.request, kWindow);
    EXPECT_EQ(looked.flags, kPreviewUnable);
    EXPECT_FALSE(looked.request);
    // A refused render must not be counted as awaited, since no answer would ever end the wait.
    EXPECT_EQ(m_cache.GetOutstanding(), 0);
}

TEST_F(PreviewCacheTest, PreviewsOfAClosedDocumentAreDiscarded)
{
    Rendered(1, 1, kRed);
    // Left unanswered on purpose, so that the document is dropped between the request and its
    // answer.
    Looked awaited = Look(2, 1);
    m_cache.RemoveDocumentAll(kPath);
    EXPECT_EQ(m_cache.GetImageCount(), 0);
    EXPECT_EQ(m_cache.GetBitmapCount(), 0u);
    // The render under way still draws into its own pixels, and its answer is counted.
    Paint(*awaited.request, kBlue);
    // The answer ends the wait but stores nothing: the document's preview was dropped while it was
    // drawn.
    m_cache.Insert(awaited.request->previewId, true);
    EXPECT_EQ(m_cache.GetOutstanding(), 0);
    EXPECT_EQ(m_cache.GetImageCount(), 0);
    EXPECT_TRUE(Look(1, 1).request);
}

// Through the bridge's queue, as the drawing posts: the cancelled request and its pixels are
// freed (the leak checker sees it), and the page is asked for again.
class PreviewQueueTest : public PreviewCacheTest {
protected:
    void SetUp() override
    {
        PreviewCacheTest::SetUp();
        // Leaves requests in the bridge's queue, where the tests look for them and take them out
        // with PopRequest().
        HostBridge::SetRequestSink(nullptr);
        HostBridge::Shutdown();
        HostBridge::Start();
        HostBridge::SetStopped(false);
        HostBridge::SetBlockingWait(false);
    }
    void TearDown() override
    {
        HostBridge::Shutdown();
        // Later tests in the same process would otherwise find the bridge stopped.
        HostBridge::SetStopped(false);
        PreviewCacheTest::TearDown();
    }

    // Looks the page up and posts its render as the drawing does.
    void Post(int pageNumber, int window)
    {
        PreviewQuery query;
        query.fileName = kPath;
        query.pageNumber = pageNumber;
        query.zoom = 1;
        query.requestedArea = kPage;
        query.renderArea = kPage;
        query.windowKey = window;
        PreviewPictures pictures;
        std::unique_ptr<PreviewRenderRequest> request;
        // Holds only for a page that is neither stored nor awaited, so a second Post() of a page
        // also proves that the cache has forgotten the first.
        EXPECT_EQ(m_link.LookupPreview(query, pictures, request), kPreviewRendering);
        ASSERT_TRUE(request);
        request->unit = kUnitPoint;
        m_link.PostPreviewRequest(std::move(request));
    }

    BridgeHostLink m_link;
};

TEST_F(PreviewQueueTest, CancellingAQueuedRenderFreesItAndForgetsItsPreview)
{
    Post(1, kWindow);
    Post(2, kOtherWindow);
    EXPECT_EQ(HostBridge::Previews().GetOutstanding(), 2);
    // Requests are picked by the window they were looked up for: page 1 goes, page 2 of the other
    // window stays queued.
    HostBridge::CancelPreviewRequests(kWindow);
    EXPECT_EQ(HostBridge::Previews().GetOutstanding(), 1);
    int code = 0;
    std::unique_ptr<PdfRequest> taken;
    ASSERT_TRUE(HostBridge::PopRequest(code, taken));
    EXPECT_EQ(code, kRequestPreview);
    EXPECT_EQ(taken->tag, kOtherWindow);
    EXPECT_FALSE(HostBridge::HasPendingRequest());
    // Page 1 is no longer awaited: it is asked for again.
    Post(1, kWindow);
    EXPECT_TRUE(HostBridge::HasPendingRequest());
}

TEST_F(PreviewQueueTest, ARenderTakenByTheHostOutlivesTheDiscardOfItsDocument)
{
    Post(1, kWindow);
    int code = 0;
    std::unique_ptr<PdfRequest> executing;
    // From here the test owns the request, as the host does while drawing, and the queue no longer
    // holds it.
    ASSERT_TRUE(HostBridge::PopRequest(code, executing));
    HostBridge::DiscardDocumentPreviews(kPath);
    EXPECT_EQ(HostBridge::Previews().GetBitmapCount(), 0u);
    Paint(*executing, kRed); // the host thread goes on drawing
    // Read before the request is freed; the answer carries only this id.
    const int id = executing->previewId;
    executing.reset();
    wxThreadEvent answer(wxEVT_THREAD, kEventPreviewReady);
    answer.SetInt(id);
    // Non-zero says that the render succeeded.
    answer.SetExtraLong(1);
    HostBridge::OnHostEvent(answer);
    EXPECT_EQ(HostBridge::Previews().GetOutstanding(), 0);
}

TEST_F(PreviewQueueTest, ARenderAskedForWhileTheBridgeIsStoppedIsNotAwaited)
{
    HostBridge::SetStopped(true);
    // The lookup inside still hands out a request. It is posting to the stopped bridge that drops
    // it, and the wait must be taken back with it or it would never end.
    Post(1, kWindow);
    EXPECT_EQ(HostBridge::Previews().GetOutstanding(), 0);
    EXPECT_FALSE(HostBridge::HasPendingRequest());
    HostBridge::SetStopped(false);
}

// The whole way: the cache asks, the engine draws the page on a real host, the answer is
// stored and the next lookup paints the page's bleed, which lies outside its crop box.
TEST_F(PreviewCacheTest, APreviewShowsWhatThePageHasInItsBleed)
{
    EngineHost host;
    TempDir dir;
    TestPage page;
    page.mediaBox = "0 0 200 200";
    page.cropBox = "20 20 180 180";
    page.bleedBox = "5 5 195 195";
    WriteTestPdfDrawing(dir.File("bleed.pdf"), page, "1 0 0 rg 5 5 10 10 re f\n");
    // The bleed box from 5 to 195 in both directions: left 5, top 195, 190 points wide and high.
    const DRect bleed(5, 195, 190, 190);
    Looked looked;
    m_cache.Lookup(looked.first, looked.firstArea, looked.second, looked.secondArea, dir.FileWx("bleed.pdf"), 1, 1,
                   bleed, bleed, 0, looked.request, kWindow);
    ASSERT_TRUE(looked.request);
    // Draws on this thread, so the answer has been recorded when the call returns. The recorder
    // does not pass it on, which is why the test inserts it itself.
    PdfEngine::Dispatch(kRequestPreview, looked.request.get());
    const std::vector<RecordedEvent> answers = m_events.Of(kEventPreviewReady);
    ASSERT_EQ(answers.size(), 1u);
    m_cache.Insert(answers[0].number, answers[0].extra != 0);

    Looked shown;
    const int flags = m_cache.Lookup(shown.first, shown.firstArea, shown.second, shown.secondArea,
                                     dir.FileWx("bleed.pdf"), 1, 1, bleed, bleed, 0, shown.request, kWindow);
    EXPECT_EQ(flags, kPreviewExact);
    ASSERT_TRUE(shown.first.IsOk());
    // Pixel (5, 185) is the page point (5 + 5, 195 - 185) = (10, 10), the middle of the red square
    // from 5 to 15. The crop box starts at 20, so a render clipped to it would miss the square.
    EXPECT_EQ(PixelOf(shown.first, 5, 185), kRed);
    EXPECT_EQ(PixelOf(shown.first, 100, 100), kWhite);
}

namespace {

// Plays the application object: the host thread's answers reach the bridge on this thread.
class AnswerReceiver : public wxEvtHandler {
public:
    AnswerReceiver() { Bind(wxEVT_THREAD, [](wxThreadEvent& event) { HostBridge::OnHostEvent(event); }); }
};

// The bridge and the stand-in host's idle loop on a host thread of its own, as in the program.
class PreviewThreadsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The receiver is in place before the host starts, so no answer finds the target missing.
        SetThreadEventTarget(&m_receiver);
        HostBridge::SetRequestSink(nullptr);
        HostBridge::Shutdown();
        HostBridge::Start();
        HostBridge::SetStopped(false);
        HostBridge::SetBlockingWait(false);
        SetCurrentUnits(kUnitPoint, kUnitPoint);
        m_host = std::make_unique<StandInHost>(m_dir.Path());
        WriteTestPdfDrawing(m_dir.File("bleed.pdf"), BleedPage(), "1 0 0 rg 5 5 10 10 re f\n");
    }
    void TearDown() override
    {
        // The bridge is shut down before the host is released. Events still queued are then
        // handled while the receiver is the target, and only after that is the target removed.
        HostBridge::Shutdown();
        m_host.reset();
        wxTheApp->ProcessPendingEvents();
        HostBridge::SetStopped(false);
        SetThreadEventTarget(nullptr);
    }

    static TestPage BleedPage()
    {
        TestPage page;
        page.mediaBox = "0 0 200 200";
        page.cropBox = "20 20 180 180";
        page.bleedBox = "5 5 195 195";
        return page;
    }

    PreviewQuery Query(int pageNumber) const
    {
        PreviewQuery query;
        query.fileName = m_dir.FileWx("bleed.pdf");
        query.pageNumber = pageNumber;
        query.zoom = 1;
        query.requestedArea = DRect(5, 195, 190, 190);
        query.renderArea = query.requestedArea;
        query.windowKey = kWindow;
        return query;
    }

    // The flags tell how things stood at the lookup, before the request was posted: a new page
    // gives kPreviewRendering here, and its picture only on a later call.
    int Show(int pageNumber, PreviewPictures& pictures)
    {
        std::unique_ptr<PreviewRenderRequest> request;
        const int flags = m_link.LookupPreview(Query(pageNumber), pictures, request);
        if (request)
            m_link.PostPreviewRequest(std::move(request));
        return flags;
    }

    // Lets the answers in until no render is awaited.
    void WaitForRenders()
    {
        const auto deadline = std::chrono::steady_clock::now() + ScaledTime(std::chrono::seconds(30));
        // The count falls only when this thread handles an answer, and no event loop runs in a
        // test, so pending events are processed by hand. The deadline keeps a lost answer from
        // hanging the run; the check after the loop then reports it.
        while (HostBridge::Previews().GetOutstanding() > 0 && std::chrono::steady_clock::now() < deadline) {
            wxTheApp->ProcessPendingEvents();
            wxMilliSleep(2);
        }
        EXPECT_EQ(HostBridge::Previews().GetOutstanding(), 0);
    }

    TempDir m_dir;
    AnswerReceiver m_receiver;
    BridgeHostLink m_link;
    std::unique_ptr<StandInHost> m_host;
};

} // namespace

TEST_F(PreviewThreadsTest, APageRenderedOnTheHostThreadIsShownWithItsBleed)
{
    PreviewPictures pictures;
    EXPECT_EQ(Show(1, pictures), kPreviewRendering);
    WaitForRenders();
    EXPECT_EQ(Show(1, pictures), kPreviewExact);
    ASSERT_TRUE(pictures.first.IsOk());
    EXPECT_EQ(PixelOf(pictures.first, 5, 185), kRed);
    EXPECT_EQ(PixelOf(pictures.first, 100, 100), kWhite);
}

// The previews are dropped while the host thread may be drawing one of them: it draws into
// pixels it shares, and the answer still ends the wait.
TEST_F(PreviewThreadsTest, DiscardingADocumentWhileItRendersEndsCleanly)
{
    // Repeated because the discard can come before, during or after the drawing, depending on the
    // threads. Waiting in each round lets the next one start with nothing awaited.
    for (int round = 0; round < 20; ++round) {
        PreviewPictures pictures;
        Show(1, pictures);
        HostBridge::DiscardDocumentPreviews(m_dir.FileWx("bleed.pdf"));
        WaitForRenders();
    }
    PreviewPictures pictures;
    // After the last discard the page must be rendered anew: no late answer may have brought a
    // dropped picture back.
    EXPECT_EQ(Show(1, pictures), kPreviewRendering);
    WaitForRenders();
    EXPECT_EQ(Show(1, pictures), kPreviewExact);
}
