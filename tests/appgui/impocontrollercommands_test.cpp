/*
 * Sends command ids to the controller as menu events would, and checks what they reach: job
 * settings, the current imposition, the window, the generation hooks of the host link. Execute
 * wraps an id and a state in an event; the fixture's query handler records the questions asked and
 * gives the answer a test has chosen, and its host hooks record the generation requests. Tables of
 * ids run through parameterized tests, while single tests cover prompts, fallbacks and the
 * roll-back of a failed command.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/impocontroller.h"
#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "model/usagekeys.h"
#include "tests/appgui/controllertestsupport.h"
#include "tests/model/recordinghostlink.h"

namespace {

// A job of one imposition, a 1 x 2 grid with four pages of group 0, its first position
// selected on both sides; questions are answered with OK unless a test says otherwise.
class CommandTest : public ControllerTest {
protected:
    CommandTest()
    {
        // The query handler outlives the fixture and the lambda holds a pointer to it, so the
        // destructor has to put the previous handler back before the members it writes to are
        // gone.
        m_previous = SetUserQueryHandler([this](const UserQuery& query) {
            asked.push_back(query.message.ToStdString());
            return answer;
        });
        // The numbers mark which hook ran, so a test can tell the order: 2027 for the beginning,
        // 2030 for a finished output, 2031 for the end.
        m_host.beginGeneration = [this] { requests.push_back(2027); };
        m_host.finishOutput = [this](const wxString&) { requests.push_back(2030); };
        m_host.endGeneration = [this] { requests.push_back(2031); };
        m_host.checkPages = [](PageSources&, SourceFileRegistry&, LengthUnit) { return true; };
        // Outside the quick mode, so that an emptied position is not filled again at once.
        Controller().SetJobMode(JobMode::kFull, false);
        AddSourcePages(Controller().GetPageSources(), 0, 4, {Current().GetKey(), kCommonUsageKey},
                       DRect(0, 0, 100, 150));
        Current().autoMargins = false;
        EXPECT_TRUE(Current().SetGridSize(1, 2, false));
        Current().Recalculate(false);
        Controller().PushUndo("start", true);
        Current().positions[0].SetSelected(true, false);
        Current().positions[0].SetSelected(true, true);
        // The setup itself notifies the frame (a mode switch logs its tabs and mode), so the log
        // is emptied last.
        frame.log.clear();
    }
    ~CommandTest() override { SetUserQueryHandler(m_previous); }

    Impo& Current() { return *Controller().GetCurrentImpo(); }

    // The state travels as the event's integer, as a ticked or unticked menu item sends it. The
    // client object is detached again before the event goes out of scope, so it stays the caller's
    // to delete.
    void Execute(int id, int state = 0, wxClientData* client = nullptr)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetInt(state);
        event.SetClientObject(client);
        Controller().ExecuteCommand(event);
        event.SetClientObject(nullptr);
    }

    wxString UndoName()
    {
        wxString name;
        Controller().GetUndoName(name);
        return name;
    }

    // Compares whole entries, so "show layout" does not match a logged "show layout pages".
    bool Logged(const std::string& entry) const
    {
        return std::find(frame.log.begin(), frame.log.end(), entry) != frame.log.end();
    }

    std::vector<std::string> asked;
    std::vector<int> requests;
    int answer = kAnswerOk;
    RecordingHostLink m_host;

private:
    UserQueryHandler m_previous;
};

// The layout menu's items switch the job settings with their undo names.
struct ModeCase {
    int id;
    int setting;
    const char* undoKey;
    int otherFirst; // a setting switched on first, so that this one can be switched on; 0 for none
};

void PrintTo(const ModeCase& c, std::ostream* out)
{
    *out << c.id;
}

class ModeCommandTest : public CommandTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(ModeCommandTest, SwitchesItsSettingWithItsUndoName)
{
    const ModeCase& c = GetParam();
    if (c.otherFirst)
        Controller().SetJobSetting(c.otherFirst, 1, false);
    bool before = false;
    ASSERT_TRUE(Controller().GetOptionState(c.setting, before)) << c.id;
    // The command gets the wanted state, not a request to toggle, so the test reads the setting
    // first and sends the opposite.
    Execute(c.id, before ? 0 : 1);
    // Starting from the old value, a read that fails without writing counts as no change and fails
    // the test.
    bool after = before;
    Controller().GetOptionState(c.setting, after);
    EXPECT_NE(after, before) << c.id;
    EXPECT_EQ(UndoName(), LangText(c.undoKey)) << c.id;
    EXPECT_TRUE(Logged("job changed")) << c.id;
}

// The distance between command id and setting id varies (3658 to 3799, but 3665 to 3804), so
// neither can be computed from the other. Id 3664 has a test of its own because it depends on the
// sides.
INSTANTIATE_TEST_SUITE_P(Table, ModeCommandTest, testing::Values(
    ModeCase{3658, 3799, "UNDO/ONESIDE", 0}, ModeCase{3659, 3800, "UNDO/TWOSIDES", 0},
    ModeCase{3660, 3801, "UNDO/NUP", 3803}, ModeCase{3661, 3802, "UNDO/BOOKLET", 0},
    ModeCase{3662, 3803, "UNDO/CUTSTACK", 0}, ModeCase{3663, 3805, "UNDO/AUTOFILL", 0},
    ModeCase{3665, 3804, "UNDO/AUTOSIZE", 0}, ModeCase{3666, 3807, "UNDO/MORE", 0}));

TEST_F(CommandTest, BindingNeedsTwoSides)
{
    Current().oneSided = false;
    bool before = false;
    ASSERT_TRUE(Controller().GetOptionState(3806, before));
    Execute(3664, before ? 0 : 1);
    bool after = before;
    Controller().GetOptionState(3806, after);
    EXPECT_NE(after, before);
    EXPECT_EQ(UndoName(), LangText("UNDO/BIND"));
}

// The current imposition's edits act on the selected first position.
struct EditCase {
    int id;
    const char* undoKey; // empty: the edit records no step
    const char* reached;
};

void PrintTo(const EditCase& c, std::ostream* out)
{
    *out << c.id;
}

class EditCommandTest : public CommandTest, public testing::WithParamInterface<EditCase> {
protected:
    // The first state that applies wins, so the order matters: "first selected" also says that the
    // page is still there and not turned, and an emptied position is reported before its rotation
    // is looked at.
    std::string Reached()
    {
        const SheetPosition& first = Current().positions[0];
        if (!Current().HasSelection())
            return "nothing selected";
        if (first.GetPageIndex(false) < 0)
            return "page removed";
        if (first.GetRotation() != 0)
            return "quarter turns " + std::to_string(first.GetRotation());
        return Current().positions[1].HasSelection() ? "all selected" : "first selected";
    }
};

TEST_P(EditCommandTest, ReachesTheCurrentImposition)
{
    const EditCase& c = GetParam();
    const int steps = Controller().GetUndoCount();
    Execute(c.id);
    EXPECT_EQ(Reached(), c.reached) << c.id;
    if (*c.undoKey) {
        EXPECT_EQ(UndoName(), LangText(c.undoKey)) << c.id;
    } else {
        EXPECT_EQ(Controller().GetUndoCount(), steps) << c.id;
    }
}

// Three quarter turns are one turn the other way, so 3651 and 3652 rotate in opposite directions.
// The reset starts from an unturned position here; that it undoes a rotation is tested below.
INSTANTIATE_TEST_SUITE_P(Table, EditCommandTest, testing::Values(
    EditCase{3648, "", "all selected"}, EditCase{3649, "", "nothing selected"},
    EditCase{3650, "UNDO/DELEPAGE", "page removed"}, EditCase{3651, "UNDO/ROTATE", "quarter turns 1"},
    EditCase{3652, "UNDO/ROTATE", "quarter turns 3"}, EditCase{3653, "UNDO/RESET", "first selected"}));

TEST_F(CommandTest, ResetTurnsTheRotationBack)
{
    Execute(3651);
    ASSERT_NE(Current().positions[0].GetRotation(), 0);
    Execute(3653);
    EXPECT_EQ(Current().positions[0].GetRotation(), 0);
}

// Ids the table does not list, inside and outside the dispatched range: only the ending.
TEST_F(CommandTest, UnlistedIdsOnlyNotify)
{
    for (int id : {3622, 3632, 3639, 3654, 3668, 3700, 3829, 3831, 4000}) {
        frame.log.clear();
        // A failed command replaces the job object, so an unchanged address shows that nothing was
        // rolled back.
        ImpoJob* before = &Controller().GetJob();
        const int steps = Controller().GetUndoCount();
        Execute(id, 1);
        EXPECT_EQ(&Controller().GetJob(), before) << id;
        EXPECT_EQ(Controller().GetUndoCount(), steps) << id;
        EXPECT_TRUE(Logged("job changed")) << id;
        EXPECT_TRUE(Logged("show layout pages")) << id;
        EXPECT_TRUE(asked.empty()) << id;
    }
}

TEST_F(CommandTest, QuitAsksTheWindowToCloseWithoutNotifying)
{
    Execute(3627);
    EXPECT_EQ(frame.log, std::vector<std::string>{"close"});
}

TEST_F(CommandTest, PreviewsFollowTheTick)
{
    Execute(3641, 1);
    EXPECT_TRUE(Controller().IsPreviewOn());
    Execute(3641, 0);
    EXPECT_FALSE(Controller().IsPreviewOn());
}

TEST_F(CommandTest, GenerateAndCheckPagesReachTheirOperations)
{
    Execute(3640);
    // Only the ends are checked: the requests must open with the beginning and close with the end,
    // whatever outputs lie between.
    EXPECT_EQ(requests.front(), 2027);
    EXPECT_EQ(requests.back(), 2031);

    Execute(3667);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), LangText("MSG/VERIFYNONEEDUPDATE").ToStdString());
}

// startMode and mode hold JobMode numbers, 4 for the full mode and 1 for the quick one; state 1
// asks for the quick mode and 0 for the full one.
struct QuickCase {
    const char* name;
    int id;
    int state;
    int startMode;
    bool severalGroups;
    int answer;
    int mode;
};

void PrintTo(const QuickCase& c, std::ostream* out)
{
    *out << c.name;
}

class QuickModeTest : public CommandTest, public testing::WithParamInterface<QuickCase> {};

TEST_P(QuickModeTest, SwitchesTheJobModeAfterAskingWhenNeeded)
{
    const QuickCase& c = GetParam();
    Controller().SetJobMode(c.startMode, false);
    if (c.severalGroups)
        Controller().GetPageSources().CreateGroup(1);
    answer = c.answer;
    const int steps = Controller().GetUndoCount();
    Execute(c.id, c.state);
    EXPECT_EQ(Controller().GetJobMode(), c.mode) << c.name;
    // A step is expected just when the mode really changed. For "several groups, cancelled" the
    // job starts at 4, the question is cancelled, the mode stays 4 and the count stays at steps.
    EXPECT_EQ(Controller().GetUndoCount(), steps + (c.mode != c.startMode ? 1 : 0)) << c.name;
    if (c.mode != c.startMode) {
        EXPECT_EQ(UndoName(), LangText("UNDO/MODE")) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, QuickModeTest, testing::Values(
    QuickCase{"menu on", 3643, 1, 4, false, kAnswerOk, 1},
    QuickCase{"toolbar on", 3830, 1, 4, false, kAnswerOk, 1},
    QuickCase{"menu off", 3643, 0, 1, false, kAnswerOk, 4},
    QuickCase{"several groups, agreed", 3643, 1, 4, true, kAnswerOk, 1},
    QuickCase{"several groups, cancelled", 3830, 1, 4, true, kAnswerCancel, 4}));

TEST_F(CommandTest, QuickModeAsksOnlyWhenTheJobCannotSwitchAsItIs)
{
    Controller().SetJobMode(JobMode::kQuick, false);
    Execute(3643, 0);
    EXPECT_TRUE(asked.empty());
    // A second page group is what makes the quick mode need the user's consent; the exact
    // comparison shows one question, not two.
    Controller().GetPageSources().CreateGroup(1);
    Execute(3830, 1);
    EXPECT_EQ(asked, std::vector<std::string>{LangText("MSG/SWITCHQUICK").ToStdString()});
}

TEST_F(CommandTest, AppendImpositionGoesThroughTheNotebook)
{
    frame.hasNotebook = true;
    Execute(3629);
    EXPECT_EQ(frame.log.front(), "append tab with undo");

    // Without a notebook the controller asks for one and tries again.
    frame.hasNotebook = false;
    frame.notebookOnRequest = true;
    frame.log.clear();
    Execute(3629);
    ASSERT_GE(frame.log.size(), 2u);
    EXPECT_EQ(frame.log[0], "notebook request");
    EXPECT_EQ(frame.log[1], "append tab with undo");

    // No notebook at all: nothing is appended.
    frame.hasNotebook = false;
    frame.notebookOnRequest = false;
    frame.log.clear();
    Execute(3629);
    EXPECT_FALSE(Logged("append tab with undo"));
}

// A failing command gets the job back as it was before the command.
TEST_F(CommandTest, FailedGenerationPutsTheSnapshotBack)
{
    // The job's file has gone and the user cancels the search for it.
    Controller().GetPageSources().GetRegistry().AddWithStamp("/src/pages.pdf", 4, 10, 20);
    // A page count of -1 marks a file that could not be found, which makes the generation ask the
    // user.
    m_host.countSourcePages = [](SourceFileRegistry& registry) {
        for (int i = 0; i < registry.GetCount(); ++i)
            registry.SetPageCountAt(-1, i);
    };
    answer = kAnswerCancel;
    ImpoJob* before = &Controller().GetJob();
    const int steps = Controller().GetUndoCount();
    Execute(3640);
    // The snapshot comes back as another object, so a job reference or pointer taken before a
    // command must be fetched again after it. The contents and the undo count are the same as
    // before, and no generation hook was reached.
    EXPECT_NE(&Controller().GetJob(), before);
    EXPECT_EQ(Controller().GetPageSources().GetGroup(0).GetCount(), 4);
    EXPECT_EQ(Controller().GetPageSources().GetRegistry().GetPath(0), "/src/pages.pdf");
    EXPECT_EQ(Controller().GetUndoCount(), steps);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(asked.back(), LangText("MSG/NEEDUPDATE").ToStdString());
    EXPECT_TRUE(Logged("job changed"));
}

struct QueuedCase {
    int code;
    bool verifies;
};

void PrintTo(const QueuedCase& c, std::ostream* out)
{
    *out << c.code;
}

class QueuedCommandTest : public CommandTest, public testing::WithParamInterface<QueuedCase> {};

TEST_P(QueuedCommandTest, DropsPreviewsAndVerifiesAfterChanges)
{
    const QueuedCase& c = GetParam();
    wxString discarded;
    m_host.discardDocumentPreviews = [&](const wxString& path) { discarded = path; };
    int counts = 0;
    m_host.countSourcePages = [&](SourceFileRegistry&) { ++counts; };
    Controller().GetPageSources().GetRegistry().AddWithStamp("/src/pages.pdf", 4, 10, 20);
    Controller().HandleQueuedCommand("/src/pages.pdf", c.code);
    EXPECT_EQ(discarded, "/src/pages.pdf") << c.code;
    // Counting the source pages is the visible sign of a verification; codes 2007 and 2010 drop
    // the previews and stop there. How often it counts is left open.
    EXPECT_EQ(counts > 0, c.verifies) << c.code;
    // A quiet verification: no outcome message.
    for (const char* key : {"MSG/VERIFYNONEEDUPDATE", "MSG/VERIFYUPDATED", "MSG/VERIFYNEEDUPDATE"})
        EXPECT_EQ(std::count(asked.begin(), asked.end(), LangText(key).ToStdString()), 0) << c.code;
}

INSTANTIATE_TEST_SUITE_P(Table, QueuedCommandTest, testing::Values(
    QueuedCase{2006, true}, QueuedCase{2007, false}, QueuedCase{2009, true}, QueuedCase{2011, true},
    QueuedCase{2010, false}));

} // namespace
