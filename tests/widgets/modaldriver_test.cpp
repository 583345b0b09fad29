#include "tests/support/modaldriver.h"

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

} // namespace
