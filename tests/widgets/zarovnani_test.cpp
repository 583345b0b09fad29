/*
 * Drives a chooser of nine numbered radio buttons with simulated clicks, direct selections and
 * focus changes, and checks what it reports and which buttons end up checked. Each test starts
 * with Make, which puts the chooser under a text field and hooks a log onto the frame. A click
 * travels up to the frame as a command event, and the log's callback copies its number and
 * validity into two vectors. Button states are read into a vector of flags and compared whole with
 * the expected one.
 */
#include "widgets/zarovnani.h"

#include <gtest/gtest.h>

#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include "tests/widgets/widgettestsupport.h"
#include "widgets/label.h"
#include "widgets/selectionchangeddata.h"
#include "widgets/xradiobutton.h"

namespace {

class ZarovnaniTest : public WidgetFrameTest {
protected:
    wxZarovnani* Make(bool withoutCentre = false)
    {
        m_outside = new wxTextCtrl(Frame(), wxID_ANY, "outside");
        auto* chooser = new wxZarovnani(Frame(), 3620, "Align", 4, withoutCentre);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_outside, 0, wxALL, 10);
        sizer->Add(chooser, 0, wxALL, 10);
        Frame()->SetSizer(sizer);
        Layout();
        // Bound to the frame, not the chooser: the log sees the event because command events climb
        // to the parent window.
        m_log = std::make_unique<EventLog<wxCommandEvent>>(Frame(), wxEVT_RADIO_PANEL_CHANGED);
        m_log->onEvent = [this](wxCommandEvent& event) {
            auto* data = dynamic_cast<SelectionChangedData*>(event.GetClientObject());
            // A failed ASSERT leaves this lambda only; the test runs on with nothing added to
            // values.
            ASSERT_NE(data, nullptr);
            values.push_back(data->GetValue());
            valid.push_back(data->IsValid());
        };
        return chooser;
    }
    // Buttons count from 1, so element n - 1 holds the state of button n.
    static std::vector<bool> Checked(wxRBPanel* panel)
    {
        std::vector<bool> checked;
        for (int n = 1; n <= static_cast<int>(panel->GetButtonCount()); ++n)
            checked.push_back(panel->GetButton(n)->GetValue());
        return checked;
    }
    // Only(7) sets element 6 alone; a number outside 1 to 9, such as 0, gives nine false flags,
    // meaning no button checked.
    static std::vector<bool> Only(int n)
    {
        std::vector<bool> checked(9, false);
        if (n >= 1 && n <= 9)
            checked[n - 1] = true;
        return checked;
    }

    wxTextCtrl* m_outside = nullptr;
    std::unique_ptr<EventLog<wxCommandEvent>> m_log;
    std::vector<int> values;
    std::vector<bool> valid;
};

TEST_F(ZarovnaniTest, ClickReportsTheButtonOnceAndLeavesTheSelectionToTheOwner)
{
    wxZarovnani* chooser = Make();
    ClickAt(chooser->GetButton(7));
    ASSERT_EQ(m_log->ids, std::vector<int>{3620});
    EXPECT_EQ(m_log->objects[0], chooser);
    EXPECT_EQ(values, std::vector<int>{7});
    EXPECT_EQ(valid, std::vector<bool>{true});
    // The click reported 7 but the selection is still -1: it changes when the owner calls
    // SetSelection.
    EXPECT_EQ(chooser->GetSelection(), -1);
    chooser->SetSelection(7);
    EXPECT_EQ(Checked(chooser), Only(7));
    // Still the one event from the click, so SetSelection sent none of its own.
    EXPECT_EQ(m_log->ids.size(), 1u);

    ClickAt(chooser->GetButton(2));
    EXPECT_EQ(values, (std::vector<int>{7, 2}));
    chooser->SetSelection(2);
    EXPECT_EQ(Checked(chooser), Only(2));
}

TEST_F(ZarovnaniTest, DisabledChooserReportsNothing)
{
    wxZarovnani* chooser = Make();
    chooser->Disable();
    Settle();
    ClickAt(chooser->GetButton(3));
    EXPECT_TRUE(values.empty());
    chooser->Enable();
    Settle();
    // The same click as before now reports, which shows that the silence above came from the
    // disabled state and not from a click that missed.
    ClickAt(chooser->GetButton(3));
    EXPECT_EQ(values, std::vector<int>{3});
}

// The number given to SetSelection and the button then expected to be checked, 0 for none.
struct SelectionCase {
    int n;
    int checked;
};

