/*
 * Exercises a number field that evaluates typed expressions, rounds and clamps the result, shows
 * it with its unit and reports changes, with arrows beside it if asked for. The fixture listens on
 * the frame, the field's parent, and gathers each reported value in m_sent, so a test can compare
 * what is stored, what is shown and what was sent. Typed text is taken when the field loses the
 * focus, which is why typing and leaving go together in the helpers. Some tests hand made-up
 * events straight to a handler; others use real keys and clicks, and those that must first win the
 * keyboard focus skip where the display gives none.
 */
#include "widgets/spintext.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "tests/support/guiwait.h"
#include "tests/support/scopedlocale.h"
#include "tests/widgets/widgettestsupport.h"
#include "widgets/spinarrows.h"

namespace {

class SpinTextTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "fields", wxDefaultPosition, wxSize(400, 200));
        // Bound on the frame, so the event has to climb out of the field to be seen. The sender is
        // compared with m_field as it stands at that moment, so a test that expects values must
        // keep the sending field there.
        m_frame->Bind(wxEVT_VALUE_CHANGED, [this](wxCommandEvent& event) {
            auto* data = static_cast<ValueChangedData*>(event.GetClientObject());
            // A failed ASSERT returns from this lambda, so missing data is not read below.
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(event.GetEventObject(), m_field);
            EXPECT_TRUE(data->valid);
            EXPECT_FALSE(data->echo);
            m_sent.push_back(data->value);
        });
        m_frame->Show();
    }
    // The frame takes its child windows with it, so the fields need no clean-up of their own.
    void TearDown() override { m_frame->Destroy(); }

    SpinText* MakeField(LengthUnit unit, int decimals, bool withSpin = true)
    {
        // The frame owns the field. A second call points m_field at the new field and leaves the
        // first one alive.
        m_field = new SpinText(m_frame, 3900, unit, decimals, 60, withSpin);
        return m_field;
    }

    // Looked up by window name beneath the field on each call, so m_field must be set. The cast
    // gives null if no window of that name and type is there.
    wxTextCtrl* Text() const { return dynamic_cast<wxTextCtrl*>(m_field->FindWindowByName("text", m_field)); }
    SpinArrows* Arrows() const
    {
        return dynamic_cast<SpinArrows*>(m_field->FindWindowByName("wxSpinButton", m_field));
    }

    void Type(const wxString& typed) { TypeAndLeave(Text(), typed); }
    void LeaveField() { LeaveTextField(Text()); }

    void PressEscape()
    {
        // Goes straight to the text's handler, so it works without the keyboard focus.
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(Text());
        Text()->GetEventHandler()->ProcessEvent(key);
    }

    void Wheel(int rotation)
    {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.m_wheelRotation = rotation;
        // One notch is 120, so a rotation of 60 is half a notch.
        wheel.m_wheelDelta = 120;
        wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        wheel.SetEventObject(Arrows());
        Arrows()->GetEventHandler()->ProcessEvent(wheel);
    }

    void ArrowKey(int code)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        key.SetEventObject(Arrows());
        Arrows()->GetEventHandler()->ProcessEvent(key);
    }

    double Stored() const
    {
        // If the field holds no value the check fails and the test goes on with -1.0.
        double value = -1.0;
        EXPECT_TRUE(m_field->GetValue(value));
        return value;
    }

    wxFrame* m_frame = nullptr;
    SpinText* m_field = nullptr;
    std::vector<double> m_sent;
};

struct TypedCase {
    const char* typed;
    LengthUnit unit;
    int decimals;
    double expected;
    const char* shown;
};

class SpinTextTypedTest : public SpinTextTest, public testing::WithParamInterface<TypedCase> {};

TEST_P(SpinTextTypedTest, TypedExpressionIsEvaluatedRoundedAndShown)
{
    const TypedCase& c = GetParam();
    MakeField(c.unit, c.decimals);
    Type(c.typed);
    EXPECT_DOUBLE_EQ(Stored(), c.expected);
    EXPECT_EQ(Text()->GetValue(), c.shown);
    // A fresh field holds no value, so the first entry counts as a change and sends exactly once.
    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_DOUBLE_EQ(m_sent[0], c.expected);
}

