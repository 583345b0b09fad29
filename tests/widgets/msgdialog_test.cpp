/*
 * Tests wxMsgDialog through its answers, remembered answers, closing keys, busy gate and position,
 * and through AskUser(). ShowModal() blocks, so the user's part is queued first with WhenModal()
 * or Answer() and runs while the box is open. Where no box may appear, the test queues nothing, or
 * queues an action and forgets it afterwards. Remembered answers and the installed gate are shared
 * by the whole program, so the fixture resets them around each test.
 */
#include "widgets/msgdialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <ostream>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "foundation/userquery.h"
#include "tests/support/guiwait.h"
#include "tests/support/modaldriver.h"
#include "widgets/busygate.h"
#include "foundation/refreshhint.h"

namespace {

// One modal action at a time, as the bridge allows.
class SingleActionGate : public BusyGate {
public:
    // A refused call leaves depth alone, so only a successful Enter() is paired with Leave() and
    // depth stays 0 or 1.
    bool Enter() override
    {
        if (depth != 0)
            return false;
        ++depth;
        return true;
    }
    void Leave() override { --depth; }

    int depth = 0;
};

class MsgDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        // An answer left by an earlier test would keep a box with the same number from showing.
        wxMsgDialog::ClearRemembered();
        BusyGate::Install(&m_gate);
    }
    void TearDown() override
    {
        // Fails the test if a queued action never got its dialog, so a box that wrongly stayed
        // hidden is noticed.
        CancelModalActions();
        // The gate is a member of the fixture, so the pointer must be withdrawn before the fixture
        // is destroyed.
        BusyGate::Install(nullptr);
        wxMsgDialog::ClearRemembered();
    }

    // The user ticks "do not ask again" (when asked to) and presses the button.
    static void Answer(int buttonId, bool tick)
    {
        // The values are captured by copy, because the action runs inside a later ShowModal(),
        // after this function has returned.
        WhenModal([buttonId, tick](wxDialog& dialog) {
            if (tick) {
                auto* check = dynamic_cast<wxCheckBox*>(dialog.FindWindowByName("check"));
                // A failure leaves only the action, so the button is then not pressed.
                ASSERT_NE(check, nullptr);
                check->SetValue(true);
            }
            ClickButton(dialog, buttonId);
        });
    }

    static wxArrayString Extras(std::initializer_list<const char*> texts)
    {
        wxArrayString extras;
        for (const char* text : texts)
            extras.Add(text);
        return extras;
    }

    SingleActionGate m_gate;
};

TEST_F(MsgDialogTest, ExtraButtonAnswerIsRememberedAndAnswersAtOnceNextTime)
{
    {
        // The inner block destroys the first box before the second is created, so the remembered
        // answer can only come from the shared table.
        wxMsgDialog box(nullptr, 9, true, 0, "Which?", "Query", Extras({"One", "Two", "Three"}));
        // Extra buttons are numbered from 6000 in the order of their texts, so 6001 is "Two".
        Answer(6001, true);
        EXPECT_EQ(box.ShowModal(), 6001);
        EXPECT_TRUE(box.IsDontShowChecked());
    }
    EXPECT_EQ(wxMsgDialog::GetRememberedCount(), 1);
    // The answer is stored under the message number given to the box.
    EXPECT_EQ(wxMsgDialog::GetRememberedKey(0), 9);
    EXPECT_EQ(wxMsgDialog::GetRememberedAnswer(0), 6001);

    // Not shown again: no one plays the user, and the answer comes at once.
    wxMsgDialog again(nullptr, 9, true, 0, "Which?", "Query", Extras({"One", "Two", "Three"}));
    // A remembered answer is already noticed on construction, so no controls are built.
    EXPECT_EQ(again.GetChildren().size(), 0u);
    EXPECT_EQ(again.ShowModal(), 6001);
}

// Pairs the id of a button with the bit that ShowModal() returns for it, for example 5104 with 8.
struct StandardAnswerCase {
    int buttonId;
    int answer;
};

class MsgDialogAnswerTest : public MsgDialogTest, public testing::WithParamInterface<StandardAnswerCase> {};

TEST_P(MsgDialogAnswerTest, StandardButtonsAnswerWithTheirBits)
{
    const StandardAnswerCase& c = GetParam();
    // The five bits together ask for every button in the table, so each row presses one of the
    // same five.
    wxMsgDialog box(nullptr, 3, false, 1 | 2 | 4 | 8 | 16, "Text", "Title");
    Answer(c.buttonId, false);
    EXPECT_EQ(box.ShowModal(), c.answer);
}

