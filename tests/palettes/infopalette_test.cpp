/*
 * Drives the info palette as a user would, with typed values, clicks and selections, and checks
 * the imposition, the undo list and what is on screen. Edits made through the controls are read
 * back from Current(). Where a test changes Current() directly, it refreshes the views or selects
 * positions afterwards, so that the controls catch up before they are read. The page follows the
 * selection, while folding, expanding and the job mode decide which groups of a page can be seen.
 */
#include "palettes/infopalette.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>

#include "engine/controlids.h"
#include "foundation/langtext.h"
#include "palettes/correctionpanel.h"
#include "palettes/orderpanel.h"
#include "palettes/paletteids.h"
#include "tests/palettes/palettewindowfixture.h"
#include "tests/support/windowshot.h"
#include "widgets/captionbutton.h"
#include "widgets/infoframe.h"
#include "widgets/lockpanel.h"
#include "widgets/paletteframe.h"
#include "widgets/paletteids.h"
#include "widgets/palettepanel.h"
#include "widgets/spintext.h"
#include "widgets/zarovnani.h"

namespace {

class InfoPaletteTest : public PaletteWindowFixture {
protected:
    // Starts each test with a 2 by 2 grid, which has one row gap and one column gap. The grid
    // comes first so that the palette is built on it, and an earlier palette with the same id is
    // closed so that lookups by id reach the new one.
    InfoPaletteTest()
    {
        Current().SetGridSize(2, 2, false);
        Current().Recalculate(false);
        CloseOpenedPalette(PaletteId::kInfoPalette);
        Open(BuildInfoPalette(&Main(), Controller()));
    }

