// Pages dropped on the canvas of the real main window: the drop target fed with "wxStrana"
// bytes as the toolkit would fetch them, and one real drag from a page window.
#include "mainwindow/plochadroptarget.h"

#include <algorithm>
#include <vector>

#include <wx/display.h>
#include <wx/uiaction.h>

#include "app/impocontroller.h"
#include "dialogs/pagesframe.h"
#include "dialogs/pageslist.h"
#include "dialogs/stranadataobject.h"
#include "engine/impo.h"
#include "engine/sheetposition.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/plocha.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "tests/mainwindow/canvasfixture.h"
#include "tests/support/guiwait.h"
#include "tests/widgets/widgettestsupport.h"

namespace {

// Hands the drop target the dragged bytes as the toolkit does when the drop is fetched.
class FeedingDropTarget : public wxPlochaDropTarget {
public:
    FeedingDropTarget(wxPlocha* canvas, std::vector<unsigned char> bytes)
        : wxPlochaDropTarget(canvas), m_bytes(std::move(bytes))
    {
    }

protected:
    bool FetchData() override { return GetReference().SetData(m_bytes.size(), m_bytes.data()); }

private:
    std::vector<unsigned char> m_bytes;
};

std::vector<unsigned char> Bytes(int page, int group, int origin = wxStranaDataObject::kFromPagesList)
{
    wxStranaDataObject data(nullptr, wxDataFormat(kStranaFormatName));
    data.SetPageReference(page, group, origin);
    std::vector<unsigned char> bytes(wxStranaDataObject::kDataSize);
    data.GetDataHere(bytes.data());
    return bytes;
}

class PlochaDropTest : public CanvasFixture {
protected:
    PageGroup& Group(int groupId) { return Controller().GetPageSources().GetGroup(groupId); }

    // A place on the display off the main window: right of it, or below it when the main
    // window reaches the display's right edge, lower there as the display allows.
    wxRect PlaceBesideTheMainWindow(wxSize size)
    {
        const wxRect display = wxDisplay(wxDisplay::GetFromWindow(&Frame())).GetClientArea();
        const wxRect main = Frame().GetScreenRect();
        const wxRect right(wxPoint(main.GetRight() + 20, main.y), size);
        if (display.Contains(right))
            return right;
        const int top = main.GetBottom() + 20;
        return wxRect(main.x, top, size.x, std::min(size.y, display.GetBottom() - top));
    }