INSTANTIATE_TEST_SUITE_P(Table, MsgDialogAnswerTest, testing::Values(
    StandardAnswerCase{5100, 1}, StandardAnswerCase{5101, 2}, StandardAnswerCase{5103, 4},
    StandardAnswerCase{5104, 8}, StandardAnswerCase{5117, 16}));

struct NotRememberedCase {
    const char* name;
    int number;
    int buttonId;
    // An answer that is never to be remembered; the rows without one pass -1.
    int excluded;
};

class MsgDialogNotRememberedTest : public MsgDialogTest,
                                   public testing::WithParamInterface<NotRememberedCase> {};

TEST_P(MsgDialogNotRememberedTest, IsAskedAgainDespiteTheTick)
{
    const NotRememberedCase& c = GetParam();
    // The second round needs a visible box again. Had the first answer been remembered, the queued
    // action would still be waiting in TearDown() and fail the test.
    for (int round = 0; round < 2; ++round) {
        wxMsgDialog box(nullptr, c.number, true, kAnswerOk | kAnswerCancel, "Text", "Title", Extras({"Stop"}));
        box.SetExcludedAnswer(c.excluded);
        Answer(c.buttonId, true);
        EXPECT_NE(box.ShowModal(), kAbandonedModal) << c.name;
    }
    EXPECT_EQ(wxMsgDialog::GetRememberedCount(), 0) << c.name;
}

// Each row has another reason: cancelling is not remembered under number 9, number 3 does not
// remember even OK, and 6000 is the excluded answer itself.
INSTANTIATE_TEST_SUITE_P(Table, MsgDialogNotRememberedTest, testing::Values(
    NotRememberedCase{"cancel", 9, 5101, -1},
    NotRememberedCase{"message 3", 3, 5100, -1},
    NotRememberedCase{"excluded extra button", 9, 6000, 6000}));

TEST_F(MsgDialogTest, ButtonsStandInFixedOrderThenExtras)
{
    wxMsgDialog box(nullptr, 3, false, 2 | 4 | 1 | 8 | 16, "Text", "Title", Extras({"More"}));
    // Item 1 of the box's sizer is the row of buttons.
    wxSizer* row = box.GetSizer()->GetItem(1)->GetSizer();
    ASSERT_NE(row, nullptr);
    std::vector<int> ids;
    for (wxSizerItem* item : row->GetChildren())
        ids.push_back(item->GetWindow()->GetId());
    // The box sets this order itself, since combined bits keep no order. The extra button comes
    // last.
    EXPECT_EQ(ids, (std::vector<int>{5103, 5104, 5100, 5117, 5101, 6000}));

    // 6 is 2 + 4, cancel and yes. The missing buttons leave no gaps, and the order stays the same.
    wxMsgDialog yesCancel(nullptr, 3, false, 6, "Text", "Title");
    wxSizer* twoButtons = yesCancel.GetSizer()->GetItem(1)->GetSizer();
    ASSERT_EQ(twoButtons->GetItemCount(), 2u);
    // A plain 0 would be ambiguous between the index overload of GetItem() and those taking a
    // pointer.
    EXPECT_EQ(twoButtons->GetItem(size_t{0})->GetWindow()->GetId(), 5103);
    EXPECT_EQ(twoButtons->GetItem(size_t{1})->GetWindow()->GetId(), 5101);
}

TEST_F(MsgDialogTest, NarrowBoxIsWidenedTo200Pixels)
{
    // One-letter texts make the natural width small, so the minimum decides.
    wxMsgDialog box(nullptr, 3, false, 1, "x", "T");
    EXPECT_GE(box.GetSize().x, 200);
}

TEST_F(MsgDialogTest, CheckBoxOnlyWhenAsked)
{
    wxMsgDialog without(nullptr, 3, false, 1, "x", "T");
    EXPECT_EQ(without.FindWindowByName("check"), nullptr);
    // Without a check box the question is simply answered with false.
    EXPECT_FALSE(without.IsDontShowChecked());
    wxMsgDialog with(nullptr, 3, true, 1, "x", "T");
    EXPECT_NE(with.FindWindowByName("check"), nullptr);
}

TEST_F(MsgDialogTest, BusyGuiAnswersCancelWithoutShowing)
{
    // Takes the gate by hand, as a running action would, so the box is refused entry.
    ASSERT_TRUE(m_gate.Enter());
    wxMsgDialog box(nullptr, 9, true, kAnswerOk, "Text", "Title");
    // The answer is cancel although the box only offers OK. No action is queued, because no dialog
    // is to appear.
    EXPECT_EQ(box.ShowModal(), kAnswerCancel);
    m_gate.Leave();
    EXPECT_EQ(wxMsgDialog::GetRememberedCount(), 0);
}

