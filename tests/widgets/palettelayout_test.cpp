/*
 * Checks where docked palettes are placed, how the bands grow around them and how drags move
 * frames between bands. The tests make palettes under the fixture's main window, lay them out with
 * RelayoutAll and compare the frames with the screen places of the band windows. Dock lists, the
 * left column's limit and page, and the suspended or saved state are static to wxPaletteFrame, so
 * one call affects all frames. Settle comes before reads of real windows, while target positions
 * and extents can be read straight from the layout.
 */
#include <gtest/gtest.h>

#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <wx/log.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "foundation/jobmode.h"
#include "tests/widgets/palettetestsupport.h"
#include "widgets/infoframe.h"
#include "tests/support/guiwait.h"
#include "widgets/palettepanel.h"

namespace {

class PaletteLayoutTest : public PaletteTest {
protected:
    // Makes an info palette with a body 300 x 40 in the dock type given. The body is added before
    // CompleteConstruction, which finishes the frame with its content in place. The main window is
    // the parent and owns the frame, so callers keep a plain pointer and delete nothing.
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

// The extent is what the layout asks for and the size is what the band window got; both are
// checked, as they could differ while a slide runs. An empty left column keeps 5 pixels, the same
// 5 that are added to the frame widths once it holds frames.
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
    // The column starts 3 pixels from its left edge with no gap at the top, and 3 pixels separate
    // one frame from the next below it.
    EXPECT_EQ(narrow->GetPosition(), wxPoint(left.x + 3, left.y));
    EXPECT_EQ(wide->GetPosition().x, left.x + 3);
    EXPECT_EQ(wide->GetPosition().y, left.y + narrow->GetSize().y + 3);
    // Both take the widest frame's width; each may not be narrower than the other.
    EXPECT_EQ(narrow->GetDefaultSize().x, wide->GetDockedWidth());
    EXPECT_EQ(narrow->GetSize().x, wide->GetSize().x);
    // A frame's minimum width in the column comes from the other frames, not from itself: the
    // narrow one is held to the wide one's docked width, the wide one to the narrow one's.
    EXPECT_EQ(narrow->GetColumnMinWidth(), wide->GetDockedWidth());
    EXPECT_EQ(wide->GetColumnMinWidth(), narrow->GetDockedWidth());
    EXPECT_EQ(wxPaletteFrame::GetBandExtent(DockLeftColumn), wide->GetDockedWidth() + 5);
    EXPECT_EQ(Main().leftColumn->GetSize().x, wide->GetDockedWidth() + 5);
    EXPECT_TRUE(wide->IsLastInRow());
    EXPECT_FALSE(narrow->IsLastInRow());
}

// Bounded in width, the left column keeps what does not fit in the last column, shows what
// fits of it and pages through the rest; no frame it shows reaches out of the main window.
TEST_F(PaletteLayoutTest, ALeftColumnAtItsLimitPagesThroughItsLastColumn)
{
    // Two frames of this height fit one above the other, so six of them fill three columns when
    // the width is free.
    std::vector<wxPaletteFrame*> frames;
    for (int i = 0; i < 6; ++i)
        frames.push_back(MakePalette(4101 + i, wxString::Format("tall%d", i), DockLeftColumn, 3, 0, wxSize(100, 300)));
    Settle();
    const int frameWidth = frames[0]->GetDockedWidth();
    // Each column takes the frame width and a gap of 3, except that the last has no gap after it.
    // With frames 110 wide, three columns make 5 + 3 * 113 - 3 = 341.
    EXPECT_EQ(wxPaletteFrame::GetBandExtent(DockLeftColumn), 5 + 3 * (frameWidth + 3) - 3) << "three columns";

    // Exactly wide enough for two columns: 5 + 2 * 110 + 3 = 228 for frames 110 wide. The first
    // column keeps frames 0 and 1, and frames 2 to 5 share the last one, which has to page.
    wxPaletteFrame::SetLeftColumnLimit(5 + 2 * frameWidth + 3);
    wxPaletteFrame::RelayoutAll(-1, DockFloating, true, false);
    Settle();
    EXPECT_EQ(wxPaletteFrame::GetBandExtent(DockLeftColumn), 5 + 2 * frameWidth + 3) << "two columns";
    EXPECT_GT(wxPaletteFrame::GetLeftColumnHeightNeeded(), Main().leftColumn->GetSize().y)
        << "the column asks for the height its frames need in two columns";
    // Both flags start as the opposite of what is expected, so a call that left them untouched
    // would fail the test.
    bool above = true;
    bool below = false;
    wxPaletteFrame::GetLeftColumnPages(above, below);
    EXPECT_FALSE(above);
    EXPECT_TRUE(below);
    // Counts the frames that are not scrolled out and checks them on the way: a frame paged out
    // must be hidden, and the others must lie wholly inside the main window. It runs again after
    // each page step, where the checks matter and the count is dropped.
    const auto shownInside = [&] {
        int shown = 0;
        for (wxPaletteFrame* frame : frames) {
            if (frame->IsScrolledOut()) {
                EXPECT_FALSE(frame->IsShown()) << frame->GetId();
                continue;
            }
            ++shown;
            EXPECT_TRUE(Main().GetScreenRect().Contains(frame->GetScreenRect())) << frame->GetId();
        }
        return shown;
    };
    const int shownFirst = shownInside();
    EXPECT_LT(shownFirst, 6);
    EXPECT_TRUE(frames[0]->IsShown());

    // A step down shows a later frame of the last column and hides its first.
    wxPaletteFrame* firstOfLast = frames[2];
    EXPECT_FALSE(firstOfLast->IsScrolledOut());
    // Pages down until nothing is left below. After a step down there must be something above,
    // whichever page is reached.
    while (below) {
        wxPaletteFrame::PageLeftColumn(true);
        Settle();
        wxPaletteFrame::GetLeftColumnPages(above, below);
        EXPECT_TRUE(above);
        shownInside();
    }
    EXPECT_TRUE(firstOfLast->IsScrolledOut());
    EXPECT_FALSE(frames.back()->IsScrolledOut());
    EXPECT_TRUE(frames.back()->IsShown());

    // Without the limit every frame is shown again.
    wxPaletteFrame::SetLeftColumnLimit(0);
    wxPaletteFrame::RelayoutAll(-1, DockFloating, true, false);
    Settle();
    EXPECT_EQ(shownInside(), 6);
    wxPaletteFrame::GetLeftColumnPages(above, below);
    EXPECT_FALSE(above || below);
}

// A palette asked for while its left column pages past it shows, whether it is the last one
// opened or an earlier one paged out; the column pages back to the first one too.
TEST_F(PaletteLayoutTest, APalettePagedOutOfTheLeftColumnShowsWhenAskedFor)
{
    std::vector<wxPaletteFrame*> frames;
    for (int i = 0; i < 6; ++i)
        frames.push_back(MakePalette(4101 + i, wxString::Format("tall%d", i), DockLeftColumn, 3, 0, wxSize(100, 300)));
    Settle();
    wxPaletteFrame::SetLeftColumnLimit(5 + 2 * frames[0]->GetDockedWidth() + 3);
    wxPaletteFrame::RelayoutAll(-1, DockFloating, true, false);
    Settle();
    ASSERT_TRUE(frames.back()->IsScrolledOut()) << "the last frame starts out of sight";
    // The order makes the column page both ways: down to the last frame, back up to the first
    // frame of the paged column, then down again to one in the middle.
    for (wxPaletteFrame* wanted : {frames.back(), frames[2], frames[4]}) {
        SCOPED_TRACE(wanted->GetId());
        wxPaletteFrame::RevealInLeftColumn(wanted->GetId());
        Settle();
        EXPECT_FALSE(wanted->IsScrolledOut());
        EXPECT_TRUE(wanted->IsShown());
        EXPECT_TRUE(Main().GetScreenRect().Contains(wanted->GetScreenRect()));
    }
    EXPECT_TRUE(frames[0]->IsShown()) << "frames of the columns before the last are never paged";
}

// Each page of a paged last column holds every whole frame that fits: after the tall frame
// asked for, a step up shows both short frames before it, not one of them.
TEST_F(PaletteLayoutTest, APageOfTheLeftColumnHoldsEveryWholeFrameThatFits)
{
    // The band's height is needed to size the frames, so an empty layout is made and settled
    // before it is measured.
    ASSERT_TRUE(wxPaletteFrame::RelayoutAll(-1, DockFloating, true, false));
    Settle();
    const int band = Main().leftColumn->GetSize().y;
    // Two quarters fit on one page, but a quarter and three quarters fill the band before captions
    // and gaps are counted. In a band 400 high the bodies are 100, 100 and 300, so the tall frame
    // cannot share its page.
    wxPaletteFrame* first = MakePalette(4101, "short0", DockLeftColumn, 3, 0, wxSize(100, band / 4));
    wxPaletteFrame* second = MakePalette(4102, "short1", DockLeftColumn, 3, 0, wxSize(100, band / 4));
    wxPaletteFrame* tall = MakePalette(4103, "tall", DockLeftColumn, 3, 0, wxSize(100, band * 3 / 4));
    // Leaves room for one column: that needs the frame width + 5, and this is a pixel more, far
    // short of a second column.
    wxPaletteFrame::SetLeftColumnLimit(5 + first->GetDockedWidth() + 1);
    wxPaletteFrame::RevealInLeftColumn(tall->GetId());
    Settle();
    ASSERT_FALSE(tall->IsScrolledOut());
    bool above = false;
    bool below = true;
    wxPaletteFrame::GetLeftColumnPages(above, below);
    ASSERT_TRUE(above);
    EXPECT_FALSE(below);

    // A step up that moved by one frame would stop at the second short frame and still report
    // something above.
    wxPaletteFrame::PageLeftColumn(false);
    Settle();
    wxPaletteFrame::GetLeftColumnPages(above, below);
    EXPECT_FALSE(above) << "one step up is the column's first page";
    EXPECT_TRUE(below);
    for (wxPaletteFrame* frame : {first, second}) {
        EXPECT_FALSE(frame->IsScrolledOut()) << frame->GetId();
        EXPECT_TRUE(frame->IsShown()) << frame->GetId();
        EXPECT_TRUE(Main().GetScreenRect().Contains(frame->GetScreenRect())) << frame->GetId();
    }
    EXPECT_TRUE(tall->IsScrolledOut());
    EXPECT_LT(first->GetScreenRect().GetBottom(), second->GetScreenRect().GetTop());
}

// The column's last page holds its last frames, as many as fit, the first of them also on
// the page before. Hidden once a later frame opened, and paged back to, that frame stands
// below the one before it again rather than where the last page showed it: the layout
// palette lay hidden under the quick layouts there.
TEST_F(PaletteLayoutTest, AFrameShownAgainOnAnEarlierPageTakesItsPlaceThere)
{
    ASSERT_TRUE(wxPaletteFrame::RelayoutAll(-1, DockFloating, true, false));
    Settle();
    const int band = Main().leftColumn->GetSize().y;
    // The bodies take 30, 30 and 45 hundredths of the band. All three make 105 and do not fit,
    // while the first two make 60 and the last two 75, so the second frame belongs to both pages.
    wxPaletteFrame* first = MakePalette(4101, "first", DockLeftColumn, 3, 0, wxSize(100, band * 3 / 10));
    wxPaletteFrame* second = MakePalette(4102, "second", DockLeftColumn, 3, 0, wxSize(100, band * 3 / 10));
    wxPaletteFrame* last = MakePalette(4103, "last", DockLeftColumn, 3, 0, wxSize(100, band * 45 / 100));
    wxPaletteFrame::SetLeftColumnLimit(5 + first->GetDockedWidth() + 1);
    wxPaletteFrame::RevealInLeftColumn(last->GetId());
    Settle();
    ASSERT_TRUE(first->IsScrolledOut());
    ASSERT_FALSE(second->IsScrolledOut()) << "the last page is as full as the others";
    EXPECT_LT(second->GetScreenRect().GetBottom(), last->GetScreenRect().GetTop());
    // One more frame opened makes a page of its own with the last one.
    wxPaletteFrame* added = MakePalette(4104, "added", DockLeftColumn, 3, 0, wxSize(100, band * 3 / 10));
    wxPaletteFrame::RevealInLeftColumn(added->GetId());
    Settle();
    ASSERT_TRUE(second->IsScrolledOut());

    // Starting from true makes the loop take at least one step up; it ends on the first page,
    // where first and second stand together.
    bool above = true;
    bool below = false;
    while (above) {
        wxPaletteFrame::PageLeftColumn(false);
        Settle();
        wxPaletteFrame::GetLeftColumnPages(above, below);
    }
    ASSERT_FALSE(first->IsScrolledOut());
    ASSERT_FALSE(second->IsScrolledOut());
    EXPECT_LT(first->GetScreenRect().GetBottom(), second->GetScreenRect().GetTop())
        << "the second frame stands where the last page showed it, over the first";
}

// A frame paged out of the last column shows again once a wider column puts it in a column
// that is not paged: the layout palette was on no page of the column and in no menu.
TEST_F(PaletteLayoutTest, AFramePagedOutShowsWhenItsColumnIsNoLongerTheLast)
{
    // With two frames to a column, seven need four columns. Even the wider limit used below leaves
    // the last column with more than it can show, so paging stays in use while frame 2 moves out
    // of it.
    std::vector<wxPaletteFrame*> frames;
    for (int i = 0; i < 7; ++i)
        frames.push_back(MakePalette(4101 + i, wxString::Format("tall%d", i), DockLeftColumn, 3, 0, wxSize(100, 300)));
    const int width = frames[0]->GetDockedWidth();
    wxPaletteFrame::SetLeftColumnLimit(5 + 2 * width + 3);
    wxPaletteFrame::RelayoutAll(-1, DockFloating, true, false);
    Settle();
    bool above = false;
    bool below = false;
    wxPaletteFrame::GetLeftColumnPages(above, below);
    while (below) {
        wxPaletteFrame::PageLeftColumn(true);
        Settle();
        wxPaletteFrame::GetLeftColumnPages(above, below);
    }
    ASSERT_TRUE(frames[2]->IsScrolledOut()) << "the first frame of the last column is paged out";

    // Room for three columns and the two gaps between them: with frames 110 wide, 5 + 330 + 6 =
    // 341.
    wxPaletteFrame::SetLeftColumnLimit(5 + 3 * width + 2 * 3);
    wxPaletteFrame::RelayoutAll(-1, DockFloating, true, false);
    Settle();
    ASSERT_EQ(wxPaletteFrame::GetBandExtent(DockLeftColumn), 5 + 3 * width + 2 * 3) << "three columns";
    for (size_t i = 0; i < frames.size(); ++i) {
        // Frames at the last frame's x or further right are in the column that still pages and may
        // rightly be hidden. Those to the left of it must all show.
        if (frames[i]->GetPosition().x >= frames.back()->GetPosition().x)
            continue;
        EXPECT_FALSE(frames[i]->IsScrolledOut()) << i;
        EXPECT_TRUE(frames[i]->IsShown()) << i;
    }
}

TEST_F(PaletteLayoutTest, RowsWrapAndAFirstFrameWiderThanItsBandIsStillPlaced)
{
    const wxRect band = Main().canvasBand->GetScreenRect();
    wxPaletteFrame* first = MakePalette(4101, "first", DockCanvasBand, 3, 0, wxSize(400, 40));
    wxPaletteFrame* second = MakePalette(4102, "second", DockCanvasBand, 3, 0, wxSize(400, 40));
    wxPaletteFrame* third = MakePalette(4103, "third", DockCanvasBand, 3, 0, wxSize(400, 40));
    // The premise of the test: two frames with the margin of 2 and one gap of 3 fit the band,
    // while three frames with a second gap do not. A band of another width would wrap elsewhere
    // and make the places below meaningless.
    ASSERT_LT(first->GetSize().x * 2 + 5, band.width);
    ASSERT_GT(first->GetSize().x * 3 + 8, band.width);
    const int row = first->GetLayoutHeight();
    // The target is the cell the layout chose; GetPosition tells where the frame stands after it
    // was fitted into the main window. They differ for the huge frame below.
    const wxPoint origin = first->GetTargetPosition();
    EXPECT_EQ(origin.x, Main().canvasBand->GetScreenPosition().x + 2);
    EXPECT_EQ(second->GetTargetPosition(), wxPoint(origin.x + first->GetDefaultSize().x + 3, origin.y));
    EXPECT_EQ(third->GetTargetPosition(), wxPoint(origin.x, origin.y + row + 3));
    EXPECT_TRUE(second->IsLastInRow());
    // Two rows with a gap of 3 between them and 2 pixels under the last: rows 60 high give 60 + 3
    // + 60 + 2 = 125.
    EXPECT_EQ(wxPaletteFrame::GetBandExtent(DockCanvasBand), row + 3 + row + 2);

    // Wider than the whole band: it starts a row of its own and is placed all the same.
    wxPaletteFrame* huge = MakePalette(4104, "huge", DockCanvasBand, 3, 0, wxSize(1400, 40));
    // The cell keeps the row's left edge although the frame overruns the band; the shift to the
    // left is made on the real position alone.
    EXPECT_EQ(huge->GetTargetPosition().x, origin.x);
    EXPECT_EQ(huge->GetTargetPosition().y, third->GetTargetPosition().y + row + 3);
    // Fitted into the main window: never closer than 4 pixels to its right edge.
    const wxRect main = Main().GetScreenRect();
    EXPECT_EQ(huge->GetPosition().x + huge->GetSize().x, main.x + main.width - 4);
}

TEST_F(PaletteLayoutTest, TheInfoPaletteTakesARowOfItsOwnExceptInQuickMode)
{
    wxPaletteFrame* palette = MakePalette(4101, "repeat", DockCanvasBand, 3, 0, wxSize(100, 40));
    wxInfoFrame* info = MakeInfo(DockCanvasBand);
    // The info palette was made second and is still first in the list, so its place is the origin
    // that the repeat palette is measured from.
    ASSERT_EQ(wxPaletteFrame::GetDockList(DockCanvasBand).front(), info);
    const wxPoint origin = info->GetTargetPosition();
    for (int mode : {2, 3, 4}) {
        // The layout takes the job mode from the controller when it runs, so each change needs a
        // new RelayoutAll before the targets are read.
        Controller().jobMode = mode;
        ASSERT_TRUE(wxPaletteFrame::RelayoutAll(-1, DockFloating, true, false));
        EXPECT_EQ(palette->GetTargetPosition(), wxPoint(origin.x, origin.y + info->GetLayoutHeight() + 3))
            << "mode " << mode;
    }
    Controller().jobMode = JobMode::kQuick;
    ASSERT_TRUE(wxPaletteFrame::RelayoutAll(-1, DockFloating, true, false));
    // In quick mode both share the first row: same y, one default width and a gap of 3 further
    // right.
    EXPECT_EQ(palette->GetTargetPosition(), wxPoint(origin.x + info->GetDefaultSize().x + 3, origin.y));
}

// Builds a palette that lays out while it is still being placed, as a subclass might.
class EagerPalette : public wxPaletteFrame {
public:
    EagerPalette(wxWindow* parent, PaletteController* controller)
        : wxPaletteFrame(parent, 4120, "eager", "eager", "", 0, DockLeftColumn, controller, 3, false, 0, false, 1)
    {
    }
    void RestorePlacement() override
    {
        // The answer is kept for the test to read once construction is over. CompleteConstruction
        // is called after the constructor because a virtual call made inside the base constructor
        // would not reach this override.
        answerWhilePlacing = RelayoutAll(-1, DockFloating, true, false);
        wxPaletteFrame::RestorePlacement();
    }
    // Starts as true so that the test also fails if RestorePlacement was not called at all.
    bool answerWhilePlacing = true;
};

TEST_F(PaletteLayoutTest, LayoutWhileSuspendedSavedOrConstructingChangesNothing)
{
    wxPaletteFrame* palette = MakePalette(4101, "repeat", DockLeftColumn, 3, 0, wxSize(100, 40));
    const wxPoint placed = palette->GetPosition();
    // Moved well away from its place, so that a layout which ran against the rules would show by
    // pulling it back.
    palette->Move(placed + wxPoint(300, 300));

    wxPaletteFrame::SetSuspendLayout(true);
    EXPECT_FALSE(wxPaletteFrame::RelayoutAll(-1, DockFloating, true, false));
    wxPaletteFrame::SetSuspendLayout(false);
    EXPECT_EQ(palette->GetPosition(), placed + wxPoint(300, 300));

    wxPaletteFrame::SaveLayout();
    EXPECT_TRUE(wxPaletteFrame::IsLayoutSaved());
    EXPECT_FALSE(wxPaletteFrame::RelayoutAll(-1, DockFloating, true, false));
    EXPECT_EQ(palette->GetPosition(), placed + wxPoint(300, 300));
    // Handing over the same windows again drops the saved state, so layouts can run once more.
    wxPaletteFrame::SetGlobals(Main().leftColumn, Main().canvasBand, Main().placeholder, &Main(), Main().wideBand,
                               Main().topBand, Main().timer.get());
    EXPECT_FALSE(wxPaletteFrame::IsLayoutSaved());

    auto* eager = new EagerPalette(&Main(), &Controller());
    eager->CompleteConstruction();
    EXPECT_FALSE(eager->answerWhilePlacing);
    EXPECT_FALSE(wxPaletteFrame::IsConstructionPending());
    // The same call that was refused above now succeeds and brings the palette back to its place,
    // which shows that the refusals and not the displacement kept it away.
    EXPECT_TRUE(wxPaletteFrame::RelayoutAll(-1, DockFloating, true, false));
    EXPECT_EQ(palette->GetPosition(), placed);
}

// ---- Drags ----

TEST_F(PaletteLayoutTest, ACaptionDragTearsOffShowsThePlaceholderAndDocksAtTheHitIndex)
{
    wxPaletteFrame* moved = MakePalette(4101, "moved", DockLeftColumn, 3, 0, wxSize(100, 40));
    wxPaletteFrame* stays = MakePalette(4102, "stays", DockLeftColumn, 3, 0, wxSize(100, 40));
    wxPaletteFrame* banded = MakePalette(4103, "banded", DockCanvasBand, 3, 0, wxSize(100, 40));
    // The press is aimed at the frame's place: it must stand there on the screen.
    WaitUntilPlaced(moved);
    // The grab point is 8 right and 6 down in the frame, inside its caption. The same offset is
    // part of each target, so what remains of the target is the movement of the frame's corner.
    const wxPoint grab = moved->GetPosition() + wxPoint(8, 6);
    // The frame's left edge well before the banded frame's cell: it goes in front of it.
    const wxPoint target = banded->GetPosition() + wxPoint(8 - 30, 6 + 2);

    // With false the button stays down, so the state in the middle of the drag can be examined;
    // the release follows below.
    DragScreen(grab, target, false);
    EXPECT_TRUE(moved->IsTornOff());
    EXPECT_EQ(moved->GetDockType(), DockFloating);
    // The frame that stays closes up to the top of the column as soon as the other is torn off,
    // before the drop.
    EXPECT_EQ(stays->GetTargetPosition(), Main().leftColumn->GetScreenPosition() + wxPoint(3, 0));
    wxDockMiniFrame* placeholder = Main().placeholder;
    EXPECT_FALSE(placeholder->IsHideRequested());
    EXPECT_EQ(placeholder->GetAlpha(), 255);
    EXPECT_TRUE(placeholder->IsShown());
    Settle();
    const wxRect hole = placeholder->GetScreenRect();
    // The placeholder takes the first cell of the band, the place where the frame lands after the
    // release.
    EXPECT_EQ(hole.GetPosition(), Main().canvasBand->GetScreenPosition() + wxPoint(2, 0));
    const wxImage shot = Shot(placeholder, "palette_drag_placeholder.png");
    EXPECT_EQ(Pixel(shot, wxPoint(hole.width / 2, hole.height / 2)).GetAsString(), wxColour(200, 200, 255).GetAsString());

    wxUIActionSimulator sim;
    sim.MouseUp();
    Settle();
    EXPECT_EQ(moved->GetDockType(), DockCanvasBand);
    ASSERT_EQ(wxPaletteFrame::GetDockList(DockCanvasBand).size(), 2u);
    EXPECT_EQ(wxPaletteFrame::GetDockList(DockCanvasBand)[0], moved);
    EXPECT_FALSE(moved->IsUserDragging());
    EXPECT_TRUE(placeholder->IsHideRequested());
    EXPECT_FALSE(placeholder->IsShown());
    EXPECT_EQ(moved->GetPosition(), Main().canvasBand->GetScreenPosition() + wxPoint(2, 0));
}

// A caption drag made whole at the display while the program does nothing, as on a busy
// machine: press, the way there, the release and the pointer moving on all wait in the queue.
// The palette ends where the button went up: it stayed listed in its column, or ran off by the
// sum of the steps, when the frame followed each event's place in its own window.
TEST_F(PaletteLayoutTest, ACaptionDragQueuedBehindABusyProgramEndsWhereTheButtonWentUp)
{
    // One round ends in a dock and the other leaves the frame floating, so both outcomes of a late
    // release are covered.
    for (const bool overBand : {true, false}) {
        SCOPED_TRACE(overBand ? "released over the canvas band" : "released over the canvas");
        wxPaletteFrame* moved = MakePalette(4101, "moved", DockLeftColumn, 3, 0, wxSize(100, 40));
        wxPaletteFrame* banded = MakePalette(4103, "banded", DockCanvasBand, 3, 0, wxSize(100, 40));
        WaitUntilPlaced(moved);
        const wxPoint grab = moved->GetPosition() + wxPoint(8, 6);
        const wxPoint target = overBand ? banded->GetPosition() + wxPoint(8 - 30, 6 + 2)
                                        : Main().canvas->GetScreenPosition() + wxPoint(250, 150);
        // The pointer is put over the caption and that motion handled first, so the queued press
        // is sure to find the frame under it.
        wxUIActionSimulator().MouseMove(grab);
        Settle();
        // The press of the second round would otherwise follow the first closely enough to count
        // as a double click.
        WaitOutDoubleClickTime();

        Display* display = wxGetX11Display();
        ASSERT_TRUE(display);
        // The last argument of these calls is a delay, and CurrentTime is 0, so the events are
        // sent without a pause. No event loop runs between them, which leaves them all waiting for
        // the program together.
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        constexpr int kSteps = 6;
        for (int step = 1; step <= kSteps; ++step)
            XTestFakeMotionEvent(display, -1, grab.x + (target.x - grab.x) * step / kSteps,
                                 grab.y + (target.y - grab.y) * step / kSteps, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        // The pointer goes on by 120 and 90 after the release. A frame that followed the pointer's
        // present place instead of the event's would end up there.
        XTestFakeMotionEvent(display, -1, target.x + 120, target.y + 90, CurrentTime);
        // Waits until the display server has processed the requests; False keeps the resulting
        // events in the queue for Settle to handle.
        XSync(display, False);
        Settle();
        EXPECT_TRUE(YieldUntil([] { return !wxPaletteFrame::IsAnimating(); }));

        EXPECT_FALSE(moved->IsUserDragging());
        if (overBand) {
            EXPECT_EQ(moved->GetDockType(), DockCanvasBand);
            ASSERT_FALSE(wxPaletteFrame::GetDockList(DockCanvasBand).empty());
            EXPECT_EQ(wxPaletteFrame::GetDockList(DockCanvasBand)[0], moved);
        } else {
            EXPECT_EQ(moved->GetDockType(), DockFloating);
            EXPECT_EQ(moved->GetPosition(), target - wxPoint(8, 6));
        }
        // A frame's Destroy is carried out later, from the event loop. Settling lets both go, so
        // the next round can use their ids and dock lists afresh.
        moved->Destroy();
        banded->Destroy();
        Settle();
    }
}

TEST_F(PaletteLayoutTest, DroppedOutsideEveryBandItFloatsAndSlidesToItsFloatingSize)
{
    wxPaletteFrame* narrow = MakePalette(4101, "narrow", DockLeftColumn, 3, 0, wxSize(100, 40));
    MakePalette(4102, "wide", DockLeftColumn, 3, 0, wxSize(220, 40));
    WaitUntilPlaced(narrow);
    // The wide neighbour has stretched the narrow frame, so there is a size to slide back from
    // once it floats.
    ASSERT_GT(narrow->GetSize().x, narrow->GetDockedWidth());
    // Switched on after the frames are placed, so the slide watched here is the one the drop
    // starts.
    wxPaletteFrame::SetNoAnimation(false);
    const wxRect canvas = Main().canvas->GetScreenRect();
    DragScreen(narrow->GetPosition() + wxPoint(8, 6), canvas.GetPosition() + wxPoint(250, 150));
    EXPECT_EQ(narrow->GetDockType(), DockFloating);
    EXPECT_EQ(narrow->GetDefaultSize().x, narrow->GetDockedWidth());
    EXPECT_TRUE(YieldUntil([] { return !wxPaletteFrame::IsAnimating(); }));
    // The default width changes with the drop, while the real width gets there by the slide and
    // has to be waited for.
    EXPECT_TRUE(YieldUntil([&] { return narrow->GetSize().x == narrow->GetDockedWidth(); }));
    EXPECT_EQ(Main().timer->GetRemaining(), 0);
}

TEST_F(PaletteLayoutTest, TheInfoPaletteDocksFirstInTheCanvasOrWideBandAndFloatsOverTheLeftColumn)
{
    MakePalette(4101, "repeat", DockCanvasBand, 3, 0, wxSize(100, 40));
    MakePalette(4102, "marks", DockWideBand, 3, 0, wxSize(100, 40));
    wxInfoFrame* info = MakeInfo(DockFloating);

    info->Move(Main().leftColumn->GetScreenPosition() + wxPoint(0, 150));
    EXPECT_FALSE(wxPaletteFrame::TrackDrag(info, false));
    EXPECT_EQ(info->GetDockType(), DockFloating);

    // Placed so that the bottom 10 pixels reach into the band: a frame 60 high starts 50 pixels
    // above it.
    info->Move(Main().canvasBand->GetScreenPosition() + wxPoint(150, -info->GetDefaultSize().y + 10));
    EXPECT_TRUE(wxPaletteFrame::TrackDrag(info, false));
    EXPECT_EQ(info->GetDockType(), DockCanvasBand);
    EXPECT_EQ(wxPaletteFrame::GetDockList(DockCanvasBand).front(), info);

    // Back to floating, then over the wide band.
    info->Reregister(DockFloating);
    info->Move(Main().wideBand->GetScreenPosition() + wxPoint(200, -info->GetDefaultSize().y + 10));
    EXPECT_TRUE(wxPaletteFrame::TrackDrag(info, false));
    EXPECT_EQ(info->GetDockType(), DockWideBand);
    EXPECT_EQ(wxPaletteFrame::GetDockList(DockWideBand).front(), info);
}

TEST_F(PaletteLayoutTest, APaletteOverTheWideBandDoesNotDockThere)
{
    // An empty wide band is 0 pixels high and could not be hit. The info palette gives it a
    // height, and the assertion below makes sure the test has something to aim at.
    MakeInfo(DockWideBand);
    wxPaletteFrame* palette = MakePalette(4101, "repeat", DockFloating, 3, 0, wxSize(100, 40));
    ASSERT_GT(Main().wideBand->GetSize().y, 20);
    palette->Move(Main().wideBand->GetScreenPosition() + wxPoint(400, 2));
    int band = -1;
    int index = -1;
    // The hit test may name another band that lies near; the wide band is the one it must not
    // give.
    EXPECT_FALSE(wxPaletteFrame::HitTestDock(*palette, band, index) && band == DockWideBand);
    EXPECT_FALSE(wxPaletteFrame::TrackDrag(palette, false));
    EXPECT_EQ(palette->GetDockType(), DockFloating);
}

// A palette is made hidden; asking the screen for its places then only makes the toolkit
// print a complaint on the terminal at every start.
TEST_F(PaletteLayoutTest, MakingAPaletteAsksTheScreenNothing)
{
    class DebugLines : public wxLog {
    public:
        // Becomes the active log target while it lives and puts the previous one back when it
        // goes. SetActiveTarget returns the old target, which is why the pointer can be kept in
        // the same step.
        DebugLines() : m_previous(wxLog::SetActiveTarget(this)) {}
        ~DebugLines() override { wxLog::SetActiveTarget(m_previous); }
        std::vector<wxString> lines;

    protected:
        void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override
        {
            // Toolkit complaints of this kind come as debug messages; messages of other levels are
            // dropped here and do not reach the previous target.
            if (level == wxLOG_Debug)
                lines.push_back(message);
        }

    private:
        wxLog* m_previous;
    };
    std::vector<wxString> lines;
    {
        DebugLines log;
        MakePalette(3614, "toolbar", DockTopBand, 96, 0, wxSize(200, 24));
        MakePalette(3608, "layout", DockLeftColumn, 4, 0, wxSize(200, 120));
        // Copied out because the target ends with the block, so the checks run with normal logging
        // restored.
        lines = log.lines;
    }
    for (const wxString& line : lines)
        EXPECT_EQ(line.Find("ClientToScreen"), wxNOT_FOUND) << line;
}

TEST_F(PaletteLayoutTest, ATopBandFrameEntersTheDockBarWithItsPanelAtTheSameScreenPlace)
{
    wxPaletteFrame* toolbar = MakePalette(3614, "toolbar", DockTopBand, 96, 0, wxSize(200, 24));
    Settle();
    // In the dock bar the panel is lent to the band window and the frame itself stays hidden. The
    // frame keeps its position as the place it would have, so panel and frame differ by the
    // decoration offset.
    EXPECT_TRUE(toolbar->IsInDockBar());
    EXPECT_FALSE(toolbar->IsShown());
    EXPECT_EQ(toolbar->GetPanel()->GetParent(), Main().topBand);
    EXPECT_TRUE(toolbar->GetPanel()->IsShown());
    EXPECT_EQ(toolbar->GetPanel()->GetScreenPosition(), toolbar->GetPosition() + toolbar->GetDecorOffset());
    EXPECT_EQ(toolbar->GetPosition(), Main().topBand->GetScreenPosition());
    EXPECT_EQ(Main().topBand->GetSize().y, toolbar->GetLayoutHeight() + 2);

    // ShowAll must leave a frame in the dock bar hidden, or an empty frame would appear beside its
    // own panel.
    wxPaletteFrame::HideAll();
    wxPaletteFrame::ShowAll();
    EXPECT_FALSE(toolbar->IsShown());

    // Closing takes the panel home first; the frame goes with it.
    EXPECT_TRUE(toolbar->Close());
    EXPECT_EQ(toolbar->GetPanel()->GetParent(), toolbar);
    Settle();
    EXPECT_TRUE(wxPaletteFrame::GetDockList(DockTopBand).empty());
}

TEST_F(PaletteLayoutTest, RegisteringFollowsTheDockTypeAndTheFirstPlace)
{
    wxPaletteFrame* palette = MakePalette(4101, "repeat", DockCanvasBand, 3, 0, wxSize(100, 40));
    wxInfoFrame* info = MakeInfo(DockCanvasBand);
    EXPECT_EQ(wxPaletteFrame::GetDockList(DockCanvasBand).front(), info);
    EXPECT_EQ(wxPaletteFrame::GetDockList(DockCanvasBand).back(), palette);

    // Out of the lists first, since the palette is about to be registered under another type.
    palette->Unregister();
    palette->SetDockable(false);
    // A palette that may not dock goes to the floating list whatever type is asked for.
    palette->Register(DockTopBand);
    EXPECT_EQ(wxPaletteFrame::GetDockList(DockFloating).back(), palette);
    EXPECT_TRUE(wxPaletteFrame::GetDockList(DockTopBand).empty());
    palette->Unregister();
    // A type with no dock list is ignored, so the palette ends in none of them and the loop below
    // must not find it.
    palette->Register(9);
    for (int type = 0; type < kDockTypeCount; ++type)
        for (wxPaletteFrame* frame : wxPaletteFrame::GetDockList(type))
            EXPECT_NE(frame, palette);
    // Listed again in the band it started in, so the test does not leave a live palette out of the
    // shared lists.
    palette->Register(DockCanvasBand);
}

} // namespace
