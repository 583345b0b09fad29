// The page window: opened as the Window menu opens it, its properties, lock groups, group
// title, closing with its group, and its placement kept between openings.
#include "dialogs/pagesframe.h"

#include <algorithm>
#include <string>

#include <wx/bmpbuttn.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include "dialogs/dialogids.h"
#include "dialogs/pageslist.h"
#include "engine/impo.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "model/placementlimits.h"
#include "widgets/controlstatequery.h"
#include "widgets/lockpanel.h"
#include "widgets/selectionchangeddata.h"
#include "widgets/palettepanel.h"
#include "widgets/spintext.h"
#include "widgets/valuechangeddata.h"
#include "tests/dialogs/pageswindowtestsupport.h"
#include "tests/support/guiwait.h"
#include "tests/support/modaldriver.h"
#include "tests/support/scripteduser.h"
#include "tests/support/windowshot.h"
#include "tests/widgets/widgettestsupport.h"

namespace {

class PagesFrameTest : public PagesWindowTest {
protected:
    PagesFrameTest() : m_main(new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(200, 100)))
    {
        AddPages(4);
        // Past the first layout of the main window, windows show as soon as they are placed.
        Controller().EndInitialLayout();
        // The main window passes the palettes' visibility queries to the controller.
        m_main->Bind(wxEVT_QUERY_CONTROL_STATE, [this](wxCommandEvent& event) {
            if (auto* answer = dynamic_cast<SelectionChangedData*>(event.GetClientObject()))
                Controller().QueryControlState(event.GetId(), *answer);
        });
        m_main->Show();
        Settle();
    }
    ~PagesFrameTest() override
    {
        for (int id = DialogId::kPagesWindowFirst; id <= DialogId::kPagesWindowLast; ++id) {
            if (wxWindow* window = wxWindow::FindWindowById(id))
                window->Destroy();
        }
        Settle();
        m_main->Destroy();
        Settle();
    }

    // The window made as high as gives its list HEIGHT pixels.
    static void SetListHeight(wxPagesFrame* pages, int height)
    {
        pages->SetSize(pages->GetSize() + wxSize(0, height - pages->GetList()->GetSize().y));
        WaitUntilSized(pages);
        WaitUntil([pages, height] { return pages->GetList()->GetSize().y == height; },
                  "the list to be " + std::to_string(height) + " pixels high");
    }

    wxPagesFrame* Open(int groupId = 0)
    {
        wxPagesFrame* pages = wxPagesFrame::Open(m_main, &Controller(), groupId);
        if (pages)
            WaitUntilSized(pages);
        return pages;
    }

    static void Command(wxWindow* window, int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(window);
        window->ProcessWindowEvent(event);
        Settle();
    }

    static void Click(wxWindow* window)
    {
        ClickAt(window, wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2));
    }

    // The window grows with the panel.
    static void Expand(wxPagesFrame& pages)
    {
        pages.GetPanel()->Expand();
        WaitUntilSized(&pages);
    }

    // The expanded palette with the first page selected: the text of its field FIELD.
    wxTextCtrl* FieldTextOfFirstPage(SpinText* (wxPagesFrame::*field)() const)
    {
        wxPagesFrame* pages = Open();
        EXPECT_NE(pages, nullptr);
        if (!pages)
            return nullptr;
        Expand(*pages);
        SelectPages({0}, 0);
        pages->GetList()->RefreshAll();
        SpinText* spin = (pages->*field)();
        return dynamic_cast<wxTextCtrl*>(spin->FindWindowByName("text", spin));
    }

    wxFrame* m_main;
};

} // namespace

