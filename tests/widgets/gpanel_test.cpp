/*
 * Drives wxGPanel and its CheckStateInfo side through a real frame and checks both what is shown
 * and what the frame receives. Tests on the GPanelTest fixture build one group in the frame, fill
 * its rows, set locks or check state, and as a rule call UpdateEnabled before looking at which
 * items are visible. Tests that click lay the frame out first, then read the result from EventLog
 * objects attached to the frame. The CheckStateInfo and bitmap tests at the top use no frame.
 */
#include "widgets/gpanel.h"

#include <gtest/gtest.h>

#include <memory>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>

#include "foundation/jobmode.h"
#include "foundation/refreshhint.h"
#include "widgets/imagelookup.h"
#include "tests/widgets/widgettestsupport.h"
#include "widgets/imagelookup.h"
#include "widgets/lockbutton.h"
#include "widgets/lockpanel.h"
#include "widgets/spintext.h"

namespace {

// The group's lock button: any id the test's group gives it.
constexpr int kPanelLockButtonId = 3900;

// One row of the truth table: four inputs in the order in which the test passes them to the
// setters, then the IsActive result they must give. All five are bools filled by position, so a
// swapped pair would still compile.
struct ActiveCase {
    bool tracked, expected, current, enabled, active;
};

class CheckStateInfoTest : public testing::TestWithParam<ActiveCase> {};

TEST_P(CheckStateInfoTest, ActiveOnlyWhenTrackedEnabledAndAsExpected)
{
    const ActiveCase& c = GetParam();
    CheckStateInfo info;
    info.SetTracked(c.tracked);
    info.SetExpected(c.expected);
    info.SetCurrent(c.current);
    info.SetEnabled(c.enabled);
    EXPECT_EQ(info.IsActive(), c.active);
}

// The rows pin down one rule: active means tracked, enabled and current equal to expected. {true,
// false, false, true} is active because an unchecked state meets an unchecked expectation. Each of
// the three inactive rows breaks exactly one of the conditions, so a failure points at the one
// that was lost.
INSTANTIATE_TEST_SUITE_P(Table, CheckStateInfoTest, testing::Values(
    ActiveCase{true, true, true, true, true}, ActiveCase{true, false, false, true, true},
    ActiveCase{true, true, false, true, false}, ActiveCase{false, true, true, true, false},
    ActiveCase{true, true, true, false, false}));

// Setting nothing but the current state makes a fresh record active. By the rule in the table
// above, that means it must start out tracked, enabled and expecting a checked state.
TEST(CheckStateInfoDefaults, TrackedExpectingCheckedButNotYetChecked)
{
    CheckStateInfo info;
    EXPECT_FALSE(info.IsActive());
    info.SetCurrent(true);
    EXPECT_TRUE(info.IsActive());
}

TEST(ControlBitmapsTest, LockAndPresetImagesHaveTheirSizesAndDiffer)
{
    for (const char* name : {"IDB_ZAMEKO", "IDB_ZAMEKOD", "IDB_ZAMEKZ", "IDB_ZAMEKZD"})
        EXPECT_EQ(LookupBitmap(name).GetSize(), wxSize(12, 12)) << name;
    for (const char* name : {"IDB_SAVE", "IDB_SAVED", "IDB_DELETE", "IDB_DELETED"})
        EXPECT_EQ(LookupBitmap(name).GetSize(), wxSize(19, 19)) << name;
    // Sizes alone would still match if two names led to the same picture, so the pixels are
    // compared too.
    EXPECT_FALSE(SameImage(LookupBitmap("IDB_ZAMEKO"), LookupBitmap("IDB_ZAMEKZ")));
    EXPECT_FALSE(SameImage(LookupBitmap("IDB_ZAMEKO"), LookupBitmap("IDB_ZAMEKOD")));
    EXPECT_FALSE(LookupBitmap("IDB_UNKNOWN").IsOk());
}

class GPanelTest : public WidgetFrameTest {
protected:
    // Tests that use the caption check box pass its id, 3950; the others pass 0. Row 0 comes on
    // top of the rows asked for, so the default of 2 gives rows 0 to 2. The frame owns both the
    // group, as its child, and the sizer, through SetSizer, so no test deletes either.
    wxGPanel* MakeGroup(int checkId, int rows = 2)
    {
        auto* group = new wxGPanel(Frame(), 700, "Group", "Use", checkId, rows);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(group, 0, wxALL, 5);
        Frame()->SetSizer(sizer);
        return group;
    }
    // The group is the parent, so the text is destroyed with it even when no row accepts it.
    wxStaticText* Text(wxGPanel* group, const char* name)
    {
        return new wxStaticText(group, wxID_ANY, name);
    }
};

TEST_F(GPanelTest, LockButtonClickSendsOneToggleWithTheButtonIdAndNewState)
{
    wxGPanel* group = MakeGroup(0);
    group->AddLockButton(kPanelLockButtonId, 0, wxALIGN_CENTER_VERTICAL);
    group->UpdateState();
    group->UpdateEnabled(true, false);
    Layout();
    // Nothing has called SetLocked, so a new group must start out locked. The states expected from
    // the clicks below, first false and then true, depend on it.
    ASSERT_TRUE(group->IsLocked());
    EXPECT_TRUE(SameImage(group->GetLockButton()->GetBitmapLabel(), LookupBitmap("IDB_ZAMEKZ")));

    std::vector<bool> states;
    std::vector<bool> changed;
    EventLog<wxCommandEvent> toggles(Frame(), wxEVT_LOCK_TOGGLED);
    // Copies the flags out while the event is being handled, so the checks below don't depend on
    // how long the client object lives.
    toggles.onEvent = [&](wxCommandEvent& event) {
        auto* flags = dynamic_cast<FlagPairData*>(event.GetClientObject());
        // ASSERT_NE leaves this lambda, not the test. Without the data nothing is pushed, and the
        // comparison of states below fails as well.
        ASSERT_NE(flags, nullptr);
        states.push_back(flags->GetState());
        changed.push_back(flags->IsChanged());
    };
    EventLog<wxCommandEvent> buttons(Frame(), wxEVT_BUTTON);
    ClickAt(group->GetLockButton());
    // The braces make a list holding the one value 3900; parentheses would make a vector of 3900
    // zeros. ASSERT is needed because objects[0] is read next.
    ASSERT_EQ(toggles.ids, std::vector<int>{kPanelLockButtonId});
    EXPECT_EQ(toggles.objects[0], group);
    EXPECT_EQ(states, std::vector<bool>{false});
    EXPECT_EQ(changed, std::vector<bool>{false});
    // The inner button's own wxEVT_BUTTON must stop inside the group: the frame is to hear of a
    // click once, as a lock toggle.
    EXPECT_TRUE(buttons.ids.empty());
    EXPECT_FALSE(group->IsLocked());
    EXPECT_TRUE(SameImage(group->GetLockButton()->GetBitmapLabel(), LookupBitmap("IDB_ZAMEKO")));

    ClickAt(group->GetLockButton());
    // The second click locks the group again. The extra parentheses keep the preprocessor from
    // splitting the macro argument at the comma inside the braces.
    EXPECT_EQ(states, (std::vector<bool>{false, true}));

    // Disabled, the click reaches no one.
    group->Disable();
    Settle();
    ClickAt(group->GetLockButton());
    EXPECT_EQ(states.size(), 2u);
}

TEST_F(GPanelTest, SetLockedRefreshesTheBitmapsAndSendsNothing)
{
    wxGPanel* group = MakeGroup(0);
    group->AddLockButton(kPanelLockButtonId, 0, 0);
    // Attached before both SetLocked calls, so an event sent by either of them would be recorded.
    EventLog<wxCommandEvent> toggles(Frame(), wxEVT_LOCK_TOGGLED);
    // A new group is locked, so unlocking comes first to make a real change; locking again then
    // covers the other pair of bitmaps.
    group->SetLocked(false);
    EXPECT_TRUE(SameImage(group->GetLockButton()->GetBitmapLabel(), LookupBitmap("IDB_ZAMEKO")));
    EXPECT_TRUE(SameImage(group->GetLockButton()->GetBitmapPressed(), LookupBitmap("IDB_ZAMEKOD")));
    group->SetLocked(true);
    EXPECT_TRUE(SameImage(group->GetLockButton()->GetBitmapPressed(), LookupBitmap("IDB_ZAMEKZD")));
    EXPECT_TRUE(toggles.ids.empty());
}

TEST_F(GPanelTest, CaptionCheckBoxClickUpdatesTheStateAndTravelsOn)
{
    wxGPanel* group = MakeGroup(3950);
    group->UpdateEnabled(true, false);
    Layout();
    EventLog<wxCommandEvent> checks(Frame(), wxEVT_CHECKBOX);
    // Aims near the left end at mid-height, where the box itself is drawn, rather than at the
    // middle of a control that may be wider than its label.
    ClickAt(group->GetCheckBox(), wxPoint(8, group->GetCheckBox()->GetSize().y / 2));
    // The group has to act on the event and still let it pass on to the frame.
    ASSERT_EQ(checks.ids, std::vector<int>{3950});
    EXPECT_TRUE(group->GetCurrent());
    EXPECT_TRUE(group->IsActive());
    ClickAt(group->GetCheckBox(), wxPoint(8, group->GetCheckBox()->GetSize().y / 2));
    EXPECT_EQ(checks.ids, (std::vector<int>{3950, 3950}));
    EXPECT_FALSE(group->GetCurrent());
    EXPECT_FALSE(group->IsActive());
    // No click follows: the box is unchecked, so changing the expectation to match is enough to
    // make the group active.
    group->SetExpected(false);
    EXPECT_TRUE(group->IsActive());
    // Set by the refresh, the box is read back at the next update.
    group->GetCheckBox()->SetValue(true);
    group->UpdateEnabled(true, false);
    EXPECT_TRUE(group->GetCurrent());
    EXPECT_FALSE(group->IsActive());
    group->SetExpected(true);

    group->Disable();
    // Built by hand with the group's id, 700, and sent straight to the group, so the test needn't
    // wait for the toolkit's idle-time updates.
    wxUpdateUIEvent update(700);
    update.SetEventObject(group);
    group->GetEventHandler()->ProcessEvent(update);
    EXPECT_FALSE(group->GetEnabled());
    EXPECT_FALSE(group->IsActive());
    group->Enable();
    group->GetEventHandler()->ProcessEvent(update);
    // The current state has stayed true since SetValue(true) and true is expected again, so being
    // enabled was the last condition missing.
    EXPECT_TRUE(group->IsActive());
}

TEST_F(GPanelTest, UncheckedCaptionHidesEveryRowButNotTheCheckBox)
{
    wxGPanel* group = MakeGroup(3950);
    wxStaticText* first = Text(group, "zero");
    wxStaticText* below = Text(group, "one");
    // The three bools put a window on the locked, forced and request lists, in that order. This
    // one is on none of them, so its hiding must come from the unchecked caption.
    group->AddWindow(first, 0, 0, false, false, false, 0);
    group->AddWindow(below, 1, 0, false, false, true, 0);
    group->UpdateState();
    EXPECT_FALSE(first->IsShown());
    group->GetCheckBox()->SetValue(true);
    group->UpdateEnabled(true, false);
    EXPECT_TRUE(first->IsShown());
    EXPECT_TRUE(below->IsShown());
    group->GetCheckBox()->SetValue(false);
    group->UpdateEnabled(true, true);
    EXPECT_FALSE(first->IsShown());
    EXPECT_FALSE(below->IsShown());
    // The check box has to outlast the rows it hides, as the user needs it to bring them back.
    EXPECT_TRUE(group->GetCheckBox()->IsShown());
    EXPECT_FALSE(group->GetCurrent());
}

// The three in* fields choose the lists the item joins, the next four set up the group, and shown
// is the visibility expected afterwards. The name is printed when a case fails.
struct VisibilityCase {
    const char* name;
    bool inLocked, inForce, inRequest;
    bool withLockButton, locked, forceLocked, hideRequested;
    bool shown;
};

// GPanelTest is already a test fixture, so the parameter is mixed in through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class GPanelVisibilityTest : public GPanelTest, public testing::WithParamInterface<VisibilityCase> {};

TEST_P(GPanelVisibilityTest, ListedItemsFollowTheLocks)
{
    const VisibilityCase& c = GetParam();
    wxGPanel* group = MakeGroup(0);
    if (c.withLockButton)
        group->AddLockButton(kPanelLockButtonId, 0, 0);
    wxStaticText* item = Text(group, "item");
    group->AddWindow(item, 1, 0, c.inLocked, c.inForce, c.inRequest, 0);
    group->SetLocked(c.locked);
    group->SetForcedLocked(c.forceLocked);
    // Comes last because the item is checked right after it, when the lock button, both locks and
    // the hide request must all have been taken into account.
    group->UpdateEnabled(true, c.hideRequested);
    EXPECT_EQ(item->IsShown(), c.shown) << c.name;
}

// An item on the locked list alone follows the group's own lock just when there is a lock button:
// the third row is locked without one and stays shown. On a second list as well, the own lock
// hides it even without a button, as in "no button, both lists, locked". On the forced list alone
// it ignores the own lock. A change to the visibility rule has to keep these combinations apart.
INSTANTIATE_TEST_SUITE_P(Table, GPanelVisibilityTest, testing::Values(
    VisibilityCase{"locked-hidden while locked", true, false, false, true, true, false, false, false},
    VisibilityCase{"locked-hidden while unlocked", true, false, false, true, false, false, false, true},
    VisibilityCase{"locked-hidden without button", true, false, false, false, true, false, false, true},
    VisibilityCase{"both lists, own lock", true, true, false, true, true, false, false, false},
    VisibilityCase{"both lists, forced lock", true, true, false, true, false, true, false, false},
    VisibilityCase{"both lists, no lock", true, true, false, true, false, false, false, true},
    VisibilityCase{"force only ignores own lock", false, true, false, true, true, false, false, true},
    VisibilityCase{"force only, forced", false, true, false, true, false, true, false, false},
    VisibilityCase{"no button, both lists, locked", true, true, false, false, true, false, false, false},
    VisibilityCase{"request only", false, false, true, true, true, false, true, false},
    VisibilityCase{"request and locked list, unlocked", true, false, true, true, false, false, false, true},
    VisibilityCase{"request and locked list, locked", true, false, true, false, true, false, false, false}));

TEST_F(GPanelTest, SizersInListsAreShownAndHiddenWithTheirWindows)
{
    wxGPanel* group = MakeGroup(0);
    group->AddLockButton(kPanelLockButtonId, 0, 0);
    auto* inner = new wxBoxSizer(wxHORIZONTAL);
    wxStaticText* a = Text(group, "a");
    inner->Add(a);
    // The group is given just the sizer, which it takes over, and never the text itself. The
    // text's visibility therefore shows whether hiding reaches through the sizer to its windows.
    group->AddSizer(inner, 1, 0, true, false, false, 0);
    group->SetLocked(true);
    group->UpdateEnabled(true, false);
    EXPECT_FALSE(a->IsShown());
    group->SetLocked(false);
    group->UpdateEnabled(true, false);
    EXPECT_TRUE(a->IsShown());
}

TEST_F(GPanelTest, LockModeOneHidesTheLockButton)
{
    wxGPanel* group = MakeGroup(0);
    group->AddLockButton(kPanelLockButtonId, 0, 0);
    group->SetLockMode(JobMode::kQuick);
    group->UpdateEnabled(true, false);
    EXPECT_FALSE(group->GetLockButton()->IsShown());
    group->SetLockMode(2);
    // No UpdateEnabled comes between, so SetLockMode itself has to bring the button back.
    EXPECT_TRUE(group->GetLockButton()->IsShown());
}

TEST_F(GPanelTest, RowsOutOfRangeAddNothingButStillGiveTheToolTip)
{
    wxGPanel* group = MakeGroup(0, 1);
    group->SetToolTips("Group tip");
    // One row asked for plus row 0 makes two, so 0 and 1 are valid and the 2, -1, 5, 7 and 9 used
    // below all fall outside.
    ASSERT_EQ(group->GetRowCount(), 2);
    wxStaticText* lost = Text(group, "lost");
    group->AddWindow(lost, 2, 0, false, false, true, 0);
    group->AddWindow(lost, -1, 0, false, false, true, 0);
    auto refused = std::make_unique<wxBoxSizer>(wxHORIZONTAL); // not taken: stays the caller's
    group->AddSizer(refused.get(), 5, 0, false, false, false, 0);
    group->AddSpacer(7, 10, true);
    group->AddLockButton(kPanelLockButtonId, 9, 0);
    EXPECT_EQ(group->GetRowSizer(2), nullptr);
    // Row 1 is the last valid row; finding it empty shows that larger numbers were refused and not
    // clamped to it.
    EXPECT_EQ(group->GetRowSizer(1)->GetItemCount(), 0u);
    EXPECT_EQ(group->GetLockButton(), nullptr);
    ASSERT_NE(lost->GetToolTip(), nullptr);
    EXPECT_EQ(lost->GetToolTip()->GetTip(), "Group tip");
    // Not listed: a request to hide leaves it alone.
    lost->Show();
    // The text was passed with the request flag set, so it would vanish here if a refused row had
    // still put it on the list.
    group->UpdateEnabled(true, true);
    EXPECT_TRUE(lost->IsShown());
}

TEST_F(GPanelTest, FieldsAndLockPanelsAreListedAndTakeTheToolTipInEveryPart)
{
    wxGPanel* group = MakeGroup(0);
    group->AddLockButton(kPanelLockButtonId, 0, 0);
    // Set before anything is added, so each part must receive the tip while its control is being
    // added.
    group->SetToolTip("Group tip");
    auto* field = new SpinText(group, 3901, kUnitMillimetre, 1, 60, true);
    group->AddControl(field, 1, wxEXPAND, true, false, false, 2);
    auto* margins = new wxLockPanel(group, 3902, "Margins", 2, true);
    margins->AddField(3903, "Top", 60);
    margins->AddField(3904, "Bottom", 60);
    group->AddControlWithHelp(margins, 2, 0, false, false, true, 0);
    EXPECT_EQ(group->GetRowSizer(1)->GetItem(field)->GetBorder(), 2);
    EXPECT_EQ(group->GetRowSizer(2)->GetItemCount(), 1u);
    // These are inner windows of the two composite controls. A tool tip belongs to a single
    // window, so one set on the outer control alone wouldn't appear with the pointer over its
    // parts.
    const std::vector<wxWindow*> parts = {field->FindWindowByName("text", field), margins->GetFieldLabel(1),
                                          margins->GetLockButton(), margins->GetField(1)->GetChildren()[0]};
    for (wxWindow* part : parts) {
        ASSERT_NE(part->GetToolTip(), nullptr) << part->GetName();
        EXPECT_EQ(part->GetToolTip()->GetTip(), "Group tip") << part->GetName();
    }

    // One update tests two causes: field is listed for the lock and margins for the hide request.
    // The later update removes both causes and must show both again.
    group->SetLocked(true);
    group->UpdateEnabled(true, true);
    EXPECT_FALSE(field->IsShown());
    EXPECT_FALSE(margins->IsShown());
    group->SetLocked(false);
    group->UpdateEnabled(true, false);
    EXPECT_TRUE(field->IsShown());
    EXPECT_TRUE(margins->IsShown());
}

TEST_F(GPanelTest, RegisteredUnderItsOwnClassName)
{
    // Looks the class up by name in the wxWidgets class table and default-constructs it; an
    // unregistered name gives null.
    wxObject* made = wxCreateDynamicObject("wxGPanel");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<CheckStateInfo*>(made), nullptr);
    // The object was made without a parent, so no window will destroy it and the test has to.
    delete made;
}

} // namespace
