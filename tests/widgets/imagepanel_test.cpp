/*
 * Exercises wxImagePanel as a user would, with pointer and keys, and compares the bitmap it shows,
 * its check state and the events that reach the frame. Make builds a panel of the wanted kind with
 * one solid colour for each state, so a single centre pixel tells which bitmap is on view. Pointer
 * tests rely on the layout being finished before they move or click, which Make sees to.
 */
#include "widgets/imagepanel.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/tooltip.h>

#include "tests/widgets/widgettestsupport.h"
#include "widgets/label.h"
#include "widgets/xradiobutton.h"

namespace {

// Fixes the size at 16 pixels, which CentreOf relies on when it reads pixel (8, 8).
wxBitmap SolidBitmap(const wxColour& colour)
{
    return SolidBitmap(colour, 16);
}

wxColour CentreOf(const wxBitmap& bitmap)
{
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(8, 8), image.GetGreen(8, 8), image.GetBlue(8, 8));
}

// The five colours differ from each other so that no two states can be mistaken for one another.
const wxColour kNormal(200, 0, 0);
const wxColour kSelected(0, 200, 0);
const wxColour kSelectedHover(0, 0, 200);
const wxColour kHover(200, 200, 0);
const wxColour kDisabled(90, 90, 90);

class ImagePanelTest : public WidgetFrameTest {
protected:
    // Kind 1 has an inner check box, kind 2 a radio button, and kind 0 is used where no check
    // state is wanted. The id is 3800 plus the kind, so clicks from kind 2 arrive as 3802.
    // wxRB_SINGLE keeps the radio button out of any group with others.
    wxImagePanel* Make(int kind, const wxString& caption = "Caption", bool allBitmaps = true)
    {
        auto* panel = new wxImagePanel(Frame(), 3800 + kind, SolidBitmap(kNormal), caption, kind,
                                       kind == 2 ? wxRB_SINGLE : 0);
        if (allBitmaps) {
            panel->SetSelectedBitmap(SolidBitmap(kSelected));
            panel->SetSelectedHoverBitmap(SolidBitmap(kSelectedHover));
            panel->SetHoverBitmap(SolidBitmap(kHover));
            panel->SetDisabledBitmap(SolidBitmap(kDisabled));
        }
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(panel, 0, wxALL, 20);
        sizer->Add(new wxPanel(Frame(), wxID_ANY, wxDefaultPosition, wxSize(100, 100)), 0, wxALL, 20);
        Frame()->SetSizer(sizer);
        Layout();
        return panel;
    }
    wxColour Shown(wxImagePanel* panel) { return CentreOf(panel->GetShownBitmap()); }
    // Parks the pointer off the panel, so that hovering left over from an earlier step or test
    // doesn't affect the bitmap.
    void Away() { MoveTo(Frame(), wxPoint(300, 300)); }
};

TEST_F(ImagePanelTest, ClickOnTheBitmapTogglesTheCheckBoxAndSendsOneClick)
{
    wxImagePanel* panel = Make(1);
    EventLog<wxCommandEvent> clicks(Frame(), wxEVT_BUTTON);
    ClickAt(panel->GetBitmapControl());
    ASSERT_EQ(clicks.ids, std::vector<int>{3801});
    EXPECT_EQ(clicks.objects[0], panel);
    EXPECT_TRUE(panel->IsChecked());
    // The caption counts as part of the same button: it sends the second click and toggles the box
    // back.
    ClickAt(panel->GetCaption());
    EXPECT_EQ(clicks.ids.size(), 2u);
    EXPECT_FALSE(panel->IsChecked());
}

TEST_F(ImagePanelTest, ClickOnTheInnerCheckBoxSendsExactlyOneClick)
{
    wxImagePanel* panel = Make(1);
    EventLog<wxCommandEvent> clicks(Frame(), wxEVT_BUTTON);
    EventLog<wxCommandEvent> checks(Frame(), wxEVT_CHECKBOX);
    ClickAt(panel->GetCheckBox());
    EXPECT_EQ(clicks.ids, std::vector<int>{3801});
    // The native box toggles itself when clicked. If the panel toggled it once more, it would end
    // up unchecked again.
    EXPECT_TRUE(panel->IsChecked());
    // The inner event must not get out, or a listener on the frame would hear of one click twice.
    EXPECT_TRUE(checks.ids.empty());
}