    // Counts from zero: 0 is the page without a selection, 1 the page for selected positions.
    int Page() { return Palette().GetCurrentPage(); }
    bool IsShownOnScreen(int id) { return Find<wxWindow>(id)->IsShownOnScreen(); }
};

TEST_F(InfoPaletteTest, EveryControlHasItsOptionId)
{
    EXPECT_EQ(Palette().GetId(), PaletteId::kInfoPalette);
    EXPECT_EQ(Palette().GetKey(), "IPanel");
    EXPECT_NE(dynamic_cast<wxInfoFrame*>(&Palette()), nullptr);
    EXPECT_TRUE(Palette().PrefersFirstPlace());
    // Nothing is expected of the results here; the loop leaves it to Find to notice a group that
    // is absent or of another type.
    for (int id : {PaletteId::kMarginsGroup, PaletteId::kCellSizeGroup, PaletteId::kSpacingGroup,
                   PaletteId::kBleedsGroup, PaletteId::kPositionSizeGroup})
        Find<wxLockPanel>(id);
    EXPECT_NE(Find<wxLockPanel>(PaletteId::kMarginsGroup)->GetLockButton(), nullptr);
    EXPECT_EQ(Find<wxLockPanel>(PaletteId::kCellSizeGroup)->GetLockButton(), nullptr);
    // Walks the ids as one unbroken range, so each id from kMarginLeft to kSelectedWidth must
    // belong to a SpinText. Another kind of control given an id in between would break this loop.
    for (int id = ControlId::kMarginLeft; id <= ControlId::kSelectedWidth; ++id)
        Find<SpinText>(id);
    for (int id : {ControlId::kAutoMargins, ControlId::kAutoBleeds, ControlId::kNoMargins})
        Find<wxCheckBox>(id);
    // The third state is needed because some gaps can be automatic while others are fixed.
    EXPECT_TRUE(Find<wxCheckBox>(ControlId::kAutoSpacing)->Is3State());
    Find<wxOrderPanel>(PaletteId::kOrderPanel);
    Find<wxCorrectionPanel>(PaletteId::kCorrectionPanel);
    Find<wxZarovnani>(ControlId::kPositionAlign);
    // Page 1 after construction, the palette's panel with minimise and expand buttons only.
    EXPECT_EQ(Page(), 0);
    EXPECT_NE(Palette().GetPanel()->GetMinimiseButton(), nullptr);
    EXPECT_NE(Palette().GetPanel()->GetExpandButton(), nullptr);
    EXPECT_EQ(Palette().GetPanel()->GetCloseButton(), nullptr);
    EXPECT_TRUE(Palette().GetPanel()->IsVerticalCaption());
}

TEST_F(InfoPaletteTest, ThePageFollowsTheSelection)
{
    SelectPositions({0});
    EXPECT_EQ(Page(), 1);
    EXPECT_TRUE(IsShownOnScreen(PaletteId::kOrderPanel));
    EXPECT_FALSE(IsShownOnScreen(PaletteId::kMarginsGroup));
    // An unchanged selection keeps the page, and the palette keeps its size.
    const wxSize size = Palette().GetSize();
    // Refreshes without touching the selection, so a page switch or a resize here could only come
    // from the refresh itself.
    RefreshViews();
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(Palette().GetSize(), size);
    SelectPositions({});
    EXPECT_EQ(Page(), 0);
    EXPECT_TRUE(IsShownOnScreen(PaletteId::kMarginsGroup));
}

TEST_F(InfoPaletteTest, TypedValuesReachTheImpositionWithTheirUndoNames)
{
    struct Case {
        int id;
        const char* typed;
        const char* undoKey;
    };
    // Each row names a field, the text typed into it and the undo step expected from it.
    // kMarginLeft + 2 is the top margin, as the check after the loop shows.
    const Case cases[] = {
        {ControlId::kMarginLeft + 2, "12", "UNDO/MARGIN"},
        {ControlId::kBleedLeft, "3", "UNDO/BLEED"},
        {ControlId::kRowSpacing, "4", "UNDO/ROWSPACE"},
        {ControlId::kAllWidth, "50", "UNDO/COLWIDTH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Taken anew in each pass, so every typed value must add exactly one step of its own.
        const size_t steps = UndoCount();
        TypeInto(c.id, c.typed);
        EXPECT_EQ(UndoCount(), steps + 1);
        EXPECT_EQ(LastUndoName(), LangText(c.undoKey));
        double value = 0;
        bool valid = false;
        // GetValue answers in two ways: the result says whether the id was handled, and valid
        // whether there is one number to give. Both are needed before value means anything.
        ASSERT_TRUE(Current().GetValue(c.id, value, valid));
        EXPECT_TRUE(valid);
        EXPECT_DOUBLE_EQ(value, wxAtof(c.typed));
    }
    EXPECT_DOUBLE_EQ(Current().margins.GetTop(), 12);
    // A typed margin ends automatic margins.
    EXPECT_FALSE(Find<wxCheckBox>(ControlId::kAutoMargins)->GetValue());
}

TEST_F(InfoPaletteTest, FieldsKeepTheirMinimums)
{
    // A value below the minimum is raised to it, not refused: -5 becomes 0 for a margin, and 0
    // becomes 0.1 for a height.
    TypeInto(ControlId::kMarginLeft, "-5");
    EXPECT_DOUBLE_EQ(Current().margins.GetLeft(), 0);
    TypeInto(ControlId::kAllHeight, "0");
    double height = 0;
    bool valid = false;
    // If the call gave no value, height would stay 0 and the comparison with 0.1 would fail.
    Current().GetValue(ControlId::kAllHeight, height, valid);
    EXPECT_DOUBLE_EQ(height, 0.1);
}

TEST_F(InfoPaletteTest, LockingTheMarginsCopiesTheTopMargin)
{
    // Top and left get different values, so the result shows which one wins: after locking, all
    // four sides are 10 and the 5 is gone.
    TypeInto(ControlId::kMarginLeft + 2, "10");
    TypeInto(ControlId::kMarginLeft, "5");
    auto* margins = Find<wxLockPanel>(PaletteId::kMarginsGroup);
    const size_t steps = UndoCount();
    ClickAt(margins->GetLockButton());
    // Four sides change, yet the lock is a single step to undo.
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/LOCK"));
    EXPECT_TRUE(margins->IsLocked());
    for (int side = 0; side < 4; ++side)
        EXPECT_DOUBLE_EQ(Current().margins.GetSide(side), 10) << side;
    EXPECT_EQ(FieldText(ControlId::kMarginLeft), FieldText(ControlId::kMarginLeft + 2));
    // Only the top margin can be typed.
    EXPECT_TRUE(Find<SpinText>(ControlId::kMarginLeft + 2)->IsEnabled());
    // The other three sides only repeat the top margin while locked, so their fields are disabled.
    for (int id : {ControlId::kMarginLeft, ControlId::kMarginLeft + 1, ControlId::kMarginBottom})
        EXPECT_FALSE(Find<SpinText>(id)->IsEnabled()) << id;
}

TEST_F(InfoPaletteTest, NoMarginZeroesAndFoldsThePalette)
{
    // Margin and bleed start above zero, otherwise the zeros expected later would prove nothing.
    TypeInto(ControlId::kMarginLeft + 2, "8");
    TypeInto(ControlId::kBleedLeft, "3");
    // Has to follow the typing: a typed margin switches automatic margins off, so this click
    // switches them on, and typing afterwards would undo it.
    ClickBox(Find<wxCheckBox>(ControlId::kAutoMargins));
    ASSERT_TRUE(Find<wxCheckBox>(ControlId::kAutoMargins)->GetValue());
    // Measured before folding, for comparison once the palette is unfolded again.
    const wxSize normal = Palette().GetSize();

    ClickBox(Find<wxCheckBox>(ControlId::kNoMargins));
    EXPECT_EQ(LastUndoName(), LangText("UNDO/NOMARGIN"));
    for (int side = 0; side < 4; ++side) {
        EXPECT_DOUBLE_EQ(Current().margins.GetSide(side), 0);
        EXPECT_DOUBLE_EQ(Current().bleeds.GetSide(side), 0);
    }
    // Only automatic gaps have to be zero; a gap the user has fixed may keep its value.
    for (const GridGap& gap : Current().rowGaps)
        EXPECT_TRUE(gap.fixed || gap.value == 0);
    EXPECT_FALSE(Find<wxCheckBox>(ControlId::kAutoMargins)->GetValue());
    EXPECT_FALSE(Find<wxCheckBox>(ControlId::kAutoBleeds)->GetValue());
    EXPECT_TRUE(Palette().GetPanel()->IsMinimised());
    // The box that folds the palette must stay in view, as it is also the way to unfold it.
    EXPECT_TRUE(IsShownOnScreen(ControlId::kNoMargins));
    EXPECT_FALSE(IsShownOnScreen(ControlId::kAutoMargins));
    EXPECT_FALSE(IsShownOnScreen(PaletteId::kMarginsGroup));
    KeepShot(ShootWindow(&Palette()), "infopalette-nomargin");

    ClickBox(Find<wxCheckBox>(ControlId::kNoMargins));
    EXPECT_FALSE(Palette().GetPanel()->IsMinimised());
    EXPECT_TRUE(IsShownOnScreen(PaletteId::kMarginsGroup));
    EXPECT_EQ(Palette().GetSize(), normal);
}

TEST_F(InfoPaletteTest, TheSpacingBoxIsNeverLeftUndetermined)
{
    // One fixed row gap against one automatic column gap gives the box its undetermined state. The
    // refresh is needed because the gaps were changed behind the palette's back.
    Current().rowGaps.at(0).fixed = true;
    Current().columnGaps.at(0).fixed = false;
    RefreshViews();
    auto* spacing = Find<wxCheckBox>(ControlId::kAutoSpacing);
    EXPECT_EQ(spacing->Get3StateValue(), wxCHK_UNDETERMINED);
    // Whatever state the click leaves, all gaps follow it.
    for (int click = 0; click < 3; ++click) {
        // Three clicks are enough to pass through all the states of a three-state box, so an
        // undetermined one in the cycle would be caught.
        SCOPED_TRACE(click);
        ClickBox(spacing);
        EXPECT_NE(spacing->Get3StateValue(), wxCHK_UNDETERMINED);
        const bool automatic = spacing->Get3StateValue() == wxCHK_CHECKED;
        // The gaps store the opposite of the box: ticked means automatic, so fixed must be false
        // in both lists.
        for (const auto* gaps : {&Current().rowGaps, &Current().columnGaps}) {
            for (const GridGap& gap : *gaps)
                EXPECT_EQ(gap.fixed, !automatic);
        }
    }
    EXPECT_EQ(LastUndoName(), LangText("UNDO/AUTOSPACE"));
}

TEST_F(InfoPaletteTest, OneRowSpacingShowsTheColumnGapOnlyWhileLocked)
{
    // One row with two columns leaves a single column gap and no row gap, so the row spacing field
    // has nothing of its own to show until the lock ties it to the column gap.
    Current().SetGridSize(1, 2, false);
    Current().Recalculate(false);
    Current().columnGaps.at(0).value = 7;
    Current().columnGaps.at(0).fixed = true;
    RefreshViews();
    EXPECT_TRUE(FieldText(ControlId::kRowSpacing).empty());
    ClickAt(Find<wxLockPanel>(PaletteId::kSpacingGroup)->GetLockButton());
    EXPECT_TRUE(Find<wxLockPanel>(PaletteId::kSpacingGroup)->IsLocked());
    // Only the start is compared, so decimals or a unit after the 7 do not matter.
    EXPECT_TRUE(FieldText(ControlId::kRowSpacing).StartsWith("7")) << FieldText(ControlId::kRowSpacing);
}

TEST_F(InfoPaletteTest, MixedHeightsShowNoNumberAndTakeATypedHeight)
{
    // Heights 30 and 45 have no common value, so the field stays empty instead of showing one of
    // them.
    Current().positions.at(0).SetHeight(30);
    Current().positions.at(2).SetHeight(45);
    SelectPositions({0, 2});
    EXPECT_TRUE(FieldText(ControlId::kSelectedHeight).empty());
    TypeInto(ControlId::kSelectedHeight, "40");
    EXPECT_EQ(LastUndoName(), LangText("UNDO/ROWHEIGHT"));
    // Looks at all positions, also 1 and 3, which were not selected: the height is set for whole
    // rows.
    for (const SheetPosition& position : Current().positions)
        EXPECT_DOUBLE_EQ(position.GetRect().GetHeight(), 40);
}

TEST_F(InfoPaletteTest, QuickModeShowsOnlyTheSpacing)
{
    // The mode is set by a static call and not on this palette alone.
    wxPaletteFrame::SetJobModeAll(1);
    Settle();
    EXPECT_TRUE(IsShownOnScreen(PaletteId::kSpacingGroup));
    EXPECT_TRUE(IsShownOnScreen(ControlId::kAutoSpacing));
    for (int id : {PaletteId::kMarginsGroup, PaletteId::kCellSizeGroup, ControlId::kNoMargins,
                   ControlId::kAutoMargins})
        EXPECT_FALSE(IsShownOnScreen(id)) << id;
    // Leaves mode 4 for the tests that follow. The expectations above do not stop the test when
    // they fail, so this line is still reached.
    wxPaletteFrame::SetJobModeAll(4);
}

TEST_F(InfoPaletteTest, ExpandingShowsTheBleedsAndTheSecondPageExtras)
{
    EXPECT_FALSE(IsShownOnScreen(PaletteId::kBleedsGroup));
    ClickAt(Palette().GetPanel()->GetExpandButton());
    EXPECT_TRUE(IsShownOnScreen(PaletteId::kBleedsGroup));
    EXPECT_TRUE(IsShownOnScreen(ControlId::kAutoBleeds));
    // The palette stays expanded when the page changes, so the extras of the second page appear
    // without another click.
    SelectPositions({1});
    EXPECT_TRUE(IsShownOnScreen(PaletteId::kCorrectionPanel));
    EXPECT_TRUE(IsShownOnScreen(ControlId::kPositionAlign));
    KeepShot(ShootWindow(&Palette()), "infopalette-expanded-selection");
}

} // namespace
