/*
 * Drives the engine's request handlers on the test thread: the fixture builds a PdfRequest
 * pointing at its own members, Dispatch runs the handler, and the test reads the recorded events
 * and those members afterwards. Host failures are injected with FailAfter, where 0 fails the next
 * host call and -1 turns the failing off. The last test takes the whole route instead: it posts
 * through HostBridge and blocks while a second thread pops and dispatches. Marks and flags kept by
 * HostBridge are not part of the fixture, so tests that set them put them back.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "host/generationstate.h"
#include "host/hostbridge.h"
#include "host/pdfengine.h"
#include "host/requestwrappers.h"
#include "host/sourcereader.h"
#include "model/markstrip.h"
#include "model/pagesources.h"
#include "model/pathkey.h"
#include "tests/host/enginetestsupport.h"
#include "tests/support/testpdfs.h"

namespace {

using namespace std::chrono_literals;

// Answers carry this tag as their number; being other than 0, it can be told from the answer to a
// null request.
constexpr int kTag = 63;

class PdfEngineTest : public EngineTest {
protected:
    PageSources m_sources{nullptr};
    SourceFileRegistry m_registry;
    MarkStrip m_strip;
    // Braces give one key with the value 0; parentheses would give an empty vector.
    std::vector<int> m_keys{0};
    // Starts true, so only a handler that writes false can make a failure visible.
    bool m_result = true;

    void SetUp() override
    {
        EngineTest::SetUp();
        m_sources.CreateGroup(0);
        // Three pages, the count that the group must hold once the source has been opened.
        WritePlainPdf(m_dir.File("job.pdf"), 3);
        m_strip.SetFileName(m_dir.FileWx("job.pdf"));
    }

    // The request is returned by value, but its pointers lead to the fixture's members. Every copy
    // therefore works on the same sources, registry and result, and none may be used after the
    // fixture is gone.
    PdfRequest Request()
    {
        PdfRequest request;
        request.tag = kTag;
        request.path = m_dir.FileWx("job.pdf");
        request.page = 0;
        request.insertIndex = -1;
        request.groupId = 0;
        request.impoKeys = &m_keys;
        request.pageSources = &m_sources;
        request.registry = &m_registry;
        request.markStrip = &m_strip;
        request.result = &m_result;
        request.unit = kUnitMillimetre;
        return request;
    }

    // Runs the handler synchronously. The request dies on return, so what a test can check is the
    // events and the members the request pointed at.
    void Dispatch(int code)
    {
        PdfRequest request = Request();
        PdfEngine::Dispatch(code, &request);
    }

    // A generation source as placing a page would open it.
    Document OpenShownFormDocument(const std::string& file)
    {
        WritePlainPdf(m_dir.File(file), 1);
        m_host.View().OpenDocument(m_dir.FileWx(file));
        return PdfEngine::OpenFormDocument(m_dir.FileWx(file));
    }

    void ChangePage(Document document)
    {
        const Page page = m_host.Model().AcquirePage(document, 0);
        m_host.Model().SetPageBox(page, "TrimBox", PdfBox{1, 1, 100, 100});
        m_host.Model().ReleasePage(page);
    }

    // Blocks until the request is answered, so a host thread must be serving the queue. The result
    // tells whether the engine executed the request.
    bool PostAndWait(int code)
    {
        return HostBridge::PostRequest(code, std::make_unique<PdfRequest>(Request()), true, false);
    }

    bool IsModified(Document document) { return (m_host.Model().DocumentFlags(document) & kDocumentModified) != 0; }
};

TEST_F(PdfEngineTest, CodesWithoutHandlerChangeNothing)
{
    for (const int code : {0, 2024, 2025, 2032, 2038, 2039, 2043, -1}) {
        Dispatch(code);
        EXPECT_TRUE(m_events.Take().empty()) << code;
    }
    // Checked once after the loop: a group entry or an open document left by any of the codes
    // would still be there.
    EXPECT_EQ(m_sources.GetGroup(0).GetCount(), 0);
    EXPECT_EQ(m_host.Pdf().Table().Count(), 0u);
}

TEST_F(PdfEngineTest, RequestsWithoutAnOutputDocumentStillAnswerWhatTheGuiWaitsFor)
{
    HostBridge::SetGenerationCancelled(false);
    Dispatch(kRequestPlaceForm);
    Dispatch(kRequestFinishOutput);
    Dispatch(kRequestFontList);
    std::vector<RecordedEvent> events = m_events.Take();
    // Placing a page with no sheet begun tells the user the page is missing.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].id, kEventHostError);
    // With the error removed, the three events left match the three requests in order, and each
    // can be compared with the tag.
    events.erase(events.begin());
    EXPECT_EQ(events[0].id, kEventFormPlaced);
    EXPECT_EQ(events[1].id, kEventOutputFinished);
    EXPECT_EQ(events[2].id, kEventRequestDone);
    for (const RecordedEvent& event : events)
        EXPECT_EQ(event.number, kTag);

    // A cancelled generation silences the same request completely: neither the error nor the
    // answer comes.
    HostBridge::SetGenerationCancelled(true);
    Dispatch(kRequestPlaceForm);
    HostBridge::SetGenerationCancelled(false);
    EXPECT_TRUE(m_events.Take().empty());
}

TEST_F(PdfEngineTest, EndOfGenerationAnswersWithoutAnOutputDocument)
{
    // There is no request to take a tag from, so the answer carries the number 0.
    PdfEngine::Dispatch(kRequestEndGeneration, nullptr);
    const std::vector<RecordedEvent> events = m_events.Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, kEventGenerationEnded);
    EXPECT_EQ(events[0].number, 0);
    EXPECT_EQ(m_host.View().RegisteredBy(7).size(), 3u);
}

struct WaitingCase {
    int code;
    bool readsPages; // needs pages of the file in the job
};

// The host fails at every call of a handler in turn; whichever call it is, the handler is
// answered once, and a failure is reported and leaves the result not valid.
TEST_F(PdfEngineTest, EveryWaitingHandlerAnswersWhenAHostErrorEndsIt)
{
    const WaitingCase cases[] = {
        {kRequestOpenSource, false}, {kRequestRefreshPages, true}, {kRequestSourcePageCounts, false},
        {kRequestCheckPages, true},  {kRequestReadStripPage, false}, {kRequestStripPageCount, false},
    };
    for (const WaitingCase& c : cases) {
        // Finds the number of host calls by itself. For a handler making three calls, rounds 0, 1
        // and 2 each fail one of them, and round 3 runs through without an error and ends the
        // loop.
        for (int failAt = 0;; ++failAt) {
            SCOPED_TRACE(testing::Message() << "code " << c.code << ", failing call " << failAt);
            // Each round starts from closed documents and empty lists, so nothing a former round
            // opened spares the handler a host call.
            PdfEngine::CloseReadDocuments();
            m_sources.Reset();
            m_registry.Clear();
            m_registry.Add(m_dir.FileWx("job.pdf"), 3);
            // Opened before the failure is armed, so that the failure hits the handler under test
            // and not its preparation.
            if (c.readsPages)
                Dispatch(kRequestOpenSource);
            m_sources.SetSourcesValid(true);
            m_result = true;
            // Drops the events of the preparation; the errors and answers counted below belong to
            // this handler alone.
            m_events.Take();

            m_host.Pdf().Table().FailAfter(failAt);
            Dispatch(c.code);
            const bool failed = ErrorCount() != 0;
            // Turned off before the next round, whose clean-up and preparation need a working
            // host.
            m_host.Pdf().Table().FailAfter(-1);

            EXPECT_EQ(DoneTags(), std::vector<int>{kTag});
            if (failed && c.code == kRequestOpenSource) {
                EXPECT_FALSE(m_sources.AreSourcesValid());
            }
            if (failed && c.code == kRequestCheckPages) {
                EXPECT_FALSE(m_result);
            }
            if (!failed)
                break;
            // Stops a handler that reports an error however late the failure is set; the loop
            // would otherwise never end.
            ASSERT_LT(failAt, 100);
        }
    }
}

TEST_F(PdfEngineTest, AbandonAnswersAfterAHostErrorAndClosesTheSources)
{
    OpenShownFormDocument("placed.pdf");
    m_host.Pdf().Table().FailAfter(0);
    PdfEngine::Dispatch(kRequestAbandonOutput, nullptr);
    m_host.Pdf().Table().FailAfter(-1);

    EXPECT_EQ(ErrorCount(), 1u);
    EXPECT_EQ(m_events.Of(kEventGenerationEnded).size(), 1u);
    EXPECT_EQ(m_host.View().RegisteredBy(7).size(), 3u);
    // The source was forgotten: a new placing opens it again.
    m_events.Take();
    const Document again = PdfEngine::OpenFormDocument(m_dir.FileWx("placed.pdf"));
    EXPECT_TRUE(again);
    PdfEngine::CloseGenerationSources();
}

struct SourceFlagCase {
    const char* name;
    bool modifiedBeforeOpen;
    bool changedAfterOpen;
    bool modifiedAfterClose;
};

TEST_F(PdfEngineTest, ClosingAGenerationSourceKeepsChangesItDidNotMake)
{
    const SourceFlagCase cases[] = {
        {"untouched", false, false, false},
        {"modified in the viewer before", true, false, true},
        {"changed in the viewer meanwhile", false, true, true},
    };
    for (const SourceFlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A file for each case, so a modified flag cannot carry over from the case before.
        const std::string file = std::string(c.name) + ".pdf";
        WritePlainPdf(m_dir.File(file), 1);
        m_host.View().OpenDocument(m_dir.FileWx(file));
        const Document shown = m_host.Pdf().Table().Find(PathKey(m_dir.FileWx(file)));
        ASSERT_TRUE(shown);
        if (c.modifiedBeforeOpen)
            ChangePage(shown);
        const Document placed = PdfEngine::OpenFormDocument(m_dir.FileWx(file));
        // Placing uses the very document the viewer shows, so both share one modified flag. That
        // is why closing the source could lose a change the user made.
        ASSERT_EQ(placed, shown);
        if (c.changedAfterOpen)
            ChangePage(shown);

        PdfEngine::Dispatch(kRequestAbandonOutput, nullptr);
        EXPECT_EQ(IsModified(shown), c.modifiedAfterClose);
    }
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(PdfEngineTest, ChangedViewerPageIsMarkedAndReported)
{
    // Must come before the change, which reaches the engine only through the registered callback.
    PdfEngine::RegisterNotifications();
    m_host.View().OpenDocument(m_dir.FileWx("job.pdf"));
    const Document shown = m_host.Pdf().Table().Find(PathKey(m_dir.FileWx("job.pdf")));
    const Page page = m_host.Model().AcquirePage(shown, 0);
    m_host.Model().NotifyPageContentsChanged(page);
    m_host.Model().ReleasePage(page);

    const std::vector<RecordedEvent> changed = m_events.Of(kEventPageChanged);
    ASSERT_EQ(changed.size(), 1u);
    // The event carries the path key, the same form under which the mark is looked up.
    EXPECT_EQ(changed[0].text, PathKey(m_dir.FileWx("job.pdf")));
    EXPECT_TRUE(HostBridge::IsHostDocumentMarked(changed[0].text));
    HostBridge::ClearHostDocuments();
}

TEST_F(PdfEngineTest, MarksTheViewersDocumentsWithTheirModifiedFlag)
{
    WritePlainPdf(m_dir.File("other.pdf"), 1);
    m_host.View().OpenDocument(m_dir.FileWx("job.pdf"));
    m_host.View().OpenDocument(m_dir.FileWx("other.pdf"));
    ChangePage(m_host.Pdf().Table().Find(PathKey(m_dir.FileWx("other.pdf"))));

    PdfEngine::MarkOpenHostDocuments();
    EXPECT_FALSE(HostBridge::IsHostDocumentMarked(PathKey(m_dir.FileWx("job.pdf"))));
    EXPECT_TRUE(HostBridge::IsHostDocumentMarked(PathKey(m_dir.FileWx("other.pdf"))));
    HostBridge::ClearHostDocuments();
}

// The host thread as the idle procedure runs it, while the GUI thread blocks on its request.
class HostThread {
public:
    HostThread()
        : m_thread([this] {
              while (!m_stop) {
                  int code = -1;
                  std::unique_ptr<PdfRequest> request;
                  // The request lives for one turn of the loop and is deleted after its dispatch;
                  // the short sleep keeps an empty queue from using a whole core.
                  if (HostBridge::PopRequest(code, request))
                      PdfEngine::Dispatch(code, request.get());
                  else
                      std::this_thread::sleep_for(1ms);
              }
          })
    {
    }
    ~HostThread()
    {
        // The flag comes before the join, which would otherwise wait for a loop that never ends. A
        // request already being dispatched is finished first.
        m_stop = true;
        m_thread.join();
    }

private:
    // Declared before the thread, because members are initialised in this order and the thread
    // reads the flag as soon as it starts.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

TEST_F(PdfEngineTest, BlockedCallerResumesAndLearnsThatAFailedRequestWasNotExecuted)
{
    HostBridge::SetBlockingWait(true);
    HostThread host;

    m_host.Pdf().Table().FailAfter(0);
    HostBridge::RequestOpenSource(m_dir.FileWx("job.pdf"), m_sources, 0, &m_keys, kUnitMillimetre, m_registry, 0, -1);
    EXPECT_FALSE(m_sources.AreSourcesValid());

    m_host.Pdf().Table().FailAfter(-1);
    HostBridge::RequestOpenSource(m_dir.FileWx("job.pdf"), m_sources, 0, &m_keys, kUnitMillimetre, m_registry, 0, -1);
    EXPECT_TRUE(m_sources.AreSourcesValid());
    EXPECT_EQ(m_sources.GetGroup(0).GetCount(), 3);
    EXPECT_TRUE(HostBridge::RequestCheckPages(m_sources, m_registry, kUnitMillimetre));

    // With the documents closed, the check has to go to the host again and so meets the failure.
    PdfEngine::CloseReadDocuments();
    m_host.Pdf().Table().FailAfter(0);
    EXPECT_FALSE(HostBridge::RequestCheckPages(m_sources, m_registry, kUnitMillimetre));
    m_host.Pdf().Table().FailAfter(0);
    EXPECT_FALSE(PostAndWait(kRequestSourcePageCounts));
    m_host.Pdf().Table().FailAfter(-1);
    EXPECT_TRUE(PostAndWait(kRequestSourcePageCounts));
    // Host errors reach the user in every mode of the bridge.
    EXPECT_EQ(ErrorCount(), 3u);
}

} // namespace