class ZarovnaniSelectionTest : public ZarovnaniTest, public testing::WithParamInterface<SelectionCase> {};

TEST_P(ZarovnaniSelectionTest, SetSelectionChecksOneOrNoneAndSendsNothing)
{
    wxZarovnani* chooser = Make();
    // Starts from a checked button, so a case that expects none also proves that the old check is
    // removed.
    chooser->SetSelection(4);
    chooser->SetSelection(GetParam().n);
    EXPECT_EQ(Checked(chooser), Only(GetParam().checked));
    EXPECT_EQ(chooser->GetSelection(), GetParam().n);
    EXPECT_TRUE(values.empty());
}

// Both ends of the range, then values that match no button. With 10 nothing is checked, yet
// GetSelection still returns 10.
INSTANTIATE_TEST_SUITE_P(Table, ZarovnaniSelectionTest, testing::Values(
    SelectionCase{1, 1}, SelectionCase{9, 9}, SelectionCase{0, 0}, SelectionCase{-1, 0},
    SelectionCase{10, 0}));

TEST_F(ZarovnaniTest, WithoutCentreButtonFiveIsHiddenButSelectable)
{
    wxZarovnani* chooser = Make(true);
    // Leaving out the centre hides button 5 but keeps it in the count, so buttons 6 to 9 keep
    // their numbers.
    ASSERT_EQ(chooser->GetButtonCount(), 9u);
    EXPECT_FALSE(chooser->GetButton(5)->IsShown());
    chooser->SetSelection(5);
    EXPECT_TRUE(chooser->GetButton(5)->GetValue());
    EXPECT_EQ(chooser->GetButton(0), nullptr);
    EXPECT_EQ(chooser->GetButton(10), nullptr);
}

TEST_F(ZarovnaniTest, FocusGoesToTheSelectedButtonOrNowhere)
{
    wxZarovnani* chooser = Make();
    // Focus starts outside the chooser, so that a later move into it can be told apart.
    m_outside->SetFocus();
    WaitForFocus(m_outside, "the field outside");
    chooser->SetSelection(0);
    chooser->SetFocus();
    Settle();
    EXPECT_NE(wxWindow::FindFocus(), chooser);
    chooser->SetSelection(3);
    chooser->SetFocus();
    WaitForFocus(chooser->GetButton(3), "the selected button");
    EXPECT_EQ(wxWindow::FindFocus(), chooser->GetButton(3));
}

TEST_F(ZarovnaniTest, TabbingInWithASelectionLandsOnTheSelectedButton)
{
    wxZarovnani* chooser = Make();
    chooser->SetSelection(3);
    m_outside->SetFocus();
    WaitForFocus(m_outside, "the field outside");
    auto* first = dynamic_cast<wxXRadioButton*>(chooser->GetButton(1));
    // Stands in for the Tab key: focus is given to button 1 as from the keyboard, and the chooser
    // is expected to pass it on to button 3.
    first->SetFocusFromKbd();
    WaitForFocus(chooser->GetButton(3), "the selected button");
    EXPECT_EQ(wxWindow::FindFocus(), chooser->GetButton(3));
    EXPECT_EQ(Checked(chooser), Only(3));
    EXPECT_TRUE(values.empty());
}

TEST_F(ZarovnaniTest, TabbingInWithoutASelectionLeavesEveryButtonUnchecked)
{
    wxZarovnani* chooser = Make();
    m_outside->SetFocus();
    WaitForFocus(m_outside, "the field outside");
    auto* first = dynamic_cast<wxXRadioButton*>(chooser->GetButton(1));
    first->SetFocusFromKbd();
    WaitForFocus(first, "the first button");
    // Receiving the focus must not check the button or report a choice.
    EXPECT_EQ(Checked(chooser), Only(0));
    EXPECT_TRUE(values.empty());
}

TEST_F(ZarovnaniTest, ToolTipsReachButtonsAndCaption)
{
    wxZarovnani* chooser = Make();
    chooser->SetToolTips("Where");
    ASSERT_NE(chooser->GetCaption()->GetToolTip(), nullptr);
    EXPECT_EQ(chooser->GetCaption()->GetToolTip()->GetTip(), "Where");
    EXPECT_EQ(chooser->GetButton(9)->GetToolTip()->GetTip(), "Where");
    EXPECT_STREQ(chooser->GetClassInfo()->GetBaseClassName1(), L"wxRBPanel");
}

} // namespace
