/*
 * Checks the request queue between the GUI and the host thread: what is accepted, in which order
 * it comes out, what an abort, a cancel or a shutdown removes, and when a blocking wait ends. The
 * test thread plays the GUI, and where a wait or a running request matters, a std::thread plays
 * the host. Posting hands the request over for good, so counters fed by Tracked requests show that
 * each is deleted once, whether executed, dropped or refused. A thread that is to answer must be
 * started before the blocking post, which does not return until then.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "host/engineframe.h"
#include "host/enginestate.h"
#include "host/hostbridge.h"
#include "host/pdfengine.h"
#include "host/pdfrequest.h"
#include "host/threadevents.h"
#include "tests/host/bridgetestsupport.h"
#include "tests/host/enginetestsupport.h"

namespace {

using namespace std::chrono_literals;

class RequestQueueTest : public testing::Test {
protected:
    // The bridge's state outlives a test, and some tests leave it stopped or in blocking mode, so
    // it is reset on both sides.
    void SetUp() override { ResetBridge(); }
    void TearDown() override { ResetBridge(); }
};

struct Refused {
    int code;
    bool wait;
};

TEST_F(RequestQueueTest, WhileStoppedOnlyTheShutdownIsQueued)
{
    HostBridge::SetStopped(true);
    // Two codes posted without waiting and two with, since both ways of posting must be refused.
    const Refused refused[] = {{kRequestPreview, false}, {kRequestBeginGeneration, false},
                               {kRequestOpenSource, true}, {kRequestFontList, true}};
    for (const Refused& request : refused) {
        int deletions = 0;
        // The refusal still takes ownership: the request is already deleted when the call returns.
        EXPECT_FALSE(HostBridge::PostRequest(request.code, Tracked(deletions), request.wait, false))
            << request.code;
        EXPECT_EQ(deletions, 1) << request.code; // deleted unexecuted
        EXPECT_FALSE(HostBridge::HasPendingRequest()) << request.code;
    }

    EXPECT_TRUE(HostBridge::PostRequest(kRequestShutdown, nullptr, false, false));
    EXPECT_TRUE(HostBridge::HasPendingRequest());
    // The shutdown was posted without a request, which TakeAll shows as -1 in place of a tag.
    EXPECT_EQ(TakeAll(), (std::vector<TakenRequest>{{kRequestShutdown, -1}}));
    EXPECT_FALSE(HostBridge::HasPendingRequest());
}

TEST_F(RequestQueueTest, WaitingRequestWhileBusyIsDeletedAndReportedNotExecuted)
{
    ASSERT_TRUE(HostBridge::EnterBusy());
    int deletions = 0;
    EXPECT_FALSE(HostBridge::PostRequest(kRequestSourcePageCounts, Tracked(deletions), true, false));
    EXPECT_EQ(deletions, 1);
    EXPECT_FALSE(HostBridge::HasPendingRequest());
    // The refused post leaves the busy count and the command gate as the earlier EnterBusy set
    // them; only the matching LeaveBusy brings the count back to 0.
    EXPECT_EQ(HostBridge::GetBusyCount(), 1);
    EXPECT_TRUE(HostBridge::IsCommandGateSet());
    HostBridge::LeaveBusy();
    EXPECT_EQ(HostBridge::GetBusyCount(), 0);
}

TEST_F(RequestQueueTest, BackgroundRequestsQueueInOrder)
{
    int deletions = 0;
    EXPECT_TRUE(HostBridge::PostRequest(kRequestPreview, Tracked(deletions, 1), false, false));
    EXPECT_TRUE(HostBridge::PostRequest(kRequestBeginSheet, Tracked(deletions, 2), false, false));
    EXPECT_EQ(TakeAll(), (std::vector<TakenRequest>{{kRequestPreview, 1}, {kRequestBeginSheet, 2}}));
    // Taking the requests out hands over their ownership, so both are deleted by now.
    EXPECT_EQ(deletions, 2);
}

TEST_F(RequestQueueTest, PopOnEmptyQueueGivesNoRequest)
{
    // Both outputs start with values other than those expected, which proves that PopRequest
    // overwrites them even when the queue is empty.
    int code = 0;
    std::unique_ptr<PdfRequest> request = std::make_unique<PdfRequest>();
    EXPECT_FALSE(HostBridge::PopRequest(code, request));
    EXPECT_EQ(code, -1);
    EXPECT_EQ(request, nullptr);
}

TEST_F(RequestQueueTest, AbortGenerationOnEmptyQueueLeavesExactlyOneAbandon)
{
    HostBridge::AbortGeneration();
    EXPECT_TRUE(HostBridge::HasPendingRequest());
    EXPECT_EQ(TakeAll(), (std::vector<TakenRequest>{{kRequestAbandonOutput, -1}}));
}

TEST_F(RequestQueueTest, AbortGenerationDropsOnlyGenerationRequests)
{
    int deletions = 0;
    const int codes[] = {kRequestBeginGeneration, kRequestPreview,      kRequestBeginSheet, kRequestPlaceForm,
                         kRequestFinishOutput,    kRequestAddMark,      kRequestStripPageCount};
    // The index serves as the tag, so the survivors below can be traced to their place in the
    // array: 1 is the preview and 6 the strip's page count.
    for (int i = 0; i < static_cast<int>(std::size(codes)); ++i)
        HostBridge::PostRequest(codes[i], Tracked(deletions, i), false, false);
    HostBridge::PostRequest(kRequestEndGeneration, nullptr, false, false);

    HostBridge::AbortGeneration();
    // Tags 0, 2, 3, 4 and 5 are dropped. The end of generation goes too, but it has no request and
    // so does not count here.
    EXPECT_EQ(deletions, 5);
    EXPECT_EQ(TakeAll(), (std::vector<TakenRequest>{{kRequestPreview, 1},
                                                    {kRequestStripPageCount, 6},
                                                    {kRequestAbandonOutput, -1}}));
}

TEST_F(RequestQueueTest, CancelPreviewRequestsByOwnerTag)
{
    int deletions = 0;
    HostBridge::PostRequest(kRequestPreview, Tracked(deletions, 1), false, false);
    HostBridge::PostRequest(kRequestPreview, Tracked(deletions, 2), false, false);
    HostBridge::PostRequest(kRequestBeginSheet, Tracked(deletions, 1), false, false);
    HostBridge::PostRequest(kRequestPreview, Tracked(deletions, 1), false, false);

    HostBridge::CancelPreviewRequests(1);
    // Three requests carry tag 1, but one of them begins a sheet; only the two previews are
    // cancelled.
    EXPECT_EQ(deletions, 2);
    EXPECT_TRUE(HostBridge::HasPendingRequest());

    // Cancelling affects what is queued at that moment; a later preview is accepted and goes to
    // the end.
    HostBridge::PostRequest(kRequestPreview, Tracked(deletions, 3), false, false);
    EXPECT_EQ(TakeAll(), (std::vector<TakenRequest>{{kRequestPreview, 2}, {kRequestBeginSheet, 1},
                                                    {kRequestPreview, 3}}));
}

TEST_F(RequestQueueTest, CancelPreviewRequestsOfEveryOwner)
{
    int deletions = 0;
    HostBridge::PostRequest(kRequestPreview, Tracked(deletions, 1), false, false);
    HostBridge::PostRequest(kRequestPreview, Tracked(deletions, 2), false, false);
    // Without an argument the tag does not matter, and the previews of both owners go.
    HostBridge::CancelPreviewRequests();
    EXPECT_EQ(deletions, 2);
    EXPECT_FALSE(HostBridge::HasPendingRequest());
}

TEST_F(RequestQueueTest, ShutdownDropsQueuedRequestsAndStops)
{
    int deletions = 0;
    HostBridge::PostRequest(kRequestPreview, Tracked(deletions), false, false);
    HostBridge::PostRequest(kRequestBeginSheet, Tracked(deletions), false, false);
    HostBridge::Shutdown();
    EXPECT_TRUE(HostBridge::IsStopped());
    EXPECT_EQ(deletions, 2);
    EXPECT_FALSE(HostBridge::HasPendingRequest());
}

TEST_F(RequestQueueTest, ShutdownReturnsOnlyAfterTheRequestBeingExecuted)
{
    std::atomic<bool> busy{false};
    std::atomic<bool> finished{false};
    std::thread host([&] {
        HostBridge::SetHostBusy(true);
        // Set after the host is marked busy, so the test thread cannot call Shutdown before there
        // is something to wait for.
        busy = true;
        std::this_thread::sleep_for(50ms);
        // Set before the busy mark is cleared: a Shutdown that waits for the mark must then see it
        // as true.
        finished = true;
        HostBridge::SetHostBusy(false);
    });
    while (!busy)
        std::this_thread::yield();
    HostBridge::Shutdown();
    // Read before the join, after which it would be true even if Shutdown had returned too early.
    EXPECT_TRUE(finished);
    host.join();
}

// The host thread plays the idle procedure: one request, answered after a delay.
void AnswerOneRequest(bool executed, std::chrono::milliseconds delay)
{
    while (!HostBridge::HasPendingRequest())
        std::this_thread::yield();
    // Marked busy before the pop, so there is no moment when the request has left the queue and
    // the host still looks idle to a shutdown.
    HostBridge::SetHostBusy(true);
    int code = -1;
    std::unique_ptr<PdfRequest> request;
    HostBridge::PopRequest(code, request);
    std::this_thread::sleep_for(delay);
    // Must precede the done signal, which releases the waiting caller to read the outcome.
    if (!executed)
        HostBridge::ReportRequestNotExecuted();
    HostBridge::SignalRequestDone();
    HostBridge::SetHostBusy(false);
}

TEST_F(RequestQueueTest, BlockingWaitReportsWhetherTheEngineExecutedTheRequest)
{
    HostBridge::SetBlockingWait(true);
    for (const bool executed : {true, false}) {
        // Started first, because the post below blocks this thread until the answer comes.
        std::thread host(AnswerOneRequest, executed, 0ms);
        EXPECT_EQ(HostBridge::PostRequest(kRequestSourcePageCounts, std::make_unique<PdfRequest>(), true, false),
                  executed);
        host.join();
    }
}

TEST_F(RequestQueueTest, StaleDoneSignalDoesNotEndTheNextWait)
{
    HostBridge::SetBlockingWait(true);
    HostBridge::SignalRequestDone(); // left over from an earlier answer or a shutdown
    std::atomic<bool> answered{false};
    std::thread host([&] {
        while (!HostBridge::HasPendingRequest())
            std::this_thread::yield();
        int code = -1;
        std::unique_ptr<PdfRequest> request;
        HostBridge::PopRequest(code, request);
        std::this_thread::sleep_for(30ms);
        // Written before the signal; a wait ended by the old signal would return during the 30 ms
        // sleep and find it still false.
        answered = true;
        HostBridge::SignalRequestDone();
    });
    EXPECT_TRUE(HostBridge::PostRequest(kRequestSourcePageCounts, std::make_unique<PdfRequest>(), true, false));
    EXPECT_TRUE(answered); // the wait ended with the answer, not with the old signal
    host.join();
}

TEST_F(RequestQueueTest, HostShutdownEndsABlockingWaitAsNotExecuted)
{
    HostBridge::SetBlockingWait(true);
    std::thread host([] {
        // Waits for the request to be queued, so the shutdown meets a caller that has already
        // posted.
        while (!HostBridge::HasPendingRequest())
            std::this_thread::yield();
        HostBridge::Shutdown();
    });
    EXPECT_FALSE(HostBridge::PostRequest(kRequestSourcePageCounts, std::make_unique<PdfRequest>(), true, false));
    host.join();
}

// Host notifications and errors come while the request waits in the queue and while it runs;
// the engine posts them as it does from its callbacks. The job the request changes is a plain
// int: a wait that ended early would read it while the host thread still writes it.
TEST_F(RequestQueueTest, BlockedWaitEndsOnlyWithItsOwnAnswer)
{
    constexpr int kRounds = 20;
    constexpr int kQueuedEvents = 5;
    EventRecorder events;
    // Set before any host thread starts, as those threads post to this recorder.
    SetThreadEventTarget(&events);
    HostBridge::SetBlockingWait(true);
    for (int round = 1; round <= kRounds; ++round) {
        int job = 0;
        std::thread host([&job, round] {
            while (!HostBridge::HasPendingRequest())
                std::this_thread::yield();
            for (int i = 0; i < kQueuedEvents; ++i) {
                PdfEngine::PostThreadEvent(kEventPageChanged, 0, "/a/changed.pdf");
                PdfEngine::ReportHostError("an error while the request is queued");
            }
            std::this_thread::sleep_for(2ms);
            HostBridge::SetHostBusy(true);
            int code = -1;
            std::unique_ptr<PdfRequest> request;
            HostBridge::PopRequest(code, request);
            PdfEngine::PostThreadEvent(kEventDocumentModified, 0, "/a/changed.pdf");
            std::this_thread::sleep_for(2ms);
            // The last write before the answer, so the caller may read the job as soon as its wait
            // ends.
            job = round;
            PdfEngine::AnswerWaitingRequest(request.get(), true);
            HostBridge::SetHostBusy(false);
        });
        EXPECT_TRUE(HostBridge::PostRequest(kRequestSourcePageCounts, std::make_unique<PdfRequest>(), true, false));
        // Compared before the join, so the answer alone orders this read after the host thread's
        // write.
        EXPECT_EQ(job, round);
        host.join();
    }
    // The recorder is a local object, so the target must not point to it once the test returns.
    SetThreadEventTarget(nullptr);
    // Everything but the answers reached the GUI as events.
    EXPECT_EQ(events.Of(kEventPageChanged).size(), size_t{kRounds * kQueuedEvents});
    // 20 rounds with 5 events of each kind make 100 page changes and 100 errors; the modified
    // event comes once a round, so 20 times.
    EXPECT_EQ(events.Of(kEventHostError).size(), size_t{kRounds * kQueuedEvents});
    EXPECT_EQ(events.Of(kEventDocumentModified).size(), size_t{kRounds});
    // In blocking mode the answer releases the waiting caller and is not posted as an event as
    // well.
    EXPECT_TRUE(events.Of(kEventRequestDone).empty());
}

// The shutdown meets the posting at every stage: the request is refused, or dropped and its
// wait ended; it never waits in a stopped queue.
TEST_F(RequestQueueTest, ShutdownWhilePostingNeverLeavesAWaitHanging)
{
    HostBridge::SetBlockingWait(true);
    for (int round = 0; round < 200; ++round) {
        ResetBridge();
        // Repeated after the reset, so that each round waits in blocking mode whatever the reset
        // leaves behind.
        HostBridge::SetBlockingWait(true);
        std::thread host([round] {
            // Between 0 and 19 yields, each number used in ten of the 200 rounds, shift the
            // shutdown to before, during or after the posting.
            for (int spin = 0; spin < round % 20; ++spin)
                std::this_thread::yield();
            HostBridge::Shutdown();
        });
        int deletions = 0;
        EXPECT_FALSE(HostBridge::PostRequest(kRequestSourcePageCounts, Tracked(deletions), true, false));
        // Joined before the checks, because the host thread may be the one that deletes the
        // request and writes the plain counter.
        host.join();
        EXPECT_EQ(deletions, 1);
        EXPECT_FALSE(HostBridge::HasPendingRequest());
    }
}

TEST_F(RequestQueueTest, HostDocumentMarks)
{
    HostBridge::ClearHostDocuments();
    HostBridge::MarkHostDocument("/a/Doc.pdf", true);
    // Marking with false leaves the document unmarked, the same result as for a path never
    // mentioned.
    HostBridge::MarkHostDocument("/a/clean.pdf", false);
    EXPECT_TRUE(HostBridge::IsHostDocumentMarked("/a/Doc.pdf"));
    EXPECT_FALSE(HostBridge::IsHostDocumentMarked("/a/doc.pdf")); // paths are case-sensitive
    EXPECT_FALSE(HostBridge::IsHostDocumentMarked("/a/clean.pdf"));
    EXPECT_FALSE(HostBridge::IsHostDocumentMarked("/a/absent.pdf"));
    // Removes the mark of one path, while ClearHostDocuments empties the whole set.
    HostBridge::ClearHostDocumentMark("/a/Doc.pdf");
    EXPECT_FALSE(HostBridge::IsHostDocumentMarked("/a/Doc.pdf"));
}

} // namespace
