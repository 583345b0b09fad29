// The last job: written when the window goes, read back at the next start.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/impo.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"
#include "tests/appgui/jobfiletestsupport.h"

namespace {

class LastJobTest : public JobFileTest {
protected:
    // A job of two impositions saved as Brochure.trv, then changed, then ended.
    void EndWithChangedJob()
    {
        wxImpoController& controller = Files();
        controller.GetJob().SetJobMode(4);
        controller.GetImpoList().AddImpo(-1);
        controller.GetImpoList().FindImpo(1)->SetName("Inside");
        AddPages(0, MakeSourceFile("a.pdf"), 2, {0, 1});
        controller.PushUndo("first", false);
        ASSERT_TRUE(controller.SaveJobFile(FilePath("Brochure.trv"), "Brochure.trv", true, false));
        controller.PushUndo("edit", false);
        controller.SaveLastJob();
        Reopen();
    }

    // The start-up of the main window, as far as the controller takes part in it.
    bool Start(int action)
    {
        wxImpoController& controller = Files();
        controller.GetJob().SetJobMode(4);
        controller.SetStartAction(action);
        controller.PrepareStartJob();
        const bool saved = controller.OpenLastJob();
        controller.AfterJobLoaded();
        controller.ClearUndo();
        controller.PushUndo("start", saved);
        return saved;
    }
};

TEST_F(LastJobTest, RestoredJobComesBackUnsavedWithItsNameAndPath)
{
    EndWithChangedJob();
    EXPECT_FALSE(Start(3));
    wxImpoController& controller = Files();
    EXPECT_EQ(controller.GetImpoList().GetCount(), 2);
    EXPECT_EQ(controller.GetImpoList().FindImpo(1)->GetName(), "Inside");
    EXPECT_EQ(controller.GetPageSources().GetGroup(0).GetCount(), 2);
    EXPECT_EQ(controller.GetJobName(), "Brochure.trv");
    EXPECT_EQ(controller.GetJobPath(), FilePath("Brochure.trv"));
    EXPECT_EQ(controller.GetFolder(256), filesDir.FileWx(""));
    EXPECT_FALSE(controller.IsSaved());
    // The last job never enters a history.
    ASSERT_EQ(controller.GetJobHistory().GetCount(), 1u);
    EXPECT_EQ(controller.GetJobHistory().GetHistoryFile(0), FilePath("Brochure.trv"));
    EXPECT_EQ(controller.GetTemplateHistory().GetCount(), 0u);
}

TEST_F(LastJobTest, SavedJobComesBackSaved)
{
    wxImpoController& controller = Files();
    controller.PushUndo("first", false);
    ASSERT_TRUE(controller.SaveJobFile(FilePath("Done.trv"), "Done.trv", true, false));
    controller.SaveLastJob();
    Reopen();
    EXPECT_TRUE(Start(3));
    EXPECT_EQ(Files().GetJobName(), "Done.trv");
}

TEST_F(LastJobTest, LayoutOnlyKeepsTheJobsOwnPagesAndTheLastName)
{
    EndWithChangedJob();
    EXPECT_FALSE(Start(2));
    wxImpoController& controller = Files();
    EXPECT_EQ(controller.GetImpoList().GetCount(), 2);
    EXPECT_EQ(controller.GetPageSources().GetGroup(0).GetCount(), 0);
    EXPECT_EQ(controller.GetJobName(), "Brochure.trv");
    EXPECT_EQ(controller.GetJobPath(), FilePath("Brochure.trv"));
    EXPECT_EQ(controller.GetTemplateHistory().GetCount(), 0u);
}

TEST_F(LastJobTest, NewJobStartsIgnoreTheLastJob)
{
    EndWithChangedJob();
    for (int action : {0, 1}) {
        SCOPED_TRACE(action);
        Reopen();
        EXPECT_TRUE(Start(action));
        EXPECT_EQ(Files().GetImpoList().GetCount(), 1);
        EXPECT_EQ(Files().GetJobName(), "");
    }
}

TEST_F(LastJobTest, MissingOrDamagedLastJobLeavesTheNewJob)
{
    EXPECT_TRUE(Start(3));
    EXPECT_EQ(Files().GetImpoList().GetCount(), 1);

    EndWithChangedJob();
    ContainerImage::PatchInt(dataDir.File("Last.trv"), 91, 31);
    Reopen();
    queries.clear();
    EXPECT_TRUE(Start(3));
    EXPECT_EQ(Files().GetImpoList().GetCount(), 1);
    EXPECT_EQ(Files().GetJobName(), "");
    EXPECT_EQ(Files().GetJobPath(), "");
}

} // namespace