TEST_F(PagesFrameTest, OpensOnTheFirstFreeIdWithItsGroupAndSizeThree)
{
    wxPagesFrame* pages = Open();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->GetId(), 3500);
    EXPECT_EQ(Group().GetWindowId(), 3500);
    EXPECT_EQ(pages->GetList()->GetGroupId(), 0);
    EXPECT_EQ(pages->GetList()->GetThumbnailSize(), 3);
    int value = -1;
    EXPECT_TRUE(pages->GetLayoutValue(value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(pages->IsGroupWindow());
    // The common keys on the window, the pages keys (Delete among them) on the list.
    EXPECT_TRUE(pages->GetAcceleratorTable()->IsOk());
    EXPECT_TRUE(pages->GetList()->GetAcceleratorTable()->IsOk());
    // Room for two columns of size-3 cells beside the scroll bar.
    EXPECT_GE(pages->GetList()->GetClientSize().x, 2 * 60 + 3);
    EXPECT_GE(pages->GetList()->GetColumnCount(), 2);
    EXPECT_GE(pages->GetList()->GetMinimumListSize().x, 2 * 60 + 3);
    EXPECT_EQ(pages->GetStatusBar()->GetStatusText(), LangText("PAGES/INFO1") + "4" + LangText("PAGES/INFO2") + "4");
    // A second group's window takes the next id.
    Sources().CreateGroup(1);
    wxPagesFrame* second = Open(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetId(), 3501);
    // The list's window id is gone from the group once the window has closed.
    second->Destroy();
    Settle();
    EXPECT_EQ(Sources().GetGroup(1).GetWindowId(), 0);
}

TEST_F(PagesFrameTest, CaptionFollowsTheGroupLetter)
{
    Sources().CreateGroup(2);
    wxPagesFrame* pages = Open(2);
    ASSERT_NE(pages, nullptr);
    pages->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    Settle();
    EXPECT_EQ(pages->GetPanel()->GetCaption(), LangText("PAGES/TITLEGROUP") + "C");
    EXPECT_EQ(pages->GetTitle(), LangText("PAGES/TITLEGROUP") + "AC");
}

TEST_F(PagesFrameTest, DeletingTheGroupClosesItsWindow)
{
    Sources().CreateGroup(1);
    wxPagesFrame* pages = Open(1);
    ASSERT_NE(pages, nullptr);
    const wxWindowID id = pages->GetId();
    Command(pages->GetList(), DialogId::kDeleteGroup);
    EXPECT_FALSE(Sources().HasGroup(1));
    EXPECT_EQ(LastUndoName(), LangText("UNDO/PAGESDELETEGROUP"));
    EXPECT_TRUE(YieldUntil([&] { return wxWindow::FindWindowById(id) == nullptr; }));
}

TEST_F(PagesFrameTest, NewGroupOpensItsWindow)
{
    wxPagesFrame* pages = Open();
    ASSERT_NE(pages, nullptr);
    Command(pages->GetList(), DialogId::kNewGroup);
    ASSERT_TRUE(Sources().HasGroup(1));
    auto* opened = dynamic_cast<wxPagesFrame*>(wxWindow::FindWindowById(DialogId::kPagesWindowFirst + 1));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetList()->GetGroupId(), 1);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/PAGESNEWGROUP"));
}

TEST_F(PagesFrameTest, PropertiesShowInTheExpandedPanelOnly)
{
    wxPagesFrame* pages = Open();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->GetPanel()->GetState(), wxPalettePanel::Normal);
    EXPECT_TRUE(pages->GetList()->IsShownOnScreen());
    EXPECT_FALSE(pages->GetRepeatField()->IsShown());
    EXPECT_FALSE(pages->GetTrimGroup()->IsShownOnScreen());
    // "Another count" expands the panel and leaves the repeat field focused. Without a window
    // manager the keyboard follows the pointer, which an earlier test may have left elsewhere.
    MovePointerTo(pages);
    SelectPages({1}, 1);
    pages->GetList()->RefreshAll();
    Command(pages->GetList(), DialogId::kRepeatOther);
    EXPECT_EQ(pages->GetPanel()->GetState(), wxPalettePanel::Expanded);
    EXPECT_TRUE(pages->GetRepeatField()->IsShownOnScreen());
    WaitForFocus(pages->GetRepeatField(), "the repeat field");
    wxWindow* focus = wxWindow::FindFocus();
    EXPECT_TRUE(focus == pages->GetRepeatField() || (focus && focus->GetParent() == pages->GetRepeatField()));
    EXPECT_EQ(pages->GetPageLine()->GetLabel(), LangText("PAGES/SIZE") + "210 x 297 mm");
    EXPECT_EQ(pages->GetFileLine()->GetLabel(), LangText("PAGES/FILE") + "/src/a.pdf");
    EXPECT_EQ(pages->GetRepeatField()->GetRawText(), LangText("PAGES/NOTSET"));
    EXPECT_TRUE(pages->GetTrimGroup()->IsEnabled());
    SelectPages({}, -1);
    pages->GetList()->RefreshAll();
    EXPECT_FALSE(pages->GetTrimGroup()->IsEnabled());
    EXPECT_FALSE(pages->GetRepeatField()->IsEnabled());
    EXPECT_EQ(pages->GetPageLine()->GetLabel(), LangText("PAGES/NONESELECTED"));
}

