/*
 * Checks what the controller records and announces when a palette changes an option, a number, a
 * choice or a lock, or runs a command. A full table first fixes the undo name of each control id;
 * a later sweep then relies on UndoNameForSetting to judge the steps that the setters record. The
 * tests share a fixture with one undo step, a saved job and an empty frame log, so added steps, a
 * lost saved flag and notices all show as differences from that start. The remaining tests cover
 * changes that are refused, not recorded or a matter of the view alone.
 */
#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/langtext.h"
#include "foundation/refreshhint.h"
#include "foundation/userquery.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/markssettings.h"
#include "tests/appgui/controllertestsupport.h"

namespace {

// Each key translates to a text of its own, so that a wrong key shows.
wxString Translated(const char* key)
{
    // The text is registered first and then looked up the same way, so the caller gets the string
    // to compare a step's name with. Call it before the setter under test.
    AddLangText(key, wxString("text of ") + key);
    return LangText(key);
}

class SettersTest : public ControllerTest {
protected:
    SettersTest()
    {
        // Unlike a step pushed with false, this one leaves the job counted as saved. Tests that
        // expect no change rely on that when they check IsSaved.
        Controller().PushUndo("start", true);
        frame.log.clear();
    }

    wxString LastUndoName()
    {
        wxString name;
        Controller().GetUndoName(name);
        return name;
    }
};

TEST_F(SettersTest, UndoNameOfEveryListedControl)
{
    // Both ends belong to the range, so a single control has the same number twice.
    struct Range {
        int first;
        int last;
        const char* key;
    };
    const Range table[] = {
        {3699, 3699, "UNDO/REPEATFILL"}, {3946, 3946, "UNDO/REPEATFILL"}, {3700, 3700, "UNDO/REPEATCOUNT"},
        {3947, 3947, "UNDO/REPEATCOUNT"}, {3701, 3727, "UNDO/MARKS"}, {3729, 3737, "UNDO/MARKS"},
        {3754, 3783, "UNDO/MARKS"}, {3785, 3790, "UNDO/MARKS"}, {3860, 3861, "UNDO/MARKS"},
        {3900, 3906, "UNDO/MARKS"}, {3908, 3915, "UNDO/MARKS"}, {3923, 3929, "UNDO/MARKS"},
        {3939, 3939, "UNDO/MARKS"}, {3952, 3952, "UNDO/MARKS"}, {3961, 3961, "UNDO/MARKS"},
        {4065, 4073, "UNDO/MARKS"}, {3740, 3740, "UNDO/AUTOSHEET"}, {3742, 3742, "UNDO/REPEATENABLE"},
        {3743, 3745, "UNDO/THICKNESS"}, {3795, 3795, "UNDO/THICKNESS"}, {3897, 3899, "UNDO/THICKNESS"},
        {3948, 3949, "UNDO/THICKNESS"}, {3747, 3747, "UNDO/GROUP"}, {3748, 3748, "UNDO/SCALEENABLE"},
        {3749, 3749, "UNDO/SCALEFIT"}, {3750, 3750, "UNDO/SCALEFILL"}, {3751, 3751, "UNDO/LAYOUTAUTO"},
        {3752, 3752, "UNDO/AUTOFILLENABLE"}, {3753, 3753, "UNDO/AUTOFILLMAX"}, {3953, 3953, "UNDO/AUTOFILLMAX"},
        {3791, 3791, "UNDO/AUTOMARGIN"}, {3792, 3792, "UNDO/AUTOBLEED"}, {3793, 3793, "UNDO/NOMARGIN"},
        {3796, 3796, "UNDO/SETTING"}, {3920, 3920, "UNDO/SETTING"}, {3799, 3799, "UNDO/ONESIDE"},
        {3800, 3800, "UNDO/TWOSIDES"}, {3801, 3801, "UNDO/NUP"}, {3802, 3802, "UNDO/BOOKLET"},
        {3803, 3803, "UNDO/CUTSTACK"}, {3804, 3804, "UNDO/AUTOSIZE"}, {3805, 3805, "UNDO/AUTOFILL"},
        {3806, 3806, "UNDO/BIND"}, {3807, 3807, "UNDO/MORE"}, {3837, 3837, "UNDO/SHEETALIGN"},
        {3838, 3838, "UNDO/ALIGNPOS"}, {3842, 3852, "UNDO/QUICK"}, {3865, 3872, "UNDO/QUICK"},
        {3853, 3857, "UNDO/THICKNESSDIRECT"}, {3863, 3864, "UNDO/ALIGNPAGE"}, {3875, 3878, "UNDO/MARGIN"},
        {3879, 3882, "UNDO/BLEED"}, {3883, 3883, "UNDO/ROWSPACE"}, {3884, 3884, "UNDO/COLSPACE"},
        {3885, 3885, "UNDO/ROWHEIGHT"}, {3887, 3887, "UNDO/ROWHEIGHT"}, {3886, 3886, "UNDO/COLWIDTH"},
        {3888, 3888, "UNDO/COLWIDTH"}, {3932, 3933, "UNDO/GROUPCOUNT"}, {3934, 3934, "UNDO/REPEAT"},
        {3935, 3935, "UNDO/SCALE"}, {3936, 3936, "UNDO/ROWCOUNT"}, {3937, 3937, "UNDO/COLCOUNT"},
        {3938, 3938, "UNDO/AUTOFILLCOUNT"}, {4055, 4063, "UNDO/LOCK"}, {4075, 4075, "UNDO/SHEETSIZE"},
        {4097, 4098, "UNDO/SHEETSIZE"}, {4101, 4102, "UNDO/SHEETSIZE"},
    };
    // Spreading the ranges over a map gives one entry per id. An id missing from it is expected to
    // have an empty name.
    std::map<int, wxString> expected;
    for (const Range& range : table) {
        for (int id = range.first; id <= range.last; ++id)
            expected[id] = Translated(range.key);
    }
    // The sweep reaches beyond both ends of the table, which runs from 3699 to 4102, and covers
    // its gaps. For instance, 3728 lies between two ranges of marks and must give no name.
    for (int id = 3600; id <= 4200; ++id) {
        const auto found = expected.find(id);
        EXPECT_EQ(wxImpoController::UndoNameForSetting(id), found == expected.end() ? wxString() : found->second)
            << id;
    }
}

TEST_F(SettersTest, EachSetterRecordsTheNamedStep)
{
    // The texts are registered before the setters run, so that each step can be told apart by its
    // name.
    const wxString thickness = Translated("UNDO/THICKNESS");
    const wxString sheetAlign = Translated("UNDO/SHEETALIGN");
    const wxString rowCount = Translated("UNDO/ROWCOUNT");
    const wxString lockName = Translated("UNDO/LOCK");
    Controller().SetJobSetting(ControlId::kCreepOn, 1, true);
    EXPECT_EQ(LastUndoName(), thickness);
    EXPECT_FALSE(Controller().IsSaved());

    bool valid = false;
    Controller().SetRadioOption(ControlId::kSheetAlign, 5, valid, true);
    EXPECT_TRUE(valid);
    EXPECT_EQ(LastUndoName(), sheetAlign);

    double rows = 3;
    Controller().SetNumericOption(ControlId::kRows, rows, false, valid, true);
    EXPECT_TRUE(valid);
    EXPECT_EQ(Controller().GetCurrentImpo()->GetRows(), 3);
    EXPECT_EQ(LastUndoName(), rowCount);

    FlagPairData lock(true, false);
    Controller().SetLockOption(ControlId::kBleedsLock, lock, true);
    EXPECT_EQ(LastUndoName(), lockName);
}

// A named marks setting applied is one step under the marks' name, and the views hear of it
// once, after the layout was recalculated with the new marks.
TEST_F(SettersTest, AMarksPresetAppliedIsOneStepAndOneNotice)
{
    const wxString marksName = Translated("UNDO/MARKS");
    Impo& current = *Controller().GetCurrentImpo();
    // A copy, so flipping an option in it leaves the imposition's own marks alone until the preset
    // is applied.
    MarksSettings preset = current.GetMarks();
    // Inverting the current value makes the preset differ from the marks in use, whatever they
    // are. Applying equal marks would prove nothing.
    ASSERT_TRUE(preset.SetOption(ControlId::kVerticalLines, !preset.GetOption(ControlId::kVerticalLines)));
    // With the layout marked invalid beforehand, IsLayoutValid can turn true below only through a
    // recalculation.
    current.SetLayoutValid(false);
    Controller().ApplyMarksPreset(preset);
    EXPECT_TRUE(current.GetMarks() == preset);
    EXPECT_TRUE(current.IsLayoutValid());
    EXPECT_EQ(Controller().GetUndoCount(), 2);
    EXPECT_EQ(LastUndoName(), marksName);
    EXPECT_FALSE(Controller().IsSaved());
    EXPECT_EQ(frame.CountShown("layout"), 1);
    EXPECT_EQ(std::count(frame.log.begin(), frame.log.end(), std::string("job changed")), 1);
}

// Every control the imposition accepts, through the setter of its kind: a change records
// exactly one step with the table's name, and the view controls record none.
TEST_F(SettersTest, EveryAppliedControlRecordsItsTableName)
{
    // Some controls may ask the user something. A handler that answers yes keeps the sweep
    // running, and the earlier handler is put back after the loop so that later tests aren't
    // affected.
    const UserQueryHandler previous = SetUserQueryHandler([](const UserQuery&) { return static_cast<int>(kAnswerYes); });
    const std::set<int> viewOnly = {3794, ControlId::kZoomToFit, ControlId::kZoomToFitButton};
    std::set<int> recorded;
    // Compares the undo count with the one taken just before the call. View controls must add
    // nothing; others may add one step or none, and a step must bear the name the table gives for
    // that id.
    auto expectOneNamedStep = [&](int id, int before) {
        const int added = Controller().GetUndoCount() - before;
        if (viewOnly.count(id) != 0) {
            EXPECT_EQ(added, 0) << id;
            return;
        }
        // A failure here leaves the lambda and not the test, so the sweep goes on with the next
        // control.
        ASSERT_LE(added, 1) << id;
        if (added == 1) {
            EXPECT_EQ(LastUndoName(), wxImpoController::UndoNameForSetting(id)) << id;
            recorded.insert(id);
        }
    };
    for (int id = 3690; id <= 4110; ++id) {
        // The current imposition is asked for again before each kind of setter, so no reference is
        // carried over from before a change.
        Impo& impo = *Controller().GetCurrentImpo();
        bool state = false;
        if (impo.GetOptionState(id, state)) {
            const int before = Controller().GetUndoCount();
            // Sends the opposite of the present state, so the call asks for a real change.
            Controller().SetJobSetting(id, state ? 0 : 1, true);
            expectOneNamedStep(id, before);
        }
        double value = 0;
        bool valid = false;
        if (Controller().GetCurrentImpo()->GetValue(id, value, valid) && valid) {
            const int before = Controller().GetUndoCount();
            value += 1;
            Controller().SetNumericOption(id, value, false, valid, true);
            expectOneNamedStep(id, before);
        }
        int choice = 0;
        if (Controller().GetCurrentImpo()->GetChoice(id, choice)) {
            const int before = Controller().GetUndoCount();
            // Maps 1 to 9 onto the next choice and 9 back to 1, so the new choice differs from the
            // current one: 4 gives 5, 9 gives 1.
            Controller().SetRadioOption(id, choice % 9 + 1, valid, true);
            expectOneNamedStep(id, before);
        }
        const int before = Controller().GetUndoCount();
        // Runs for each id in the sweep, not just for known commands. An id that does nothing adds
        // no step, which the check allows.
        Controller().ExecuteImpoCommand(id, true);
        expectOneNamedStep(id, before);
    }
    SetUserQueryHandler(previous);
    // Options, values, choices and label commands of every palette are among them.
    for (int id : {ControlId::kCreepOn, ControlId::kRows, ControlId::kSheetAlign, ControlId::kOutwardLabel,
                   ControlId::kMarginLeft, ControlId::kKindBooklet})
        EXPECT_EQ(recorded.count(id), 1u) << id;
    // Since adding no step is allowed above, a sweep in which nothing was recorded would pass.
    // This bound and the named controls before it rule that out.
    EXPECT_GT(recorded.size(), 100u);
}

TEST_F(SettersTest, WithoutRecordingTheJobChangesButNoStepIsPushed)
{
    const int count = Controller().GetUndoCount();
    // The last argument switches recording off. The option must still change, which the query
    // below confirms.
    Controller().SetJobSetting(ControlId::kCreepOn, 1, false);
    bool state = false;
    EXPECT_TRUE(Controller().GetOptionState(ControlId::kCreepOn, state));
    EXPECT_TRUE(state);
    EXPECT_EQ(Controller().GetUndoCount(), count);
}

TEST_F(SettersTest, ControlsThatChangeNothingRecordNothing)
{
    const int count = Controller().GetUndoCount();
    Controller().SetJobSetting(3741, 1, true); // no option of the imposition
    // Starts as true, so the false expected after the call must come from the setter. The same
    // variable is reused for the numeric setter.
    bool valid = true;
    Controller().SetRadioOption(3999, 2, valid, true);
    EXPECT_FALSE(valid);
    double value = 5;
    Controller().SetNumericOption(3998, value, false, valid, true);
    EXPECT_FALSE(valid);
    Controller().ExecuteImpoCommand(3998, true);
    EXPECT_EQ(Controller().GetUndoCount(), count);
    EXPECT_TRUE(Controller().IsSaved());
    EXPECT_EQ(frame.log, std::vector<std::string>());
}

TEST_F(SettersTest, RefusedLockIsRedrawnWithoutAStep)
{
    const int count = Controller().GetUndoCount();
    FlagPairData lock(true, true);
    Controller().SetLockOption(3999, lock, true);
    // The setter reports through the lock object itself: a refused change leaves IsChanged false.
    // The frame is still asked to show the view again, whereas a refused number or choice
    // announces nothing.
    EXPECT_FALSE(lock.IsChanged());
    EXPECT_EQ(Controller().GetUndoCount(), count);
    EXPECT_EQ(frame.log, std::vector<std::string>{"show"});
}

TEST_F(SettersTest, ViewControlsLeaveUndoSavedStateAndCheckAlone)
{
    const int count = Controller().GetUndoCount();
    for (int id : {ControlId::kZoomToFit, ControlId::kZoomToFitButton}) {
        for (int value : {1, 0}) {
            Controller().SetJobSetting(id, value, true);
            // Starts at the opposite of the expected answer, so a query that left it untouched
            // would fail. For value 1 it starts false and must become true.
            bool state = value == 0;
            // Asked through kZoomToFit for both ids, since the two controls switch one shared
            // state.
            Controller().GetOptionState(ControlId::kZoomToFit, state);
            EXPECT_EQ(state, value != 0) << id;
        }
    }
    EXPECT_EQ(Controller().GetUndoCount(), count);
    EXPECT_TRUE(Controller().IsSaved());
}

TEST_F(SettersTest, PreviewSwitchTellsTheWindows)
{
    Controller().SetJobSetting(3794, 1, true);
    EXPECT_TRUE(Controller().IsPreviewOn());
    Controller().SetJobSetting(3794, 0, true);
    EXPECT_FALSE(Controller().IsPreviewOn());
    // Each switch gives a "show" followed by the notice for the preview windows, and the order is
    // part of the check.
    EXPECT_EQ(frame.log, (std::vector<std::string>{"show", "previews on", "show", "previews off"}));
    EXPECT_TRUE(Controller().IsSaved());
}

// Lock, radio-panel and numeric setters refresh the palettes exactly when they changed something.
TEST_F(SettersTest, ValueChoiceAndLockChangesRefreshThePalettes)
{
    // Counts since the fixture emptied the log, so the expected numbers add up: 1, 2 and 3 after
    // the three accepted changes, and still 3 after the two refused ones.
    auto palettes = [&] { return frame.CountShown("pages"); };
    bool valid = false;
    double rows = 3;
    Controller().SetNumericOption(ControlId::kRows, rows, false, valid, true);
    ASSERT_TRUE(valid);
    EXPECT_EQ(palettes(), 1);
    Controller().SetRadioOption(ControlId::kSheetAlign, 5, valid, true);
    ASSERT_TRUE(valid);
    EXPECT_EQ(palettes(), 2);
    FlagPairData lock(true, false);
    Controller().SetLockOption(ControlId::kBleedsLock, lock, true);
    ASSERT_TRUE(lock.IsChanged());
    EXPECT_EQ(palettes(), 3);

    double unknown = 5;
    Controller().SetNumericOption(3998, unknown, false, valid, true);
    FlagPairData refused(true, true);
    Controller().SetLockOption(3999, refused, true);
    EXPECT_EQ(palettes(), 3);
}

TEST_F(SettersTest, AutomaticFillingRefreshesThePalettesOthersDoNot)
{
    Controller().SetJobSetting(ControlId::kCreepOn, 1, true);
    // An ordinary option leaves the palettes alone. The automatic filling check below does refresh
    // them, once.
    EXPECT_EQ(frame.CountShown("pages"), 0);
    Controller().SetJobSetting(ControlId::kAutoFillCheck, 1, true);
    EXPECT_EQ(frame.CountShown("pages"), 1);
}

TEST_F(SettersTest, ControlStateQueries)
{
    struct Case {
        int id;
        bool valid;
        int value;
    };
    // The -7 is the value put in before each query. Control 3800 isn't answered, so it must come
    // back unchanged.
    const Case oneImposition[] = {{4114, true, 0}, {4119, true, 0}, {3746, true, 0}, {3800, false, -7}};
    for (const Case& c : oneImposition) {
        int value = -7;
        // Starts at the opposite of the expected result, so the query has to set it in both
        // directions.
        bool valid = !c.valid;
        Controller().QueryControlState(c.id, value, valid);
        EXPECT_EQ(valid, c.valid) << c.id;
        EXPECT_EQ(value, c.value) << c.id;
    }
    // With a second imposition in the list the answer for this control is 1. Both variables start
    // at 0 and false, so the query must set them.
    Controller().GetImpoList().AddImpo(-1);
    int value = 0;
    bool valid = false;
    Controller().QueryControlState(wxImpoController::kVeryLastSheetId, value, valid);
    EXPECT_TRUE(valid);
    EXPECT_EQ(value, 1);
}

} // namespace
