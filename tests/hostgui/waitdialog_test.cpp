#include "widgets/waitdialog.h"

#include <gtest/gtest.h>

#include "host/hostbridge.h"
#include "tests/support/guiwait.h"
#include "tests/support/modaldriver.h"

namespace {

constexpr int kBridgeWaitId = 4726;

class WaitDialogTest : public testing::Test {
protected:
    void TearDown() override { CancelModalActions(); }
};

TEST_F(WaitDialogTest, ShortMessageStillGivesMinimumWidth)
{
    WaitDialog dialog(wxID_ANY, "x", "Wait");
    EXPECT_GE(dialog.GetSize().GetWidth(), 200);
    EXPECT_FALSE(dialog.IsCloseOnActivate());
}

TEST_F(WaitDialogTest, AnswerBeforeTheLoopEndsTheDialogOnceShown)
{
    auto* dialog = new WaitDialog(kBridgeWaitId, "Moment", "Wait");
    HostBridge::EndWaitDialog(); // the answer arrives before the modal loop runs
    EXPECT_TRUE(dialog->IsCloseOnActivate());
    WhenModal([](wxDialog&) {}, kGuiWaitDeadlineMs); // fails the test instead of hanging
    EXPECT_EQ(dialog->ShowModal(), 1);
    dialog->Destroy();
}

TEST_F(WaitDialogTest, ActivationWithTheFlagEndsTheLoop)
{
    WaitDialog dialog(wxID_ANY, "Moment", "Wait");
    WhenModal([](wxDialog& shown) {
        auto& wait = dynamic_cast<WaitDialog&>(shown);
        wxActivateEvent notActive(wxEVT_ACTIVATE, false, wait.GetId());
        wait.SetCloseOnActivate();
        wait.GetEventHandler()->ProcessEvent(notActive);
        EXPECT_TRUE(wait.IsModal()); // only an activation ends it
        wxActivateEvent active(wxEVT_ACTIVATE, true, wait.GetId());
        wait.GetEventHandler()->ProcessEvent(active);
    });
    EXPECT_EQ(dialog.ShowModal(), 1);
}

// The wait has no answer of its own: its request is in the host's hands, and the caller reads
// what the host wrote only once it answers. Escape and Alt+F4 leave it to that answer.
TEST_F(WaitDialogTest, EscapeAndAltF4LeaveTheWaitToTheHostsAnswer)
{
    WaitDialog dialog(kBridgeWaitId, "Moment", "Wait");
    WhenModal([](wxDialog& shown) {
        PressEscape(shown);
        PressAltF4(shown);
        Settle();
        EXPECT_TRUE(shown.IsModal()) << "a key ended the wait before the host answered";
        HostBridge::EndWaitDialog();
    });
    EXPECT_EQ(dialog.ShowModal(), 1);
}

} // namespace
