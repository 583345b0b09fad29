/*
 * Drives wxLockPanel, a captioned group of two or four number fields with an optional lock button,
 * by typing, clicks and update events. Handlers on the frame copy what the panel sends into
 * vectors, which the tests compare with expected sequences. Make() has to run before the helpers
 * that use m_panel. While locked, a change of the first field is expected as one event per field;
 * unlocked, the changed field reports alone. Locking from code sends nothing, and fields that stop
 * agreeing open the lock at the next update.
 */
#include "widgets/lockpanel.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/gbsizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include "foundation/refreshhint.h"
#include "tests/support/windowshot.h"
#include "tests/widgets/widgettestsupport.h"
#include "widgets/imagelookup.h"
#include "widgets/lockbutton.h"
#include "widgets/spinarrows.h"
#include "widgets/spintext.h"

namespace {

// The lock button's id is derived from this one: 3700 + 100 = 3800.
constexpr int kPanelId = 3700;

// What one value-changed event carried while it lived.
struct Sent {
    int id;
    // Compared by identity only: the panel for a locked change, the field itself for an unlocked
    // one.
    wxObject* object;
    double value;
    // In a locked series only the last event has this set; four fields give false, false, false,
    // true.
    bool valid;
    // Set when the first field is empty and the receiver may write a value back into the event's
    // data.
    bool echo;
    // Doubles are compared exactly, which works for the values used here, such as 12.0 and 5.5,
    // because a double holds them without rounding.
    bool operator==(const Sent& other) const
    {
        return id == other.id && object == other.object && value == other.value && valid == other.valid &&
               echo == other.echo;
    }
};

// GoogleTest finds this operator by argument-dependent lookup and uses it to print readable fields
// when a comparison of Sent values fails.
std::ostream& operator<<(std::ostream& out, const Sent& sent)
{
    return out << "{id " << sent.id << ", value " << sent.value << ", valid " << sent.valid << ", echo "
               << sent.echo << "}";
}

// Records the panel's events in the order they arrive. The frame comes from the base class, so it
// exists before the constructor below binds to it.
class LockPanelTest : public WidgetFrameTest {
protected:
    LockPanelTest()
    {
        // Binding to the frame works because command events travel from a child window up to its
        // parents.
        Frame()->Bind(wxEVT_VALUE_CHANGED, [this](wxCommandEvent& event) {
            // Missing or foreign data gives null here. The ASSERT then leaves only this handler,
            // not the test, so nothing is recorded.
            auto* data = dynamic_cast<ValueChangedData*>(event.GetClientObject());
            ASSERT_NE(data, nullptr);
            m_sent.push_back(Sent{event.GetId(), event.GetEventObject(), data->value, data->valid, data->echo});
            // The record is stored before the answer is written, so m_sent keeps the value as sent
            // (0.0) and not the answer (5.5).
            if (data->echo && m_echoAnswer)
                data->value = *m_echoAnswer;
        });
        Frame()->Bind(wxEVT_LOCK_TOGGLED, [this](wxCommandEvent& event) {
            auto* flags = dynamic_cast<FlagPairData*>(event.GetClientObject());
            ASSERT_NE(flags, nullptr);
            // For a lock toggle the state flag carries the new lock state, and the changed flag
            // stays false.
            EXPECT_FALSE(flags->IsChanged());
            m_toggleIds.push_back(event.GetId());
            m_toggleStates.push_back(flags->GetState());
            // The event names the panel as its source, although its id is that of the lock button.
            EXPECT_EQ(event.GetEventObject(), m_panel);
        });
        // Counts plain button events that get past the panel; a click on the lock should arrive as
        // a toggle event only.
        Frame()->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++m_buttonClicks; });
    }

    // Four margins of 10 mm, ids 11 to 14.
    wxLockPanel* Make(bool withLock = true, int maxFields = 4)
    {
        m_panel = new wxLockPanel(Frame(), kPanelId, "Margins", maxFields, withLock);
        for (const char* label : {"Top", "Bottom", "Left", "Right"}) {
            // The count before adding gives the ids 11, 12, 13 and 14. AddField() returns null
            // once the panel is full, so a two-field panel skips "Left" and "Right".
            SpinText* field = m_panel->AddField(11 + m_panel->GetFieldCount(), label, 60);
            if (field)
                field->SetValue(10.0, true);
        }
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_panel, 0, wxALL, 10);
        Frame()->SetSizer(sizer);
        Layout();
        return m_panel;
    }

    // Looks the text control up by its window name inside the field. Callers use the result
    // unchecked, so the field must contain one.
    static wxTextCtrl* TextOf(SpinText* field)
    {
        return dynamic_cast<wxTextCtrl*>(field->FindWindowByName("text", field));
    }
    static SpinArrows* ArrowsOf(SpinText* field)
    {
        return dynamic_cast<SpinArrows*>(field->FindWindowByName("wxSpinButton", field));
    }

    static void Type(SpinText* field, const wxString& typed) { TypeAndLeave(TextOf(field), typed); }

    // Starts from -1.0, which no test expects, so a GetValue() that writes nothing is noticed. An
    // empty field can still carry a number, hence the separate hasValue.
    static double ValueOf(SpinText* field, bool* hasValue = nullptr)
    {
        double value = -1.0;
        const bool has = field->GetValue(value);
        if (hasValue)
            *hasValue = has;
        return value;
    }

    // IsEnabled() is also false when a parent is disabled, so the result describes the lock only
    // while the panel itself is enabled.
    std::vector<bool> FieldsEnabled() const
    {
        std::vector<bool> enabled;
        for (int i = 0; i < m_panel->GetFieldCount(); ++i)
            enabled.push_back(m_panel->GetField(i)->IsEnabled());
        return enabled;
    }

    // Sends the update event directly instead of waiting for idle time, so the panel's check has
    // finished when this returns.
    void Update()
    {
        wxUpdateUIEvent update(kPanelId);
        update.SetEventObject(m_panel);
        m_panel->GetEventHandler()->ProcessEvent(update);
    }

    wxLockPanel* m_panel = nullptr;
    std::vector<Sent> m_sent;
    // Null leaves the event's data as it came. Otherwise it points to a local of the test, which
    // must live until the event has been handled.
    const double* m_echoAnswer = nullptr;
    std::vector<int> m_toggleIds;
    std::vector<bool> m_toggleStates;
    int m_buttonClicks = 0;
};

