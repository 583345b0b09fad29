#include "widgets/modalending.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/timer.h>

#include "foundation/userquery.h"
#include "tests/support/guiwait.h"
#include "tests/support/modaldriver.h"
#include "tests/support/testtimescale.h"
#include "widgets/msgdialog.h"

namespace {

class ModalEndingTest : public testing::Test {
protected:
    void SetUp() override { wxMsgDialog::ClearRemembered(); }
    void TearDown() override
    {
        CancelModalActions();
        AllowModalWindows();
        wxMsgDialog::ClearRemembered();
    }

    static wxArrayString Extras(int count)
    {
        wxArrayString extras;
        for (int i = 0; i < count; ++i)
            extras.Add(wxString::Format("Extra %d", i));
        return extras;
    }
};

struct CautiousCase {
    const char* name;
    int buttons;
    int extras;
    int answer;
};

void PrintTo(const CautiousCase& c, std::ostream* out)
{
    *out << c.name;
}

class ModalEndingAnswerTest : public ModalEndingTest, public testing::WithParamInterface<CautiousCase> {};

// Nobody answers the open box: it ends with its most cautious answer, and a ticked "do not ask
// again" remembers nothing.
TEST_P(ModalEndingAnswerTest, OpenBoxEndsWithItsMostCautiousAnswer)
{
    const CautiousCase& c = GetParam();
    const int abandoned = AbandonedModalCount();
    wxMsgDialog box(nullptr, 12, true, c.buttons, "Text", "Title", Extras(c.extras));
    WhenModal([](wxDialog& dialog) {
        dynamic_cast<wxCheckBox*>(dialog.FindWindowByName("check"))->SetValue(true);
        EndModalWindowsForGood();
    });
    EXPECT_EQ(box.ShowModal(), c.answer);
    EXPECT_EQ(AbandonedModalCount(), abandoned);
    EXPECT_EQ(wxMsgDialog::GetRememberedCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ModalEndingAnswerTest, testing::Values(
    CautiousCase{"yes, no, cancel", kAnswerYes | kAnswerNo | kAnswerCancel, 0, kAnswerCancel},
    CautiousCase{"yes, no", kAnswerYes | kAnswerNo, 0, kAnswerNo},
    CautiousCase{"ok", kAnswerOk, 0, kAnswerOk},
    CautiousCase{"ok, cancel", kAnswerOk | kAnswerCancel, 0, kAnswerCancel},
    // The generation's result box: show the PDF, close, continue.
    CautiousCase{"three extra buttons", 0, 3, kAnswerFirstExtra + 2}));

// From then on no box shows: each answers CANCEL at once, until windows are allowed again.
TEST_F(ModalEndingTest, NoBoxShowsAfterwards)
{
    EndModalWindowsForGood();
    const int abandoned = AbandonedModalCount();
    wxMsgDialog refused(nullptr, 3, false, kAnswerYes | kAnswerNo, "Text", "Title");
    WhenModal([](wxDialog& dialog) { dialog.EndModal(wxID_YES); }, 2000);
    EXPECT_EQ(refused.ShowModal(), kAnswerCancel);
    ForgetModalActions(); // the answer was there for a box that must not show
    EXPECT_EQ(AbandonedModalCount(), abandoned);

    AllowModalWindows();
    wxMsgDialog shown(nullptr, 3, false, kAnswerYes | kAnswerNo, "Text", "Title");
    WhenModal([](wxDialog& dialog) { dialog.EndModal(wxID_YES); });
    EXPECT_EQ(shown.ShowModal(), kAnswerYes);
}

// A box opened from a dialog: the box ends first, then the dialog as cancelled. Played by
// single calls rather than the modal driver, which acts on the first modal dialog it finds,
// the outer one; a hang here is caught by the test's own time limit.
TEST_F(ModalEndingTest, NestedWindowsEndInnermostFirst)
{
    wxDialog outer(nullptr, wxID_ANY, "Outer");
    int inner = 0;
    wxTheApp->CallAfter([&outer, &inner] {
        wxMsgDialog box(&outer, 3, false, kAnswerYes | kAnswerNo | kAnswerCancel, "Text", "Title");
        wxTheApp->CallAfter([] { EndModalWindowsForGood(); });
        inner = box.ShowModal();
    });
    EXPECT_EQ(outer.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(inner, kAnswerCancel);
}

// The toolkit's file dialog is no top-level window of its list: made known while it shows, it
// ends as cancelled like the others. Should it be missed, a timer ends it with another code
// after a while, so that the test fails instead of waiting for ever.
// The end comes from a timer of the test: while the dialog reads its folder on a loaded
// machine, the toolkit may leave queued calls waiting for seconds, and one that ran after the
// test would refuse every box of the tests after it.
TEST_F(ModalEndingTest, AFileDialogEndsAsCancelled)
{
    constexpr int kMissed = 4242;
    wxFileDialog dialog(nullptr, "Open", wxString(), wxString(), "*.pdf", wxFD_OPEN);
    const UnlistedModalScope listed(dialog);
    wxTimer ending;
    ending.Bind(wxEVT_TIMER, [&dialog, &ending](wxTimerEvent&) {
        if (!dialog.IsModal())
            return;
        ending.Stop();
        EndModalWindowsForGood();
    });
    ending.Start(10);
    wxTimer missed;
    missed.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) {
        if (dialog.IsModal())
            dialog.EndModal(kMissed);
    });
    missed.StartOnce(ScaledMs(kGuiWaitDeadlineMs));
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(InnermostModal(), nullptr);
}

} // namespace