// In "1 2,5" the space is dropped and the comma read as a decimal point, giving 12.5. Units are
// converted to the field's own before adding: 1cm+5mm is 10 + 5 = 15 mm, and 72pt is 1 inch.
// Halves round upwards, so 2.5 becomes 3 and -2.5 becomes -2. Zeros at the end are not shown: 210
// with one decimal reads "210 mm".
INSTANTIATE_TEST_SUITE_P(Table, SpinTextTypedTest, testing::Values(
    TypedCase{"1 2,5", kUnitMillimetre, 1, 12.5, "12.5 mm"},
    TypedCase{"210", kUnitMillimetre, 1, 210.0, "210 mm"},
    TypedCase{"1cm+5mm", kUnitMillimetre, 3, 15.0, "15 mm"},
    TypedCase{"(210-2*5)/4", kUnitMillimetre, 2, 50.0, "50 mm"},
    TypedCase{"1inch", kUnitMillimetre, 2, 25.4, "25.4 mm"},
    TypedCase{"72pt", kUnitInch, 3, 1.0, "1 inch"},
    TypedCase{"2.5", kUnitNone, 0, 3.0, "3"},
    TypedCase{"-2.5", kUnitNone, 0, -2.0, "-2"},
    TypedCase{"1/3", kUnitMillimetre, 3, 0.333, "0.333 mm"}));

TEST_F(SpinTextTest, SameValueSendsNothingButFirstValueSendsOnce)
{
    MakeField(kUnitMillimetre, 1);
    Type("5");
    Type("5");
    Type("5.0mm");
    ASSERT_EQ(m_sent.size(), 1u);
    // Passing false makes the field forget that it holds a valid 5, so typing 5 once more counts
    // as a new value and is sent.
    m_field->SetValue(5.0, false);
    Type("5");
    EXPECT_EQ(m_sent.size(), 2u);
}

TEST_F(SpinTextTest, LimitsClampTypedValues)
{
    MakeField(kUnitMillimetre, 1);
    m_field->SetMin(1.0, true);
    m_field->SetMax(50.0, true);
    Type("0");
    Type("7cm");
    Type("-3");
    // 0 is raised to 1, 7cm is 70 and is cut to 50, and -3 is raised to 1. The last one is sent
    // because the stored value was 50 by then.
    EXPECT_EQ(m_sent, (std::vector<double>{1.0, 50.0, 1.0}));
    EXPECT_EQ(Text()->GetValue(), "1 mm");
}

TEST_F(SpinTextTest, LimitsSwitchedOffDoNotClamp)
{
    MakeField(kUnitMillimetre, 1);
    // The false keeps the maximum of 10 switched off, so 500 passes.
    m_field->SetMax(10.0, false);
    Type("500");
    EXPECT_DOUBLE_EQ(Stored(), 500.0);
}

TEST_F(SpinTextTest, BadOrEmptyTextRestoresTheStoredValue)
{
    MakeField(kUnitMillimetre, 1);
    m_field->SetValue(20.0, true);
    // Nothing typed, no number, a doubled operator, a division by zero and an open bracket: each
    // fails to evaluate, so the field writes "20 mm" back and sends nothing.
    for (const char* bad : {"", "abc", "5//2", "3/0", "(1+2"}) {
        Type(bad);
        EXPECT_DOUBLE_EQ(Stored(), 20.0) << bad;
        EXPECT_EQ(Text()->GetValue(), "20 mm") << bad;
    }
    EXPECT_TRUE(m_sent.empty());
}

TEST_F(SpinTextTest, CommaLocaleReadsBothSeparatorsAndShowsPoints)
{
    ScopedNumericLocale comma(kCommaLocale);
    if (!comma.IsActive())
        GTEST_SKIP() << "the comma locale is not installed";
    MakeField(kUnitMillimetre, 2);
    Type("12,25");
    Type("1,5cm+0.25mm");
    // 1,5cm+0.25mm is 15 + 0.25 = 15.25, with both separators in one expression. The shown text
    // has a point although the locale writes a comma.
    EXPECT_EQ(m_sent, (std::vector<double>{12.25, 15.25}));
    EXPECT_EQ(Text()->GetValue(), "15.25 mm");
}

