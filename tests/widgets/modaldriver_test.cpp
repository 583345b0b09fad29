#include "tests/support/modaldriver.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>

#include "tests/support/guiwait.h"

namespace {

class ModalDriverTest : public testing::Test {
protected:
    void TearDown() override { CancelModalActions(); }
};

// An action waiting for a dialog that does not come (a box the program answered without
// showing it) leaves the toolkit free: waiting for idle ends, and so does the test.
TEST_F(ModalDriverTest, AnActionWaitingForADialogLetsTheToolkitBecomeIdle)
{
    bool acted = false;
    WhenModal([&acted](wxDialog&) { acted = true; });
    Settle();
    EXPECT_TRUE(YieldUntil([] { return !wxTheApp->HasPendingEvents(); }, 1000));
    EXPECT_FALSE(acted);
    ForgetModalActions(); // no dialog was ever to come
}

// A dialog that opens only after the toolkit has run a while still gets the action, and the
// dialog the action leaves open is watched until it ends.
TEST_F(ModalDriverTest, ADialogThatComesLaterGetsTheAction)
{
    const int abandoned = AbandonedModalCount();
    WhenModal([](wxDialog& dialog) { dialog.EndModal(wxID_OK); });
    Settle();
    int answer = 0;
    wxTheApp->CallAfter([&answer] {
        wxDialog dialog(nullptr, wxID_ANY, "Later");
        answer = dialog.ShowModal();
    });
    EXPECT_TRUE(WaitUntil([&answer] { return answer != 0; }, "the dialog to end"));
    EXPECT_EQ(answer, wxID_OK);

    WhenModal([](wxDialog&) {}, 300);
    wxDialog left(nullptr, wxID_ANY, "Left open");
    EXPECT_EQ(left.ShowModal(), kAbandonedModal);
    EXPECT_EQ(AbandonedModalCount(), abandoned + 1);
}

// An action still waiting for its dialog when the test ends fails the test, which it names;
// one the test forgets on purpose, and one whose dialog came, fail nothing.
TEST_F(ModalDriverTest, AnActionStillWaitingAtTheEndFailsTheTest)
{
    WhenModal([](wxDialog&) {});
    EXPECT_NONFATAL_FAILURE(CancelModalActions(), "ModalDriverTest.AnActionStillWaitingAtTheEndFailsTheTest ended "
                                                  "with 1 modal action(s) still waiting");

    WhenModal([](wxDialog&) {});
    ForgetModalActions();
    WhenModal([](wxDialog& dialog) { dialog.EndModal(wxID_OK); });
    wxDialog dialog(nullptr, wxID_ANY, "Answered");
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    CancelModalActions();
}

} // namespace
