/*
 * Sets off change notices on the controller and compares what the frame logged with the exact
 * sequence expected. A call enters through the controller, or through its job, and comes out as
 * entries in frame.log, so the order in which the views are told is tested along with the content.
 * The log grows until it is cleared, so a test with several calls empties it in between. The gap
 * tests at the end read the imposition, the undo count and the validity of the check results
 * instead.
 */
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/utils.h>

#include "app/controllerevents.h"
#include "app/impocontroller.h"
#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "model/impojob.h"
#include "model/pagesources.h"
#include "tests/appgui/controllertestsupport.h"

namespace {

using Log = std::vector<std::string>;
using ChangeEventsTest = ControllerTest;

TEST_F(ChangeEventsTest, ChangeSendsEachEventOnceInOrder)
{
    struct Case {
        bool recalculate;
        bool refreshPalettes;
        int hint;
        Log expected;
    };
    // Reading the rows: recalculate puts the job and unit notices in front and adds "layout",
    // refreshPalettes adds "pages", and the hint 1 adds "all". With neither flag set a bare "show"
    // still goes out.
    const Case cases[] = {
        {true, true, 1, {"job changed", "units 1,5", "show layout pages all"}},
        {true, false, 0, {"job changed", "units 1,5", "show layout"}},
        {false, true, 0, {"show pages"}},
        {false, false, 0, {"show"}},
    };
    for (const Case& c : cases) {
        frame.log.clear();
        Controller().Changed(c.recalculate, c.refreshPalettes, c.hint);
        EXPECT_EQ(frame.log, c.expected) << c.recalculate << c.refreshPalettes << c.hint;
    }
}

// At start every palette follows the job, and the imposition is laid out again after the notice.
TEST_F(ChangeEventsTest, TheStartJobIsShownOnceToEveryView)
{
    Impo* impo = Controller().GetCurrentImpo();
    impo->SetLayoutValid(false);
    Controller().ShowStartJob();
    EXPECT_EQ(frame.log, (Log{"job changed", "units 1,5", "show layout pages all"}));
    EXPECT_TRUE(impo->IsLayoutValid());
    EXPECT_EQ(Controller().GetUndoCount(), 0);
}

TEST_F(ChangeEventsTest, RecalculatingLaysTheCurrentImpositionOut)
{
    Impo* impo = Controller().GetCurrentImpo();
    impo->SetLayoutValid(false);
    // The call without recalculate is the counter-check: a notice alone leaves the layout invalid,
    // so code that edits the imposition has to pass true to get it laid out.
    Controller().Changed(false, false, 0);
    EXPECT_FALSE(impo->IsLayoutValid());
    Controller().Changed(true, false, 0);
    EXPECT_TRUE(impo->IsLayoutValid());
}

TEST_F(ChangeEventsTest, BusyCursorShownBeforeStaysOn)
{
    // wxWidgets counts nested busy cursors. The controller has to end as many as it begins: one
    // too many would switch off the caller's cursor here, one too few would leave the program busy
    // after the second call.
    wxBeginBusyCursor();
    Controller().Changed(true, true, 0);
    EXPECT_TRUE(wxIsBusy());
    wxEndBusyCursor();
    Controller().Changed(true, true, 0);
    EXPECT_FALSE(wxIsBusy());
}

TEST_F(ChangeEventsTest, RebuildingTheTabs)
{
    const int key = Controller().GetCurrentImpo()->GetKey();
    frame.hasNotebook = true;
    Controller().RefreshImpoTabs();
    EXPECT_EQ(frame.log, (Log{"tabs", "select " + std::to_string(key), "job changed", "units 1,5"}));
    // A rebuild that left the switch disabled would silence RefreshAllViews from then on.
    EXPECT_TRUE(Controller().IsImpoSwitchEnabled());

    frame.log.clear();
    frame.hasNotebook = false;
    Controller().RefreshImpoTabs();
    EXPECT_EQ(frame.log, (Log{"tabs", "job changed", "units 1,5"}));
}

TEST_F(ChangeEventsTest, NewPreviewsRepaintOnlyWhenThereAreAny)
{
    Controller().RefreshIfNewPreviews();
    EXPECT_TRUE(frame.log.empty());
    frame.newPreviews = true;
    Controller().RefreshIfNewPreviews();
    EXPECT_EQ(frame.log, Log{"show"});
}

TEST_F(ChangeEventsTest, RefreshInsideARefreshDoesNothing)
{
    Controller().EnableImpoSwitch(false);
    Controller().RefreshAllViews();
    EXPECT_TRUE(frame.log.empty());
    Controller().EnableImpoSwitch(true);
    Controller().RefreshAllViews();
    EXPECT_EQ(frame.log, (Log{"units 1,5", "show pages"}));
}

TEST_F(ChangeEventsTest, ModeSwitchWithoutUndoOnlyRebuildsTheTabs)
{
    // Mode 4 is JobMode::kFull. The false asks for no undo step, and no "job changed" follows
    // either, so a caller that needs that notice has to send it.
    Controller().SetJobMode(JobMode::kFull, false);
    EXPECT_EQ(frame.log, (Log{"tabs", "mode 4"}));
    EXPECT_EQ(Controller().GetUndoCount(), 0);
}

TEST_F(ChangeEventsTest, JobForwardersReachTheController)
{
    Controller().ClearUndo();
    Controller().GetJob().RecordUndo("by the engine");
    EXPECT_EQ(Controller().GetUndoCount(), 1);
    Controller().GetJob().Changed(false, true);
    EXPECT_EQ(frame.log, (Log{"show pages"}));
    Controller().SetPreviewOn(true);
    EXPECT_TRUE(Controller().GetJob().IsPreviewOn());
}

TEST_F(ChangeEventsTest, ViewAccessorsFollowTheCurrentImposition)
{
    wxImpoController& controller = Controller();
    EXPECT_EQ(&controller.GetViewTransform(), &controller.GetCurrentImpo()->GetViewTransform());
    controller.ClearCanvasHover(); // without a canvas: nothing to clear
    EXPECT_FALSE(controller.HasSeveralPageGroups());
    controller.GetPageSources().CreateGroup(0);
    controller.GetPageSources().CreateGroup(1);
    EXPECT_TRUE(controller.HasSeveralPageGroups());
}

class AutoSpaceTest : public ControllerTest {
protected:
    // Flattens the row gaps and then the column gaps into one list, so a single comparison covers
    // the whole grid.
    std::vector<bool> FixedFlags()
    {
        std::vector<bool> flags;
        const Impo& impo = *Controller().GetCurrentImpo();
        for (const auto* gaps : {&impo.rowGaps, &impo.columnGaps}) {
            for (const GridGap& gap : *gaps)
                flags.push_back(gap.fixed);
        }
        return flags;
    }
};

TEST_F(AutoSpaceTest, RecordsAStepOnlyWhenAGapChanges)
{
    Impo& impo = *Controller().GetCurrentImpo();
    impo.SetGridSize(3, 3, false);
    // One gap is fixed by hand so that the first AutoSpace(true) has something to free. The base
    // step pushed below makes the undo count 1, from which the expected 2, 2 and 3 follow.
    impo.columnGaps[0].SetFixed(true);
    Controller().ClearUndo();
    Controller().PushUndo(wxString(), true);
    Controller().GetCheckMessages().SetValid(true);

    Controller().AutoSpace(true);
    EXPECT_EQ(FixedFlags(), std::vector<bool>(FixedFlags().size(), false));
    EXPECT_FALSE(Controller().GetCheckMessages().IsValid());
    EXPECT_EQ(Controller().GetUndoCount(), 2);
    wxString name;
    ASSERT_TRUE(Controller().GetUndoName(name));
    EXPECT_EQ(name, LangText("UNDO/AUTOSPACE"));

    Controller().GetCheckMessages().SetValid(true);
    // With the gaps already free nothing changes and the count stays at 2, yet the check results
    // are thrown away all the same.
    Controller().AutoSpace(true);
    EXPECT_EQ(Controller().GetUndoCount(), 2);
    EXPECT_FALSE(Controller().GetCheckMessages().IsValid());

    Controller().AutoSpace(false);
    EXPECT_EQ(FixedFlags(), std::vector<bool>(FixedFlags().size(), true));
    EXPECT_EQ(Controller().GetUndoCount(), 3);
    Controller().Undo();
    EXPECT_EQ(FixedFlags(), std::vector<bool>(FixedFlags().size(), false));
}

} // namespace