TEST_F(ImagePanelTest, RadioKindIsCheckedByAClickAndStaysChecked)
{
    wxImagePanel* panel = Make(2);
    EXPECT_FALSE(panel->IsChecked());
    EventLog<wxCommandEvent> clicks(Frame(), wxEVT_BUTTON);
    ClickAt(panel->GetBitmapControl());
    EXPECT_EQ(clicks.ids, std::vector<int>{3802});
    EXPECT_TRUE(panel->IsChecked());
    // A click on a checked radio panel still sends its event, though the value doesn't change.
    ClickAt(panel->GetCaption());
    EXPECT_EQ(clicks.ids.size(), 2u);
    EXPECT_TRUE(panel->IsChecked());
}

TEST_F(ImagePanelTest, PressThenReleaseAwayFromThePanelSendsNothing)
{
    wxImagePanel* panel = Make(1);
    EventLog<wxCommandEvent> clicks(Frame(), wxEVT_BUTTON);
    // Press and release have to happen at different places here, so the simulator is driven step
    // by step, with a Settle after each step to let the panel react before the next.
    wxUIActionSimulator sim;
    sim.MouseMove(panel->GetBitmapControl()->ClientToScreen(wxPoint(8, 8)));
    Settle();
    sim.MouseDown();
    Settle();
    EXPECT_TRUE(panel->IsPressing());
    sim.MouseMove(Frame()->ClientToScreen(wxPoint(300, 300)));
    Settle();
    sim.MouseUp();
    Settle();
    EXPECT_TRUE(clicks.ids.empty());
    EXPECT_FALSE(panel->IsChecked());
    EXPECT_FALSE(panel->IsPressing());
}

TEST_F(ImagePanelTest, SpaceReleaseClicksAndOtherKeysAreSwallowed)
{
    wxImagePanel* panel = Make(0, "");
    EventLog<wxCommandEvent> clicks(Frame(), wxEVT_BUTTON);
    bool keyReachedParent = false;
    Frame()->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent&) { keyReachedParent = true; });
    // Hands the key event straight to the panel's handler, so the test doesn't depend on which
    // window has the keyboard focus.
    auto send = [panel](wxEventType type, int code) {
        wxKeyEvent key(type);
        key.m_keyCode = code;
        key.SetEventObject(panel);
        key.SetId(panel->GetId());
        panel->GetEventHandler()->ProcessEvent(key);
    };
    send(wxEVT_KEY_DOWN, WXK_SPACE);
    // Pressing space just arms the panel; the click is sent on release, so one press and release
    // gives one click.
    EXPECT_TRUE(clicks.ids.empty());
    EXPECT_TRUE(panel->IsPressing());
    EXPECT_TRUE(panel->IsHighlighted());
    send(wxEVT_KEY_UP, WXK_SPACE);
    EXPECT_EQ(clicks.ids, std::vector<int>{3800});
    send(wxEVT_KEY_DOWN, 'A');
    send(wxEVT_KEY_UP, 'A');
    EXPECT_EQ(clicks.ids.size(), 1u);
    EXPECT_FALSE(keyReachedParent);
    EXPECT_FALSE(panel->IsChecked());
}

// Space differs from the mouse here: it sends the click but leaves the box as it was, so a
// listener can't take a click to mean that the value has changed.
TEST_F(ImagePanelTest, SpaceClicksWithoutTogglingTheInnerControl)
{
    wxImagePanel* panel = Make(1);
    EventLog<wxCommandEvent> clicks(Frame(), wxEVT_BUTTON);
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = WXK_SPACE;
    panel->GetEventHandler()->ProcessEvent(down);
    wxKeyEvent up(wxEVT_KEY_UP);
    up.m_keyCode = WXK_SPACE;
    panel->GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(clicks.ids.size(), 1u);
    EXPECT_FALSE(panel->IsChecked());
}

TEST_F(ImagePanelTest, BitmapFollowsHoverCheckAndEnabledState)
{
    wxImagePanel* panel = Make(1);
    Away();
    EXPECT_EQ(Shown(panel), kNormal);
    MoveTo(panel->GetBitmapControl(), wxPoint(8, 8));
    EXPECT_TRUE(panel->IsHighlighted());
    EXPECT_EQ(Shown(panel), kHover);
    // The pointer is still over the bitmap, so checked and hovered hold together and the combined
    // bitmap must win over either single one.
    panel->SetValue(true);
    EXPECT_EQ(Shown(panel), kSelectedHover);
    EXPECT_TRUE(panel->GetCurrent());
    Away();
    EXPECT_EQ(Shown(panel), kSelected);
    EXPECT_TRUE(panel->IsActive());

    EXPECT_TRUE(panel->Enable(false));
    EXPECT_EQ(Shown(panel), kDisabled);
    EXPECT_FALSE(panel->GetEnabled());
    EXPECT_FALSE(panel->IsActive());
    // Enable reports whether it changed anything, so disabling a second time returns false.
    EXPECT_FALSE(panel->Enable(false));
    panel->Enable(true);
    // The check state outlives being disabled: the selected bitmap returns without another
    // SetValue.
    EXPECT_EQ(Shown(panel), kSelected);
    EXPECT_TRUE(panel->IsActive());
}

