// Every edit of the job has one shape: one undo step under its name and one notice to the
// views, whichever window or command started it and whatever it calls inside.
#include "app/editscope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/impocontroller.h"
#include "app/popupedit.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "foundation/userquery.h"
#include "model/impolist.h"
#include "model/markssettings.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "tests/appgui/controllertestsupport.h"

namespace {

// Two impositions, a 2 x 2 grid over six pages of group 0 with the first page selected, an
// empty group 1, and the start step recorded.
class EditScopeTest : public ControllerTest {
protected:
    // The handler answers OK to each question put to the user, so an edit that asks first still
    // goes through. The pages get the first imposition's key alone, because the second is added
    // after them. Restarting the undo and clearing the log come last: the set-up's own steps and
    // notices must not count, and the tests rely on starting with one recorded step.
    EditScopeTest()
    {
        m_previous = SetUserQueryHandler([](const UserQuery&) { return static_cast<int>(kAnswerOk); });
        Controller().SetJobMode(JobMode::kFull, false);
        PageSources& sources = Controller().GetPageSources();
        AddSourcePages(sources, 0, 6, {Current().GetKey()});
        sources.GetGroup(0).SelectByClick(0, false, false);
        sources.CreateGroup(1);
        Current().autoMargins = false;
        EXPECT_TRUE(Current().SetGridSize(2, 2, false));
        m_first = Current().GetKey();
        m_second = Controller().GetImpoList().AddImpo(-1);
        Current().Recalculate(false);
        Controller().RestartUndo(true);
        frame.log.clear();
    }
    // Without this the OK answer would stay in place for later tests in the same process. It runs
    // before the base class destroys the controller, so the controller closes under the earlier
    // handler.
    ~EditScopeTest() override { SetUserQueryHandler(m_previous); }