struct CapacityCase {
    int asked;
    int fields;
};

class LockPanelCapacityTest : public LockPanelTest, public testing::WithParamInterface<CapacityCase> {};

TEST_P(LockPanelCapacityTest, TakesTwoOrFourFieldsAndRefusesMore)
{
    wxLockPanel* panel = Make(true, GetParam().asked);
    EXPECT_EQ(panel->GetMaxFields(), GetParam().fields);
    EXPECT_EQ(panel->GetFieldCount(), GetParam().fields);
    const size_t children = panel->GetChildren().size();
    // Make() has already tried four fields, so the panel is full. The unchanged child count shows
    // that a refused field leaves no stray label or control behind.
    EXPECT_EQ(panel->AddField(20, "More", 60), nullptr);
    EXPECT_EQ(panel->GetChildren().size(), children);
    EXPECT_EQ(panel->GetFieldCount(), GetParam().fields);
}

// Of the counts tried, only 2 gives a two-field panel; 3 and 0 both end up as 4.
INSTANTIATE_TEST_SUITE_P(Table, LockPanelCapacityTest, testing::Values(
    CapacityCase{2, 2}, CapacityCase{4, 4}, CapacityCase{3, 4}, CapacityCase{0, 4}));

TEST_F(LockPanelTest, FieldsStandInTwoRowsOfTwoUnderTheCaption)
{
    wxLockPanel* panel = Make();
    auto* layout = dynamic_cast<wxGridBagSizer*>(panel->GetSizer());
    ASSERT_NE(layout, nullptr);
    // Row and column of each label. Fields fill downwards first: 0 and 1 in the left pair of
    // columns, 2 and 3 in the right. Each control stands one column further, so label {1, 2} has
    // its field at {1, 3}.
    const wxGBPosition labels[] = {{1, 0}, {3, 0}, {1, 2}, {3, 2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(layout->GetItemPosition(panel->GetFieldLabel(i)), labels[i]) << i;
        EXPECT_EQ(layout->GetItemPosition(panel->GetField(i)),
                  wxGBPosition(labels[i].GetRow(), labels[i].GetCol() + 1)) << i;
        // Only the labels of the right-hand pair have a border, which sets them off from the
        // fields on their left.
        EXPECT_EQ(layout->FindItem(panel->GetFieldLabel(i))->GetBorder(), i < 2 ? 0 : 3) << i;
    }
    EXPECT_EQ(panel->GetField(1)->GetScreenPosition().x, panel->GetField(0)->GetScreenPosition().x);
    EXPECT_GT(panel->GetField(1)->GetScreenPosition().y, panel->GetField(0)->GetScreenRect().GetBottom());
    EXPECT_GT(panel->GetFieldLabel(2)->GetScreenPosition().x, panel->GetField(0)->GetScreenRect().GetRight());
    EXPECT_EQ(panel->GetLockButton()->GetId(), kPanelId + 100);
    EXPECT_EQ(panel->GetLockButton()->GetSize(), wxSize(12, 12));
    // Indexes past either end give null instead of failing.
    EXPECT_EQ(panel->GetField(4), nullptr);
    EXPECT_EQ(panel->GetField(-1), nullptr);
}

TEST_F(LockPanelTest, LockedChangeOfTheFirstFieldSendsOneValuePerField)
{
    wxLockPanel* panel = Make();
    panel->SetLocked(true);
    Type(panel->GetField(0), "12");
    // The events come in field order, each with its field's id but with the panel as source.
    const std::vector<Sent> expected = {
        {11, panel, 12.0, false, false}, {12, panel, 12.0, false, false},
        {13, panel, 12.0, false, false}, {14, panel, 12.0, true, false}};
    EXPECT_EQ(m_sent, expected);
    for (int i = 1; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(ValueOf(panel->GetField(i)), 12.0) << i;
        // The copied number is also shown in the field's text, with its unit, not just stored.
        EXPECT_EQ(TextOf(panel->GetField(i))->GetValue(), "12 mm") << i;
    }

    // A second action, a real click on the upper arrow, sends the next four and no more.
    m_sent.clear();
    // Half the width across and 2 pixels from the top lies on the upper arrow. One step takes 12
    // to 13.
    ClickAt(ArrowsOf(panel->GetField(0)), wxPoint(ArrowsOf(panel->GetField(0))->GetSize().x / 2, 2));
    ASSERT_EQ(m_sent.size(), 4u);
    EXPECT_EQ(m_sent[3], (Sent{14, panel, 13.0, true, false}));
    EXPECT_DOUBLE_EQ(ValueOf(panel->GetField(3)), 13.0);
    EXPECT_TRUE(panel->IsLocked());
}

TEST_F(LockPanelTest, TwoFieldPanelMarksItsSecondEventValid)
{
    wxLockPanel* panel = Make(true, 2);
    panel->SetLocked(true);
    Type(panel->GetField(0), "3");
    // With two fields the second event is already the last of the series, so it is the valid one.
    EXPECT_EQ(m_sent, (std::vector<Sent>{{11, panel, 3.0, false, false}, {12, panel, 3.0, true, false}}));
}

TEST_F(LockPanelTest, UnlockedFieldsReportThemselvesUnchanged)
{
    wxLockPanel* panel = Make();
    Type(panel->GetField(2), "7");
    ASSERT_EQ(m_sent.size(), 1u);
    // Without the lock the event keeps the field as its source and is valid at once.
    EXPECT_EQ(m_sent[0], (Sent{13, panel->GetField(2), 7.0, true, false}));
    EXPECT_DOUBLE_EQ(ValueOf(panel->GetField(0)), 10.0);
    EXPECT_DOUBLE_EQ(ValueOf(panel->GetField(3)), 10.0);
}

TEST_F(LockPanelTest, EmptyFirstFieldTakesTheValueTheReceiverSupplies)
{
    wxLockPanel* panel = Make();
    panel->SetLocked(true);
    // Empties the first field: the number is 0.0 and the flag says that there is no value.
    panel->GetField(0)->SetValue(0.0, false);
    const double supplied = 5.5;
    m_echoAnswer = &supplied;
    // The change is reported by hand and carries no data, so the panel has to read the field
    // itself.
    wxCommandEvent changed(wxEVT_VALUE_CHANGED, 11);
    changed.SetEventObject(panel->GetField(0));
    panel->GetField(0)->GetEventHandler()->ProcessEvent(changed);
    // The first event asks with echo set, the handler answers 5.5, and the remaining events carry
    // that answer.
    const std::vector<Sent> expected = {
        {11, panel, 0.0, false, true}, {12, panel, 5.5, false, false},
        {13, panel, 5.5, false, false}, {14, panel, 5.5, true, false}};
    EXPECT_EQ(m_sent, expected);
    bool hasValue = true;
    EXPECT_DOUBLE_EQ(ValueOf(panel->GetField(3), &hasValue), 5.5);
    EXPECT_FALSE(hasValue); // the fields keep the first field's empty state
}

TEST_F(LockPanelTest, LockButtonClickTogglesOnceAndEnablesTheOtherFields)
{
    wxLockPanel* panel = Make();
    EXPECT_EQ(FieldsEnabled(), (std::vector<bool>{true, true, true, true}));
    ClickAt(panel->GetLockButton());
    EXPECT_EQ(m_toggleIds, std::vector<int>{kPanelId + 100});
    EXPECT_EQ(m_toggleStates, std::vector<bool>{true});
    EXPECT_EQ(m_buttonClicks, 0);
    EXPECT_TRUE(panel->IsLocked());
    // The first field stays enabled because it is the one that sets the others.
    EXPECT_EQ(FieldsEnabled(), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(SameImage(panel->GetLockButton()->GetBitmapLabel(), LookupBitmap("IDB_ZAMEKZ")));
    EXPECT_TRUE(SameImage(panel->GetLockButton()->GetBitmapPressed(), LookupBitmap("IDB_ZAMEKZD")));

    ClickAt(panel->GetLockButton());
    EXPECT_EQ(m_toggleStates, (std::vector<bool>{true, false}));
    EXPECT_EQ(FieldsEnabled(), (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(SameImage(panel->GetLockButton()->GetBitmapLabel(), LookupBitmap("IDB_ZAMEKO")));
    EXPECT_TRUE(m_sent.empty());
}

// A lock closed by a click and opened again by the refresh after an undo by the keyboard
// shows the same pixels as a lock that was never closed, the pointer still on it.
TEST_F(LockPanelTest, AnUndoneLockShowsTheSamePixelsAsANeverClosedOne)
{
    wxLockPanel* panel = Make();
    wxBitmapButton* button = panel->GetLockButton();
    TextOf(panel->GetField(0))->SetFocus();
    WaitForFocus(TextOf(panel->GetField(0)), "the first field");
    // The pointer goes onto the button before the first picture, so any highlight under it is the
    // same in both pictures.
    MoveTo(button, wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
    const wxImage never = ShootWindow(button);
    ClickAt(button);
    ASSERT_TRUE(panel->IsLocked());
    const wxImage closed = ShootWindow(button);
    // Without this check, a button that never repainted would pass the pixel comparison below.
    ASSERT_FALSE(SameImage(wxBitmap(closed), wxBitmap(never))) << "the closed padlock showed";
    // The user's Ctrl+Z: a key press, then the refresh sets the lock from the job.
    wxUIActionSimulator().Char('z', wxMOD_CONTROL);
    Settle();
    panel->SetLocked(false);
    Settle();
    const wxImage undone = ShootWindow(button);
    KeepShot(never.Scale(48, 48), "lockpanel-never-closed.png");
    KeepShot(undone.Scale(48, 48), "lockpanel-undone.png");
    // The loop reads both pictures at the same coordinates, so their sizes must agree first.
    ASSERT_EQ(never.GetSize(), undone.GetSize());
    int differing = 0;
    for (int y = 0; y < never.GetHeight(); ++y)
        for (int x = 0; x < never.GetWidth(); ++x)
            differing += PixelAt(never, x, y) != PixelAt(undone, x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(wxWindow::FindFocus(), TextOf(panel->GetField(0))) << "the click left the focus in the field";
}

TEST_F(LockPanelTest, DisabledPanelReportsNothing)
{
    wxLockPanel* panel = Make();
    panel->Disable();
    Settle();
    ClickAt(panel->GetLockButton());
    ClickAt(ArrowsOf(panel->GetField(0)), wxPoint(ArrowsOf(panel->GetField(0))->GetSize().x / 2, 2));
    EXPECT_TRUE(m_toggleIds.empty());
    EXPECT_TRUE(m_sent.empty());
    EXPECT_FALSE(panel->IsLocked());

    panel->Enable();
    Settle();
    ClickAt(panel->GetLockButton());
    // One entry, and it is true: the click made while disabled was neither counted nor kept for
    // later.
    EXPECT_EQ(m_toggleStates, std::vector<bool>{true});
}

TEST_F(LockPanelTest, SetLockedAppliesTheLockWithoutAnEvent)
{
    wxLockPanel* panel = Make();
    panel->SetLocked(true);
    EXPECT_EQ(FieldsEnabled(), (std::vector<bool>{true, false, false, false}));
    // Only the first field takes input while locked.
    Settle();
    // On an enabled field this click would step 10 to 11.
    ClickAt(ArrowsOf(panel->GetField(2)), wxPoint(ArrowsOf(panel->GetField(2))->GetSize().x / 2, 2));
    EXPECT_DOUBLE_EQ(ValueOf(panel->GetField(2)), 10.0);
    panel->SetLocked(false);
    EXPECT_EQ(FieldsEnabled(), (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(m_toggleIds.empty());
    EXPECT_TRUE(m_sent.empty());
}

TEST_F(LockPanelTest, WithoutLockButtonTheFieldsStayEnabledButStillShareTheValue)
{
    wxLockPanel* panel = Make(false);
    EXPECT_EQ(panel->GetLockButton(), nullptr);
    // The panel still locks without a button; only the disabling of the other fields is left out.
    panel->SetLocked(true);
    EXPECT_EQ(FieldsEnabled(), (std::vector<bool>{true, true, true, true}));
    Type(panel->GetField(0), "4");
    EXPECT_EQ(m_sent.size(), 4u);
}

struct AgreementCase {
    const char* name;
    double other;
    bool otherHasValue;
    bool staysLocked;
};

class LockPanelAgreementTest : public LockPanelTest, public testing::WithParamInterface<AgreementCase> {};

TEST_P(LockPanelAgreementTest, FieldsThatStopAgreeingUnlockSilently)
{
    const AgreementCase& c = GetParam();
    wxLockPanel* panel = Make();
    panel->SetLocked(true);
    // The value is set from code, and the panel gets its chance to compare the fields in Update().
    panel->GetField(3)->SetValue(c.other, c.otherHasValue);
    Update();
    EXPECT_EQ(panel->IsLocked(), c.staysLocked) << c.name;
    // The last field is enabled exactly when the lock has opened.
    EXPECT_EQ(panel->GetField(3)->IsEnabled(), !c.staysLocked) << c.name;
    EXPECT_TRUE(m_toggleIds.empty()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, LockPanelAgreementTest, testing::Values(
    AgreementCase{"equal", 10.0, true, true},
    AgreementCase{"within the tolerance", 10.000005, true, true},
    AgreementCase{"differs beyond the tolerance", 10.00002, true, false},
    AgreementCase{"differs", 11.0, true, false},
    AgreementCase{"one field empty", 10.0, false, false}));

TEST_F(LockPanelTest, ToolTipReachesEveryPart)
{
    wxLockPanel* panel = Make();
    panel->SetToolTips("Margin");
    std::vector<wxWindow*> parts = {panel, panel->GetTitle(), panel->GetLockButton(),
                                    TextOf(panel->GetField(2)), panel->GetFieldLabel(3)};
    for (wxWindow* part : parts) {
        // Stops before the next line would use a null tooltip.
        ASSERT_NE(part->GetToolTip(), nullptr) << part->GetName();
        EXPECT_EQ(part->GetToolTip()->GetTip(), "Margin") << part->GetName();
    }
}

} // namespace
