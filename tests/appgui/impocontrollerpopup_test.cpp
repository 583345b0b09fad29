/*
 * Checks how typed page references and popup edits change an imposition. The first two tests call
 * the parser alone; the others share a fixture that prepares a controller with a small grid and
 * replaces the user query handler, so that questions are logged instead of shown. Such a test
 * sends a PopupEdit through ApplyPopupEdit and reads the effect back from the current imposition,
 * the undo stack and the logged questions. Undo counts are compared before and after, so a count
 * has to be taken after any preparing edits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/impocontroller.h"
#include "app/popupedit.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"
#include "tests/appgui/controllertestsupport.h"

namespace {

TEST(PageReference, ReadsLetterAndNumber)
{
    struct Case {
        const char* text;
        int group;
        int page;
    };
    // Pages are typed from 1 and returned from 0, and the letter becomes a group with A as 0:
    // "B12" gives group 1, page 11. An expected -1 is the starting value left alone. So "B-0" sets
    // the group but no page, and "-5" sets neither, as a hyphen counts only after a letter. A
    // number too large for an int is ignored too.
    const Case cases[] = {
        {"12", -1, 11},  {"B12", 1, 11}, {"B-12", 1, 11}, {"b 12", 1, 11}, {" a - 1 ", 0, 0},
        {"Z3", 25, 2},   {"B", 1, -1},   {"0", -1, -1},   {"-5", -1, -1},  {"B-0", 1, -1},
        {"", -1, -1},    {"   ", -1, -1}, {"12x", -1, -1}, {"?3", -1, -1}, {"99999999999", -1, -1},
    };
    for (const Case& c : cases) {
        // Reset for each case, because the parser leaves an output alone when its part is missing
        // and the previous result would show through.
        int group = -1;
        int page = -1;
        wxImpoController::ParsePageReference(c.text, group, page);
        EXPECT_EQ(group, c.group) << c.text;
        EXPECT_EQ(page, c.page) << c.text;
    }
}

TEST(PageReference, KeepsTheOutputsOfMissingParts)
{
    // Starting values other than -1 prove that a missing part is not overwritten: "3" changes only
    // the page, to 2, and "C" then changes only the group, to 2, while the page survives from the
    // first call.
    int group = 4;
    int page = 7;
    wxImpoController::ParsePageReference("3", group, page);
    EXPECT_EQ(group, 4);
    EXPECT_EQ(page, 2);
    wxImpoController::ParsePageReference("C", group, page);
    EXPECT_EQ(group, 2);
    EXPECT_EQ(page, 2);
}

// A 2 x 2 grid on a job with 8 pages in group A and 4 in group B; every question is recorded
// and answered with the answer set beforehand.
class PopupEditTest : public ControllerTest {
protected:
    PopupEditTest()
    {
        Controller(); // loads the language table, which the texts below are added to
        // The handler reads answer at the time of each question, so a test can change the reply
        // between two edits. It captures this, which is why the previous handler must be put back
        // before the fixture is gone.
        m_previous = SetUserQueryHandler([this](const UserQuery& query) {
            questions.push_back(query.messageNumber);
            messages.push_back(query.message);
            return answer;
        });
        // Each text contains its own key, so a test that compares an undo name or message also
        // proves which key was looked up.
        for (const char* key : {"UNDO/ALIGNPAGE", "UNDO/ROWHEIGHT", "UNDO/COLWIDTH", "UNDO/ROWSPACE", "UNDO/COLSPACE",
                                "UNDO/MARGIN", "UNDO/INFO", "UNDO/FONT", "UNDO/STRIP", "UNDO/IMPONAME",
                                "MSG/PAGENOTFOUND", "MSG/ASSIGNONLYFIRSTSHEET", "MSG/ANOTHERPAGE"})
            AddLangText(key, wxString("text of ") + key);
        Controller().GetJob().SetJobMode(JobMode::kFull); // quick mode would keep filling the positions itself
        Impo& impo = Current();
        PageSources& sources = Controller().GetPageSources();
        // Group 0 is created only if the new job has none, so that groups 0 and 1 match the
        // letters A and B.
        if (sources.GetGroupCount() == 0)
            sources.CreateGroup(0);
        sources.CreateGroup(1);
        AddPages(0, 8);
        AddPages(1, 4);
        EXPECT_TRUE(impo.SetGridSize(2, 2, false));
        impo.SetAutoFill(false);
        impo.Recalculate(false);
        // Baseline for the tests: later undo counts are measured against it, and IsSaved stays
        // true until an edit is recorded.
        Controller().PushUndo("start", true);
        // Drops what the setup itself logged, so that a later search finds only entries caused by
        // the test.
        frame.log.clear();
    }
    ~PopupEditTest() override { SetUserQueryHandler(m_previous); }

    Impo& Current() { return *Controller().GetCurrentImpo(); }

    void AddPages(int groupId, int count)
    {
        for (int i = 0; i < count; ++i) {
            SourcePage page;
            page.Include(Current().GetUsageKey());
            Controller().GetPageSources().InsertPage(page, groupId, -1);
        }
    }

    // The meaning of index depends on the kind: a position for a page, a row or column counted
    // from 0 for a length, the key of the imposition for a name. For a position's page, flag picks
    // the back side. With record false the edit is applied without an undo step.
    void Edit(int kind, const wxString& text, int index = 0, bool flag = false, bool record = true)
    {
        PopupEdit edit;
        edit.kind = kind;
        edit.text = text;
        edit.index = index;
        edit.flag = flag;
        Controller().ApplyPopupEdit(edit, record);
    }

    wxString LastUndoName()
    {
        wxString name;
        Controller().GetUndoName(name);
        return name;
    }

    std::vector<int> questions;
    std::vector<wxString> messages;
    int answer = kAnswerOk;

private:
    UserQueryHandler m_previous;
};

TEST_F(PopupEditTest, PageOfOneSideReadsEveryFormOfReference)
{
    for (const char* text : {"b 3", "B-3", "B3"}) {
        // Going back to A1 first makes each spelling change both group and page; otherwise the
        // second and third would pass on the result of the first.
        Edit(PopupEdit::kPositionPage, "A1", 0);
        Edit(PopupEdit::kPositionPage, text, 0);
        const SheetPosition& position = *Current().GetPosition(0);
        EXPECT_EQ(position.GetPageSource(false), 1) << text;
        EXPECT_EQ(position.GetPageIndex(false), 2) << text;
        EXPECT_EQ(LastUndoName(), "text of UNDO/ALIGNPAGE");
    }
    // Without a letter the side keeps its group.
    Edit(PopupEdit::kPositionPage, "4", 0);
    EXPECT_EQ(Current().GetPosition(0)->GetPageSource(false), 1);
    EXPECT_EQ(Current().GetPosition(0)->GetPageIndex(false), 3);
    // The back side of another position.
    Edit(PopupEdit::kPositionPage, "A2", 3, true);
    EXPECT_EQ(Current().GetPosition(3)->GetPageSource(true), 0);
    EXPECT_EQ(Current().GetPosition(3)->GetPageIndex(true), 1);
}

TEST_F(PopupEditTest, UnusablePageOfOneSideShowsPageNotFoundAndChangesNothing)
{
    // The 2 x 2 grid has positions 0 to 3, so 4, -1 and 1000 miss it. "9" is beyond the 8 pages of
    // A, "B-5" beyond the 4 of B, and "Z-1" and "x1" name groups that do not exist. A letter alone
    // is not enough for a single side.
    const struct {
        const char* text;
        int position;
    } cases[] = {{"B", 0}, {"0", 0}, {"-5", 0}, {"", 0}, {"B-5", 0}, {"9", 0}, {"Z-1", 0}, {"x1", 0},
                 {"1", 4}, {"1", -1}, {"1", 1000}};
    const int count = Controller().GetUndoCount();
    for (const auto& c : cases) {
        questions.clear();
        const int group = Current().GetPosition(0)->GetPageSource(false);
        const int page = Current().GetPosition(0)->GetPageIndex(false);
        Edit(PopupEdit::kPositionPage, c.text, c.position);
        // The braces make a list holding the one number 2, so this also fails if the question is
        // asked twice.
        EXPECT_EQ(questions, std::vector<int>{2}) << c.text << " " << c.position;
        EXPECT_EQ(messages.back(), "text of MSG/PAGENOTFOUND");
        EXPECT_EQ(Current().GetPosition(0)->GetPageSource(false), group) << c.text;
        EXPECT_EQ(Current().GetPosition(0)->GetPageIndex(false), page) << c.text;
    }
    EXPECT_EQ(Controller().GetUndoCount(), count);
    EXPECT_TRUE(Controller().IsSaved());
}

TEST_F(PopupEditTest, PageAssignmentOnlyOnTheFirstSheet)
{
    Current().currentSheet = 2;
    const int count = Controller().GetUndoCount();
    Edit(PopupEdit::kPositionPage, "2", 0);
    Current().SelectAll(true);
    Edit(PopupEdit::kSelectionPage, "2");
    // One refusal for the single position and one for the selection. The extra parentheses keep
    // the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(questions, (std::vector<int>{3, 3}));
    EXPECT_EQ(messages.back(), "text of MSG/ASSIGNONLYFIRSTSHEET");
    EXPECT_EQ(Controller().GetUndoCount(), count);
}

TEST_F(PopupEditTest, LatePageOfAnNupAsksForABooklet)
{
    answer = kAnswerNo;
    Edit(PopupEdit::kPositionPage, "A7", 0);
    // Only the first question is checked, so further ones may follow it.
    EXPECT_EQ(questions.front(), 1);
    EXPECT_EQ(Current().GetLayoutKind(), Impo::kKindNup);
    EXPECT_FALSE(Current().GetPosition(0)->IsFromEnd(false, Current().GetLayoutKind()));

    questions.clear();
    answer = kAnswerYes;
    // The same page is typed again although it is already assigned, and the question still comes.
    // With yes the layout turns into a booklet and the position counts its page from the end.
    Edit(PopupEdit::kPositionPage, "A7", 0);
    EXPECT_EQ(questions.front(), 1);
    EXPECT_EQ(Current().GetLayoutKind(), Impo::kKindBooklet);
    EXPECT_TRUE(Current().GetPosition(0)->IsFromEnd(false, Impo::kKindBooklet));
}

TEST_F(PopupEditTest, PageForTheSelectedSides)
{
    Current().SelectAll(true);
    Edit(PopupEdit::kSelectionPage, "B2");
    int group = -1;
    int page = -1;
    Current().GetSelectedPageRef(group, page);
    EXPECT_EQ(group, 1);
    EXPECT_EQ(LastUndoName(), "text of UNDO/ALIGNPAGE");

    // A letter alone keeps the pages; the read-back page is not -1, so the user is warned.
    questions.clear();
    Edit(PopupEdit::kSelectionPage, "A");
    EXPECT_EQ(questions, std::vector<int>{11});

    // Neither letter nor number: nothing at all.
    questions.clear();
    const int count = Controller().GetUndoCount();
    Edit(PopupEdit::kSelectionPage, "-3");
    // A single position answers such text with the page-not-found message; the selection ignores
    // it silently.
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(Controller().GetUndoCount(), count);
}

// Every position picked on both sides of a bound sheet: the typed page prints on the fronts,
// its leaf partner on the backs, and nothing warns of another page.
TEST_F(PopupEditTest, TypedPageForBoundSidesPrintsOnTheFront)
{
    // The front and back expectations below hold only for a bound, two-sided sheet, so the test
    // stops here if the defaults differ.
    ASSERT_TRUE(Current().IsBound());
    ASSERT_FALSE(Current().IsOneSided());
    Current().SelectAll(true);
    Edit(PopupEdit::kSelectionPage, "B1");
    EXPECT_TRUE(questions.empty());
    for (int i = 0; i < Current().GetPositionCount(); ++i) {
        EXPECT_EQ(Current().assignment.GetPageIndex(1, i, false), 0) << i;
        EXPECT_EQ(Current().assignment.GetPageIndex(1, i, true), 1) << i;
        EXPECT_EQ(Current().GetPosition(i)->GetPageSource(false), 1) << i;
    }
}

TEST_F(PopupEditTest, LengthsAreSetOnceAndRecorded)
{
    struct Case {
        int kind;
        int index;
        const char* undo;
    };
    const Case cases[] = {
        {PopupEdit::kRowHeight, 1, "text of UNDO/ROWHEIGHT"}, {PopupEdit::kColumnWidth, 0, "text of UNDO/COLWIDTH"},
        {PopupEdit::kRowGap, 0, "text of UNDO/ROWSPACE"},     {PopupEdit::kColumnGap, 0, "text of UNDO/COLSPACE"},
        {5, 0, "text of UNDO/MARGIN"},  {6, 0, "text of UNDO/MARGIN"},
        {7, 0, "text of UNDO/MARGIN"},  {8, 0, "text of UNDO/MARGIN"},
    };
    for (const Case& c : cases) {
        const int count = Controller().GetUndoCount();
        // Each margin its own value, so that an edit of the wrong side shows.
        Edit(c.kind, c.kind >= 5 ? wxString::Format("10+%i", c.kind) : wxString("10+2*3"), c.index);
        EXPECT_EQ(Controller().GetUndoCount(), count + 1) << c.kind;
        EXPECT_EQ(LastUndoName(), c.undo);
    }
    // Edits count rows and columns from 0 while these getters count from 1: row index 1 is read as
    // row 2, and gap index 0 is the gap before row 2.
    EXPECT_NEAR(Current().GetPositionAt(2, 1)->GetSize().GetHeight(), 16, 1e-9);
    EXPECT_NEAR(Current().GetPositionAt(1, 1)->GetSize().GetWidth(), 16, 1e-9);
    EXPECT_NEAR(Current().GetRowGap(2), 16, 1e-9);
    EXPECT_NEAR(Current().GetColumnGap(2), 16, 1e-9);
    for (int side = 0; side < 4; ++side) {
        double margin = 0;
        bool valid = false;
        // The margin controls follow each other in the same order as kinds 5 to 8, so side 0
        // expects 15 and side 3 expects 18.
        Current().GetValue(ControlId::kMarginLeft + side, margin, valid);
        EXPECT_NEAR(margin, 15 + side, 1e-9) << side;
    }
    EXPECT_FALSE(Controller().IsSaved());
}

TEST_F(PopupEditTest, UnusableLengthsChangeNothing)
{
    // Known values to compare with; the count is taken afterwards so that these two steps are not
    // part of it.
    Edit(PopupEdit::kRowHeight, "40", 0);
    Edit(PopupEdit::kRowGap, "5", 0);
    const int count = Controller().GetUndoCount();
    const struct {
        int kind;
        const char* text;
        int index;
    } cases[] = {
        {PopupEdit::kRowHeight, "40.000001", 0}, // the same height within the tolerance
        {PopupEdit::kRowGap, "5", 0},
        {PopupEdit::kRowHeight, "abc", 0},
        {PopupEdit::kColumnWidth, "", 0},
        {PopupEdit::kRowHeight, "30", 2}, // no third row
        {PopupEdit::kColumnWidth, "30", -1},
        {PopupEdit::kRowGap, "7", 1}, // no gap before a third row
        {PopupEdit::kColumnGap, "7", -1},
        {PopupEdit::kFirstMargin, "2?", 0},
    };
    for (const auto& c : cases)
        Edit(c.kind, c.text, c.index);
    EXPECT_EQ(Controller().GetUndoCount(), count);
    EXPECT_TRUE(questions.empty());
    // The tolerance is finer than the 0.000001 typed above, so this fails if 40.000001 had been
    // stored instead of being taken as unchanged.
    EXPECT_NEAR(Current().GetPositionAt(1, 1)->GetSize().GetHeight(), 40, 1e-9);
    EXPECT_NEAR(Current().GetRowGap(2), 5, 1e-9);
}

TEST_F(PopupEditTest, MarksTextFontAndStripFile)
{
    Edit(PopupEdit::kMarksText, "Job 12");
    wxString text;
    EXPECT_EQ(Current().GetMarksText(text, 10), "Job 12");
    EXPECT_EQ(LastUndoName(), "text of UNDO/INFO");

    // Built by hand because Edit does not fill extraA and extraB. The index carries the font size
    // here, read back below as 9.
    PopupEdit font;
    font.kind = PopupEdit::kMarksFont;
    font.text = "Serif";
    font.index = 9;
    font.extraA = 1;
    font.extraB = 2;
    Controller().ApplyPopupEdit(font, true);
    EXPECT_EQ(Current().GetMarksText(text, 11), "Serif");
    int size = 0;
    Current().GetChoice(13, size);
    EXPECT_EQ(size, 9);
    EXPECT_EQ(LastUndoName(), "text of UNDO/FONT");

    // A file the job cannot read is refused.
    const int count = Controller().GetUndoCount();
    Edit(PopupEdit::kStripFile, "/no/such/strip.pdf");
    EXPECT_EQ(Current().GetMarksText(text, 12), "");
    EXPECT_EQ(Controller().GetUndoCount(), count);
}

TEST_F(PopupEditTest, RenamingAnImposition)
{
    const int key = Current().GetKey();
    const int count = Controller().GetUndoCount();
    // An empty name and a key that belongs to no imposition are both ignored without an undo step.
    Edit(PopupEdit::kImpoName, "", key);
    Edit(PopupEdit::kImpoName, "Lost", key + 1000);
    EXPECT_EQ(Controller().GetUndoCount(), count);

    Edit(PopupEdit::kImpoName, "Cover", key);
    wxString name;
    EXPECT_TRUE(Controller().GetImpoName(name, key));
    EXPECT_EQ(name, "Cover");
    EXPECT_EQ(LastUndoName(), "text of UNDO/IMPONAME");
    // The new name must also reach the frame, which logs the tab's key and its text.
    EXPECT_NE(std::find(frame.log.begin(), frame.log.end(), "tab " + std::to_string(key) + " Cover"), frame.log.end());
}

TEST_F(PopupEditTest, OtherKindsAndUnrecordedEdits)
{
    const int count = Controller().GetUndoCount();
    // Kinds that ApplyPopupEdit does not act on must leave the undo stack and the saved state
    // alone, even with a usable number as text.
    for (int kind : {13, 14, 15, 17, -1})
        Edit(kind, "5");
    EXPECT_EQ(Controller().GetUndoCount(), count);
    EXPECT_TRUE(Controller().IsSaved());

    // The height does change here, but no undo step is added because record is false.
    Edit(PopupEdit::kRowHeight, "33", 0, false, false);
    EXPECT_NEAR(Current().GetPositionAt(1, 1)->GetSize().GetHeight(), 33, 1e-9);
    EXPECT_EQ(Controller().GetUndoCount(), count);
}

} // namespace
