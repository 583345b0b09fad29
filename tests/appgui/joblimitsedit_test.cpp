// The job file's limits hold at the edit: an edit that would take the job past one is refused
// with a box naming the limit, and records nothing, so that every job can still be saved.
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
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"
#include "model/usagekeys.h"
#include "tests/appgui/controllertestsupport.h"
#include "tests/appgui/jobfiletestsupport.h"

namespace {

// Three pages of group 0 over a 2 x 2 grid, the first page selected and used by other
// impositions, none of them the current one; an empty group 1.
class PageKeysLimitTest : public ControllerTest {
protected:
    PageKeysLimitTest()
    {
        m_previous = SetUserQueryHandler([this](const UserQuery& query) {
            said.push_back(query.message);
            return static_cast<int>(kAnswerOk);
        });
        Controller().SetJobMode(JobMode::kFull, false);
        PageSources& sources = Controller().GetPageSources();
        AddSourcePages(sources, 0, 3, {Current().GetKey()});
        sources.GetGroup(0).SelectByClick(0, false, false);
        sources.CreateGroup(1);
        Current().autoMargins = false;
        EXPECT_TRUE(Current().SetGridSize(2, 2, false));
        Current().Recalculate(false);
    }
    ~PageKeysLimitTest() override { SetUserQueryHandler(m_previous); }

    Impo& Current() { return *Controller().GetCurrentImpo(); }
    SourcePage& FirstPage() { return Controller().GetPageSources().GetGroup(0).GetPage(0); }
    // The first page used by that many impositions that do not exist, and the start step.
    void UseFirstPage(int uses)
    {
        while (Controller().GetUndoIndex() > 0)
            Controller().Undo();
        std::vector<int> keys;
        for (int key = 0; key < uses; ++key)
            keys.push_back(kMaxImpoKey - key);
        FirstPage().SetUsageKeys(keys);
        Controller().RestartUndo(true);
        said.clear();
    }
    bool SaidFull() const
    {
        const wxString full =
            LangTextWith("MSG/PAGEUSESFULL", {{"%page", 1}, {"%group", 1}, {"%max", kMaxStoredUsageKeys}});
        return std::find(said.begin(), said.end(), full) != said.end();
    }

    std::vector<wxString> said;

private:
    UserQueryHandler m_previous;
};

// Every edit that gives a page a use more: with the page at the limit it is refused (said,
// no step, the page's uses and the impositions as they were); one use below, it is made.
TEST_F(PageKeysLimitTest, AnEditGivingAPageAUsePastTheLimitIsRefused)
{
    struct Case {
        const char* what;
        std::function<void(wxImpoController&)> edit;
    };
    const Case cases[] = {
        {"a page dropped on a position", [](wxImpoController& c) { c.DropPageOnPosition(0, 0, 0, false); }},
        {"a page typed for a position",
         [](wxImpoController& c) {
             PopupEdit edit;
             edit.kind = PopupEdit::kPositionPage;
             edit.index = 0;
             edit.text = "A1";
             edit.flag = false;
             c.ApplyPopupEdit(edit, true);
         }},
        {"the page marked in its list", [](wxImpoController& c) { c.TogglePageInclusion(0, 0); }},
        {"every page marked", [](wxImpoController& c) { c.MarkPages(0, PageGroup::kIncludeAll); }},
        {"the marks inverted", [](wxImpoController& c) { c.MarkPages(0, PageGroup::kInvert); }},
        {"the selected pages marked", [](wxImpoController& c) { c.MarkPages(0, PageGroup::kIncludeSelected); }},
        {"the selected page moved in its group", [](wxImpoController& c) { c.MovePagesToSlot(0, 3, 0, 0); }},
        {"the selected page moved to another group", [](wxImpoController& c) { c.MovePagesToSlot(1, 0, 0, 0); }},
        {"an imposition added", [](wxImpoController& c) { c.AppendImpo(-1, true); }},
        {"the automatic filling check", [](wxImpoController& c) { c.SetJobSetting(ControlId::kAutoFillCheck, 1, true); }},
    };
    for (const int uses : {kMaxStoredUsageKeys, kMaxStoredUsageKeys - 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (uses == kMaxStoredUsageKeys ? " at the limit" : " below it"));
            UseFirstPage(uses);
            const std::vector<int> keys = FirstPage().GetUsageKeys();
            const int impositions = Controller().GetImpoList().GetCount();
            c.edit(Controller());
            if (uses < kMaxStoredUsageKeys) {
                EXPECT_FALSE(SaidFull());
                EXPECT_EQ(Controller().GetUndoCount(), 2);
                continue;
            }
            EXPECT_TRUE(SaidFull());
            EXPECT_EQ(Controller().GetUndoCount(), 1);
            EXPECT_TRUE(Controller().IsSaved());
            EXPECT_EQ(FirstPage().GetUsageKeys(), keys);
            EXPECT_EQ(Controller().GetImpoList().GetCount(), impositions);
            EXPECT_FALSE(Controller().GetJob().GetAutoFillCheck());
        }
    }
}

class PageGroupLimitTest : public JobFileTest {};

// A job holds so many page groups: the commands that would add one more say so, before any
// file is chosen, and change nothing.
TEST_F(PageGroupLimitTest, TheCommandsAddingAGroupPastTheLimitSayIt)
{
    struct Case {
        const char* what;
        std::function<void(wxImpoController&)> command;
    };
    const Case cases[] = {
        {"new page group", [](wxImpoController& c) { c.NewPageGroup([](int) { ADD_FAILURE() << "a window"; }); }},
        {"import a PDF as a new page group",
         [](wxImpoController& c) {
             wxCommandEvent event(wxEVT_MENU, CommandId::kNewGroupPdf);
             c.ExecuteCommand(event);
         }},
    };
    wxImpoController& controller = Files();
    for (int id = 0; id < PageSources::kMaxGroups; ++id)
        controller.GetPageSources().CreateGroup(id);
    controller.RestartUndo(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        queries.clear();
        chooser->requests.clear();
        const wxString pdf = MakeSourceFile("a.pdf");
        chooser->answers = {wxArrayString(1, &pdf)};
        c.command(controller);
        EXPECT_EQ(QueryTexts(), (std::vector<std::string>{
                                    LangTextWith("MSG/GROUPSFULL", {{"%max", PageSources::kMaxGroups}}).ToStdString()}));
        EXPECT_TRUE(chooser->requests.empty());
        // A failed command puts back a copy of the job: the groups are asked of the job in hand.
        EXPECT_EQ(controller.GetPageSources().GetGroupCount(), PageSources::kMaxGroups);
        EXPECT_EQ(controller.GetUndoCount(), 1);
        EXPECT_TRUE(controller.IsSaved());
    }
}

} // namespace
