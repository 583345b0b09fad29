/*
 * Checks the panel of five direction buttons that sits inside the info palette, over a 2 by 2
 * grid. One test sets the direction straight on the panel and reads the buttons' bitmaps. The
 * other goes the whole way from a selection through real clicks to the bind edges stored in the
 * positions and the undo list.
 */
#include "palettes/correctionpanel.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>

#include "engine/controlids.h"
#include "foundation/langtext.h"
#include "palettes/infopalette.h"
#include "palettes/paletteids.h"
#include "tests/palettes/palettewindowfixture.h"
#include "widgets/captionbutton.h"
#include "widgets/imagelookup.h"
#include "widgets/paletteframe.h"
#include "widgets/paletteids.h"
#include "widgets/palettepanel.h"

namespace {

class CorrectionPanelTest : public PaletteWindowFixture {
protected:
    CorrectionPanelTest()
    {
        // The grid is set and recalculated before the palette is built, and an open palette with
        // the same id is closed first, so that the lookup by id finds the new panel.
        Current().SetGridSize(2, 2, false);
        Current().Recalculate(false);
        CloseOpenedPalette(PaletteId::kInfoPalette);
        Open(BuildInfoPalette(&Main(), Controller()));
        m_panel = Find<wxCorrectionPanel>(PaletteId::kCorrectionPanel);
    }

    wxCorrectionPanel& Panel() { return *m_panel; }

private:
    wxCorrectionPanel* m_panel = nullptr;
};

TEST_F(CorrectionPanelTest, ThePressedButtonSwapsItsBitmaps)
{
    const char* names[] = {"IDB_POSNONE", "IDB_POSLEFT", "IDB_POSRIGHT", "IDB_POSUP", "IDB_POSDOWN"};
    // Direction 5 is one past the last button: no index matches, every button keeps its plain look
    // and the panel reports -1.
    for (int direction : {0, 1, 2, 3, 4, 5}) {
        Panel().UpdateDirection(direction);
        for (int i = 0; i < 5; ++i) {
            const wxString name = names[i];
            const bool pressed = i == direction;
            wxBitmapButton* button = Panel().GetButton(i);
            EXPECT_EQ(button->GetId(), ControlId::kCreepDirectionFirst + i);
            // With direction 1, button 1 shows IDB_POSLEFTD at rest and IDB_POSLEFT while held
            // down; the other four have it the other way round.
            EXPECT_TRUE(SameImage(button->GetBitmapLabel(), LookupBitmap(pressed ? name + "D" : name)))
                << direction << " " << name;
            EXPECT_TRUE(SameImage(button->GetBitmapPressed(), LookupBitmap(pressed ? name : name + "D")))
                << direction << " " << name;
        }
        EXPECT_EQ(Panel().GetPressedDirection(), direction < 5 ? direction : -1);
    }
}

TEST_F(CorrectionPanelTest, PressingLeftGivesEverySelectedPositionThatDirection)
{
    ClickAt(Palette().GetPanel()->GetExpandButton());
    // Edges 2 and 3 differ from each other and from the 1 expected later, so both positions have
    // to change.
    Current().positions.at(0).SetBindEdge(2);
    Current().positions.at(1).SetBindEdge(3);
    SelectPositions({0, 1});
    ASSERT_TRUE(Panel().IsShownOnScreen());
    // Mixed directions: nothing looks pressed.
    EXPECT_EQ(Panel().GetPressedDirection(), -1);
    // The first click may tick or clear the box, depending on how it started. A second click
    // follows only if it ended clear, so the box is ticked at the end and at least one click has
    // left its undo step.
    ClickBox(Panel().GetAutoCheck());
    if (!Panel().GetAutoCheck()->GetValue())
        ClickBox(Panel().GetAutoCheck());
    ASSERT_TRUE(Panel().GetAutoCheck()->GetValue());
    EXPECT_EQ(LastUndoName(), LangText("UNDO/THICKNESS"));

    // Counted after the clicks on the box, so the difference is the direction click alone: one
    // step for both positions.
    const size_t steps = UndoCount();
    ClickAt(Panel().GetButton(wxCorrectionPanel::kLeft));
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/THICKNESSDIRECT"));
    EXPECT_EQ(Current().positions.at(0).GetBindEdge(), 1);
    EXPECT_EQ(Current().positions.at(1).GetBindEdge(), 1);
    EXPECT_EQ(Panel().GetPressedDirection(), wxCorrectionPanel::kLeft);
    // Picking a direction by hand switches the automatic choice off.
    EXPECT_FALSE(Panel().GetAutoCheck()->GetValue());
}

} // namespace
