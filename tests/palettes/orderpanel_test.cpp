/*
 * Tests the order panel inside a real info palette, in both directions. Some tests call the
 * panel's setters or change the selection and read what the number field and the direction buttons
 * show. The others type or click as a user would and follow the entry up to the main window and
 * the imposition, where the undo count tells whether anything was changed. Questions to the user
 * are recorded and answered by the fixture, so a test can check which were asked.
 */
#include "palettes/orderpanel.h"

#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include "engine/controlids.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "palettes/infopalette.h"
#include "palettes/paletteids.h"
#include "tests/palettes/palettewindowfixture.h"
#include "widgets/dialogeventdata.h"
#include "widgets/paletteids.h"
#include "widgets/rbpanel.h"
#include "widgets/spintext.h"
#include "widgets/xradiobutton.h"

namespace {

class OrderPanelTest : public PaletteWindowFixture {
protected:
    OrderPanelTest()
    {
        Current().SetGridSize(2, 2, false);
        Current().Recalculate(false);
        // An info palette already open is closed first, so that Find meets the panel of the one
        // built here.
        CloseOpenedPalette(PaletteId::kInfoPalette);
        Open(BuildInfoPalette(&Main(), Controller()));
        m_panel = Find<wxOrderPanel>(PaletteId::kOrderPanel);
        // Answering OK at once keeps a question from waiting for a user. The handler holds this
        // fixture's address, so the destructor must put the previous one back.
        m_previousHandler = SetUserQueryHandler([this](const UserQuery& query) {
            questions.push_back(query.message);
            return static_cast<int>(kAnswerOk);
        });
    }
    ~OrderPanelTest() override { SetUserQueryHandler(m_previousHandler); }

    wxOrderPanel& Panel() { return *m_panel; }
    wxString NumberText() { return TextOf(Panel().GetNumberField())->GetValue(); }

    std::vector<wxString> questions;

private:
    wxOrderPanel* m_panel = nullptr;
    UserQueryHandler m_previousHandler;
};

TEST_F(OrderPanelTest, TheNumberCarriesTheGroupLetterOnlyWithSeveralGroups)
{
    struct Case {
        int source;
        int page;
        bool several;
        bool common;
        const char* shown;
    };
    // Source and page count from 0 and -1 stands for differing values: source 1 and page 2 show as
    // "B3".
    const Case cases[] = {
        {1, 2, true, true, "B3"},  // page 3 of group B
        {1, 2, false, true, "3"},  // one group: no letter
        {1, -1, true, true, "B"},  // the same group, different pages
        {-1, 2, true, true, "3"},  // different groups, the same page
        {-1, -1, true, false, ""}, // nothing in common
    };
    for (const Case& c : cases) {
        Panel().SetNumber(c.source, c.page, c.several, false, c.common);
        EXPECT_EQ(NumberText(), c.shown) << c.shown;
        // A group letter alone counts as a number too: HasNumber is false just for the empty
        // field.
        EXPECT_EQ(Panel().HasNumber(), *c.shown != '\0') << c.shown;
    }
}

TEST_F(OrderPanelTest, TheCountingDirectionShowsInBookletsOnly)
{
    // The arguments are the direction (true from the beginning), whether this is a booklet, and
    // whether the sides agree; without agreement the direction is not shown.
    Panel().SetOrder(true, false, true);
    EXPECT_FALSE(Panel().GetFromBeginningButton()->IsShown());
    EXPECT_FALSE(Panel().GetFromEndButton()->IsShown());
    // Mixed directions in a booklet: both shown, none selected.
    Panel().SetOrder(true, true, false);
    EXPECT_TRUE(Panel().GetFromBeginningButton()->IsShown());
    EXPECT_EQ(Panel().GetRadioPanel()->GetSelection(), -1);
    EXPECT_FALSE(Panel().GetFromBeginningButton()->GetValue());
    EXPECT_FALSE(Panel().GetFromEndButton()->GetValue());
    Panel().SetOrder(false, true, true);
    EXPECT_EQ(Panel().GetRadioPanel()->GetSelection(), 2);
    EXPECT_TRUE(Panel().GetFromEndButton()->GetValue());
}

TEST_F(OrderPanelTest, TheRefreshShowsTheSelectedSides)
{
    Current().SetLayoutKind(Impo::kKindBooklet);
    SelectPositions({0, 1});
    EXPECT_TRUE(Panel().GetFromBeginningButton()->IsShown());
    Current().SetLayoutKind(0);
    // The kind was changed on the imposition itself, with no new selection, so the test asks for
    // the refresh.
    RefreshViews();
    EXPECT_FALSE(Panel().GetFromBeginningButton()->IsShown());
}

TEST_F(OrderPanelTest, ATypedPageGoesUpAsKindNine)
{
    SelectPositions({0});
    std::vector<std::pair<int, wxString>> sent;
    Main().Bind(wxEVT_POPUP_VALUE, [&sent](wxCommandEvent& event) {
        if (auto* data = dynamic_cast<DialogEventData*>(event.GetClientObject()); data && event.GetId() == 4092)
            sent.emplace_back(data->GetKind(), data->GetText());
        // Skip lets the main window's own handling go on after the event is noted.
        event.Skip();
    });
    TypeAndLeave(TextOf(Panel().GetNumberField()), "b 3");
    Settle();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, 9);
    // Case and blanks around the text are left open; what counts is that the typed digit arrives
    // last.
    EXPECT_EQ(sent[0].second.Upper().Strip(wxString::both).Last(), '3');
}