TEST_F(SpinTextTest, EscapeDropsTheTypedTextWithoutEvent)
{
    MakeField(kUnitMillimetre, 1);
    m_field->SetValue(8.0, true);
    // ChangeValue puts text in without a text event, standing in for an edit not yet taken.
    Text()->ChangeValue("99");
    PressEscape();
    EXPECT_EQ(Text()->GetValue(), "8 mm");
    // Leaving must find the restored value and not the dropped 99, which would be sent here.
    LeaveField();
    EXPECT_TRUE(m_sent.empty());
    EXPECT_DOUBLE_EQ(Stored(), 8.0);
}

TEST_F(SpinTextTest, LetterModeTakesTheFirstLetterAsPrefix)
{
    MakeField(kUnitNone, 0);
    m_field->SetPrefixMode(true);
    Type("b12");
    EXPECT_EQ(Text()->GetValue(), "b12");
    // A number without a letter keeps the prefix from before, so "b12" stays.
    Type("12");
    EXPECT_EQ(Text()->GetValue(), "b12");
    // A letter without a number changes the prefix and keeps the 12.
    Type("C");
    EXPECT_EQ(Text()->GetValue(), "C12");
    // Not a letter from A to Z: it stays part of the expression, which then fails.
    Type("\u00e912");
    EXPECT_EQ(Text()->GetValue(), "C12");
    // The number is 12 throughout, yet it goes out twice in four entries: an unchanged number does
    // not rule out an event in this mode.
    EXPECT_EQ(m_sent, (std::vector<double>{12.0, 12.0}));
}

TEST_F(SpinTextTest, ArrowsAndWheelStepByOneWithinTheLimits)
{
    MakeField(kUnitMillimetre, 1);
    m_field->SetMax(100.0, true);
    m_field->SetMin(98.0, true);
    m_field->SetValue(99.5, true);
    ArrowKey(WXK_UP); // 100.5 would pass the maximum
    ArrowKey(WXK_DOWN);
    Wheel(-120); // 97.5 would pass the minimum
    Wheel(120);
    Wheel(60); // half a notch does nothing yet
    Wheel(60);
    // From 99.5, up is refused, down gives 98.5, a notch down is refused and a notch up gives
    // 99.5. The two halves then make one notch, which would reach 100.5 and is refused. A step
    // past a limit is dropped whole, not clamped: otherwise 100 or 98 would be in the list.
    EXPECT_EQ(m_sent, (std::vector<double>{98.5, 99.5}));
    EXPECT_EQ(Text()->GetValue(), "99.5 mm");
    Arrows()->Step(1);
    EXPECT_EQ(m_sent.size(), 2u);
}

TEST_F(SpinTextTest, StepsNeedAValue)
{
    MakeField(kUnitMillimetre, 1);
    // SetText shows a text that stands for no number, so a step has nothing to start from and
    // leaves both text and value alone.
    m_field->SetText("mixed");
    Arrows()->Step(1);
    Wheel(120);
    EXPECT_TRUE(m_sent.empty());
    EXPECT_EQ(Text()->GetValue(), "mixed");
}

TEST_F(SpinTextTest, SpinEventIsPassedOnToTheParents)
{
    MakeField(kUnitMillimetre, 1);
    m_field->SetValue(1.0, true);
    int ups = 0;
    m_frame->Bind(wxEVT_SPIN_UP, [&ups](wxSpinEvent&) { ++ups; });
    Arrows()->Step(1);
    // The field takes the step itself, from 1 to 2, and the spin event still reaches the frame
    // once.
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(m_sent, (std::vector<double>{2.0}));
}

TEST_F(SpinTextTest, FieldWithoutArrowsIsEquallyWide)
{
    SpinText* with = MakeField(kUnitMillimetre, 1, true);
    SpinText* without = MakeField(kUnitMillimetre, 1, false);
    EXPECT_EQ(with->GetSize().x, without->GetSize().x);
    // Searched through the local pointers, as m_field now names the second field only.
    EXPECT_EQ(without->FindWindowByName("wxSpinButton", without), nullptr);
    // Far narrower than the toolkit's own spin button.
    auto* arrows = dynamic_cast<SpinArrows*>(with->FindWindowByName("wxSpinButton", with));
    ASSERT_NE(arrows, nullptr);
    EXPECT_LT(arrows->GetSize().x, 30);
}