TEST_F(PagesFrameTest, TypedRepeatGoesToTheSelectedPages)
{
    wxPagesFrame* pages = Open();
    ASSERT_NE(pages, nullptr);
    Expand(*pages);
    SelectPages({0, 2}, 0);
    pages->GetList()->RefreshAll();
    SpinText* repeat = pages->GetRepeatField();
    repeat->SetValue(3, true);
    wxCommandEvent changed(wxEVT_VALUE_CHANGED, DialogId::kPageRepeat);
    ValueChangedData data;
    data.value = 3;
    changed.SetEventObject(repeat);
    changed.SetClientObject(&data);
    repeat->GetEventHandler()->ProcessEvent(changed);
    changed.SetClientObject(nullptr);
    EXPECT_EQ(Group().GetPage(0).GetRepeat(), 3);
    EXPECT_EQ(Group().GetPage(2).GetRepeat(), 3);
    EXPECT_EQ(Group().GetPage(1).GetRepeat(), 0);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/PAGESREPEAT"));
    // A field without a number changes nothing.
    repeat->SetText("");
    repeat->GetEventHandler()->ProcessEvent(changed);
    EXPECT_EQ(Steps(), 1);
}

// Every repetition a job file holds is taken as typed; one past it is refused with a box that
// names the limit, not cut to another count.
TEST_F(PagesFrameTest, TypedRepeatPastTheLimitIsSaid)
{
    wxTextCtrl* text = FieldTextOfFirstPage(&wxPagesFrame::GetRepeatField);
    ASSERT_NE(text, nullptr);
    ScriptedUser boxes;
    for (const int count : {1001, kMaxRepeatCount}) {
        TypeAndLeave(text, wxString::Format("%d", count));
        Settle();
        EXPECT_EQ(Group().GetPage(0).GetRepeat(), count);
    }
    EXPECT_TRUE(boxes.queries.empty());
    const int steps = Steps();
    TypeAndLeave(text, wxString::Format("%d", kMaxRepeatCount + 1));
    Settle();
    ASSERT_EQ(boxes.queries.size(), 1u);
    EXPECT_EQ(boxes.queries[0].message, LangTextWith("MSG/REPEATABOVE", {{"%max", kMaxRepeatCount}}));
    EXPECT_EQ(Group().GetPage(0).GetRepeat(), kMaxRepeatCount);
    EXPECT_EQ(Steps(), steps);
    double shown = 0;
    EXPECT_TRUE(dynamic_cast<SpinText*>(text->GetParent())->GetValue(shown));
    EXPECT_EQ(shown, kMaxRepeatCount);
}

// A page's own scale is taken up to 100,000 %; a value past it is refused with a box that
// names the limit: it was cut to the limit without a word.
TEST_F(PagesFrameTest, TypedPageScalePastTheLimitIsSaid)
{
    wxTextCtrl* text = FieldTextOfFirstPage(&wxPagesFrame::GetScaleField);
    ASSERT_NE(text, nullptr);
    ScriptedUser boxes;
    TypeAndLeave(text, "100000");
    Settle();
    EXPECT_DOUBLE_EQ(Group().GetPage(0).GetScaleFactor(), 1000);
    EXPECT_TRUE(boxes.queries.empty());
    const int steps = Steps();
    for (const char* typed : {"100000.01", "250000"}) {
        TypeAndLeave(text, typed);
        Settle();
    }
    const wxString limit = LangTextWith("MSG/PAGESCALEABOVE", {{"%max", 100000}});
    ASSERT_EQ(boxes.queries.size(), 2u);
    for (const UserQuery& query : boxes.queries)
        EXPECT_EQ(query.message, limit);
    EXPECT_DOUBLE_EQ(Group().GetPage(0).GetScaleFactor(), 1000);
    EXPECT_EQ(Steps(), steps);
}