    wxDragResult Drop(int page, int group, wxPoint at)
    {
        FeedingDropTarget target(&Canvas(), Bytes(page, group));
        return target.OnData(at.x, at.y, wxDragCopy);
    }

};

TEST_F(PlochaDropTest, DragOverLightsThePositionSideUnderThePointer)
{
    FeedingDropTarget target(&Canvas(), Bytes(5, 0));
    EXPECT_EQ(target.OnEnter(CentreOf(1).x, CentreOf(1).y, wxDragMove), wxDragCopy);
    EXPECT_TRUE(Imposition().GetPosition(1)->IsHighlighted());
    EXPECT_EQ(target.OnDragOver(CentreOf(2).x, CentreOf(2).y, wxDragMove), wxDragCopy);
    EXPECT_FALSE(Imposition().GetPosition(1)->IsHighlighted());
    EXPECT_TRUE(Imposition().GetPosition(2)->IsHighlighted());
    EXPECT_EQ(target.OnDragOver(EmptySpot().x, EmptySpot().y, wxDragMove), wxDragNone);
    EXPECT_FALSE(Imposition().GetPosition(2)->IsHighlighted());
}

TEST_F(PlochaDropTest, APageFromAListGoesOntoTheSideDroppedOn)
{
    Group(0).SetPageIncluded(Imposition().GetUsageKey(), 4, false, false, false);
    EXPECT_EQ(Drop(4, 0, CentreOf(1)), wxDragCopy);
    EXPECT_EQ(Pages()[1], 4);
    EXPECT_TRUE(Group(0).IsPageIncluded(Imposition().GetUsageKey(), 4)) << "the page is used from now on";
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(UndoName(), LangText("UNDO/PUTPAGE"));
    EXPECT_FALSE(Imposition().GetPosition(1)->IsHighlighted());
    EXPECT_TRUE(questions.empty());
}

TEST_F(PlochaDropTest, ADropWhereNoPositionLiesChangesNothing)
{
    const std::vector<int> pages = Pages();
    Drop(4, 0, EmptySpot());
    EXPECT_EQ(Pages(), pages);
    EXPECT_EQ(Steps(), 0);
    EXPECT_TRUE(questions.empty());
}

TEST_F(PlochaDropTest, OnlyTheFirstSheetTakesPages)
{
    Controller().GoToSheet(wxImpoController::kNextSheetId);
    Settle();
    ASSERT_EQ(Imposition().GetCurrentSheet(), 2);
    const std::vector<int> pages = Pages();
    Drop(4, 0, CentreOf(1));
    EXPECT_EQ(questions, std::vector<int>{3});
    EXPECT_EQ(messages.back(), LangText("MSG/ASSIGNONLYFIRSTSHEET"));
    EXPECT_EQ(Pages(), pages);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(PlochaDropTest, OntoOneOfSeveralSelectedSidesAsksWhereItGoes)
{
    const std::vector<int> pages = Pages();
    struct Case {
        int answer;
        std::vector<int> pages;
        int steps;
    };
    const Case cases[] = {
        {kAnswerCancel, pages, 0},
        {kAnswerNo, {pages[0], 4, pages[2], pages[3]}, 1},
        {kAnswerYes, {pages[0], 4, pages[2], 4}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        while (Steps() > 0)
            Controller().Undo();
        Select({1, 3});
        questions.clear();
        answer = c.answer;
        Drop(4, 0, CentreOf(1));
        EXPECT_EQ(questions, std::vector<int>{13});
        EXPECT_EQ(messages.front(), LangText("MSG/ASSIGNTOSELECTEDPOS"));
        EXPECT_EQ(Pages(), c.pages);
        EXPECT_EQ(Steps(), c.steps);
    }
    // An unselected side takes the page without a question.
    questions.clear();
    Select({1, 3});
    Drop(2, 0, CentreOf(0));
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(Pages()[0], 2);
}

// With binding the back of a position whose front is selected is the front's to decide.
TEST_F(PlochaDropTest, YesLeavesTheBackOfASelectedFrontToTheBinding)
{
    Lay(2, 2, false, 300, 200);
    Imposition().SetAutoFill(false);
    ASSERT_TRUE(Imposition().IsBound());
    for (int p = 0; p < 4; ++p)
        Imposition().GetPosition(p)->SetSelected(false, false);
    Imposition().GetPosition(0)->SetSelected(true, false);
    Imposition().GetPosition(0)->SetSelected(true, true);
    Imposition().GetPosition(1)->SetSelected(true, false);
    answer = kAnswerYes;
    Drop(2, 0, CentreOf(1));
    ASSERT_EQ(questions, std::vector<int>{13});
    EXPECT_EQ(Pages(false)[0], 2);
    EXPECT_EQ(Pages(false)[1], 2);
    SheetPosition bound = *Imposition().GetPosition(0);
    Imposition().UpdateBoundSide(bound, false);
    EXPECT_EQ(Pages(true)[0], bound.GetPageIndex(true)) << "the binding's page, not the dropped one";
}

TEST_F(PlochaDropTest, AReferenceThatCannotBeReadIsRefused)
{
    std::vector<unsigned char> bytes = Bytes(5, 0);
    bytes.resize(8);
    FeedingDropTarget target(&Canvas(), bytes);
    EXPECT_EQ(target.OnData(CentreOf(1).x, CentreOf(1).y, wxDragCopy), wxDragNone);
    EXPECT_EQ(Steps(), 0);
}

} // namespace

namespace {

// Cut and stack lays the pages out by stacks: the page dropped need not be the one that
// sheet 1 shows there, and the user is told so; the assignment stays.
TEST_F(PlochaDropTest, AnotherPageThanTheDroppedOneIsReported)
{
    Imposition().SetLayoutKind(Impo::kKindCutStack);
    Controller().Changed(true, true, 0);
    Drop(1, 0, CentreOf(0));
    EXPECT_EQ(questions, std::vector<int>{11});
    EXPECT_EQ(messages.back(), LangText("MSG/ANOTHERPAGE"));
    EXPECT_EQ(Pages()[0], 1);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(UndoName(), LangText("UNDO/PUTPAGE"));
}

} // namespace

namespace {

// The whole way through the toolkit: a thumbnail pressed in a page window, dragged with the
// button held onto a position of the canvas and released there.
TEST_F(PlochaDropTest, APageDraggedFromAPageWindowLandsOnThePosition)
{
    if (!PointerWorks())
        GTEST_SKIP() << "the display does not move the pointer";
    wxPagesFrame* pages = wxPagesFrame::Open(&Frame(), &Controller(), 0);
    ASSERT_NE(pages, nullptr);
    pages->SetSize(PlaceBesideTheMainWindow(wxSize(320, 400)));
    // The drag starts from a point of the screen worked out from the window's place.
    WaitUntilPlaced(pages);
    ASSERT_TRUE(wxDisplay(wxDisplay::GetFromWindow(&Frame())).GetClientArea().Contains(pages->GetScreenRect()));
    ASSERT_FALSE(pages->GetScreenRect().Intersects(wxRect(Canvas().GetScreenPosition(), Canvas().GetSize())));
    wxPagesList* list = pages->GetList();
    const wxRect thumbnail = list->GetThumbnailRect(4);
    const wxPoint start = list->ClientToScreen(wxPoint(thumbnail.x + thumbnail.width / 2, thumbnail.y + 8));
    const wxPoint target = Canvas().ClientToScreen(CentreOf(1));
    EXPECT_TRUE(DragAndDrop(start, target));
    EXPECT_EQ(Pages()[1], 4);
    EXPECT_EQ(UndoName(), LangText("UNDO/PUTPAGE"));
    EXPECT_EQ(Steps(), 1);
    EXPECT_FALSE(wxPagesList::IsDragging());
    EXPECT_FALSE(Imposition().GetPosition(1)->IsHighlighted());
    pages->Destroy();
    Settle();
}

} // namespace
