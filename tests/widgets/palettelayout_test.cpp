#include <gtest/gtest.h>

#include "tests/widgets/palettetestsupport.h"
#include "widgets/infoframe.h"
#include "widgets/palettepanel.h"

namespace {

class PaletteLayoutTest : public PaletteTest {
protected:
    wxInfoFrame* MakeInfo(int dockType)
    {
        auto* info = new wxInfoFrame(&Main(), 3613, "Info", "info", dockType, &Controller(), 5);
        auto* body = new wxPanel(info->GetPanel(), wxID_ANY, wxDefaultPosition, wxSize(300, 40));
        body->SetMinSize(wxSize(300, 40));
        info->AddControl(body, 2, false, false, 0xffff, 0, 0);
        info->CompleteConstruction();
        Settle();
        return info;
    }
};

TEST_F(PaletteLayoutTest, EmptyBandsAreZeroHighAndTheLeftColumnFivePixelsWide)
{
    ASSERT_TRUE(wxPaletteFrame::RelayoutAll(-1, DockFloating, true, false));
    Settle();
    EXPECT_EQ(wxPaletteFrame::GetBandExtent(DockTopBand), 0);
    EXPECT_EQ(wxPaletteFrame::GetBandExtent(DockWideBand), 0);
    EXPECT_EQ(wxPaletteFrame::GetBandExtent(DockCanvasBand), 0);
    EXPECT_EQ(wxPaletteFrame::GetBandExtent(DockLeftColumn), 5);
    EXPECT_EQ(Main().topBand->GetSize().y, 0);
    EXPECT_EQ(Main().wideBand->GetSize().y, 0);
    EXPECT_EQ(Main().canvasBand->GetSize().y, 0);
    EXPECT_EQ(Main().leftColumn->GetSize().x, 5);
}

TEST_F(PaletteLayoutTest, LeftColumnFramesStackAndTakeTheWidestWidth)
{
    wxPaletteFrame* narrow = MakePalette(4101, "narrow", DockLeftColumn, 3, 0, wxSize(100, 50));
    wxPaletteFrame* wide = MakePalette(4102, "wide", DockLeftColumn, 3, 0, wxSize(180, 50));
    ASSERT_TRUE(wxPaletteFrame::RelayoutAll(-1, DockFloating, true, false));
    Settle();
    const wxRect left = Main().leftColumn->GetScreenRect();
    EXPECT_EQ(narrow->GetPosition(), wxPoint(left.x + 3, left.y));
    EXPECT_EQ(wide->GetPosition().x, left.x + 3);
    EXPECT_EQ(wide->GetPosition().y, left.y + narrow->GetSize().y + 3);
    // Both take the widest frame's width; each may not be narrower than the other.
    EXPECT_EQ(narrow->GetDefaultSize().x, wide->GetDockedWidth());
    EXPECT_EQ(narrow->GetSize().x, wide->GetSize().x);
    EXPECT_EQ(narrow->GetColumnMinWidth(), wide->GetDockedWidth());
    EXPECT_EQ(wide->GetColumnMinWidth(), narrow->GetDockedWidth());
    EXPECT_EQ(wxPaletteFrame::GetBandExtent(DockLeftColumn), wide->GetDockedWidth() + 5);
    EXPECT_EQ(Main().leftColumn->GetSize().x, wide->GetDockedWidth() + 5);
    EXPECT_TRUE(wide->IsLastInRow());
    EXPECT_FALSE(narrow->IsLastInRow());
}

} // namespace
