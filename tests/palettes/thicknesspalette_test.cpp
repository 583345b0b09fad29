/*
 * Tests the palette for paper thickness and creep against the current imposition. The fixture
 * opens the palette before each test, which then clicks boxes and labels or types shifts and
 * checks how the controls depend on each other, the undo steps and the two illustrations. What an
 * illustration shows is judged partly by its values and partly by counting its cyan pixels in a
 * picture of the window.
 */
#include "palettes/thicknesspalette.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/stattext.h>

#include "engine/controlids.h"
#include "foundation/langtext.h"
#include "model/impolist.h"
#include "palettes/obrazekposunu.h"
#include "palettes/paletteids.h"
#include "palettes/palettetable.h"
#include "tests/palettes/palettewindowfixture.h"
#include "tests/support/windowshot.h"
#include "widgets/label.h"
#include "widgets/paletteframe.h"
#include "widgets/palettepanel.h"
#include "widgets/spintext.h"

namespace {

// The colour of the page area in the illustrations. It has to be the exact colour they are drawn
// with, as the count below accepts no near match.
const wxColour kCyan(200, 255, 255);

class ThicknessPaletteTest : public PaletteWindowFixture {
protected:
    // Runs after the base fixture is complete, so the main window and the controller are there to
    // build the palette on.
    ThicknessPaletteTest() { Open(BuildThicknessPalette(&Main(), Controller())); }

    wxCheckBox* EnableCheck() { return Palette().GetPanel()->GetEnableCheck(); }
    wxCheckBox* Box(int id) { return Find<wxCheckBox>(id); }
    bool Enabled(int id) { return Find<wxWindow>(id)->IsEnabled(); }