TEST_F(MsgDialogTest, ShownBoxHoldsTheBusyStateAndReleasesIt)
{
    wxMsgDialog box(nullptr, 3, false, kAnswerOk, "Text", "Title");
    bool busyWhileShown = false;
    WhenModal([&](wxDialog& dialog) {
        // Read while the box is open; after ShowModal() the depth is already back at 0.
        busyWhileShown = m_gate.depth == 1;
        ClickButton(dialog, 5100);
    });
    EXPECT_EQ(box.ShowModal(), kAnswerOk);
    EXPECT_TRUE(busyWhileShown);
    EXPECT_EQ(m_gate.depth, 0);
}

TEST_F(MsgDialogTest, EscapeEndsTheBoxThroughCancel)
{
    wxMsgDialog box(nullptr, 3, false, kAnswerOk | kAnswerCancel, "Text", "Title");
    WhenModal([](wxDialog& dialog) {
        // The key event goes straight to the dialog, so the test does not depend on which window
        // has the keyboard focus.
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        escape.SetEventObject(&dialog);
        dialog.GetEventHandler()->ProcessEvent(escape);
    });
    EXPECT_EQ(box.ShowModal(), kAnswerCancel);
}

// Escape and Alt+F4 end every box with its harmless answer, also a box of extra buttons
// alone (the generation's result box, the question what to generate), where the toolkit finds
// no Cancel or OK button to press.
struct KeyEndCase {
    const char* name;
    int buttons;
    std::vector<const char*> extras;
    int answer;
};

// GoogleTest calls this to print a row, giving its name instead of the raw contents of the
// structure.
void PrintTo(const KeyEndCase& c, std::ostream* out)
{
    *out << c.name;
}

class MsgDialogKeyEndTest : public MsgDialogTest, public testing::WithParamInterface<KeyEndCase> {
protected:
    // Alt is set on the event itself, because no real key is held down.
    static void Press(wxDialog& dialog, int key, bool alt)
    {
        wxKeyEvent press(wxEVT_CHAR_HOOK);
        press.m_keyCode = key;
        press.m_altDown = alt;
        press.SetEventObject(&dialog);
        dialog.GetEventHandler()->ProcessEvent(press);
    }

    // Builds a new box from the current row, queues the key and returns the answer, so both key
    // tests share one path.
    int AnswerAfter(int key, bool alt)
    {
        const KeyEndCase& c = GetParam();
        wxArrayString extras;
        for (const char* text : c.extras)
            extras.Add(text);
        wxMsgDialog box(nullptr, 3, false, c.buttons, "Text", "Title", extras);
        WhenModal([key, alt](wxDialog& dialog) { Press(dialog, key, alt); });
        return box.ShowModal();
    }
};

TEST_P(MsgDialogKeyEndTest, EscapeGivesTheHarmlessAnswer)
{
    EXPECT_EQ(AnswerAfter(WXK_ESCAPE, false), GetParam().answer) << GetParam().name;
}

TEST_P(MsgDialogKeyEndTest, AltF4GivesTheHarmlessAnswer)
{
    EXPECT_EQ(AnswerAfter(WXK_F4, true), GetParam().answer) << GetParam().name;
}

// With extra buttons alone the last one is the harmless answer: three texts give kAnswerFirstExtra
// + 2, four give + 3. Among standard buttons it is cancel if present, then no, and OK when it
// stands alone.
INSTANTIATE_TEST_SUITE_P(Table, MsgDialogKeyEndTest, testing::Values(
    KeyEndCase{"result box: continue", 0, {"Show", "Close", "Continue"}, kAnswerFirstExtra + 2},
    KeyEndCase{"what to generate: cancel", 0, {"Current", "Each", "One", "Cancel"}, kAnswerFirstExtra + 3},
    KeyEndCase{"ok and cancel: cancel", kAnswerOk | kAnswerCancel, {}, kAnswerCancel},
    KeyEndCase{"yes, no and cancel: cancel", kAnswerYes | kAnswerNo | kAnswerCancel, {}, kAnswerCancel},
    KeyEndCase{"yes and no: no", kAnswerYes | kAnswerNo, {}, kAnswerNo},
    KeyEndCase{"ok alone: ok", kAnswerOk, {}, kAnswerOk}));

