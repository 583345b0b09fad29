#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <wx/app.h>
#include <wx/utils.h>

#include "app/impocontroller.h"
#include "engine/impo.h"
#include "foundation/langtext.h"
#include "model/checkthread.h"
#include "model/impojob.h"
#include "model/pagesources.h"
#include "platform/win32/criticalsection.h"
#include "tests/appgui/controllertestsupport.h"
#include "tests/support/heldcheckcontrol.h"

namespace {

// The threads of this process as the system lists them; a joined thread is gone from the list.
// The toolkit's pool workers ("pool-" and the program's name) are not counted: they start for
// its file work and end after a while idle, on their own timer, whatever the test does.
int ThreadCount()
{
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("pool-", 0) != 0)
            ++count;
    }
    return count;
}

// Counts the check-finished events that reach the application object.
class CheckControlTest : public ControllerTest {
protected:
    CheckControlTest()
    {
        wxTheApp->ProcessPendingEvents(); // what earlier tests left queued
        wxTheApp->Bind(CheckFinishedEvent, &CheckControlTest::OnFinished, this);
    }
    ~CheckControlTest() override
    {
        Controller().WaitForCheck();
        wxTheApp->Unbind(CheckFinishedEvent, &CheckControlTest::OnFinished, this);
    }

    // Waiting asks the check to stop; this lets it run to its end first.
    void LetCheckEnd()
    {
        while (Controller().GetCheckControl()->IsCheckBusy())
            wxMilliSleep(1);
        Controller().WaitForCheck();
    }

    int FinishedEvents()
    {
        wxTheApp->ProcessPendingEvents();
        return m_finished;
    }

private:
    void OnFinished(wxCommandEvent&) { ++m_finished; }

    int m_finished = 0;
};

TEST_F(CheckControlTest, EnabledCheckRunsToItsEndOnce)
{
    wxImpoController& controller = Controller();
    controller.StartCheck(); // switched off
    controller.WaitForCheck();
    EXPECT_EQ(FinishedEvents(), 0);

    controller.SetCheckEnabled(true);
    controller.StartCheck();
    LetCheckEnd();
    EXPECT_TRUE(controller.GetCheckMessages().IsValid());
    EXPECT_GE(controller.GetCheckMessages().GetCount(2), 2); // the position and sheet counts
    EXPECT_EQ(FinishedEvents(), 1);

    controller.StartCheck(); // the results are valid: nothing to do
    LetCheckEnd();
    EXPECT_EQ(FinishedEvents(), 1);
}

TEST_F(CheckControlTest, CheckCancelledMidwayPostsNothing)
{
    wxImpoController& controller = Controller();
    controller.SetCheckEnabled(true);
    controller.ClearUndo();
    controller.PushUndo(wxString(), true); // a step for the undo to go back to
    {
        // The thread waits for the results' lock before it begins.
        CriticalSectionLock hold(controller.GetCheckMessages().GetLock());
        controller.StartCheck();
        controller.GetCurrentImpo()->SetName("changed");
        controller.PushUndo("edit", false);
        controller.Undo(); // a change of the job while the check runs
    }
    controller.WaitForCheck();
    EXPECT_NE(controller.GetCurrentImpo()->GetName(), "changed");
    EXPECT_FALSE(controller.GetCheckMessages().IsValid());
    EXPECT_EQ(FinishedEvents(), 0);
}

TEST_F(CheckControlTest, StartingAgainWhileOneRunsWaitsForTheCancelledOne)
{
    wxImpoController& controller = Controller();
    controller.SetCheckEnabled(true);
    {
        CriticalSectionLock hold(controller.GetCheckMessages().GetLock());
        controller.StartCheck();
        controller.AutoSpace(false); // cancels the running check
        controller.StartCheck();     // refused while the first still runs
        EXPECT_TRUE(controller.GetCheckControl()->IsCheckBusy());
    }
    controller.WaitForCheck();
    EXPECT_EQ(FinishedEvents(), 0);
    EXPECT_FALSE(controller.GetCheckMessages().IsValid());

    controller.StartCheck(); // the next update starts a fresh one
    LetCheckEnd();
    EXPECT_TRUE(controller.GetCheckMessages().IsValid());
    EXPECT_EQ(FinishedEvents(), 1);
}

TEST_F(CheckControlTest, EveryReplacedJobThrowsTheResultsAway)
{
    wxImpoController& controller = Controller();
    controller.ClearUndo();
    controller.PushUndo(wxString(), true);
    controller.PushUndo("edit", false);
    CheckResults& results = controller.GetCheckMessages();
    for (const auto& replace : {&wxImpoController::Undo, &wxImpoController::Redo}) {
        results.SetValid(true);
        (controller.*replace)();
        EXPECT_FALSE(results.IsValid());
    }
    EXPECT_EQ(FinishedEvents(), 2); // the check palette empties itself each time
}

// The thread calls back into the controller until its very end: closing stops the check and
// waits for it, so the thread is gone with the controller and the stopped check posts nothing.
// The check is held inside until it is asked to stop, so that it always outlasts the close.
TEST_F(CheckControlTest, ClosingWhileACheckRunsWaitsForIt)
{
    for (int i = 0; i < 20; ++i) {
        auto held = std::make_unique<HeldControl>(wxTheApp);
        held->hold = Hold::kUntilCancelled;
        SyncEvent& entered = held->entered;
        UseCheckControl(std::move(held));
        wxImpoController& controller = Controller();
        controller.SetCheckEnabled(true);
        const int threads = ThreadCount();
        controller.StartCheck();
        entered.Wait();
        CloseController();
        EXPECT_EQ(ThreadCount(), threads);
        EXPECT_EQ(FinishedEvents(), 0);
    }
}

// At start-up the loaded job is laid out only once its windows stand, and a check may run
// in between on an imposition whose sheets are not yet counted. Laying it out throws that
// check away, and the next one counts the sheets the job has.
TEST_F(CheckControlTest, LayingOutALoadedJobThrowsAwayTheCheckOfItsUncountedSheets)
{
    wxImpoController& controller = Controller();
    AddSourcePages(controller.GetPageSources(), 0, 8, {controller.GetCurrentImpo()->GetUsageKey()});
    const auto counts = [&controller](int sheets) {
        const wxString text = wxString::Format("%s%i", LangText("CHECKMESS/COUNT"), sheets);
        const CheckResults& results = controller.GetCheckMessages();
        for (int i = 0; i < results.GetCount(kCheckInformation); ++i) {
            if (results.GetText(kCheckInformation, i).StartsWith(text))
                return true;
        }
        return false;
    };

    controller.AfterJobLoaded(); // as the start-up leaves the job until its windows stand
    const int uncounted = controller.GetCurrentImpo()->GetSheetCount();
    controller.SetCheckEnabled(true);
    controller.StartCheck();
    LetCheckEnd();
    ASSERT_TRUE(controller.GetCheckMessages().IsValid());
    ASSERT_TRUE(counts(uncounted)) << "the check ran before the layout";

    controller.ShowStartJob();
    const int sheets = controller.GetCurrentImpo()->GetSheetCount();
    ASSERT_NE(sheets, uncounted);
    EXPECT_FALSE(controller.GetCheckMessages().IsValid());
    controller.StartCheck();
    LetCheckEnd();
    EXPECT_TRUE(controller.GetCheckMessages().IsValid());
    EXPECT_TRUE(counts(sheets)) << sheets << " sheets";
}

} // namespace