// The widths the palettes ask for are narrower than this toolkit's text frame needs: a field
// with a unit shows a value of three digits and its decimals with the unit whole.
TEST_F(SpinTextTest, AFieldWithAUnitShowsACommonValueWhole)
{
    struct Case {
        LengthUnit unit;
        int decimals;
        double value;
        const char* shown;
    };
    for (const Case& c : {Case{kUnitMillimetre, 3, 297.039, "297.039 mm"}, Case{kUnitInch, 3, 11.693, "11.693 inch"},
                          Case{kUnitMillimetre, 0, 297, "297 mm"}, Case{kUnitPercent, 2, 100, "100 %"}}) {
        SCOPED_TRACE(c.shown);
        // Asks for a width of 30, too narrow for these texts, so the field has to widen itself.
        m_field = new SpinText(m_frame, 3900, c.unit, c.decimals, 30, true);
        m_field->SetValue(c.value, true);
        ASSERT_EQ(Text()->GetValue(), c.shown);
        // Turns the text's width into that of a whole control, frame included, so it can be
        // compared with GetSize.
        const int needed = Text()->GetSizeFromTextSize(Text()->GetTextExtent(c.shown).x).x;
        EXPECT_GE(Text()->GetSize().x, needed);
        m_field->Destroy();
    }
    // Counts keep the width they ask for.
    m_field = new SpinText(m_frame, 3900, kUnitNone, 0, 30, true);
    EXPECT_EQ(Text()->GetSize().x, 30);
}

TEST_F(SpinTextTest, UnitChangeChangesOnlyTheSuffix)
{
    MakeField(kUnitMillimetre, 1);
    m_field->SetValue(10.0, true);
    m_field->SetUnit(kUnitCentimetre);
    // The number is not converted: 10 mm becomes 10 cm.
    EXPECT_EQ(Text()->GetValue(), "10 cm");
    Text()->ChangeValue("typed");
    // Setting the unit it already has must not rewrite the text, or an edit under way would be
    // lost.
    m_field->SetUnit(kUnitCentimetre);
    EXPECT_EQ(Text()->GetValue(), "typed");
}

TEST_F(SpinTextTest, FocusLossIsForwardedAsTheFieldsOwn)
{
    MakeField(kUnitMillimetre, 1);
    int lost = 0;
    m_field->Bind(wxEVT_KILL_FOCUS, [&lost, this](wxFocusEvent& event) {
        // The focus is lost by the text inside, but a listener on the field sees the field's own
        // id, and sees it once.
        EXPECT_EQ(event.GetId(), m_field->GetId());
        ++lost;
    });
    Type("4");
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(m_sent.size(), 1u);
}

// A field that goes while it has the focus and an edit not yet taken sends nothing about it:
// the window it would tell may be going too.
TEST_F(SpinTextTest, DestroyingAFocusedFieldIsSafe)
{
    MakeField(kUnitMillimetre, 1);
    Text()->SetFocus();
    WaitForFocus(Text(), "the field");
    Text()->ChangeValue("7");
    // Kept for comparing addresses only; the window behind it is gone after Destroy.
    const wxWindow* text = Text();
    m_field->Destroy();
    // With m_field null, a late value event would also fail the sender check in the fixture.
    m_field = nullptr;
    Settle();
    EXPECT_TRUE(m_sent.empty());
    EXPECT_NE(wxWindow::FindFocus(), text);
}