TEST_F(MsgDialogTest, ShownBoxAsksItsParentToRefreshEveryPalette)
{
    wxFrame parent(nullptr, wxID_ANY, "parent");
    int hints = 0;
    bool changed = false;
    bool state = true;
    // The hint is bound on the parent given to the box, since that is the window asked to refresh.
    parent.Bind(wxEVT_REFRESH_HINT, [&](wxCommandEvent& event) {
        ++hints;
        auto* flags = dynamic_cast<FlagPairData*>(event.GetClientObject());
        ASSERT_NE(flags, nullptr);
        changed = flags->IsChanged();
        state = flags->GetState();
    });
    {
        wxMsgDialog box(&parent, 3, false, kAnswerOk, "Text", "Title");
        Answer(5100, false);
        EXPECT_EQ(box.ShowModal(), kAnswerOk);
    }
    // One hint for the whole life of the box, with the changed flag set and the state flag clear.
    EXPECT_EQ(hints, 1);
    EXPECT_TRUE(changed);
    EXPECT_FALSE(state);

    // A remembered answer shows nothing and sends nothing.
    wxMsgDialog::SetRememberedAnswer(9, kAnswerYes);
    // Number 9 now has a stored answer, so this box returns it without opening and the count of
    // hints stays at 1.
    wxMsgDialog remembered(&parent, 9, true, kAnswerYes | kAnswerNo, "Text", "Title");
    EXPECT_EQ(remembered.ShowModal(), kAnswerYes);
    EXPECT_EQ(hints, 1);
}

// A window closed twice asks its question twice; the second box would stand over a window
// whose deletion, due at the next idle time inside the box's own loop, takes the box with it.
TEST_F(MsgDialogTest, ABoxOverAWindowAlreadyClosedAnswersItsCautiousAnswerWithoutShowing)
{
    auto* parent = new wxFrame(nullptr, wxID_ANY, "parent");
    parent->Show();
    int hints = 0;
    parent->Bind(wxEVT_REFRESH_HINT, [&](wxCommandEvent&) { ++hints; });
    // Destroy() on a frame only schedules the deletion for idle time, so the pointer can still be
    // used as the parent below.
    parent->Destroy();
    const int abandoned = AbandonedModalCount();
    int shown = 0;
    WhenModal([&](wxDialog& dialog) {
        ++shown;
        ClickButton(dialog, wxID_YES);
    }, 2000);
    // The parent owns the box, as the main window owns its question.
    auto* box = new wxMsgDialog(parent, 3, false, kAnswerYes | kAnswerNo | kAnswerCancel, "Save?", "Title");
    // The box lives on the heap because deleting the parent deletes it too; a local object would
    // be destroyed twice.
    EXPECT_EQ(box->ShowModal(), kAnswerCancel);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(hints, 0);
    EXPECT_EQ(AbandonedModalCount(), abandoned);
    ForgetModalActions(); // the answer was there for a box that must not show
    // Runs the pending deletion of parent and box here, not in the middle of the next test.
    Settle();
}

TEST_F(MsgDialogTest, ModelQuestionsReachTheMessageBox)
{
    // The handler is shared by the whole program: the previous one is kept here and put back at
    // the end.
    UserQueryHandler previous = SetUserQueryHandler(nullptr);
    UseMessageBoxForUserQueries();
    UserQuery query;
    query.messageNumber = 14;
    query.showDontAskAgain = true;
    query.buttons = kAnswerYes | kAnswerNo;
    query.message = "Leave?";
    query.title = "Query";
    wxString shownText;
    WhenModal([&](wxDialog& dialog) {
        // Finds the message by the toolkit's default name for static text. If there is none,
        // shownText stays empty and the comparison below fails.
        auto* text = dynamic_cast<wxStaticText*>(dialog.FindWindowByName("staticText"));
        if (text)
            shownText = text->GetLabel();
        ClickButton(dialog, 5104);
    });
    EXPECT_EQ(AskUser(query), kAnswerNo);
    EXPECT_EQ(shownText, "Leave?");
    SetUserQueryHandler(previous);
}

TEST_F(MsgDialogTest, ModelQuestionKeepsItsExcludedAnswerUnremembered)
{
    UserQueryHandler previous = SetUserQueryHandler(nullptr);
    UseMessageBoxForUserQueries();
    UserQuery query;
    query.messageNumber = 9;
    query.showDontAskAgain = true;
    // No standard buttons, so the answers are the extras: 6000 for "One" and 6001 for "Stop".
    query.buttons = 0;
    query.extraButtons = Extras({"One", "Stop"});
    query.excludedAnswer = 6001;
    Answer(6001, true);
    EXPECT_EQ(AskUser(query), 6001);
    EXPECT_EQ(wxMsgDialog::GetRememberedCount(), 0);
    // The same question with the other button is remembered, so it was the exclusion and not the
    // number that kept 6001 out.
    Answer(6000, true);
    EXPECT_EQ(AskUser(query), 6000);
    EXPECT_EQ(wxMsgDialog::GetRememberedAnswer(0), 6000);
    SetUserQueryHandler(previous);
}

