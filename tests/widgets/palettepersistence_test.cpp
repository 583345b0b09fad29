/*
 * Checks how palettes take up a stored placement, what their destructors and SaveLayout store, and
 * how the panel list in the settings file is written and read. A test seeds the fake controller's
 * placements map through Store and then builds a frame under the same name, which picks the entry
 * up while it is built; saving runs the other way, from the frames into the map and the file.
 * Tests that touch the file open it through short-lived wxFileConfig objects, because changes
 * reach the disk only when such an object is flushed or destroyed.
 */
#include <gtest/gtest.h>

#include <wx/display.h>
#include <wx/fileconf.h>

#include "tests/widgets/palettetestsupport.h"
#include "widgets/displayfit.h"
#include "widgets/palettepanel.h"
#include "widgets/panellist.h"

namespace {

class PalettePersistenceTest : public PaletteTest {
protected:
    // Must run before the frame is built, since the entry is looked up during building. An
    // existing entry under the same title is replaced.
    void Store(const wxString& title, wxRect rect, int dockType, int state = 0, int userValue = 0)
    {
        Controller().placements[title] = {rect, dockType, state, userValue};
    }
};

struct ScreenCase {
    wxRect stored;
    wxPoint placed;
};

TEST_F(PalettePersistenceTest, AStoredPlacementComesBackOnTheScreen)
{
    const wxSize screen = wxGetDisplaySize();
    // The expected points below are worked out for this screen size only, so any other size ends
    // the test here.
    ASSERT_EQ(screen, wxSize(1600, 1200));
    // A 200 wide frame fits with its left edge at most at 1600 - 200 = 1400: 3000 and 1401 are
    // pulled back to 1400, while 1400 stays. Downwards the limit is 1200 - 80 = 1120, and negative
    // corners go to 0.
    const ScreenCase cases[] = {
        {wxRect(3000, 100, 200, 80), wxPoint(1400, 100)},
        {wxRect(-40, -7, 200, 80), wxPoint(0, 0)},
        {wxRect(300, 5000, 200, 80), wxPoint(300, 1120)},
        {wxRect(1401, 50, 200, 80), wxPoint(1400, 50)},
        {wxRect(1400, 50, 200, 80), wxPoint(1400, 50)},
        // Saved on a second monitor left of this one, or larger than this screen.
        {wxRect(-1500, 300, 200, 80), wxPoint(0, 300)},
        {wxRect(-100, -100, 1800, 1400), wxPoint(0, 0)},
    };
    for (const ScreenCase& c : cases) {
        // Deleting the frame at the end of a pass stores its placement under this same title, so
        // each pass has to write its own entry first.
        Store("repeat", c.stored, DockFloating);
        // The left column is asked for, so a floating result can only come from the stored entry.
        wxPaletteFrame* frame = MakePalette(4101, "repeat", DockLeftColumn);
        EXPECT_EQ(frame->GetPosition(), c.placed) << c.stored.x << "," << c.stored.y;
        EXPECT_EQ(frame->GetDockType(), DockFloating);
        delete frame;
    }
}

TEST_F(PalettePersistenceTest, NumbersBeyondAnyScreenStayOnIt)
{
    const wxRect screen(0, 0, 1600, 1200);
    // 2147483000 + 2000 is more than a 32-bit int holds, so a right edge computed in int would
    // overflow. The width is cut to 1600, which leaves 0 as the only x; the height of 10 fits and
    // is kept.
    const wxRect placed = FitRectInto(wxRect(2147483000, -2147483000, 2000, 10), screen);
    EXPECT_EQ(placed, wxRect(0, 0, 1600, 10));
    const wxRect wide = FitRectInto(wxRect(10, 10, 2147483647, 2147483647), screen);
    EXPECT_EQ(wide, screen);
}

TEST_F(PalettePersistenceTest, StateDockTypeAndUserValueComeBack)
{
    Store("marks", wxRect(100, 100, 200, 80), DockCanvasBand, 1, 7);
    wxPaletteFrame* frame = MakePalette(4101, "marks", DockLeftColumn);
    EXPECT_EQ(frame->GetDockType(), DockCanvasBand);
    EXPECT_EQ(wxPaletteFrame::GetDockList(DockCanvasBand).front(), frame);
    EXPECT_EQ(frame->GetState(), wxPalettePanel::Minimised);
    EXPECT_EQ(frame->GetUserValue(), 7);
    EXPECT_TRUE(frame->IsShown());
}

TEST_F(PalettePersistenceTest, ANonDockableFrameKeepsItsDockTypeAndAnUnknownOneIsIgnored)
{
    Store("pages", wxRect(100, 100, 200, 80), DockLeftColumn);
    // Built by hand because SetDockable has to come between the constructor and
    // CompleteConstruction, which MakePalette runs without a gap.
    auto* frame = new wxPaletteFrame(&Main(), 4101, "Pages", "pages", "", 0, DockFloating, &Controller(), 3, false, 0,
                                     false, 1);
    frame->SetDockable(false);
    frame->CompleteConstruction();
    EXPECT_EQ(frame->GetDockType(), DockFloating);
    EXPECT_EQ(wxPaletteFrame::GetDockList(DockFloating).front(), frame);

    // 77 lies outside the types 0 to 4 that the fixture clears up, so the type given to
    // MakePalette is expected to stand.
    Store("repeat", wxRect(100, 100, 200, 80), 77);
    wxPaletteFrame* odd = MakePalette(4102, "repeat", DockLeftColumn);
    EXPECT_EQ(odd->GetDockType(), DockLeftColumn);
    EXPECT_EQ(wxPaletteFrame::GetDockList(DockLeftColumn).front(), odd);
}

TEST_F(PalettePersistenceTest, WithoutPlacementAFrameIsCentredAndDuringTheInitialLayoutNotShown)
{
    Controller().initialLayout = true;
    wxPaletteFrame* frame = MakePalette(4101, "repeat", DockFloating);
    EXPECT_FALSE(frame->IsShown());
    const wxSize screen = wxGetDisplaySize();
    // Halving an odd difference can round either way, hence the tolerance of one pixel.
    EXPECT_NEAR(frame->GetPosition().x, (screen.x - frame->GetSize().x) / 2, 1);
    EXPECT_NEAR(frame->GetPosition().y, (screen.y - frame->GetSize().y) / 2, 1);
}

TEST_F(PalettePersistenceTest, TheDestructorStoresThePlacement)
{
    wxPaletteFrame* frame = MakePalette(4101, "repeat", DockLeftColumn);
    frame->GetPanel()->Minimise();
    frame->SetUserValue(3);
    // Read after minimising, which may change the size, and before the delete, after which the
    // frame can't be asked.
    const wxRect rect = frame->GetScreenRect();
    delete frame;
    // Asserted first because operator[] below would quietly create an entry for an absent title.
    ASSERT_EQ(Controller().placements.count("repeat"), 1u);
    const auto& stored = Controller().placements["repeat"];
    EXPECT_EQ(stored.rect, rect);
    EXPECT_EQ(stored.dockType, DockLeftColumn);
    EXPECT_EQ(stored.state, wxPalettePanel::Minimised);
    EXPECT_EQ(stored.userValue, 3);
}

TEST_F(PalettePersistenceTest, SavingWritesTheOpenPalettesInListOrderAndAfterwardsStoresNothing)
{
    {
        // The block ends this object's life and so puts both values on disk before SaveLayout
        // works on the file. The 9999 entry must be gone afterwards, while the value outside the
        // panels group must survive.
        wxFileConfig old("test", "test", Controller().SettingsFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
        old.Write("/panels/9999", -1L);
        old.Write("/keep/value", 5L);
    }
    // Created first but expected second in the list: the dock lists decide the order, not the time
    // of creation.
    wxPaletteFrame* left = MakePalette(4101, "repeat", DockLeftColumn);
    wxPaletteFrame* band = MakePalette(4102, "marks", DockCanvasBand);
    wxPaletteFrame::SaveLayout();
    EXPECT_TRUE(wxPaletteFrame::IsLayoutSaved());
    EXPECT_EQ(Controller().placements.count("repeat"), 1u);
    EXPECT_EQ(Controller().placements.count("marks"), 1u);

    wxFileConfig config("test", "test", Controller().SettingsFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
    const std::vector<PanelListEntry> entries = ReadPanelList(config);
    ASSERT_EQ(entries.size(), 2u);
    // Canvas band first, then the left column.
    EXPECT_EQ(entries[0].windowId, band->GetId());
    EXPECT_EQ(entries[1].windowId, left->GetId());
    EXPECT_EQ(entries[0].value, -1);
    EXPECT_EQ(config.ReadLong("/keep/value", 0), 5);

    // Shutting down: the destructors store nothing more.
    Controller().placements.clear();
    delete left;
    EXPECT_TRUE(Controller().placements.empty());
}

TEST_F(PalettePersistenceTest, SavingWithNoPalettesEmptiesTheList)
{
    {
        wxFileConfig old("test", "test", Controller().SettingsFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
        old.Write("/panels/3601", -1L);
        old.Write("/panels/3613", -1L);
    }
    // No frame is built here that would bring the controller along, so it is set directly before
    // SaveLayout needs its settings. The fixture's destructor resets it.
    wxPaletteFrame::SetController(&Controller());
    wxPaletteFrame::SaveLayout();
    wxFileConfig config("test", "test", Controller().SettingsFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
    EXPECT_TRUE(ReadPanelList(config).empty());
}

TEST_F(PalettePersistenceTest, TheListIsReadInTheOrderTheFileHoldsIt)
{
    {
        // The ids are deliberately out of numeric order: a sorted reading would give 3601, 3613,
        // 4150. Of the five entries three come back, because a key or a value that is not a number
        // is dropped.
        wxFileConfig written("test", "test", Controller().SettingsFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
        written.Write("/panels/3613", -1L);
        written.Write("/panels/4150", 2L);
        written.Write("/panels/3601", -1L);
        written.Write("/panels/name", -1L);
        written.Write("/panels/3602", "x");
    }
    wxFileConfig config("test", "test", Controller().SettingsFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
    const std::vector<PanelListEntry> entries = ReadPanelList(config);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].windowId, 3613);
    EXPECT_EQ(entries[1].windowId, 4150);
    EXPECT_EQ(entries[1].value, 2);
    EXPECT_EQ(entries[2].windowId, 3601);
}

} // namespace
