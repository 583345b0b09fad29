#include <gtest/gtest.h>

#include "app/impocontroller.h"
#include "model/impojob.h"
#include "tests/appgui/controllertestsupport.h"

namespace {

using CheckControlTest = ControllerTest;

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
}

TEST_F(CheckControlTest, JobsForwarderReachesTheResults)
{
    wxImpoController& controller = Controller();
    controller.GetCheckMessages().SetValid(true);
    controller.GetJob().SetAutoFillCheck(true, true);
    EXPECT_FALSE(controller.GetCheckMessages().IsValid());
}

TEST_F(CheckControlTest, DisabledCheckStartsNothing)
{
    wxImpoController& controller = Controller();
    EXPECT_FALSE(controller.IsCheckEnabled());
    controller.StartCheck();
    EXPECT_FALSE(controller.GetCheckControl()->IsCheckBusy());
    controller.WaitForCheck(); // returns at once
}

} // namespace
