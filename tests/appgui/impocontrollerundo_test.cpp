/*
 * Checks how the controller's undo history records, names, limits and replays steps of a job. Each
 * test sets up the job and calls Start, which makes the job at that moment the first step at index
 * 0. Edits then change the current imposition's name and push a step, so the name read back after
 * Undo or Redo tells which step the job has reached. The recording frame shows what the windows
 * are told along the way. The order matters: whatever is changed before Start belongs to the first
 * step and can't be undone.
 */
#include <gtest/gtest.h>

#include "app/impocontroller.h"
#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"
#include "tests/appgui/controllertestsupport.h"

namespace {

class UndoTest : public ControllerTest {
protected:
    // The start-up step, as the main window takes it.
    void Start(bool saved = true) { Controller().RestartUndo(saved); }

    // An edit of the job that is recorded as a step of its own.
    void Edit(const wxString& impoName)
    {
        Controller().GetCurrentImpo()->SetName(impoName);
        // The name must change before the push, since the step is to hold the job with the edit
        // already in it. With false the step counts as unsaved, which
        // SavedFlagFollowsTheStepReached relies on.
        Controller().PushUndo("edit " + impoName, false);
    }

    wxString ImpoName() { return Controller().GetCurrentImpo()->GetName(); }
};

TEST_F(UndoTest, StepsGoBackToTheStartAndNoFurther)
{
    Controller().GetCurrentImpo()->SetName("start");
    // Six steps exist after the loop: "start" at index 0 and the edits at 1 to 5. Five undos
    // therefore end exactly at index 0.
    Start();
    for (int i = 1; i <= 5; ++i)
        Edit(wxString::Format("%i", i));
    for (int i = 0; i < 5; ++i)
        Controller().Undo();
    EXPECT_EQ(ImpoName(), "start");
    EXPECT_EQ(Controller().GetUndoIndex(), 0);

    frame.log.clear();
    Controller().Undo(); // nothing to undo: still recalculated and redrawn
    EXPECT_EQ(ImpoName(), "start");
    EXPECT_EQ(frame.log,
              (std::vector<std::string>{"job changed", "units 1,5", "show layout pages"}));

    // The extra undo at index 0 must not move the index below it: two redos from 0 have to arrive
    // at "2".
    Controller().Redo();
    Controller().Redo();
    EXPECT_EQ(ImpoName(), "2");
}

// A restart forgets every step: the job as it stands is the one step, without a name.
TEST_F(UndoTest, ARestartKeepsOnlyTheJobAsItStands)
{
    Start();
    Edit("1");
    Edit("2");
    Controller().Undo();
    // The undo has put the job back to "1" with "edit 2" still open to redo. The restart drops
    // both directions and keeps "1" as the base, so the undo further down leaves the name at "1".
    Start(false);
    EXPECT_EQ(Controller().GetUndoCount(), 1);
    EXPECT_EQ(Controller().GetUndoIndex(), 0);
    EXPECT_FALSE(Controller().IsSaved());
    wxString name;
    EXPECT_FALSE(Controller().GetUndoName(name));
    EXPECT_FALSE(Controller().GetRedoName(name));
    Controller().Undo();
    EXPECT_EQ(ImpoName(), "1");
}

TEST_F(UndoTest, LimitOfTwoKeepsThreeSteps)
{
    Controller().SetUndoLevels(2);
    Start();
    for (int i = 1; i <= 10; ++i)
        Edit(wxString::Format("%i", i));
    // Eleven steps are made, the start and ten edits. A limit of two undos leaves the current step
    // and the two before it: 10, 9 and 8.
    EXPECT_EQ(Controller().GetUndoCount(), 3);
    wxString name;
    ASSERT_TRUE(Controller().GetUndoName(name));
    EXPECT_EQ(name, "edit 10");
    Controller().Undo();
    Controller().Undo();
    EXPECT_EQ(ImpoName(), "8");
    EXPECT_FALSE(Controller().GetUndoName(name));
    // A failed query also empties the name, so the "edit 10" read earlier doesn't stay in the
    // variable.
    EXPECT_EQ(name, "");
    Controller().Undo();
    EXPECT_EQ(ImpoName(), "8");
}

TEST_F(UndoTest, LimitOfZeroKeepsTheCurrentStep)
{
    Controller().SetUndoLevels(0);
    Start();
    Edit("1");
    Edit("2");
    // Three steps are made and two remain, with the index on the later one. A limit of zero
    // therefore still leaves one step before the current one.
    EXPECT_EQ(Controller().GetUndoCount(), 2);
    EXPECT_EQ(Controller().GetUndoIndex(), 1);
}

TEST_F(UndoTest, SavedFlagFollowsTheStepReached)
{
    Start(true); // the job as it is in its file
    EXPECT_TRUE(Controller().IsSaved());
    Edit("1");
    EXPECT_FALSE(Controller().IsSaved());
    Controller().Undo();
    EXPECT_TRUE(Controller().IsSaved());
    Controller().Redo();
    EXPECT_FALSE(Controller().IsSaved());
    // The job was unsaved just before this call. Clearing leaves no step to stand on, hence index
    // -1, and the job then reports itself as saved.
    Controller().ClearUndo();
    EXPECT_TRUE(Controller().IsSaved());
    EXPECT_EQ(Controller().GetUndoIndex(), -1);
}

TEST_F(UndoTest, NewEditDiscardsTheRedoSteps)
{
    Start();
    Edit("1");
    Edit("2");
    Controller().Undo();
    wxString name;
    ASSERT_TRUE(Controller().GetRedoName(name));
    EXPECT_EQ(name, "edit 2");
    // The edit is made at index 1, so it takes the place of "edit 2". The history becomes start,
    // 1, 3, and the redo that follows has nowhere to go and leaves "3".
    Edit("3");
    EXPECT_FALSE(Controller().GetRedoName(name));
    EXPECT_EQ(name, "");
    EXPECT_EQ(Controller().GetUndoCount(), 3);
    Controller().Redo();
    EXPECT_EQ(ImpoName(), "3");
}

TEST_F(UndoTest, NamesKeepTheLanguageOfTheirStep)
{
    Controller();
    AddLangText("UNDO/ROTATE", "Rotate");
    Start();
    Controller().PushUndo(LangText("UNDO/ROTATE"), false);
    // The same key now gives another text. The first step must keep the text looked up when it was
    // pushed, so going back one step shows "Rotate" again.
    AddLangText("UNDO/ROTATE", "Drehen");
    Controller().PushUndo(LangText("UNDO/ROTATE"), false);
    wxString name;
    ASSERT_TRUE(Controller().GetUndoName(name));
    EXPECT_EQ(name, "Drehen");
    Controller().Undo();
    ASSERT_TRUE(Controller().GetUndoName(name));
    EXPECT_EQ(name, "Rotate");
    LoadLanguage("EN", wxString());
}

TEST_F(UndoTest, UndoAfterAModeSwitchRestoresTheWholeJob)
{
    ImpoJob& job = Controller().GetJob();
    job.SetJobMode(JobMode::kFull);
    job.GetSources().CreateGroup(0);
    job.GetSources().CreateGroup(1);
    ASSERT_EQ(job.GetSources().GetGroupCount(), 2);
    Controller().GetCurrentImpo()->SetName("before");
    Start();

    frame.log.clear();
    // Passing true records the switch as a step. Going to quick mode also cuts the two page groups
    // to one, so the undo has to bring back the lost group as well as the mode.
    Controller().SetJobMode(JobMode::kQuick, true);
    EXPECT_EQ(Controller().GetJob().GetJobMode(), JobMode::kQuick);
    EXPECT_EQ(Controller().GetJob().GetSources().GetGroupCount(), 1);
    EXPECT_EQ(frame.log.back(), "mode 1");
    wxString name;
    ASSERT_TRUE(Controller().GetUndoName(name));
    EXPECT_EQ(name, LangText("UNDO/MODE"));

    frame.log.clear();
    Controller().Undo();
    EXPECT_EQ(Controller().GetJob().GetJobMode(), JobMode::kFull);
    EXPECT_EQ(Controller().GetJob().GetSources().GetGroupCount(), 2);
    EXPECT_EQ(ImpoName(), "before");
    EXPECT_EQ(Controller().GetUndoCount(), 2); // the switch back records nothing
    // The mode goes back before anything else is announced.
    EXPECT_EQ(frame.log, (std::vector<std::string>{"tabs", "mode 4", "current units 1,5", "tabs", "job changed",
                                                   "units 1,5", "job changed", "units 1,5", "show layout pages"}));
}

TEST_F(UndoTest, UndoneJobIsACopyOfTheStep)
{
    const wxString initial = ImpoName();
    Start();
    Edit("1");
    Controller().Undo();
    // This changes the live job without recording a step. Going forward and back again loads the
    // first step anew; if the live job shared its data with that step, this name would come back
    // instead of the initial one.
    Controller().GetCurrentImpo()->SetName("changed after undo");
    Controller().Redo();
    Controller().Undo();
    EXPECT_EQ(ImpoName(), initial);
}

} // namespace