    // Cyan pixels of the illustration as the screen shows it.
    int CyanPixels(int illustrationId, const wxString& shotName)
    {
        // The picture is read where the server has the palette.
        WaitUntilPlaced(&Palette());
        const wxImage shot = ShootWindow(&Palette());
        KeepShot(shot, shotName);
        // Counts only inside the illustration's own window and only exact matches, so blended
        // pixels along an edge are left out.
        return CountPixels(shot, &Palette(), Find<wxWindow>(illustrationId),
                           [](int r, int g, int b) { return wxColour(r, g, b) == kCyan; });
    }
};

TEST_F(ThicknessPaletteTest, EveryControlHasItsOptionId)
{
    EXPECT_EQ(Palette().GetId(), PaletteId::kThicknessPalette);
    EXPECT_EQ(Palette().GetKey(), "ofset");
    EXPECT_EQ(Palette().GetCaption(), LangText("THICKNESS/TITLE"));
    ASSERT_NE(EnableCheck(), nullptr);
    EXPECT_EQ(EnableCheck()->GetId(), ControlId::kCreepOn);
    for (int id : {ControlId::kFollowPrevious, ControlId::kCreepOutward, ControlId::kCreepInward})
        Box(id);
    for (int id : {ControlId::kPaperThickness, ControlId::kOutwardShift, ControlId::kInwardShift})
        Find<SpinText>(id);
    Find<wxLabel>(ControlId::kOutwardLabel);
    Find<wxLabel>(ControlId::kInwardLabel);
    Find<wxObrazekPosunu>(ControlId::kOutwardShiftShown);
    Find<wxObrazekPosunu>(ControlId::kInwardShiftShown);
    Find<wxStaticText>(ControlId::kCreepInfo);
    EXPECT_EQ(Box(ControlId::kFollowPrevious)->GetName(), "check");
}

TEST_F(ThicknessPaletteTest, EnablingCreepTurnsInwardOn)
{
    ASSERT_FALSE(EnableCheck()->GetValue());
    const size_t steps = UndoCount();
    ClickBox(EnableCheck());
    // Two boxes change, creep itself and the inward one, but the click is a single step to undo.
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/THICKNESS"));
    EXPECT_TRUE(EnableCheck()->GetValue());
    EXPECT_TRUE(Box(ControlId::kCreepInward)->GetValue());
    EXPECT_FALSE(Box(ControlId::kCreepOutward)->GetValue());
    EXPECT_TRUE(Enabled(ControlId::kInwardShift));
    // Each shift field follows the box of its own direction, so the outward one stays disabled.
    EXPECT_FALSE(Enabled(ControlId::kOutwardShift));
    EXPECT_TRUE(Enabled(ControlId::kPaperThickness));
}

TEST_F(ThicknessPaletteTest, OutwardOffWithInwardOffEndsCreep)
{
    // Clicked while creep is off: choosing a direction switches creep on by itself.
    ClickBox(Box(ControlId::kCreepOutward));
    ASSERT_TRUE(EnableCheck()->GetValue());
    ASSERT_TRUE(Box(ControlId::kCreepOutward)->GetValue());
    // A click toggles the box, so it is made only if inward is on; otherwise it would turn on the
    // direction that has to be off here.
    if (Box(ControlId::kCreepInward)->GetValue())
        ClickBox(Box(ControlId::kCreepInward));
    ClickBox(Box(ControlId::kCreepOutward));
    EXPECT_FALSE(Box(ControlId::kCreepOutward)->GetValue());
    EXPECT_FALSE(EnableCheck()->GetValue());
}

TEST_F(ThicknessPaletteTest, TheOutwardLabelActsAsItsBox)
{
    const size_t steps = UndoCount();
    ClickAt(Find<wxLabel>(ControlId::kOutwardLabel));
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/THICKNESS"));
    EXPECT_TRUE(Box(ControlId::kCreepOutward)->GetValue());
    ClickAt(Find<wxLabel>(ControlId::kOutwardLabel));
    EXPECT_FALSE(Box(ControlId::kCreepOutward)->GetValue());
}

TEST_F(ThicknessPaletteTest, TheFollowBoxShowsOnlyWhereAnImpositionCanFollow)
{
    EXPECT_FALSE(Box(ControlId::kFollowPrevious)->IsShown());
    // Measured while the follow box is hidden. The palette has to grow when the box appears and
    // return to exactly this height when it goes.
    const int heightAlone = Palette().GetDefaultSize().y;
    ClickBox(EnableCheck());
    ImpoList& list = Controller().GetImpoList();
    const int second = list.AddImpo(-1);
    list.SetCurrentImpo(second, false);
    // The list was changed directly and not through the controller, so the views have to be told.
    // GoToSheet below needs only the pending events.
    RefreshViews();
    EXPECT_TRUE(Box(ControlId::kFollowPrevious)->IsShown());
    EXPECT_GT(Palette().GetDefaultSize().y, heightAlone);
    // Moving to the first imposition through the navigation hides it again.
    Controller().GoToSheet(wxImpoController::kVeryFirstSheetId);
    Settle();
    EXPECT_FALSE(Box(ControlId::kFollowPrevious)->IsShown());
    EXPECT_EQ(Palette().GetDefaultSize().y, heightAlone);
}

TEST_F(ThicknessPaletteTest, TypedShiftsReachTheIllustrations)
{
    // Switches on the outward direction, without which its shift field would not take any typing.
    ClickBox(Box(ControlId::kCreepOutward));
    // Counted before anything is typed, as the picture to compare with later.
    const int cyanAtZero = CyanPixels(ControlId::kOutwardShiftShown, "thickness-zero");
    TypeInto(ControlId::kPaperThickness, "0.1");
    EXPECT_EQ(LastUndoName(), LangText("UNDO/THICKNESS"));
    TypeInto(ControlId::kOutwardShift, "2");
    EXPECT_EQ(LastUndoName(), LangText("UNDO/THICKNESS"));
    double shown = 0;
    bool valid = false;
    // The expected value is read from the imposition and not written here as 2, so the check ties
    // the illustration to what the job holds.
    ASSERT_TRUE(Current().GetValue(ControlId::kOutwardShift, shown, valid));
    EXPECT_DOUBLE_EQ(Find<wxObrazekPosunu>(ControlId::kOutwardShiftShown)->GetValue(), shown);
    const int cyanAtTwo = CyanPixels(ControlId::kOutwardShiftShown, "thickness-outward");
    // The page edge moved with the shift: the cyan page area changed.
    EXPECT_NE(cyanAtTwo, cyanAtZero);
    EXPECT_GT(cyanAtZero, 0);
    EXPECT_TRUE(Find<wxStaticText>(ControlId::kCreepInfo)->GetLabel().StartsWith(LangText("THICKNESS/CORRINFO")));
}

TEST_F(ThicknessPaletteTest, TheIllustrationsTakeTheJobsUnit)
{
    Controller().SetLengthUnits(kUnitInchQuote);
    Settle();
    auto* illustration = Find<wxObrazekPosunu>(ControlId::kInwardShiftShown);
    EXPECT_EQ(illustration->GetUnit(), kUnitInchQuote);
    // The scale is in pixels for one unit, and the illustration's width stands for 10 mm, which is
    // 10 / 25.4 = 0.3937 inch. A width of 100 pixels would give 254 pixels to the inch.
    EXPECT_NEAR(illustration->GetScale(), illustration->GetSize().x / (10 / 25.4), 1e-9);
}

} // namespace