    Impo& Current() { return *Controller().GetCurrentImpo(); }
    // Searching backwards from position 0 can match only at the front, so this counts the entries
    // that begin with "show". A log of "rulers", "show" and "close" gives 1.
    int Notices() const
    {
        return static_cast<int>(std::count_if(frame.log.begin(), frame.log.end(),
                                              [](const std::string& entry) { return entry.rfind("show", 0) == 0; }));
    }

public:
    // Public because the edits in the table reach these keys through an EditScopeTest reference;
    // the test body is in a derived class, which may not use protected members that way.
    int m_first = 0;
    int m_second = 0;

private:
    UserQueryHandler m_previous;
};

// Sends each edit through the controller's own entry point and holds it to the same four results:
// one step more than the start, the expected step name, one notice and an unsaved job. A new kind
// of edit needs just a row here, provided it really changes the fixture's job.
TEST_F(EditScopeTest, EachKindOfEditIsOneStepAndOneNotice)
{
    struct Case {
        const char* what;
        const char* step;
        std::function<void(wxImpoController&, EditScopeTest&)> edit;
    };
    using C = wxImpoController;
    using T = EditScopeTest;
    const Case cases[] = {
        {"a check box", "UNDO/REPEATENABLE", [](C& c, T&) { c.SetJobSetting(ControlId::kRepeatOn, 1, true); }},
        {"a numeric field", "UNDO/ROWCOUNT",
         [](C& c, T&) {
             // The fixture's grid has 2 rows, so 3 is a real change; an edit that changes nothing
             // would record no step.
             double rows = 3;
             bool valid = false;
             c.SetNumericOption(ControlId::kRows, rows, false, valid, true);
         }},
        {"a menu command of the dispatcher", "UNDO/BOOKLET",
         [](C& c, T&) {
             wxCommandEvent command(wxEVT_MENU, CommandId::kLayoutBooklet);
             command.SetInt(1);
             c.ExecuteCommand(command);
         }},
        {"a value typed in place", "UNDO/IMPONAME",
         [](C& c, T& t) {
             PopupEdit edit;
             edit.kind = PopupEdit::kImpoName;
             // An imposition is named here by its key, not by its place among the tabs.
             edit.index = t.m_first;
             edit.text = "Cover";
             c.ApplyPopupEdit(edit, true);
         }},
        {"the imposition's own edit", "UNDO/DUPLROW",
         [](C& c, T&) { c.EditPositions(wxImpoController::PositionEdit::kDuplicateRow); }},
        {"the imposition's own edit with a redraw", "UNDO/ROTATE",
         [](C& c, T&) { c.EditPositions(wxImpoController::PositionEdit::kRotateClockwise); }},
        {"a ruler's lock", "UNDO/LOCKSPACE", [](C& c, T&) { c.ToggleSpacingLock(0, true); }},
        {"the job mode", "UNDO/MODE", [](C& c, T&) { c.SetJobMode(JobMode::kQuick, true); }},
        {"a marks preset", "UNDO/MARKS", [](C& c, T&) { c.ApplyMarksPreset(MarksSettings()); }},
        {"a page dropped on a position", "UNDO/PUTPAGE", [](C& c, T&) { c.DropPageOnPosition(0, 1, 0, false); }},
        {"pages dropped in the list", "UNDO/PAGESCHANGEORDER", [](C& c, T&) { c.MovePagesToSlot(0, 4, 0, 0); }},
        {"pages marked", "UNDO/PAGESCHANGE", [](C& c, T&) { c.MarkPages(0, PageGroup::kExcludeAll); }},
        {"pages rotated", "UNDO/PAGESROT", [](C& c, T&) { c.RotateSelectedPages(0, 1); }},
        {"a page's bleed, final side", "UNDO/PAGESBLEED",
         [](C& c, T&) {
             // Two calls make one edit. The first, with false, must leave neither a step nor a
             // notice, or the count below would be 3 instead of 2; the second, with true, commits.
             c.SetSelectedPagesBleed(0, 0, 2, false);
             c.SetSelectedPagesBleed(0, 1, 2, true);
         }},
        {"pages selected by command", "UNDO/PAGESCHANGESELECTED",
         [](C& c, T&) { c.SelectPages(0, [](int, int, bool) { return true; }); }},
        {"a new page group", "UNDO/PAGESNEWGROUP",
         [](C& c, T&) { c.NewPageGroup([](int) {}); }},
        {"a page group removed", "UNDO/PAGESDELETEGROUP", [](C& c, T&) { c.RemovePageGroup(1); }},
        {"an imposition added", "UNDO/IMPOAPPEND", [](C& c, T&) { c.AppendImpo(1, true); }},
        {"an imposition closed", "UNDO/IMPODELETE", [](C& c, T& t) { c.DeleteImpo(t.m_second, t.m_first); }},
        {"the tabs dragged", "UNDO/IMPOCHANGE", [](C& c, T& t) { c.MoveImpos({t.m_second, t.m_first}); }},
        {"every other imposition closed", "UNDO/IMPODELETEMORE", [](C& c, T& t) { c.KeepOnlyImpo(t.m_first); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each edit starts from the same job.
        Controller().Undo();
        // Steps back until the start step is the current one, however many steps the last case
        // left behind.
        while (Controller().GetUndoIndex() > 0)
            Controller().Undo();
        // The count begins again at 1, the start step, so the 2 expected below means exactly one
        // new step.
        Controller().RestartUndo(true);
        // Cleared after the undo, so that whatever going back has logged isn't taken for the
        // edit's notice.
        frame.log.clear();
        c.edit(Controller(), *this);
        EXPECT_EQ(Controller().GetUndoCount(), 2);
        wxString name;
        Controller().GetUndoName(name);
        EXPECT_EQ(name, c.step);
        EXPECT_EQ(Notices(), 1);
        EXPECT_FALSE(Controller().IsSaved());
    }
}

// A page group's window opens inside the edit, before the views hear of the new group; with
// every id taken there is no group, no window, no step and no notice.
TEST_F(EditScopeTest, ANewGroupsWindowOpensBeforeTheNotice)
{
    // The callback writes down the id it is given and the number of notices sent by then, so the
    // list shows both that it ran once and that it ran before the notice.
    std::vector<std::string> order;
    const int groupId = Controller().NewPageGroup([&](int id) {
        order.push_back("window " + std::to_string(id));
        order.push_back(std::to_string(Notices()) + " notices");
    });
    // The fixture already has groups 0 and 1, which leaves 2 as the lowest free id.
    EXPECT_EQ(groupId, 2);
    EXPECT_EQ(order, (std::vector<std::string>{"window 2", "0 notices"}));
    EXPECT_EQ(Notices(), 1);
    PageSources& sources = Controller().GetPageSources();
    // Takes every id from 0 up to the limit. The groups are made directly in the page sources, and
    // the log is cleared and the step count read only afterwards, so filling up has no part in the
    // checks.
    for (int id = 0; id < PageSources::kMaxGroups; ++id)
        sources.CreateGroup(id);
    frame.log.clear();
    const int steps = Controller().GetUndoCount();
    bool opened = false;
    EXPECT_EQ(Controller().NewPageGroup([&](int) { opened = true; }), -1);
    EXPECT_FALSE(opened);
    EXPECT_EQ(Controller().GetUndoCount(), steps);
    EXPECT_EQ(Notices(), 0);
}

// An edit that changes nothing records nothing and tells nothing; an edit inside another is
// part of it, and the outer edit's step keeps its name.
TEST_F(EditScopeTest, NestedAndEmptyEditsCommitOnceOrNotAtAll)
{
    {
        // An edit commits when its scope ends, so the braces matter: the checks after them see the
        // finished edit. Cancel() makes that end commit nothing, and the count stays at 1.
        EditScope edit(Controller(), "UNDO/MARKS");
        edit.Cancel();
    }
    EXPECT_EQ(Controller().GetUndoCount(), 1);
    EXPECT_EQ(Notices(), 0);
    {
        // Alone, each of these two calls would record a step of its own, UNDO/REPEATENABLE and
        // UNDO/PAGESCHANGE, as the table above expects. Inside the outer edit they add none, and
        // the count goes from 1 to 2 only when the block ends.
        EditScope outer(Controller(), "UNDO/RESET");
        Controller().SetJobSetting(ControlId::kRepeatOn, 1, true);
        Controller().MarkPages(0, PageGroup::kExcludeAll);
        EXPECT_EQ(Controller().GetUndoCount(), 1) << "nothing is committed while the outer edit runs";
        EXPECT_EQ(Notices(), 0);
    }
    EXPECT_EQ(Controller().GetUndoCount(), 2);
    wxString name;
    Controller().GetUndoName(name);
    EXPECT_EQ(name, "UNDO/RESET");
    EXPECT_EQ(Notices(), 1);
}

} // namespace