TEST_F(PagesFrameTest, LockedBleedSendsTheTopValueToFourSidesAsOneStep)
{
    wxPagesFrame* pages = Open();
    ASSERT_NE(pages, nullptr);
    Expand(*pages);
    SelectPages({0, 1}, 0);
    Group().GetPage(0).SetBleedSide(0, 2);
    Group().GetPage(1).SetBleedSide(0, 2);
    Group().GetPage(1).SetBleedSide(3, 5);
    pages->GetList()->RefreshAll();
    Click(pages->GetBleedGroup()->GetLockButton());
    ASSERT_TRUE(pages->GetBleedGroup()->IsLocked());
    for (int page = 0; page < 2; ++page) {
        const Margins bleed = Group().GetPage(page).GetBleed();
        EXPECT_DOUBLE_EQ(bleed.GetLeft(), 2);
        EXPECT_DOUBLE_EQ(bleed.GetRight(), 2);
        EXPECT_DOUBLE_EQ(bleed.GetBottom(), 2);
    }
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/PAGESBLEED"));
    // A value typed in the top field goes to all four sides, again as one step.
    TypeAndLeave(dynamic_cast<wxTextCtrl*>(pages->GetBleedField(0)->FindWindowByName("text", pages->GetBleedField(0))), "4");
    Settle();
    for (int side = 0; side < 4; ++side)
        EXPECT_DOUBLE_EQ(Group().GetPage(1).GetBleed().GetSide(side), 4) << side;
    EXPECT_EQ(Steps(), 2);
    // Unlocking changes no page.
    Click(pages->GetBleedGroup()->GetLockButton());
    EXPECT_EQ(Steps(), 2);
}

TEST_F(PagesFrameTest, TrimLockWithDifferentTopsTakesTheFirstSelectedPage)
{
    wxPagesFrame* pages = Open();
    ASSERT_NE(pages, nullptr);
    Expand(*pages);
    SelectPages({1, 2}, 1);
    Group().GetPage(1).SetTrimSide(0, 3);
    Group().GetPage(2).SetTrimSide(0, 1);
    Group().GetPage(2).SetTrimSide(3, 6);
    pages->GetList()->RefreshAll();
    Click(pages->GetTrimGroup()->GetLockButton());
    for (int page = 1; page <= 2; ++page) {
        const Margins trim = Group().GetPage(page).GetTrimOffsets();
        EXPECT_DOUBLE_EQ(trim.GetLeft(), 3) << page;
        EXPECT_DOUBLE_EQ(trim.GetRight(), 3) << page;
        EXPECT_DOUBLE_EQ(trim.GetBottom(), 3) << page;
    }
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/PAGESTRIM"));
}

TEST_F(PagesFrameTest, BleedGroupGoesBesideTheTrimGroupWhenTheyFit)
{
    wxPagesFrame* pages = Open();
    ASSERT_NE(pages, nullptr);
    Expand(*pages);
    const int both = pages->GetTrimGroup()->GetSize().x + pages->GetBleedGroup()->GetSize().x + 13;
    pages->SetClientSize(both + 40, pages->GetClientSize().y);
    WaitUntilSized(pages);
    EXPECT_TRUE(pages->IsBleedBesideTrim());
    EXPECT_EQ(pages->GetBleedGroup()->GetPosition().y, pages->GetTrimGroup()->GetPosition().y);
    pages->SetClientSize(both - 40, pages->GetClientSize().y);
    WaitUntilSized(pages);
    EXPECT_FALSE(pages->IsBleedBesideTrim());
    EXPECT_GT(pages->GetBleedGroup()->GetPosition().y, pages->GetTrimGroup()->GetPosition().y);
    KeepScreenshot(ShootScreenArea(pages->GetScreenRect()), "pagesframe-expanded.png");
}

