/*
 * Exercises the automatic filling palette in real windows, with the controller and its imposition
 * list behind it. Tests change the current imposition or click controls, then read back labels,
 * enabled states, undo names and the notebook's selection. A change made directly to an imposition
 * while the palette is open needs UpdateCounts before the labels are read; one made before
 * OpenPalette is picked up when the palette is built.
 */
#include "palettes/autofillframe.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>

#include "engine/controlids.h"
#include "foundation/langtext.h"
#include "model/impolist.h"
#include "palettes/paletteids.h"
#include "palettes/palettetable.h"
#include "widgets/paletteids.h"
#include "tests/palettes/palettewindowfixture.h"
#include "widgets/label.h"
#include "widgets/palettepanel.h"
#include "widgets/spintext.h"

namespace {

class AutoFillFrameTest : public PaletteWindowFixture {
protected:
    void OpenPalette()
    {
        Open(BuildAutoFillPalette(&Main(), Controller()));
        m_frame = dynamic_cast<wxAutoFillFrame*>(&Palette());
        // ASSERT_NE returns from the function it stands in, so OpenPalette has to be void. Frame()
        // may be used only after this has passed.
        ASSERT_NE(m_frame, nullptr);
    }
    wxAutoFillFrame& Frame() { return *m_frame; }
    ImpoList& List() { return Controller().GetImpoList(); }

    // Three impositions, the first one current.
    void AddTwoImpositions()
    {
        // The key is taken before the additions so that the first imposition can be made current
        // again, whichever one is current after them.
        const int first = Current().GetKey();
        List().AddImpo(-1);
        List().AddImpo(-1);
        List().SetCurrentImpo(first, false);
    }
    void MakeCurrent(int index)
    {
        // The list selects by key, so the place in the list is translated first.
        List().SetCurrentImpo(List().GetImpoAt(index)->GetKey(), false);
        Frame().UpdateCounts();
    }
    wxCheckBox* EnableCheck() { return Frame().GetPanel()->GetEnableCheck(); }

private:
    wxAutoFillFrame* m_frame = nullptr;
};

TEST_F(AutoFillFrameTest, EveryControlHasItsOptionId)
{
    OpenPalette();
    EXPECT_EQ(Frame().GetId(), PaletteId::kAutoFillPalette);
    EXPECT_EQ(Frame().GetKey(), "autofill");
    EXPECT_EQ(Frame().GetCaption(), LangText("AUTOFILL/TITLE"));
    ASSERT_NE(EnableCheck(), nullptr);
    EXPECT_EQ(EnableCheck()->GetId(), ControlId::kAutoFillCheck);
    Find<wxCheckBox>(ControlId::kAutoFillLimitOn);
    Find<wxLabel>(ControlId::kAutoFillLimitLabel);
    Find<SpinText>(ControlId::kAutoFillLimit);
    EXPECT_EQ(Frame().GetPreviousButton()->GetId(), 3858);
    EXPECT_EQ(Frame().GetNextButton()->GetId(), 3859);
}

// A single imposition has no neighbour, so both buttons start disabled. With three, the first can
// only go forward, the middle one both ways and the last only back.
TEST_F(AutoFillFrameTest, NavigationButtonsFollowThePlaceOfTheImposition)
{
    OpenPalette();
    EXPECT_FALSE(Frame().GetPreviousButton()->IsEnabled());
    EXPECT_FALSE(Frame().GetNextButton()->IsEnabled());
    AddTwoImpositions();
    struct Case {
        int index;
        bool previous;
        bool next;
    };
    for (const Case& c : {Case{0, false, true}, Case{1, true, true}, Case{2, true, false}}) {
        MakeCurrent(c.index);
        EXPECT_EQ(Frame().GetPreviousButton()->IsEnabled(), c.previous) << c.index;
        EXPECT_EQ(Frame().GetNextButton()->IsEnabled(), c.next) << c.index;
    }
}

TEST_F(AutoFillFrameTest, TheButtonsMoveThroughTheNotebook)
{
    AddTwoImpositions();
    // Sized as the impositions notebook is: the toolkit refuses tabs in no room at all.
    auto* notebook = new wxNotebook(&Main(), PaletteId::kImpoNotebook, wxDefaultPosition, wxSize(300, 200));
    // The pages go in before the handler is bound, so no event from adding them can reach Frame()
    // while m_frame is still null.
    for (int i = 0; i < 3; ++i)
        notebook->AddPage(new wxPanel(notebook), wxString::Format("%i", i + 1));
    // As the impositions notebook does: the tab makes its imposition current.
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        // Tab and imposition share the same index, which is why the notebook gets exactly three
        // pages.
        List().SetCurrentImpo(List().GetImpoAt(event.GetSelection())->GetKey(), false);
        Controller().RefreshAllViews();
        Frame().UpdateCounts();
    });
    OpenPalette();
    ClickAt(Frame().GetNextButton());
    EXPECT_EQ(notebook->GetSelection(), 1);
    EXPECT_EQ(&Current(), List().GetImpoAt(1));
    ClickAt(Frame().GetNextButton());
    EXPECT_EQ(&Current(), List().GetImpoAt(2));
    EXPECT_FALSE(Frame().GetNextButton()->IsEnabled());
    // The notebook's new page took the focus and so raised the main window; the palette, its
    // own focused button now disabled, could not take it back. A window manager keeps the
    // palette above the main window; Xvfb has none.
    Frame().Raise();
    Settle();
    ClickAt(Frame().GetPreviousButton());
    EXPECT_EQ(&Current(), List().GetImpoAt(1));
    // The handler captures this test, so the notebook is removed before the test ends.
    notebook->Destroy();
}

