/*
 * Exercises wxLabel and wxXRadioButton as real windows. A table test calls the width-prefix parser
 * directly; the others create controls as children of the fixture's frame, then compare sizes,
 * clicks or button states. Click tests lay the frame out first and count label events through an
 * EventLog on that frame.
 */
#include "widgets/label.h"
#include "widgets/xradiobutton.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/uiaction.h>

#include "tests/widgets/widgettestsupport.h"

namespace {

struct PrefixCase {
    const char* text;
    const char* shown;
    // Rows without a usable number expect -1 here together with hasWidth false.
    long width;
    bool hasWidth;
};

class WidthPrefixTest : public testing::TestWithParam<PrefixCase> {};

TEST_P(WidthPrefixTest, SplitsOffANumberBeforeTheFirstAtSign)
{
    const PrefixCase& c = GetParam();
    wxString text = wxString::FromUTF8(c.text);
    // Both outputs start unlike the no-number result (-1 and false), so a parser that left them
    // untouched would fail those rows.
    long width = 0;
    bool hasWidth = true;
    wxLabel::ParseWidthPrefix(text, width, hasWidth);
    EXPECT_EQ(text, wxString::FromUTF8(c.shown)) << c.text;
    EXPECT_EQ(hasWidth, c.hasWidth) << c.text;
    EXPECT_EQ(width, c.width) << c.text;
}

// A number counts only directly before the first at sign: "@12@x" has nothing there and stays
// whole, although 12 follows. "-5@Minus" does parse as a width; the constructor decides later not
// to wrap to it.
INSTANTIATE_TEST_SUITE_P(Table, WidthPrefixTest, testing::Values(
    PrefixCase{"", "", -1, false},
    PrefixCase{"120@Sheet width", "Sheet width", 120, true},
    PrefixCase{"@12@x", "12@x", -1, false},
    PrefixCase{"abc@def", "abc@def", -1, false},
    PrefixCase{"Plain", "Plain", -1, false},
    PrefixCase{"-5@Minus", "Minus", -5, true}));

class LabelTest : public WidgetFrameTest {};

TEST_F(LabelTest, WrapsToTheNarrowestWidthKeepingTheLineCount)
{
    auto* label = new wxLabel(Frame(), 300, "60@Sheet width of the paper");
    EXPECT_EQ(label->GetShownLabel(), "Sheet width of the paper");
    EXPECT_LE(label->GetSize().x, 60);
    // The same text one pixel narrower would need another line.
    auto* probe = new wxStaticText(Frame(), wxID_ANY, "Sheet width of the paper");
    probe->Wrap(60);
    EXPECT_EQ(probe->GetBestSize().y, label->GetSize().y);
    // Wrap() writes line breaks into the label itself, so the plain text must be put back before
    // wrapping to another width.
    probe->SetLabel("Sheet width of the paper");
    probe->Wrap(label->GetSize().x - 1);
    EXPECT_GT(probe->GetBestSize().y, label->GetSize().y);
}

TEST_F(LabelTest, WithoutPrefixOrWithNegativeWidthTheLabelIsNotWrapped)
{
    auto* plain = new wxLabel(Frame(), 301, "A label without a width that stays on one line");
    auto* negative = new wxLabel(Frame(), 302, "-5@A label without a width that stays on one line");
    // Equal sizes show that "-5@" is cut off the text and then causes no wrapping.
    EXPECT_EQ(plain->GetSize(), negative->GetSize());
    EXPECT_GT(plain->GetSize().x, 100);
    EXPECT_EQ(plain->GetMinSize(), plain->GetSize());
}

TEST_F(LabelTest, MnemonicsWrapLikeTheSameTextWithout)
{
    auto* with = new wxLabel(Frame(), 303, "80@&Sheet width of the paper");
    auto* without = new wxLabel(Frame(), 304, "80@Sheet width of the paper");
    // The ampersand only marks the mnemonic and takes no room, so it must not push a word onto
    // another line.
    EXPECT_EQ(with->GetSize().y, without->GetSize().y);
}

TEST_F(LabelTest, ClickSendsOneLabelEventWithItsId)
{
    auto* label = new wxLabel(Frame(), 3705, "Click me");
    Layout();
    EventLog<wxCommandEvent> clicks(Frame(), wxEVT_LABEL_CLICKED);
    ClickAt(label);
    ASSERT_EQ(clicks.ids.size(), 1u);
    EXPECT_EQ(clicks.ids[0], 3705);
    EXPECT_EQ(clicks.objects[0], label);
}

TEST_F(LabelTest, DisabledLabelSendsNoClick)
{
    auto* label = new wxLabel(Frame(), 3705, "Click me");
    Layout();
    EventLog<wxCommandEvent> clicks(Frame(), wxEVT_LABEL_CLICKED);
    label->Disable();
    Settle();
    ClickAt(label);
    EXPECT_TRUE(clicks.ids.empty());
    label->Enable();
    Settle();
    ClickAt(label);
    // One id after two clicks shows that the first click was dropped, not delivered late.
    EXPECT_EQ(clicks.ids, std::vector<int>{3705});
}

TEST_F(LabelTest, SingleRadioButtonsStartUncheckedAndCanBeUncheckedAlone)
{
    auto* first = new wxXRadioButton(Frame(), 1, "", wxDefaultPosition, wxDefaultSize, wxRB_SINGLE);
    auto* second = new wxXRadioButton(Frame(), 2, "", wxPoint(40, 0), wxDefaultSize, wxRB_SINGLE);
    EXPECT_FALSE(first->GetValue());
    EXPECT_FALSE(second->GetValue());
    first->SetValue(true);
    second->SetValue(true);
    EXPECT_TRUE(first->GetValue());
    // With wxRB_SINGLE a button belongs to no group, so it can be cleared without another being
    // set.
    first->SetValue(false);
    EXPECT_FALSE(first->GetValue());
    EXPECT_TRUE(second->GetValue());
}

TEST_F(LabelTest, RadioButtonUnchecksItselfWhenMarkedDuringKeyboardFocus)
{
    auto* button = new wxXRadioButton(Frame(), 1, "", wxDefaultPosition, wxDefaultSize, wxRB_SINGLE);
    EXPECT_FALSE(button->IsTakingKeyboardFocus());
    button->SetValue(true);
    button->MarkRevert();
    EXPECT_TRUE(button->IsRevertMarked());
    // Taking the focus uses up the mark: value and mark are cleared together, and the focus flag
    // is down again on return.
    button->SetFocusFromKbd();
    EXPECT_FALSE(button->GetValue());
    EXPECT_FALSE(button->IsRevertMarked());
    EXPECT_FALSE(button->IsTakingKeyboardFocus());
    EXPECT_STREQ(button->GetClassInfo()->GetClassName(), L"wxXRadioButton");
}

} // namespace