TEST_F(PagesFrameTest, DeleteKeyAsksFirst)
{
    wxPagesFrame* pages = Open();
    ASSERT_NE(pages, nullptr);
    SelectPages({1}, 1);
    WhenModal([](wxDialog& dialog) { ClickButton(dialog, wxID_NO); });
    Command(pages->GetList(), DialogId::kDeletePage);
    EXPECT_EQ(Group().GetCount(), 4);
    WhenModal([](wxDialog& dialog) { ClickButton(dialog, wxID_YES); });
    Command(pages->GetList(), DialogId::kDeletePage);
    EXPECT_EQ(Order(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(LastUndoName(), LangText("UNDO/PAGESDELETE"));
    // Nothing selected: no question.
    const int abandoned = AbandonedModalCount();
    Command(pages->GetList(), DialogId::kDeletePage);
    EXPECT_EQ(AbandonedModalCount(), abandoned);
    CancelModalActions();
}

TEST_F(PagesFrameTest, ClosingAndOpeningAgainRestoresThePlacement)
{
    wxPagesFrame* pages = Open();
    ASSERT_NE(pages, nullptr);
    Command(pages->GetList(), DialogId::kSizePreviewBig);
    Expand(*pages);
    pages->SetSize(wxRect(300, 200, 520, 480));
    WaitUntilSized(pages);
    const wxRect placed = pages->GetScreenRect();
    const wxString key = pages->GetTitle();
    EXPECT_EQ(key, LangText("PAGES/TITLEGROUP") + "AA");
    pages->Destroy();
    Settle();
    wxRect stored;
    int dockType = 0;
    int state = 0;
    int size = 0;
    ASSERT_TRUE(Controller().GetWindowPlacement(key, stored, dockType, state, size));
    EXPECT_EQ(size, 5);
    EXPECT_EQ(state, wxPalettePanel::Expanded);

    wxPagesFrame* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetList()->GetThumbnailSize(), 5);
    EXPECT_EQ(again->GetPanel()->GetState(), wxPalettePanel::Expanded);
    EXPECT_EQ(again->GetScreenRect().GetSize(), placed.GetSize());
    EXPECT_EQ(again->GetScreenRect().GetPosition(), placed.GetPosition());
}

// The window's height follows the thumbnails: a window that showed one row of the middle
// size shows one whole row of the larger sizes, and one column at least.
TEST_F(PagesFrameTest, WindowHeightFollowsTheThumbnailSize)
{
    AddPages(4);
    wxPagesFrame* pages = Open();
    ASSERT_NE(pages, nullptr);
    wxPagesList* list = pages->GetList();
    // One row of the middle size.
    SetListHeight(pages, 70);
    ASSERT_EQ(list->GetSize().y, 70);
    struct Step {
        int command;
        int cellHeight;
    };
    for (const Step& step : {Step{DialogId::kSizePreviewBig, 200}, Step{DialogId::kSizeBig, 60},
                             Step{DialogId::kSizePreview, 80}, Step{DialogId::kSizeSmall, 31},
                             Step{DialogId::kSizePreviewBig, 200}}) {
        SCOPED_TRACE(testing::Message() << "command " << step.command);
        // The window fits itself to the new size of thumbnails.
        Command(list, step.command);
        WaitUntilSized(pages);
        // Never lower than its first minimum, one row of the middle size.
        EXPECT_EQ(list->GetSize().y, std::max(step.cellHeight + 10, 70));
        EXPECT_EQ(list->GetWholeRowsShown(), 1);
        EXPECT_GE(list->GetColumnCount(), 1);
        EXPECT_GE(list->GetClientSize().x, list->GetThumbnailRect(0).GetRight() + 1) << "a whole column";
    }
    KeepScreenshot(ShootScreenArea(pages->GetScreenRect()), "pagesframe-large-preview.png");
    // Two rows shown keep two rows.
    Command(list, DialogId::kSizeBig);
    SetListHeight(pages, 140);
    Command(list, DialogId::kSizePreview);
    WaitUntilSized(pages);
    EXPECT_EQ(list->GetSize().y, 2 * 90);
}

// Thumbnails that do not fit show the scroll bar beside them, not only while the pointer moves
// over the list: the bar takes its own room.
TEST_F(PagesFrameTest, ScrollBarShowsWhenTheThumbnailsDoNotFit)
{
    AddPages(4);
    wxPagesFrame* pages = Open();
    ASSERT_NE(pages, nullptr);
    wxPagesList* list = pages->GetList();
    SetListHeight(pages, 70);
    EXPECT_GT(list->GetVirtualSize().y, list->GetClientSize().y);
    EXPECT_LT(list->GetClientSize().x, list->GetSize().x) << "the bar beside the cells";
    KeepScreenshot(ShootScreenArea(pages->GetScreenRect()), "pagesframe-scrollbar.png");
    // Room for all: no bar.
    pages->SetSize(pages->GetSize() + wxSize(0, 8 * 70));
    WaitUntilSized(pages);
    EXPECT_LE(list->GetVirtualSize().y, list->GetClientSize().y);
    EXPECT_EQ(list->GetClientSize().x, list->GetSize().x);
}