// The palette reads the record without knowing the control: it must follow the control both ways.
TEST_F(ImagePanelTest, CheckStateRecordFollowsTheValueBothWaysWithoutEvents)
{
    for (int kind : {1, 2}) {
        wxImagePanel* panel = Make(kind);
        EventLog<wxCommandEvent> clicks(Frame(), wxEVT_BUTTON);
        for (bool expected : {true, false}) {
            panel->SetExpected(expected);
            // Covers both directions of change. The second round also begins by setting true on a
            // panel that is already checked, which must leave the record right as well.
            for (bool checked : {true, false, true}) {
                panel->SetValue(checked);
                EXPECT_EQ(panel->IsChecked(), checked) << kind;
                EXPECT_EQ(panel->GetCurrent(), checked) << kind;
                EXPECT_EQ(panel->IsActive(), checked == expected) << kind;
            }
            // The value is true at this point, so in the round that expects true the panel would
            // be active if it were still tracked.
            panel->SetTracked(false);
            EXPECT_FALSE(panel->IsActive()) << kind;
            panel->SetTracked(true);
        }
        EXPECT_TRUE(clicks.ids.empty()) << kind;
        // Clears the frame for the next kind. SetSizer(nullptr) deletes the old sizer but not the
        // windows in it, so the panel needs its own Destroy.
        Frame()->SetSizer(nullptr);
        panel->Destroy();
    }
}

TEST_F(ImagePanelTest, DisabledClickSendsNothing)
{
    wxImagePanel* panel = Make(1);
    panel->Enable(false);
    EventLog<wxCommandEvent> clicks(Frame(), wxEVT_BUTTON);
    ClickAt(panel->GetBitmapControl());
    EXPECT_TRUE(clicks.ids.empty());
    EXPECT_FALSE(panel->IsChecked());
}

TEST_F(ImagePanelTest, MissingStateBitmapsFallBackToTheNormalOne)
{
    wxImagePanel* panel = Make(1, "Caption", false);
    Away();
    panel->SetValue(true);
    EXPECT_EQ(Shown(panel), kNormal);
    panel->SetSelectedBitmap(wxNullBitmap); // ignored
    panel->SetSelectedBitmap(SolidBitmap(kSelected));
    // The value is already true. Setting it again means the check doesn't rely on
    // SetSelectedBitmap alone changing what is shown.
    panel->SetValue(true);
    EXPECT_EQ(Shown(panel), kSelected);
    panel->Enable(false);
    EXPECT_EQ(Shown(panel), kSelected); // no disabled bitmap: the last one stays
}

TEST_F(ImagePanelTest, WithoutAValidBitmapThereIsNoBitmapControl)
{
    auto* panel = new wxImagePanel(Frame(), 3810, wxNullBitmap, "Only text", 0);
    EXPECT_EQ(panel->GetBitmapControl(), nullptr);
    // Kind 0 has no inner control to hold a value, so the call must leave the panel unchecked.
    panel->SetValue(true);
    EXPECT_FALSE(panel->IsChecked());
    EXPECT_TRUE(panel->IsLocked());
    // The minimum width is expected to be one pixel above the current width: a panel 80 wide must
    // ask for 81.
    EXPECT_EQ(panel->GetMinSize().x, panel->GetSize().x + 1);
}

TEST_F(ImagePanelTest, ToolTipReachesEveryPart)
{
    wxImagePanel* panel = Make(2);
    panel->SetToolTip("Tip");
    // The casts give the list one element type; with pointers to different classes, the type of
    // the braced list couldn't be deduced.
    for (wxWindow* part : {static_cast<wxWindow*>(panel), static_cast<wxWindow*>(panel->GetRadioButton()),
                           static_cast<wxWindow*>(panel->GetBitmapControl()),
                           static_cast<wxWindow*>(panel->GetCaption())}) {
        ASSERT_NE(part->GetToolTip(), nullptr);
        EXPECT_EQ(part->GetToolTip()->GetTip(), "Tip");
    }
    EXPECT_FALSE(panel->IsLocked());
}

} // namespace