TEST_F(OrderPanelTest, APageTypedOnALaterSheetIsRefused)
{
    SelectPositions({0});
    // The count is raised first, so that the sheet chosen next exists.
    Current().sheetCount = 3;
    Current().SetCurrentSheet(2, false, false);
    const size_t steps = UndoCount();
    const wxString shown = NumberText();
    TypeAndLeave(TextOf(Panel().GetNumberField()), "4");
    Settle();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], LangText("MSG/ASSIGNONLYFIRSTSHEET"));
    EXPECT_EQ(UndoCount(), steps);
    // The refresh after the refusal shows the page the sides still hold.
    EXPECT_EQ(NumberText(), shown);
}

TEST_F(OrderPanelTest, ATypedNumberThatGivesNoPageIsTakenBack)
{
    SelectPositions({0});
    const size_t steps = UndoCount();
    const wxString shown = NumberText();
    // With an empty field at the start, the last check would also pass if the entry were just
    // cleared.
    ASSERT_FALSE(shown.empty());
    TypeAndLeave(TextOf(Panel().GetNumberField()), "0");
    Settle();
    // Unlike a page typed on a later sheet, this entry is dropped without a question.
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(UndoCount(), steps);
    EXPECT_EQ(NumberText(), shown);
}

TEST_F(OrderPanelTest, ClickingADirectionSetsTheSelectedSides)
{
    Current().SetLayoutKind(Impo::kKindBooklet);
    // The page order stays as set instead of following the booklet's own.
    Current().autoFill = false;
    SelectPositions({0});
    bool fromBeginning = true;
    ASSERT_TRUE(Current().GetSelectedOrder(fromBeginning));
    // The button of the other direction.
    wxXRadioButton* other = fromBeginning ? Panel().GetFromEndButton() : Panel().GetFromBeginningButton();
    ASSERT_TRUE(other->IsShownOnScreen());
    const size_t steps = UndoCount();
    ClickAt(other, wxPoint(6, other->GetSize().y / 2));
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/ALIGNPAGE"));
    // Starts from the old direction, so a call that left it unset would fail the comparison below.
    bool now = fromBeginning;
    ASSERT_TRUE(Current().GetSelectedOrder(now));
    EXPECT_NE(now, fromBeginning);
    // Entry 1 is from the beginning and 2 from the end: a side that counted from the beginning now
    // gives 2.
    EXPECT_EQ(Panel().GetRadioPanel()->GetSelection(), now ? 1 : 2);
    EXPECT_TRUE(other->GetValue());
}

} // namespace
