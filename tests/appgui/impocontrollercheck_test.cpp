#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "app/impocontroller.h"
#include "engine/impo.h"
#include "foundation/langtext.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "tests/appgui/controllertestsupport.h"

namespace {

using namespace std::chrono_literals;
using CheckControlTest = ControllerTest;

TEST_F(CheckControlTest, DisabledCheckNeverStarts)
{
    Controller().StartCheck();
    EXPECT_FALSE(Controller().IsCheckBusy());
    Controller().SetCheckEnabled(true);
    Controller().GetCheckMessages().SetValid(true);
    Controller().StartCheck(); // the results are still valid
    EXPECT_FALSE(Controller().IsCheckBusy());
}

TEST_F(CheckControlTest, DiscardMarksResultsStaleAndCancelsARunningCheck)
{
    CheckResults& results = Controller().GetCheckMessages();
    results.Add(1, "warning");
    results.SetValid(true);
    EXPECT_TRUE(Controller().DiscardCheckResults());
    EXPECT_FALSE(results.IsValid());
    EXPECT_FALSE(Controller().IsCheckCancelled()); // no check was running
    EXPECT_FALSE(Controller().DiscardCheckResults());

    Controller().SetCheckBusy(true);
    Controller().DiscardCheckResults();
    EXPECT_TRUE(Controller().IsCheckCancelled());
    Controller().SetCheckBusy(false);
}

TEST_F(CheckControlTest, WaitReturnsOnlyWhenTheCheckHasEnded)
{
    Controller().WaitForCheck(); // idle: at once
    Controller().SetCheckBusy(true);
    std::atomic<bool> ended{false};
    std::thread check([&] {
        while (!Controller().IsCheckCancelled())
            std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(20ms);
        ended = true;
        Controller().SetCheckBusy(false);
    });
    Controller().WaitForCheck();
    EXPECT_TRUE(ended);
    check.join();
}

TEST_F(CheckControlTest, PositionAndSheetCountsLeadTheMessages)
{
    Controller(); // loads the language first
    AddLangText("CHECKMESS/POSCOUNT", "Positions: ");
    AddLangText("CHECKMESS/POSTWOSIDES", " (both sides)");
    AddLangText("CHECKMESS/COUNT", "Sheets: ");
    AddLangText("CHECKMESS/TWOSIDES", " two-sided");
    ImpoJob& job = Controller().GetJob();
    Impo& impo = *Controller().GetCurrentImpo();
    impo.SetGridSize(2, 4, false);
    CheckResults& results = Controller().GetCheckMessages();

    results.Clear();
    ASSERT_TRUE(Controller().BuildCheckMessages(job));
    results.SetValid(true);
    ASSERT_EQ(results.GetCount(2), 2);
    EXPECT_EQ(results.GetText(2, 0), "Positions: 16 (both sides)");
    EXPECT_EQ(results.GetText(2, 1), wxString::Format("Sheets: %i two-sided", impo.GetSheetCount()));

    impo.oneSided = true;
    results.Clear();
    ASSERT_TRUE(Controller().BuildCheckMessages(job));
    results.SetValid(true);
    EXPECT_EQ(results.GetText(2, 0), "Positions: 8");
    EXPECT_EQ(results.GetText(2, 1), wxString::Format("Sheets: %i", impo.GetSheetCount()));
    LoadLanguage("EN", wxString());
}

TEST_F(CheckControlTest, CancelledBuildIsNotValid)
{
    Controller().SetCheckBusy(true);
    Controller().DiscardCheckResults();
    EXPECT_FALSE(Controller().BuildCheckMessages(Controller().GetJob()));
    Controller().SetCheckBusy(false);
}

TEST_F(CheckControlTest, JobWithoutImpositionsGivesNoMessages)
{
    ImpoJob& job = Controller().GetJob();
    job.GetImpositions().Clear();
    EXPECT_FALSE(Controller().BuildCheckMessages(job));
}

} // namespace
