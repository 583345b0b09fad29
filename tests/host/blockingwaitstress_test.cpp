/*
 * Checks that a waiting PostRequest returns the outcome of its own request under random timing.
 * The test thread posts tagged requests one at a time; a second thread takes each, notes in a
 * shared vector whether it was executed, and signals the end. The vector has no lock: the host
 * writes a slot before signalling, and the poster reads it only after its wait has ended.
 */
#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/hostbridge.h"
#include "host/pdfrequest.h"
#include "tests/host/bridgetestsupport.h"

namespace {

constexpr int kRoundTrips = 4000;

// Plays the host's idle loop: takes requests at random moments and answers each after a
// random delay, executed or not at random, as the engine would.
class RandomHost {
public:
    explicit RandomHost(std::vector<char>& executedByTag) : m_executedByTag(executedByTag) {}

    void Run()
    {
        // The fixed seed repeats the random draws, though not the scheduling of the threads.
        std::mt19937 random(12345);
        std::uniform_int_distribution<int> pause(0, 40);
        while (!m_stop) {
            if (random() % 2 == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
            if (!HostBridge::HasPendingRequest())
                continue;
            HostBridge::SetHostBusy(true);
            int code = -1;
            std::unique_ptr<PdfRequest> request;
            if (HostBridge::PopRequest(code, request) && request) {
                if (random() % 3 == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
                const bool executed = random() % 2 == 0;
                // Slot and refusal both have to be set before the signal, which lets the poster go
                // on and compare them.
                m_executedByTag[static_cast<size_t>(request->tag)] = executed ? 1 : 0;
                if (!executed)
                    HostBridge::ReportRequestNotExecuted();
                HostBridge::SignalRequestDone();
            }
            HostBridge::SetHostBusy(false);
        }
    }

    void Stop() { m_stop = true; }

private:
    std::vector<char>& m_executedByTag;
    std::atomic<bool> m_stop{false};
};

TEST(BlockingWaitStress, EveryRoundTripEndsWithItsOwnAnswer)
{
    ResetBridge();
    HostBridge::SetBlockingWait(true);
    // The start value -1 equals neither outcome, so a post that returns before its request was
    // handled counts as a mismatch.
    std::vector<char> executedByTag(kRoundTrips, -1);
    RandomHost host(executedByTag);
    std::thread hostThread([&host] { host.Run(); });

    // Mismatches are counted rather than asserted, as leaving the test early would destroy a
    // thread not yet joined.
    int mismatches = 0;
    for (int tag = 0; tag < kRoundTrips; ++tag) {
        auto request = std::make_unique<PdfRequest>();
        request->tag = tag;
        const bool executed = HostBridge::PostRequest(kRequestSourcePageCounts, std::move(request), true, false);
        if (executedByTag[static_cast<size_t>(tag)] != (executed ? 1 : 0))
            ++mismatches;
    }
    // By now each post has returned, so the host can stop without leaving a waiter behind.
    host.Stop();
    hostThread.join();
    EXPECT_EQ(mismatches, 0);
    EXPECT_FALSE(HostBridge::HasPendingRequest());
    ResetBridge();
}

} // namespace