// A count of -1 is no number to show: both values read as a dash, and the full count is disabled
// together with its caption.
TEST_F(AutoFillFrameTest, CountsBeforeTheFirstAssignmentAreUnset)
{
    OpenPalette();
    // As an imposition is before its first page assignment.
    Current().unplacedPageCount = -1;
    Frame().UpdateCounts();
    EXPECT_EQ(Frame().GetFullValue()->GetShownLabel(), "-");
    EXPECT_EQ(Frame().GetLeftValue()->GetShownLabel(), "-");
    EXPECT_FALSE(Frame().GetFullValue()->IsEnabled());
    EXPECT_FALSE(Frame().GetFullCaption()->IsEnabled());
}

// A 2 by 4 grid has 8 positions, or 16 places with the backs. Front and back of a position get the
// same page here, so 16 places hold 8 different pages and the unique count has to stay below 16.
TEST_F(AutoFillFrameTest, RepeatedBacksCountOnce)
{
    Current().SetGridSize(2, 4, false);
    bool refresh = false;
    Current().SetOption(ControlId::kTwoSided, true, refresh);
    for (int i = 0; i < 8; ++i) {
        Current().positions.at(static_cast<size_t>(i)).SetPageRef(0, i, false, false);
        Current().positions.at(static_cast<size_t>(i)).SetPageRef(0, i, false, true);
    }
    OpenPalette();
    EXPECT_EQ(Frame().GetUniqueCaption()->GetShownLabel(), LangText("AUTOFILL/POSUNIQ"));
    EXPECT_LT(wxAtoi(Frame().GetUniqueValue()->GetShownLabel()), 16);
    EXPECT_TRUE(Frame().GetUniqueCaption()->IsEnabled());
}

TEST_F(AutoFillFrameTest, TheLimitStartsAtTheSheetCount)
{
    OpenPalette();
    // Without automatic filling the limit is out of reach.
    for (int id : {ControlId::kAutoFillLimitOn, ControlId::kAutoFillLimitLabel, ControlId::kAutoFillLimit})
        EXPECT_FALSE(Find<wxWindow>(id)->IsEnabled()) << id;
    EXPECT_TRUE(FieldText(ControlId::kAutoFillLimit).empty());

    ClickBox(EnableCheck());
    EXPECT_TRUE(Controller().GetAutoFillCheck());
    EXPECT_EQ(LastUndoName(), LangText("UNDO/AUTOFILLENABLE"));
    ASSERT_TRUE(Find<wxCheckBox>(ControlId::kAutoFillLimitOn)->IsEnabled());
    // Read before the limit is switched on, so the expected value does not depend on what that
    // click changes.
    const int sheets = Current().GetSheetCount();
    ClickBox(Find<wxCheckBox>(ControlId::kAutoFillLimitOn));
    EXPECT_EQ(LastUndoName(), LangText("UNDO/AUTOFILLMAX"));
    EXPECT_TRUE(Find<wxCheckBox>(ControlId::kAutoFillLimitOn)->GetValue());
    EXPECT_EQ(FieldText(ControlId::kAutoFillLimit), wxString::Format("%i", sheets));
    EXPECT_TRUE(Find<SpinText>(ControlId::kAutoFillLimit)->IsEnabled());
}

// The name grows to 450 characters, 10 plus 20 times 22, far more than the palette can show. The
// width is taken beforehand, and both the window and the name label have to stay within it once
// the layout has settled.
TEST_F(AutoFillFrameTest, ALongNameIsCutNotWidened)
{
    OpenPalette();
    const int width = Frame().GetSize().x;
    wxString name = "Imposition";
    for (int i = 0; i < 20; ++i)
        name += " with a very long name";
    Current().SetName(name);
    Frame().UpdateCounts();
    Frame().GetPanel()->UpdateFrame();
    Settle();
    EXPECT_EQ(Frame().GetSize().x, width);
    EXPECT_LE(Frame().GetNameLabel()->GetSize().x, width);
}

} // namespace