// Where a box stands when its caller's window is or is not on the screen: over a window that
// is, in its middle, so that it is neither at the screen's corner nor beneath that window.
struct AnchorCase {
    const char* name;
    bool frameShown;
    bool waitShown;
    // Passes the frame to the box as its parent; otherwise the box gets no parent and has to find
    // a window itself.
    bool frameAsParent;
    // Makes the frame the application's top window for the length of the test.
    bool frameIsMain;
    bool overFrame; // else over the wait
};

class MsgDialogAnchorTest : public MsgDialogTest, public testing::WithParamInterface<AnchorCase> {};

TEST_P(MsgDialogAnchorTest, BoxStandsInTheMiddleOfAWindowOnTheScreen)
{
    const AnchorCase& c = GetParam();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(300, 200), wxSize(600, 400));
    // The start-up wait: a window of its own, on the screen while the main window is not yet.
    auto* wait = new wxDialog(nullptr, wxID_ANY, "wait", wxPoint(1000, 700), wxSize(300, 150), wxCAPTION);
    if (c.frameIsMain)
        wxTheApp->SetTopWindow(frame);
    frame->Show(c.frameShown);
    wait->Show(c.waitShown);
    // The pointer away from the box: a box stands clear of it.
    wxUIActionSimulator().MouseMove(wxPoint(0, 0));
    Settle();
    {
        // The inner block ends the box before the frame, its possible parent, is destroyed.
        wxMsgDialog box(c.frameAsParent ? frame : nullptr, 3, false, kAnswerOk, "Text", "Title");
        wxRect at;
        WhenModal([&](wxDialog& dialog) {
            // The position is read while the box is on the screen, after it has been placed.
            at = dialog.GetScreenRect();
            ClickButton(dialog, 5100);
        });
        EXPECT_EQ(box.ShowModal(), kAnswerOk);
        wxWindow* over = c.overFrame ? static_cast<wxWindow*>(frame) : wait;
        const wxPoint middle = over->GetScreenRect().GetPosition() + over->GetSize() / 2;
        const wxPoint boxMiddle = at.GetPosition() + at.GetSize() / 2;
        // Halving whole pixels loses the half of an odd size, 201 / 2 giving 100, so one pixel of
        // difference is allowed.
        EXPECT_LE(std::abs(boxMiddle.x - middle.x), 1) << at.x << "," << at.y;
        EXPECT_LE(std::abs(boxMiddle.y - middle.y), 1) << at.x << "," << at.y;
    }
    // The application must not keep pointing to a frame that is about to be destroyed.
    if (c.frameIsMain)
        wxTheApp->SetTopWindow(nullptr);
    wait->Destroy();
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}

// The row names become part of the test names, so they may contain only letters, digits and
// underscores, and each must be unique.
INSTANTIATE_TEST_SUITE_P(Table, MsgDialogAnchorTest, testing::Values(
    AnchorCase{"CallersWindowShown", true, false, true, false, true},
    AnchorCase{"CallersWindowHiddenWaitShown", false, true, true, false, false},
    AnchorCase{"NoCallersWindowWaitShown", false, true, false, false, false},
    AnchorCase{"NoCallersWindowMainShown", true, false, false, true, true}),
    [](const testing::TestParamInfo<AnchorCase>& info) { return std::string(info.param.name); });

TEST_F(MsgDialogTest, RememberedTableAccessorsGiveMinusOneOutOfRange)
{
    wxMsgDialog::SetRememberedAnswer(2, 4);
    // The same key again replaces the answer instead of adding a row: the count stays 1 and the
    // answer is 8.
    wxMsgDialog::SetRememberedAnswer(2, 8);
    EXPECT_EQ(wxMsgDialog::GetRememberedCount(), 1);
    EXPECT_EQ(wxMsgDialog::GetRememberedAnswer(0), 8);
    // With one row, index 1 is the first past the end.
    EXPECT_EQ(wxMsgDialog::GetRememberedKey(1), -1);
    EXPECT_EQ(wxMsgDialog::GetRememberedAnswer(1), -1);
    wxMsgDialog::ClearRemembered();
    EXPECT_EQ(wxMsgDialog::GetRememberedCount(), 0);
}

} // namespace
