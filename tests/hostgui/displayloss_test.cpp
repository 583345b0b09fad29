// The display gone while the host thread posts to the GUI thread: the toolkit's queue wakes the
// GUI thread under a lock of its own, which the GUI thread holds for good when it found the
// display gone inside the toolkit. The post never ends, and the keep of the job must not wait
// for it. A target that holds every post plays that lock.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include <wx/event.h>

#include "host/displayloss.h"
#include "host/generationstate.h"
#include "host/hostbridge.h"
#include "host/threadevents.h"
#include "tests/hostgui/standinhost.h"
#include "tests/support/tempdir.h"
#include "tests/support/testtimescale.h"

namespace {

using namespace std::chrono_literals;

// Holds each post until let go; says when the first one has come.
class HeldTarget : public wxEvtHandler {
public:
    void QueueEvent(wxEvent* event) override
    {
        const std::unique_ptr<wxEvent> owned(event);
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_posts;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_released; });
    }

    bool WaitForPost(std::chrono::seconds limit)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, ScaledTime(limit), [this] { return m_posts > 0; });
    }

    void Release()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

    bool Released()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_released;
    }

    int Posts()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_posts;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_posts = 0;
    bool m_released = false;
};

class CountingKeeper : public DisplayLossKeeper {
public:
    Kept KeepWithoutDisplay(bool hostAtRest) override
    {
        ++kept;
        hostWasAtRest = hostAtRest;
        return answer;
    }

    int kept = 0;
    bool hostWasAtRest = false;
    Kept answer = Kept::kJobInHand;
};

// Lets the held posts go when the step it guards has not returned within the limit, so that a
// step that waits for them ends and its test fails instead of hanging the suite.
class HangGuard {
public:
    HangGuard(HeldTarget& target, std::chrono::seconds limit)
        : m_thread([this, &target, limit] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_changed.wait_for(lock, ScaledTime(limit), [this] { return m_done; })) {
                  m_fired = true;
                  target.Release();
              }
          })
    {
    }

    ~HangGuard() { Done(); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

    // The step returned; true when it did so only once the guard had let the posts go.
    bool Done()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
            m_changed.notify_all();
        }
        if (m_thread.joinable())
            m_thread.join();
        return m_fired;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done = false;
    bool m_fired = false;
    std::thread m_thread;
};

class DisplayLossTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetThreadEventTarget(&m_target);
        HostBridge::Shutdown();
        HostBridge::Start();
        HostBridge::SetStopped(false);
        HostBridge::SetGenerationCancelled(false);
        m_host = std::make_unique<StandInHost>(m_dir.Path());
        DisplayLossKeeper::Install(&m_keeper);
    }

    void TearDown() override
    {
        DisplayLossKeeper::Uninstall(&m_keeper);
        m_target.Release();
        HostBridge::DestroyProgressDialog();
        HostBridge::Shutdown();
        m_host.reset();
        SetThreadEventTarget(nullptr);
        HostBridge::SetGenerationCancelled(false);
    }

    TempDir m_dir;
    HeldTarget m_target;
    CountingKeeper m_keeper;
    std::unique_ptr<StandInHost> m_host;
};

} // namespace

TEST_F(DisplayLossTest, JobIsKeptWhileTheHostWaitsForTheGuiThread)
{
    // The abandon of a run posts the run's end from the host thread, which the target holds.
    HostBridge::AbortGeneration();
    ASSERT_TRUE(m_target.WaitForPost(60s)) << "the host posted nothing";

    HangGuard guard(m_target, 60s);
    const bool kept = KeepJobWithoutDisplay();
    const bool hung = guard.Done();

    EXPECT_FALSE(hung) << "the keep waited for the host's post to the GUI thread";
    EXPECT_TRUE(kept);
    EXPECT_EQ(m_keeper.kept, 1);
    EXPECT_FALSE(m_keeper.hostWasAtRest) << "the keeper was not told that the host may still write into the job";
    EXPECT_FALSE(m_target.Released()) << "the job was kept only once the host's post had ended";
    EXPECT_TRUE(HostBridge::IsGenerationCancelled()) << "the run goes on";
    EXPECT_TRUE(HostBridge::IsStopped());
}

TEST_F(DisplayLossTest, JobIsKeptOnceTheIdleHostIsStopped)
{
    const bool kept = KeepJobWithoutDisplay();

    EXPECT_TRUE(kept);
    EXPECT_EQ(m_keeper.kept, 1);
    EXPECT_TRUE(m_keeper.hostWasAtRest);
    EXPECT_TRUE(HostBridge::IsStopped());
    EXPECT_FALSE(KeepJobWithoutDisplay()) << "the job is kept once";
    EXPECT_EQ(m_keeper.kept, 1);
}

// The terminal says what was kept: "kept" only when the keeper kept a job, and which one.
TEST_F(DisplayLossTest, TheTerminalSaysWhatWasKept)
{
    using Kept = DisplayLossKeeper::Kept;
    const struct {
        Kept kept;
        bool result;
        const char* line;
    } cases[] = {
        {Kept::kJobInHand, true, "Trovane: the display has gone; the job was kept as the last job\n"},
        {Kept::kLastWholeJob, true,
         "Trovane: the display has gone; the job was kept as the last job as it stood after its last finished edit\n"},
        {Kept::kNothing, false,
         "Trovane: the display has gone; the job was not kept, and the last job was left as it was\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        m_keeper.answer = c.kept;
        DisplayLossKeeper::Install(&m_keeper);
        testing::internal::CaptureStderr();
        EXPECT_EQ(KeepJobWithoutDisplay(), c.result);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    }
    // Without a keeper (before the main window's start, after its end) there is nothing to say.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(KeepJobWithoutDisplay());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Once the display has gone nothing is queued for the GUI thread: a post would wait for it.
TEST_F(DisplayLossTest, NothingIsPostedOnceTheDisplayHasGone)
{
    m_target.Release();
    ASSERT_TRUE(PostThreadEvent(kEventToFront));
    KeepJobWithoutDisplay();
    EXPECT_FALSE(PostThreadEvent(kEventToFront));
    EXPECT_EQ(m_target.Posts(), 1);
    EXPECT_FALSE(CountThreadEventPosts().UnderWay());

    // A new target, as a new application object sets it, takes events again.
    SetThreadEventTarget(&m_target);
    EXPECT_TRUE(PostThreadEvent(kEventToFront));
    EXPECT_EQ(m_target.Posts(), 2);
}