// Real key presses through the X server, where the display lets the field take the focus.
TEST_F(SpinTextTest, KeyPressesThroughTheDisplay)
{
    MakeField(kUnitMillimetre, 2);
    auto* other = new wxTextCtrl(m_frame, wxID_ANY, "", wxPoint(0, 100));
    m_frame->Raise();
    Text()->SetFocus();
    if (!YieldUntil([this] { return wxWindow::FindFocus() == Text(); }))
        GTEST_SKIP() << "the display gives no keyboard focus";
    wxUIActionSimulator sim;
    sim.Text("2cm+1,5");
    // The focus moves on only after the whole text has arrived; keys still on their way would land
    // in the other field.
    EXPECT_TRUE(YieldUntil([this] { return Text()->GetValue() == "2cm+1,5"; }));
    other->SetFocus();
    WaitUntil([this] { return !m_sent.empty(); }, "the typed value to be sent");
    // 2cm is 20 mm, plus 1.5 gives 21.5.
    EXPECT_EQ(m_sent, (std::vector<double>{21.5}));
    EXPECT_EQ(Text()->GetValue(), "21.5 mm");

    // A click on the lower arrow steps down by one.
    ClickAt(Arrows(), wxPoint(Arrows()->GetSize().x / 2, Arrows()->GetSize().y * 3 / 4));
    // Waits for a second value, since 21.5 is already in the list.
    WaitUntil([this] { return m_sent.size() >= 2; }, "the arrow's step to be sent");
    EXPECT_EQ(m_sent, (std::vector<double>{21.5, 20.5}));
    EXPECT_EQ(Text()->GetValue(), "20.5 mm");
}

// Tab goes from one field's text to the next field's, arrows or none between: a stop on the
// arrows shows no focus, and the keys typed next were lost.
TEST_F(SpinTextTest, TabGoesFromFieldToField)
{
    auto* panel = new wxPanel(m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    // With, without and with arrows: Tab is tried once from a field that has them and once from a
    // field that has none.
    const bool arrows[] = {true, false, true};
    std::vector<wxWindow*> texts;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (const bool withSpin : arrows) {
        auto* field = new SpinText(panel, wxID_ANY, kUnitMillimetre, 1, 60, withSpin);
        sizer->Add(field);
        texts.push_back(field->FindWindowByName("text", field));
    }
    panel->SetSizer(sizer);
    m_frame->Layout();
    m_frame->Raise();
    texts.front()->SetFocus();
    if (!YieldUntil([&texts] { return wxWindow::FindFocus() == texts.front(); }))
        GTEST_SKIP() << "the display gives no keyboard focus";
    wxUIActionSimulator sim;
    for (size_t next = 1; next < texts.size(); ++next) {
        sim.Char(WXK_TAB);
        // The focus moves some time after the key is sent, so it is polled before being read for
        // the message.
        const bool reached = YieldUntil([&] { return wxWindow::FindFocus() == texts[next]; });
        const wxWindow* focus = wxWindow::FindFocus();
        EXPECT_TRUE(reached) << "Tab from field " << next << " stopped on " << (focus ? focus->GetName() : "nothing");
    }
}

// A click that gives the field the keyboard selects its value: the number typed next takes its
// place rather than joining it at the click. A click in the field that has it places the cursor.
TEST_F(SpinTextTest, AClickThatBringsTheKeyboardSelectsTheValue)
{
    MakeField(kUnitPercent, 2);
    m_field->SetValue(100, true);
    auto* other = new wxTextCtrl(m_frame, wxID_ANY, "", wxPoint(0, 100));
    m_frame->Raise();
    // The keyboard must be elsewhere first, so that the click is what brings it to the field.
    other->SetFocus();
    if (!YieldUntil([other] { return wxWindow::FindFocus() == other; }))
        GTEST_SKIP() << "the display gives no keyboard focus";
    // Among the digits of the shown "100 %".
    ClickAt(Text(), wxPoint(20, Text()->GetSize().y / 2));
    WaitForFocus(Text(), "the clicked field");
    wxUIActionSimulator sim;
    sim.Text("85");
    EXPECT_TRUE(YieldUntil([this] { return Text()->GetValue() == "85"; })) << Text()->GetValue();

    ClickAt(Text(), wxPoint(Text()->GetSize().x - 6, Text()->GetSize().y / 2));
    // The click near the right edge put the cursor behind 85, so the 0 joins it as 850. Had the
    // click selected the text again, only 0 would be left.
    sim.Text("0");
    EXPECT_TRUE(YieldUntil([this] { return Text()->GetValue() == "850"; })) << Text()->GetValue();
    other->SetFocus();
    WaitUntil([this] { return !m_sent.empty(); }, "the typed value to be sent");
    EXPECT_EQ(m_sent, (std::vector<double>{850}));
}

} // namespace
