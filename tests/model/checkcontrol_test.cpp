#include "model/checkcontrol.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <wx/event.h>
#include <wx/init.h>

#include "engine/impo.h"
#include "model/checkthread.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"
#include "model/pagegroup.h"
#include "model/sourcepage.h"
#include "platform/win32/syncevent.h"
#include "tests/support/heldcheckcontrol.h"
#include "tests/support/recordingcontroller.h"

namespace {

// The check thread is a wxThread: the library must be initialised for this suite.
class WxLibrary : public ::testing::Environment {
public:
    void SetUp() override { m_init = std::make_unique<wxInitializer>(); }
    void TearDown() override { m_init.reset(); }

private:
    std::unique_ptr<wxInitializer> m_init;
};
const auto* const kWxLibrary = ::testing::AddGlobalTestEnvironment(new WxLibrary);

// Counts the check-finished events as they are queued, from whichever thread.
class EventCounter : public wxEvtHandler {
public:
    void QueueEvent(wxEvent* event) override
    {
        std::unique_ptr<wxEvent> owned(event);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (event->GetEventType() == CheckFinishedEvent && event->GetId() == -1)
            ++m_count;
        else
            ++m_strangers;
        m_changed.notify_all();
    }
    void WaitFor(int count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_count >= count; });
    }
    int Count() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_count + m_strangers * 1000;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_count = 0;
    int m_strangers = 0;
};

class CheckingController : public RecordingController {
public:
    CheckControl* GetCheckControl() override { return &control; }
    bool DiscardCheckResults() override { return control.DiscardCheckResults(); }

    EventCounter events;
    HeldControl control{&events};
};

class CheckControlTest : public ::testing::Test {
protected:
    void SetUp() override { Control().SetCheckEnabled(true); }

    HeldControl& Control() { return m_controller.control; }
    EventCounter& Events() { return m_controller.events; }
    CheckResults& Results() { return Control().GetCheckMessages(); }
    Impo& First() { return *m_job->GetImpositions().GetImpoAt(0); }

    bool HasInfo(const wxString& text)
    {
        for (int i = 0; i < Results().GetCount(kCheckInformation); ++i)
            if (Results().GetText(kCheckInformation, i) == text)
                return true;
        return false;
    }

    // Declared first: the job refers to it and goes before it.
    CheckingController m_controller;
    std::unique_ptr<ImpoJob> m_job = std::make_unique<ImpoJob>(kUnitMillimetre, kUnitPoint, &m_controller);
};

TEST_F(CheckControlTest, AFinishedCheckIsValidAndPostsOneEvent)
{
    Control().StartCheck(*m_job);
    Events().WaitFor(1);
    Control().WaitForCheck();
    EXPECT_FALSE(Control().IsCheckBusy());
    EXPECT_TRUE(Results().IsValid());
    EXPECT_TRUE(HasInfo("CHECKMESS/POSCOUNT4CHECKMESS/POSTWOSIDES"));
    EXPECT_EQ(Events().Count(), 1);
}

TEST_F(CheckControlTest, NoCheckStartsWhileSwitchedOffOrValid)
{
    Control().SetCheckEnabled(false);
    Control().StartCheck(*m_job);
    EXPECT_FALSE(Control().IsCheckBusy());

    Control().SetCheckEnabled(true);
    Results().SetValid(true);
    Control().StartCheck(*m_job);
    EXPECT_FALSE(Control().IsCheckBusy());
    Control().WaitForCheck();
    EXPECT_EQ(Events().Count(), 0);
}

TEST_F(CheckControlTest, AJobOfAnotherControllerIsNotChecked)
{
    RecordingController other;
    ImpoJob job(kUnitMillimetre, kUnitPoint, &other);
    Control().StartCheck(job);
    EXPECT_FALSE(Control().IsCheckBusy());
}

// Cancelled before the build's own cancel test, and after it: the build then ran to its
// end, yet the results must not become valid.
class CancelledCheck : public CheckControlTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CancelledCheck, LeavesNoValidResultsAndPostsNothing)
{
    Control().hold = Hold::kUntilCancelled;
    Control().holdAfterBuild = GetParam();
    Control().StartCheck(*m_job);
    Control().entered.Wait();
    EXPECT_FALSE(Control().DiscardCheckResults());
    Control().WaitForCheck();
    EXPECT_FALSE(Results().IsValid());
    EXPECT_EQ(Events().Count(), 0);

