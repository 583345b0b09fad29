/*
 * Checks the record a tracked check box keeps of its value, expected value and enabled state, and
 * how that record drives the palette around it. The first test needs no window; the others build a
 * floating palette holding one box, change the box by click or by call, and run a UI update where
 * the effect depends on one.
 */
#include "palettes/pcheckbox.h"

#include <gtest/gtest.h>

#include <memory>

#include <wx/app.h>

#include "app/impocontroller.h"
#include "mainwindow/mainframe.h"
#include "tests/palettes/palettefixture.h"
#include "tests/widgets/widgettestsupport.h"
#include "widgets/captionbutton.h"
#include "widgets/paletteframe.h"
#include "widgets/palettepanel.h"

namespace {

TEST(PCheckBoxTest, IsCreatedByClassNameWithTheInitialRecord)
{
    // wxWidgets makes the object by its registered class name with the default constructor, so no
    // native window exists yet. An unknown name gives null, which the assertion below catches.
    std::unique_ptr<wxObject> object(wxCreateDynamicObject("wxPCheckBox"));
    auto* box = dynamic_cast<wxPCheckBox*>(object.get());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTracked());
    EXPECT_TRUE(box->GetExpected());
    EXPECT_FALSE(box->GetCurrent());
    EXPECT_TRUE(box->GetEnabled());
    // Enabled, but the current value false differs from the expected true, so the box is not
    // active.
    EXPECT_FALSE(box->IsActive());
}

// The box is a child of the palette's panel and goes with it, so m_box must not be used once a
// test has destroyed its palette.
class PCheckBoxPaletteTest : public PaletteFixture {
protected:
    // A palette with an expand button and one box shown only while expanded.
    wxPaletteFrame* BuildPalette(bool expandedOnly)
    {
        auto* palette = new wxPaletteFrame(m_frame, wxID_ANY, "Boxes", "boxes", wxString(), 0, DockFloating,
                                           &Controller(), PaletteMinimiseButton | PaletteCloseButton
                                                              | PaletteExpandButton,
                                           false, 0, false, 1);
        m_box = new wxPCheckBox(palette->GetPanel(), wxID_ANY, "Tracked box");
        palette->AddControl(m_box, 5, false, expandedOnly, 65535, 240, 0);
        palette->CompleteConstruction();
        palette->Show();
        palette->Move(300, 200);
        // Clicks use screen positions, so the palette has to be at its place before a test aims at
        // the box.
        WaitUntilPlaced(palette);
        return palette;
    }
    static void UpdateUI(wxWindow* window)
    {
        // The recursive flag carries the update to child windows too, so one call on the palette
        // reaches the panel and the box.
        window->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        Settle();
    }

    wxPCheckBox* m_box = nullptr;
};

// The click reaches the palette as a plain box's would, and the record follows it.
TEST_F(PCheckBoxPaletteTest, AClickIsRecordedAndTravelsOn)
{
    wxPaletteFrame* palette = BuildPalette(false);
    // Listens on the palette, not the box: an entry here proves the command event climbed through
    // the parents after the box recorded it.
    EventLog<wxCommandEvent> clicks(palette, wxEVT_CHECKBOX);
    Click(m_box, wxPoint(8, m_box->GetSize().y / 2));
    ASSERT_EQ(clicks.ids.size(), 1u);
    EXPECT_TRUE(m_box->GetValue());
    EXPECT_TRUE(m_box->GetCurrent());
    EXPECT_TRUE(m_box->IsActive());
    palette->Destroy();
}

TEST_F(PCheckBoxPaletteTest, SettingTheValueAndDisablingAreRecorded)
{
    wxPaletteFrame* palette = BuildPalette(false);
    // A wxCheckBox sends no event when its value is set by code, so the record has to follow from
    // the call itself.
    m_box->SetValue(true);
    EXPECT_TRUE(m_box->GetCurrent());
    m_box->Disable();
    UpdateUI(palette);
    EXPECT_FALSE(m_box->GetEnabled());
    // The value is still true here; being disabled is enough to make the box inactive.
    EXPECT_FALSE(m_box->IsActive());
    m_box->Enable();
    UpdateUI(palette);
    EXPECT_TRUE(m_box->IsActive());
    // Box ticked and enabled as before; only the expectation changes, and current true against
    // expected false ends the active state.
    m_box->SetExpected(false);
    EXPECT_FALSE(m_box->IsActive());
    palette->Destroy();
}

// A set box that only the expanded palette shows keeps the palette expanded.
TEST_F(PCheckBoxPaletteTest, ACheckedExpandedOnlyBoxHoldsThePaletteExpanded)
{
    wxPaletteFrame* palette = BuildPalette(true);
    wxPalettePanel* panel = palette->GetPanel();
    // The box shows only while expanded, so the panel must open before the pointer can reach it.
    panel->Expand();
    UpdateUI(palette);
    ASSERT_EQ(panel->GetState(), wxPalettePanel::Expanded);
    EXPECT_TRUE(panel->GetExpandButton()->IsEnabled());

    Click(m_box, wxPoint(8, m_box->GetSize().y / 2));
    UpdateUI(palette);
    EXPECT_TRUE(panel->IsForcedExpanded());
    EXPECT_FALSE(panel->GetExpandButton()->IsEnabled());

    // Set from outside while the palette is normal: the next update expands it.
    Click(m_box, wxPoint(8, m_box->GetSize().y / 2));
    UpdateUI(palette);
    EXPECT_TRUE(panel->GetExpandButton()->IsEnabled());
    // Sends the button's own event straight to its handler, collapsing the panel without the
    // pointer. This works only after the box was unticked, since a ticked one disables the button.
    wxCommandEvent collapse(wxEVT_BUTTON, panel->GetExpandButton()->GetId());
    collapse.SetEventObject(panel->GetExpandButton());
    panel->GetExpandButton()->GetEventHandler()->ProcessEvent(collapse);
    UpdateUI(palette);
    ASSERT_EQ(panel->GetState(), wxPalettePanel::Normal);
    // The box is hidden now, so it cannot be clicked; the value is set by call and the next update
    // pass has to notice it.
    m_box->SetValue(true);
    UpdateUI(palette);
    EXPECT_EQ(panel->GetState(), wxPalettePanel::Expanded);
    EXPECT_FALSE(panel->GetExpandButton()->IsEnabled());
    palette->Destroy();
}

} // namespace
