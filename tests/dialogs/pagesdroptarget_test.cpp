// The drop target of a pages list: feedback while a page reference hovers, the scroll bands,
// and which references are taken. The bytes come as the toolkit's fetch would bring them.
#include "dialogs/pagesdroptarget.h"

#include <vector>

#include <wx/uiaction.h>

#include "dialogs/autoscrolltimer.h"
#include "dialogs/dialogids.h"
#include "dialogs/pageslist.h"
#include "dialogs/stranadataobject.h"
#include "model/pagegroup.h"
#include "tests/dialogs/pageswindowtestsupport.h"
#include "tests/support/guiwait.h"
#include "tests/widgets/widgettestsupport.h"

namespace {

// Hands the drop target the dragged bytes as the toolkit does when the drop is fetched.
class FeedingDropTarget : public wxPagesDropTarget {
public:
    FeedingDropTarget(wxPagesList* list, std::vector<unsigned char> bytes)
        : wxPagesDropTarget(list), m_bytes(std::move(bytes))
    {
    }

protected:
    bool FetchData() override { return GetReference().SetData(m_bytes.size(), m_bytes.data()); }

private:
    std::vector<unsigned char> m_bytes;
};

std::vector<unsigned char> Bytes(int page, int group, int origin)
{
    wxStranaDataObject data(nullptr, wxDataFormat(kStranaFormatName));
    data.SetPageReference(page, group, origin);
    std::vector<unsigned char> bytes(12);
    data.GetDataHere(bytes.data());
    return bytes;
}

class PagesDropTarget : public PagesListTest {
protected:
    PagesDropTarget()
    {
        AddPages(5);
        SetListClientSize(130, 300);
        SelectPages({3}, 3);
    }
};

} // namespace

TEST_F(PagesDropTarget, ReferenceFromAListMovesThePages)
{
    FeedingDropTarget target(&List(), Bytes(3, 0, 0));
    EXPECT_EQ(target.OnData(15, 20, wxDragMove), wxDragMove);
    EXPECT_EQ(Order(), (std::vector<int>{4, 1, 2, 3, 5}));
}

TEST_F(PagesDropTarget, ReferenceFromTheCanvasShowsTheMarkerButIsRefused)
{
    FeedingDropTarget target(&List(), Bytes(3, 0, 1));
    EXPECT_EQ(target.OnDragOver(15, 20, wxDragMove), wxDragCopy);
    EXPECT_EQ(List().GetInsertionMarker(), wxRect(0, 5, 3, 60));
    EXPECT_EQ(target.OnData(15, 20, wxDragMove), wxDragNone);
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Steps(), 0);
}

TEST_F(PagesDropTarget, ShortDataIsRefused)
{
    std::vector<unsigned char> bytes = Bytes(3, 0, 0);
    bytes.resize(8);
    FeedingDropTarget target(&List(), bytes);
    EXPECT_EQ(target.OnData(15, 20, wxDragMove), wxDragNone);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(PagesDropTarget, MarkerStandsInTheGapBeforeTheSlot)
{
    struct Case {
        wxPoint at;
        wxRect marker;
    };
    const Case cases[] = {
        {{15, 20}, {0, 5, 3, 60}},    // before page 0
        {{100, 20}, {60, 5, 3, 60}},  // before page 1
        {{125, 90}, {120, 75, 3, 60}}, // after page 3, before the end of the row
        {{100, 160}, {60, 145, 3, 60}}, // behind the last page: after page 4
        {{20, 250}, {60, 145, 3, 60}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(List().OnDragOver(c.at.x, c.at.y), wxDragCopy);
        EXPECT_EQ(List().GetInsertionMarker(), c.marker) << c.at.x << "," << c.at.y;
        EXPECT_EQ(List().GetAutoScrollZone(), 0);
    }
}

TEST_F(PagesDropTarget, TopBandScrollsTenPixelsEveryFiftyMilliseconds)
{
    AddPages(15);
    List().SetVirtualSize(List().ComputeVirtualSize());
    List().Scroll(0, 100);
    Settle();
    // The pointer is over the list, as during a drag.
    wxUIActionSimulator sim;
    sim.MouseMove(List().ClientToScreen(wxPoint(50, 4)));
    Settle();
    EXPECT_EQ(List().OnDragOver(50, 4), wxDragMove);
    EXPECT_EQ(List().GetAutoScrollZone(), 1);
    ASSERT_TRUE(List().GetAutoScrollTimer().IsRunning());
    EXPECT_EQ(List().GetAutoScrollTimer().GetInterval(), 50);
    // Where the view starts when each tick arrives: 10 pixels further up every time.
    std::vector<int> starts;
    List().Bind(wxEVT_TIMER, [&](wxTimerEvent& tick) {
        starts.push_back(List().GetViewStart().y);
        tick.Skip();
    }, DialogId::kAutoScrollTimer);
    EXPECT_TRUE(YieldUntil([&] { return starts.size() >= 3; }));
    ASSERT_GE(starts.size(), 3u);
    EXPECT_EQ(starts[0], 100);
    EXPECT_EQ(starts[1], 90);
    EXPECT_EQ(starts[2], 80);
    // Back in the slot area the scrolling stops.
    EXPECT_EQ(List().OnDragOver(50, 100), wxDragCopy);
    EXPECT_FALSE(List().GetAutoScrollTimer().IsRunning());
    // The bottom band scrolls down; leaving the list stops the timer at its next tick.
    EXPECT_EQ(List().OnDragOver(50, 296), wxDragMove);
    EXPECT_EQ(List().GetAutoScrollZone(), 2);
    sim.MouseMove(List().ClientToScreen(wxPoint(50, 400)));
    EXPECT_TRUE(YieldUntil([&] { return !List().GetAutoScrollTimer().IsRunning(); }));
}

TEST_F(PagesDropTarget, MarkerIsForgottenOnceThePointerHasLeft)
{
    wxUIActionSimulator sim;
    sim.MouseMove(List().ClientToScreen(wxPoint(50, 50)));
    Settle();
    List().OnDragOver(15, 20);
    List().ClearInsertionMarker();
    EXPECT_EQ(List().GetInsertionMarker().x, 0);
    sim.MouseMove(List().ClientToScreen(wxPoint(50, 500)));
    Settle();
    List().ClearInsertionMarker();
    EXPECT_EQ(List().GetInsertionMarker().x, -1);
}