    // The next check can start at once.
    Control().hold = Hold::kNone;
    Control().StartCheck(*m_job);
    Events().WaitFor(1);
    Control().WaitForCheck();
    EXPECT_TRUE(Results().IsValid());
    EXPECT_EQ(Events().Count(), 1);
}
INSTANTIATE_TEST_SUITE_P(CheckControlTest, CancelledCheck, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AfterBuild" : "BeforeBuild"; });

TEST_F(CheckControlTest, WaitingStopsARunningCheckAndOutlastsItsThread)
{
    Control().hold = Hold::kUntilCancelled;
    Control().StartCheck(*m_job);
    Control().entered.Wait();
    Control().WaitForCheck();
    EXPECT_FALSE(Control().IsCheckBusy());
    EXPECT_FALSE(Results().IsValid());
    EXPECT_EQ(Events().Count(), 0);
    // Waiting again while nothing runs returns at once.
    Control().WaitForCheck();
}

TEST_F(CheckControlTest, DiscardingValidResultsTellsThePaletteOnce)
{
    Control().StartCheck(*m_job);
    Events().WaitFor(1);
    Control().WaitForCheck();
    EXPECT_TRUE(Control().DiscardCheckResults());
    EXPECT_FALSE(Results().IsValid());
    EXPECT_EQ(Events().Count(), 2);
    EXPECT_FALSE(Control().DiscardCheckResults());
    EXPECT_EQ(Events().Count(), 2);
}

// Edits of the job while the thread checks its copy: nothing is shared between them, which
// the thread sanitizer build checks.
TEST_F(CheckControlTest, EditingTheJobWhileACheckRunsIsSafe)
{
    PageSources& sources = m_job->GetSources();
    sources.CreateGroup(0);
    auto addPages = [&sources](int count) {
        for (int i = 0; i < count; ++i) {
            SourcePage page;
            page.Include(0);
            sources.InsertPage(page, 0, -1);
        }
    };
    addPages(4);
    Control().hold = Hold::kUntilReleased;
    Control().StartCheck(*m_job);
    Control().entered.Wait();
    ASSERT_TRUE(First().SetGridSize(3, 4, false));
    addPages(8);
    Control().release.Set();
    for (int i = 0; i < 20; ++i) {
        First().GetPosition(i % 12)->SetSize(DSize(10 + i, 20 + i));
        First().kind = i % 3;
        addPages(1);
        ImpoList& list = m_job->GetImpositions();
        list.RemoveImpo(list.AddImpo(-1));
    }
    Events().WaitFor(1);
    Control().WaitForCheck();
    ASSERT_TRUE(Results().IsValid());
    // The copy was taken when the check started.
    EXPECT_TRUE(HasInfo("CHECKMESS/POSCOUNT4CHECKMESS/POSTWOSIDES"));
    EXPECT_TRUE(HasInfo("CHECKMESS/PAGESCOUNT4"));
}

struct CountCase {
    bool oneSided;
    const char* positions;
    const char* sheets;
};

TEST_F(CheckControlTest, TheCountsOfPositionsAndSheetsComeFirst)
{
    const CountCase cases[] = {
        {true, "CHECKMESS/POSCOUNT8", "CHECKMESS/COUNT1"},
        {false, "CHECKMESS/POSCOUNT16CHECKMESS/POSTWOSIDES", "CHECKMESS/COUNT1CHECKMESS/TWOSIDES"},
    };
    ASSERT_TRUE(First().SetGridSize(2, 4, false));
    for (const CountCase& c : cases) {
        Results().Clear();
        First().oneSided = c.oneSided;
        EXPECT_TRUE(Control().BuildCheckMessages(*m_job));
        Results().SetValid(true);
        EXPECT_EQ(Results().GetText(kCheckInformation, 0), c.positions);
        EXPECT_EQ(Results().GetText(kCheckInformation, 1), c.sheets);
    }
}

TEST_F(CheckControlTest, ACancelledBuildKeepsOnlyTheCounts)
{
    Control().SetCheckBusy(true);
    Control().DiscardCheckResults(); // a running check is asked to stop
    Control().SetCheckBusy(false);
    First().oneSided = true;
    EXPECT_FALSE(Control().BuildCheckMessages(*m_job));
    Results().SetValid(true);
    EXPECT_EQ(Results().GetCount(kCheckInformation), 2);
    EXPECT_EQ(Results().GetCount(kCheckWarning), 0);
}

TEST_F(CheckControlTest, AJobWithoutACurrentImpositionIsNotChecked)
{
    m_job->GetImpositions().Clear();
    EXPECT_FALSE(Control().BuildCheckMessages(*m_job));
    Results().SetValid(true);
    EXPECT_EQ(Results().GetCount(kCheckInformation), 0);
}

} // namespace

namespace {

// The check's copy shares nothing with the window's job: here the window copies its job for
// the undo list and lets both go while the check runs, so the check thread lets go of the
// last copy of the page inks. Shared colour data would be freed on the check thread after
// the window's unsynchronised count change (the ThreadSanitizer build reports that).
TEST_F(CheckControlTest, CheckCopySharesNoPageInksWithTheWindowsJob)
{
    ColourantList inks;
    inks.Add("PANTONE 123 C", false, wxColour(255, 200, 0));
    SourcePage page = SourcePage::SourcePageForFile("inks.pdf", 1);
    page.SetColourants(inks);
    m_job->GetSources().CreateGroup(0);
    for (int i = 0; i < 50; ++i)
        m_job->GetSources().InsertPage(page, 0, -1);
    page = SourcePage::SourcePageForFile("other.pdf", 1);
    inks.Clear();

    Control().hold = Hold::kUntilLetGo;
    Control().StartCheck(*m_job);
    Control().entered.Wait();
    std::unique_ptr<ImpoJob> undoCopy = m_job->Clone();
    EXPECT_EQ(undoCopy->GetSources().GetGroup(0).GetPage(49).GetColourants().GetDisplayColour(0),
              wxColour(255, 200, 0));
    undoCopy.reset();
    m_job.reset();
    Control().letGo.store(true, std::memory_order_relaxed);
    // Nothing the window does may order its copies before the check's end: it only looks.
    while (Control().IsCheckBusy())
        std::this_thread::yield();
    Events().WaitFor(1);
    Control().WaitForCheck();
    EXPECT_TRUE(Results().IsValid());
}

} // namespace
