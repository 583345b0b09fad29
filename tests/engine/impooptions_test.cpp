/*
 * Drives an Impo through numeric option ids and checks three answers: whether an option is on
 * (GetOptionState), whether it may be used (IsOptionEnabled) and what switching it does
 * (SetOption). Each answer has a table of cases and a parameterised test that builds a fresh job,
 * runs the case's setup on the first Impo, makes the call and compares the results. The rows lean
 * on the fixture's starting values, so a changed default shows up here too. The plain tests at the
 * end go through ApplyOption and look at side effects on gaps, windows, positions and sources.
 */
#include "engine/impo.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/controlids.h"
#include "foundation/jobmode.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"
#include "model/usagekeys.h"
#include "tests/engine/optionsfixture.h"

namespace {

using OptionSetup = std::function<void(Impo&)>;
using OptionCheck = std::function<void(const Impo&)>;

// Leaves the first Impo as the fixture made it, so a row with this setup also pins a default.
// ManualSheetDefault, for example, expects false only because the sheet size starts out automatic.
void NoOptionSetup(Impo&) {}

// Serves two tables. In kStateCases the last two fields are the result of GetOptionState and the
// state it writes; in kEnabledCases they are the result of IsOptionEnabled and the enabled flag it
// writes.
struct StateCase {
    // Ends up in the gtest test name, so it must be unique within its table and hold nothing but
    // letters, digits and underscores.
    const char* name;
    int id;
    OptionSetup setup;
    // The expected return value: false means that the Impo has no state, or no enabling rule, for
    // this id.
    bool handled;
    // The expected output flag. The state test ignores it when handled is false, while the
    // enabling test compares it for unhandled ids as well.
    bool state;
};

// gtest finds this overload by argument-dependent lookup and prints the case's name with a failing
// test. Without it the struct would be printed as raw bytes, so the overload has to stay in the
// namespace of its type.
std::ostream& operator<<(std::ostream& out, const StateCase& c)
{
    return out << c.name;
}

// A field that is set does not make its option read as on, because kind and the neighbouring
// switches count too. With repeatOn and repeatFill both set, 3699 reads on and 3700 off; setting
// kind to 2 swaps the two answers. In the same way 3749 stays off while scaleOn is false, and 3751
// stays off for kind 1 although autoLayout is set. The rows from ZoomButtonHasNoState on list ids
// that must be turned down.
const StateCase kStateCases[] = {
    {"FillOnNup", 3699, [](Impo& i) { i.repeatOn = i.repeatFill = true; }, true, true},
    {"FillOnCutStack", 3699, [](Impo& i) { i.repeatOn = i.repeatFill = true; i.kind = 2; }, true, false},
    {"PerPage", 3700, [](Impo& i) { i.repeatOn = true; }, true, true},
    {"PerPageFillCutStack", 3700, [](Impo& i) { i.repeatOn = i.repeatFill = true; i.kind = 2; }, true, true},
    {"PerPageFillNup", 3700, [](Impo& i) { i.repeatOn = i.repeatFill = true; }, true, false},
    {"PerPageBooklet", 3700, [](Impo& i) { i.repeatOn = true; i.kind = 1; }, true, false},
    {"ManualSheetDefault", 3740, NoOptionSetup, true, false},
    {"ManualSheet", 3740, [](Impo& i) { i.autoSheetSize = false; }, true, true},
    {"RepeatBooklet", 3742, [](Impo& i) { i.repeatOn = true; i.kind = 1; }, true, false},
    {"Repeat", 3742, [](Impo& i) { i.repeatOn = true; }, true, true},
    {"CreepOn", 3743, [](Impo& i) { i.creepOn = true; }, true, true},
    {"InwardWithoutCreep", 3744, NoOptionSetup, true, false},
    {"Inward", 3744, [](Impo& i) { i.creepOn = true; }, true, true},
    {"Outward", 3745, [](Impo& i) { i.creepOn = i.creepOutward = true; }, true, true},
    {"FollowWithoutPrevious", 3746, [](Impo& i) { i.creepOn = true; }, true, false},
    {"Grouping", 3747, [](Impo& i) { i.groupingOn = true; }, true, true},
    {"Scale", 3748, [](Impo& i) { i.scaleOn = true; }, true, true},
    {"FitWithoutScale", 3749, [](Impo& i) { i.scaleToFit = true; }, true, false},
    {"Fit", 3749, [](Impo& i) { i.scaleToFit = i.scaleOn = true; }, true, true},
    {"Fill", 3750, [](Impo& i) { i.scaleToFill = i.scaleOn = true; }, true, true},
    {"AutoLayout", 3751, [](Impo& i) { i.autoLayout = true; }, true, true},
    {"AutoLayoutBooklet", 3751, [](Impo& i) { i.autoLayout = true; i.kind = 1; }, true, false},
    {"AutoFillCheck", 3752, [](Impo& i) { i.GetJob()->SetAutoFillCheck(true, false); }, true, true},
    {"AutoFillLimit", 3753, [](Impo& i) { i.autoFillLimitOn = true; }, true, true},
    {"AutoMargins", 3791, NoOptionSetup, true, true},
    {"AutoBleeds", 3792, [](Impo& i) { i.autoBleeds = false; }, true, false},
    {"NoMargins", 3793, [](Impo& i) { i.noMargins = true; }, true, true},
    {"AutoCreepDirection", 3795, NoOptionSetup, true, true},
    {"Restrict", 3796, [](Impo& i) { i.GetJob()->GetImpositions().SetRestrict(false); }, true, false},
    {"OneSided", 3799, [](Impo& i) { i.oneSided = true; }, true, true},
    {"TwoSided", 3800, [](Impo& i) { i.oneSided = true; }, true, false},
    {"Nup", 3801, NoOptionSetup, true, true},
    {"Booklet", 3802, [](Impo& i) { i.kind = 1; }, true, true},
    {"CutStack", 3803, [](Impo& i) { i.kind = 1; }, true, false},
    {"AutoSize", 3804, [](Impo& i) { i.autoSize = false; }, true, false},
    {"AutoFill", 3805, NoOptionSetup, true, true},
    {"Bind", 3806, NoOptionSetup, true, true},
    {"More", 3807, [](Impo& i) { i.multipleSheets = false; }, true, false},
    {"ZoomToFit", 3810, NoOptionSetup, true, true},
    {"MarginsLock", 4055, [](Impo& i) { i.marginsLinked = true; }, true, true},
    {"BleedsLock", 4056, [](Impo& i) { i.bleedsLinked = true; }, true, true},
    {"SpacingLock", 4057, NoOptionSetup, true, false},
    {"OffsetsLock", 4058, [](Impo& i) { i.offsetsLinked = true; }, true, true},
    {"MarksFlag", 3755, [](Impo& i) { i.GetMarks().SetOption(3755, true); }, true, true},
    {"MarksLock", 4065, NoOptionSetup, true, true},
    {"ZoomButtonHasNoState", 4109, NoOptionSetup, false, false},
    {"QuickLayoutHasNoState", 3842, NoOptionSetup, false, false},
    {"CreepDirectionHasNoState", 3853, NoOptionSetup, false, false},
    {"PageOrderHasNoState", 3863, NoOptionSetup, false, false},
    {"UnknownId", 3698, NoOptionSetup, false, false},
};

// Adds nothing to the gtest base. Its name ties the test body to the table, which keeps this suite
// apart from the other one that also takes a StateCase.
class OptionStateTable : public ::testing::TestWithParam<StateCase> {};

TEST_P(OptionStateTable, ReportsTheState)
{
    const StateCase& c = GetParam();
    // A new job for each row keeps one setup from leaking into the next, since some setups change
    // the job or its impositions and not just the Impo.
    OptionsJob fixture;
    c.setup(fixture.First());
    // Starts at the opposite of the expected state, so a call that answers true without writing
    // the flag fails.
    bool state = !c.state;
    EXPECT_EQ(fixture.First().GetOptionState(c.id, state), c.handled);
    // For an unhandled id the state carries no meaning, so only the return value is checked.
    if (c.handled) {
        EXPECT_EQ(state, c.state);
    }
}

// The name comes from the row and not from the id, because ids repeat: 3700 alone has four rows,
// and gtest refuses duplicate test names.
INSTANTIATE_TEST_SUITE_P(Ids, OptionStateTable, ::testing::ValuesIn(kStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An id without a rule answers false and still reports enabled as true, as the MarksOther and
// NoRule rows show. Automatic filling of a booklet depends on columns times printed sides: the
// default pair gives 2 x 2 = 4 and four columns on one side give 4 x 1 = 4, both enabled, while 3
// x 2 = 6 and 2 x 1 = 2 are not. Outside booklets a grid of three is accepted.
const StateCase kEnabledCases[] = {
    {"FillNup", 3699, NoOptionSetup, true, true},
    {"FillCutStack", 3699, [](Impo& i) { i.kind = 2; }, true, false},
    {"PerPageCutStack", 3700, [](Impo& i) { i.kind = 2; }, true, true},
    {"PerPageBooklet", 3700, [](Impo& i) { i.kind = 1; }, true, false},
    {"RepeatBooklet", 3742, [](Impo& i) { i.kind = 1; }, true, false},
    {"GroupAlways", 3747, NoOptionSetup, true, true},
    {"AutoLayoutBooklet", 3751, [](Impo& i) { i.kind = 1; }, true, false},
    {"LimitWithoutCheck", 3753, NoOptionSetup, true, false},
    {"LimitWithCheck", 3753, [](Impo& i) { i.GetJob()->SetAutoFillCheck(true, false); }, true, true},
    {"AutoFillBookletPair", 3805, [](Impo& i) { i.kind = 1; }, true, true},
    {"AutoFillBookletOfThree", 3805, [](Impo& i) { i.SetGridSize(1, 3, false); i.kind = 1; }, true, false},
    {"AutoFillBookletOneSidedPair", 3805, [](Impo& i) { i.oneSided = true; i.kind = 1; }, true, false},
    {"AutoFillBookletFourColumns", 3805, [](Impo& i) { i.SetGridSize(1, 4, false); i.oneSided = true; i.kind = 1; }, true, true},
    {"AutoFillNupOfThree", 3805, [](Impo& i) { i.SetGridSize(1, 3, false); }, true, true},
    {"BindOneSided", 3806, [](Impo& i) { i.oneSided = true; }, true, false},
    {"MarksInfoColours", 3719, [](Impo& i) { i.GetMarks().SetOption(3780, true); }, true, true},
    {"MarksInfoColoursOff", 3720, [](Impo& i) { i.GetMarks().SetOption(3780, false); }, true, false},
    {"MarksFirstNumberNeedsBoth", 3939, [](Impo& i) { i.GetMarks().SetOption(3781, true); }, true, false},
    {"MarksFirstNumber", 3939,
     [](Impo& i) {
         // Option 3939 needs 3781 and 3782 together; the row above sets only 3781 and expects it
         // disabled.
         i.GetMarks().SetOption(3781, true);
         i.GetMarks().SetOption(3782, true);
     },
     true, true},
    {"MarksOther", 3755, NoOptionSetup, false, true},
    {"Thickness", 3897, [](Impo& i) { i.creepOn = true; }, true, true},
    {"OutwardShiftNeedsOutward", 3898, [](Impo& i) { i.creepOn = true; }, true, false},
    {"InwardShift", 3899, [](Impo& i) { i.creepOn = true; }, true, true},
    {"MaxBleed", 3920, NoOptionSetup, true, true},
    {"SheetsPerGroup", 3932, NoOptionSetup, true, false},
    {"GroupCountNever", 3933, [](Impo& i) { i.groupingOn = true; }, true, false},
    {"RepeatCountFill", 3934, [](Impo& i) { i.repeatOn = i.repeatFill = true; }, true, false},
    {"RepeatCountPerPage", 3934, [](Impo& i) { i.repeatOn = true; }, true, true},
    {"ScaleFactor", 3935, [](Impo& i) { i.scaleOn = true; }, true, true},
    {"ScaleFactorWhileFitting", 3935, [](Impo& i) { i.scaleOn = i.scaleToFit = true; }, true, false},
    {"AutoFillLimitValue", 3938,
     [](Impo& i) {
         // Both the job's check and the Impo's own limit switch are set for the value 3938,
         // whereas the label 3953 below is enabled by the check alone.
         i.GetJob()->SetAutoFillCheck(true, false);
         i.autoFillLimitOn = true;
     },
     true, true},
    {"AutoFillLimitLabelNeedsAutoFill", 3953, NoOptionSetup, true, false},
    {"AutoFillLimitLabel", 3953, [](Impo& i) { i.GetJob()->SetAutoFillCheck(true, false); }, true, true},
    {"NoRuleForTheSheetCheck", 3740, NoOptionSetup, false, true},
    {"NoRuleForMargins", 3875, NoOptionSetup, false, true},
};

// A suite of its own, so that the rows of kEnabledCases run against the enabling rule and never
// against GetOptionState, although the parameter type is the same.
class OptionEnabledTable : public ::testing::TestWithParam<StateCase> {};

// Compares the flag for unhandled ids too, because a caller that ignores the return value must
// still get a usable answer: enabled.
TEST_P(OptionEnabledTable, FollowsTheEnablingRule)
{
    const StateCase& c = GetParam();
    OptionsJob fixture;
    c.setup(fixture.First());
    // For NoRuleForMargins this starts at false and has to come back true, which proves that the
    // call writes the flag even when it answers false.
    bool enabled = !c.state;
    EXPECT_EQ(fixture.First().IsOptionEnabled(c.id, enabled), c.handled);
    EXPECT_EQ(enabled, c.state);
}

INSTANTIATE_TEST_SUITE_P(Ids, OptionEnabledTable, ::testing::ValuesIn(kEnabledCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One call of SetOption with everything it may affect: the return value, the validity of the
// layout and the fields of the Impo.
struct OptionSetCase {
    const char* name;
    int id;
    // The value handed to SetOption, which is not necessarily what the field receives. Ids 3740
    // and 3800 are inverted: true for 3740 sets autoSheetSize to false, and false for 3800 sets
    // oneSided to true.
    bool value;
    // Runs before the layout is marked valid, so a setup may change anything without disturbing
    // the invalidated result.
    OptionSetup setup;
    // The expected return value. It can be true with no field altered: filling a cut stack (3699
    // with kind 2) answers true and leaves repeatFill off.
    bool changed;
    // Whether the call must leave the layout invalid, judged apart from the return value.
    bool invalidated;
    // Looks at the Impo after the call, including fields that the switch moves along with its own.
    // Turning on the margin lock, for instance, makes Margins(1, 2, 3, 4) into 3 on each side, the
    // third value, and also ends automatic margins.
    OptionCheck check;
};

std::ostream& operator<<(std::ostream& out, const OptionSetCase& c)
{
    return out << c.name;
}

// Used where the return value and the layout's validity say enough. The test calls check
// unconditionally, and an empty std::function would throw there, so these rows need a real
// function.
void NoOptionCheck(const Impo&) {}

// A grid has one gap fewer than it has rows or columns, so 2 by 3 takes one row gap and two column
// gaps. Keep the lists in step with the size if it changes.
void GiveGaps(Impo& impo, double row, bool rowFixed, double column, bool columnFixed)
{
    impo.SetGridSize(2, 3, false);
    impo.rowGaps = {GridGap(row, rowFixed)};
    impo.columnGaps = {GridGap(column, columnFixed), GridGap(column, columnFixed)};
}

// The return value and the loss of layout validity vary freely, and all four combinations occur.
// Asking for an automatic sheet that is already automatic (3740, false) answers false yet
// invalidates; switching binding off (3806) answers true and keeps the layout valid. Several
// switches move others: fitting turns scaling on and filling off, and automatic layout turns
// automatic filling on and the automatic sheet off. Binding derives the back from the front: a
// front page of 2 gives a back of 3, and this is restored even when binding was already on.
const OptionSetCase kOptionSetCases[] = {
    // Repeat.
    {"FillSwitchesRepeatOn", 3699, true, NoOptionSetup, true, true,
     [](const Impo& i) { EXPECT_TRUE(i.repeatOn && i.repeatFill); }},
    {"FillOnCutStackChangesNothing", 3699, true,
     [](Impo& i) { i.repeatOn = true; i.kind = 2; }, true, false,
     [](const Impo& i) { EXPECT_FALSE(i.repeatFill); }},
    {"FillAlreadyFilling", 3699, true, [](Impo& i) { i.repeatOn = i.repeatFill = true; }, false, false, NoOptionCheck},
    {"FillOff", 3699, false, [](Impo& i) { i.repeatOn = i.repeatFill = true; }, true, true,
     [](const Impo& i) { EXPECT_FALSE(i.repeatFill); }},
    {"PerPageOffOnlyInvalidates", 3700, false, [](Impo& i) { i.repeatOn = i.repeatFill = true; }, true, true,
     [](const Impo& i) { EXPECT_TRUE(i.repeatFill && i.repeatOn); }},
    {"PerPageOn", 3700, true, [](Impo& i) { i.repeatFill = true; }, true, true,
     [](const Impo& i) { EXPECT_TRUE(!i.repeatFill && i.repeatOn); }},
    {"RepeatToggle", 3742, true, NoOptionSetup, true, true, [](const Impo& i) { EXPECT_TRUE(i.repeatOn); }},
    {"RepeatUnchanged", 3742, false, NoOptionSetup, false, false, NoOptionCheck},
    // Sheet size.
    {"ManualSheet", 3740, true, NoOptionSetup, true, true, [](const Impo& i) { EXPECT_FALSE(i.autoSheetSize); }},
    {"AutomaticSheetSwitchesAutoLayoutOff", 3740, false, [](Impo& i) { i.autoLayout = true; }, true, true,
     [](const Impo& i) { EXPECT_TRUE(i.autoSheetSize && !i.autoLayout); }},
    {"AutomaticSheetUnchanged", 3740, false, NoOptionSetup, false, true, NoOptionCheck},
    // Grouping, scaling, layout.
    {"Grouping", 3747, true, NoOptionSetup, true, true, [](const Impo& i) { EXPECT_TRUE(i.groupingOn); }},
    {"Scaling", 3748, true, NoOptionSetup, true, true, [](const Impo& i) { EXPECT_TRUE(i.scaleOn); }},
    {"FitSwitchesScalingOn", 3749, true, [](Impo& i) { i.scaleToFill = true; }, true, true,
     [](const Impo& i) { EXPECT_TRUE(i.scaleOn && i.scaleToFit && !i.scaleToFill); }},
    {"FitClearsFillWhenAlreadyFitting", 3749, true,
     [](Impo& i) { i.scaleOn = i.scaleToFit = i.scaleToFill = true; }, true, false,
     [](const Impo& i) { EXPECT_TRUE(i.scaleToFit && !i.scaleToFill); }},
    {"ScaleFillOff", 3750, false, [](Impo& i) { i.scaleOn = i.scaleToFill = true; }, true, true,
     [](const Impo& i) { EXPECT_TRUE(i.scaleOn && !i.scaleToFill); }},
    {"AutoLayoutOn", 3751, true, [](Impo& i) { i.autoFill = false; }, true, true,
     [](const Impo& i) { EXPECT_TRUE(i.autoLayout && i.autoFill && !i.autoSheetSize); }},
    {"AutoLayoutOff", 3751, false, NoOptionSetup, false, false, NoOptionCheck},
    {"AutoFillCheck", 3752, true, NoOptionSetup, true, true,
     [](const Impo& i) { EXPECT_TRUE(i.GetJob()->GetAutoFillCheck()); }},
    {"AutoFillCheckUnchanged", 3752, false, NoOptionSetup, false, false, NoOptionCheck},
    {"LimitTakesTheSheetCount", 3753, true, [](Impo& i) { i.sheetCount = 3; }, true, true,
     [](const Impo& i) { EXPECT_TRUE(i.autoFillLimitOn && i.autoFillLimit == 3); }},
    {"LimitAlreadyOnWithoutAValue", 3753, true,
     [](Impo& i) { i.autoFillLimitOn = true; i.sheetCount = 2; }, true, true,
     [](const Impo& i) { EXPECT_EQ(i.autoFillLimit, 2); }},
    {"LimitOffKeepsTheValue", 3753, false, [](Impo& i) { i.autoFillLimitOn = true; i.autoFillLimit = 4; },
     true, true, [](const Impo& i) { EXPECT_EQ(i.autoFillLimit, 4); }},
    // Margins and bleeds.
    {"AutoMarginsClearsNoMarginAndLock", 3791, true,
     [](Impo& i) { i.autoMargins = false; i.noMargins = i.marginsLinked = true; }, true, true,
     [](const Impo& i) { EXPECT_TRUE(i.autoMargins && !i.noMargins && !i.marginsLinked); }},
    {"AutoBleedsOff", 3792, false, [](Impo& i) { i.bleedsLinked = true; }, true, true,
     [](const Impo& i) { EXPECT_TRUE(!i.autoBleeds && i.bleedsLinked); }},
    {"NoMarginsZeroesMarginsAndBleeds", 3793, true,
     [](Impo& i) { i.margins = Margins(1, 2, 3, 4); i.bleeds = Margins(1, 1, 1, 1); }, true, true,
     [](const Impo& i) {
         // Both automatic switches are on in the fixture, so this one call has to end the two of
         // them.
         EXPECT_TRUE(!i.autoMargins && !i.autoBleeds);
         // The setup gave every side a value other than zero, so a side that the call skipped
         // would show here.
         EXPECT_TRUE(i.margins.IsEqual(Margins()) && i.bleeds.IsEqual(Margins()));
     }},
    {"NoMarginsUnchanged", 3793, false, NoOptionSetup, false, false, NoOptionCheck},
    {"Restrict", 3796, false, NoOptionSetup, true, true,
     [](const Impo& i) { EXPECT_FALSE(i.GetJob()->GetImpositions().GetRestrict()); }},
    {"RestrictUnchanged", 3796, true, NoOptionSetup, false, false, NoOptionCheck},
    // Sides and kinds.
    {"OneSided", 3799, true, NoOptionSetup, true, true, [](const Impo& i) { EXPECT_TRUE(i.oneSided); }},
    {"TwoSidedIsInverted", 3800, false, NoOptionSetup, true, true, [](const Impo& i) { EXPECT_TRUE(i.oneSided); }},
    {"TwoSidedUnchanged", 3800, true, NoOptionSetup, false, false, NoOptionCheck},
    {"NupOffChangesNothing", 3801, false, [](Impo& i) { i.kind = 1; }, true, false,
     [](const Impo& i) { EXPECT_EQ(i.kind, 1); }},
    {"NupSameKind", 3801, true, NoOptionSetup, true, false, NoOptionCheck},
    {"BookletSwitchesAutoLayoutOff", 3802, true, [](Impo& i) { i.autoLayout = true; }, true, true,
     [](const Impo& i) { EXPECT_TRUE(i.kind == 1 && !i.autoLayout); }},
    {"CutStack", 3803, true, NoOptionSetup, true, true, [](const Impo& i) { EXPECT_EQ(i.kind, 2); }},
    {"AutoSize", 3804, false, NoOptionSetup, true, true, [](const Impo& i) { EXPECT_FALSE(i.autoSize); }},
    {"AutoFill", 3805, false, NoOptionSetup, true, true, [](const Impo& i) { EXPECT_FALSE(i.autoFill); }},
    {"More", 3807, false, NoOptionSetup, true, true, [](const Impo& i) { EXPECT_FALSE(i.multipleSheets); }},
    {"AutoCreepDirection", 3795, false, NoOptionSetup, true, true,
     [](const Impo& i) { EXPECT_FALSE(i.autoCreepDirection); }},
    // Binding.
    {"BindOnBringsTheBackInStep", 3806, true,
     [](Impo& i) { i.bind = false; i.GetPosition(0)->SetPage(0, 2, false); }, true, true,
     [](const Impo& i) { EXPECT_EQ(i.GetPosition(0)->GetPageIndex(true), 3); }},
    {"BindAlreadyOnWithABackOutOfStep", 3806, true, [](Impo& i) { i.GetPosition(1)->SetPage(0, 4, false); },
     true, true, [](const Impo& i) { EXPECT_EQ(i.GetPosition(1)->GetPageIndex(true), 5); }},
    {"BindOff", 3806, false, NoOptionSetup, true, false, [](const Impo& i) { EXPECT_FALSE(i.bind); }},
    // Zoom.
    {"ZoomToFit", 3810, false, NoOptionSetup, true, false, [](const Impo& i) { EXPECT_FALSE(i.zoomToFit); }},
    {"ZoomButton", 4109, false, NoOptionSetup, true, false, [](const Impo& i) { EXPECT_FALSE(i.zoomToFit); }},
    {"ZoomUnchanged", 3810, true, NoOptionSetup, false, false, NoOptionCheck},
    // Creep directions of the selected positions.
    {"CreepDirectionRight", 3855, true, [](Impo& i) { i.GetPosition(0)->SetSelected(true, false); }, true, true,
     [](const Impo& i) {
         // Id 3855 stores edge 2 in position 0, the only selected one.
         EXPECT_EQ(i.GetPosition(0)->GetBindEdge(), 2);
         // Position 1 was not selected and keeps its edge.
         EXPECT_EQ(i.GetPosition(1)->GetBindEdge(), 0);
         // Choosing an edge by hand ends the automatic direction. The next row picks the edge
         // already in place, and there the automatic direction stays on.
         EXPECT_FALSE(i.autoCreepDirection);
     }},
    {"CreepDirectionUnchanged", 3853, true, [](Impo& i) { i.GetPosition(0)->SetSelected(true, false); }, false,
     true, [](const Impo& i) { EXPECT_TRUE(i.autoCreepDirection); }},
    // Page order of the selected sides.
    {"FromEndInBooklet", 3864, true,
     [](Impo& i) { i.kind = 1; i.bind = false; i.GetPosition(0)->SetSelected(true, false); }, true, true,
     [](const Impo& i) { EXPECT_TRUE(i.GetPosition(0)->IsFromEnd(false, 1)); }},
    {"FromEndOutsideBookletsIsStillStored", 3864, true,
     [](Impo& i) { i.bind = false; i.GetPosition(0)->SetSelected(true, false); }, true, true,
     [](const Impo& i) { EXPECT_TRUE(i.GetPosition(0)->IsFromEnd(false, 1)); }},
    {"FromBeginningClearsAStoredFlag", 3863, true,
     [](Impo& i) {
         i.bind = false;
         // Stores the flag that 3863 must clear. Without this step there is nothing to change and
         // the call answers false, as the next row shows.
         i.GetPosition(0)->SetFromEnd(true, false);
         i.GetPosition(0)->SetSelected(true, false);
     },
     true, true, [](const Impo& i) { EXPECT_FALSE(i.GetPosition(0)->IsFromEnd(false, 1)); }},
    {"FromBeginningUnchanged", 3863, true, [](Impo& i) { i.bind = false; i.GetPosition(0)->SetSelected(true, false); },
     false, false, NoOptionCheck},
    {"FromBeginningOffMeansFromEnd", 3863, false,
     [](Impo& i) { i.kind = 1; i.bind = false; i.GetPosition(1)->SetSelected(true, false); }, true, true,
     [](const Impo& i) { EXPECT_TRUE(i.GetPosition(1)->IsFromEnd(false, 1)); }},
    // Locks.
    {"MarginsLockEqualises", 4055, true, [](Impo& i) { i.margins = Margins(1, 2, 3, 4); }, true, true,
     [](const Impo& i) { EXPECT_TRUE(i.margins.IsEqual(Margins(3, 3, 3, 3)) && !i.autoMargins); }},
    {"MarginsLockAlreadyOnStillEqualises", 4055, true,
     [](Impo& i) { i.marginsLinked = true; i.autoMargins = false; i.margins = Margins(1, 2, 3, 4); }, true, true,
     [](const Impo& i) { EXPECT_TRUE(i.margins.IsEqual(Margins(3, 3, 3, 3))); }},
    {"MarginsLockAlreadyOnSwitchesAutoMarginsOff", 4055, true,
     [](Impo& i) { i.marginsLinked = true; }, true, true, [](const Impo& i) { EXPECT_FALSE(i.autoMargins); }},
    {"MarginsLockAlreadyOnAndEqual", 4055, true,
     [](Impo& i) { i.marginsLinked = true; i.autoMargins = false; i.margins = Margins(2, 2, 2, 2); }, false, true,
     NoOptionCheck},
    {"MarginsUnlockOnlyClearsTheLock", 4055, false,
     [](Impo& i) { i.marginsLinked = true; i.margins = Margins(1, 2, 3, 4); }, true, false,
     [](const Impo& i) { EXPECT_TRUE(i.margins.IsEqual(Margins(1, 2, 3, 4)) && i.autoMargins); }},
    {"BleedsLockEqualises", 4056, true, [](Impo& i) { i.bleeds = Margins(1, 2, 3, 4); }, true, true,
     [](const Impo& i) { EXPECT_TRUE(i.bleeds.IsEqual(Margins(3, 3, 3, 3)) && !i.autoBleeds && i.bleedsLinked); }},
    {"SpacingLockTakesTheFirstRowGap", 4057, true, [](Impo& i) { GiveGaps(i, 5, false, 7, false); }, true, true,
     [](const Impo& i) {
         // The row gap of 5 is the pattern, and the column gaps of 7 follow it.
         EXPECT_EQ(i.columnGaps[1].value, 5);
         // A gap whose value the lock has changed also becomes fixed.
         EXPECT_TRUE(i.columnGaps[1].fixed);
         EXPECT_FALSE(i.rowGaps[0].fixed); // equal already: left alone
     }},
    {"SpacingLockAlreadyOnStillEqualises", 4057, true,
     [](Impo& i) { GiveGaps(i, 5, false, 7, false); i.spacingLinked = true; }, true, true,
     [](const Impo& i) { EXPECT_EQ(i.columnGaps[0].value, 5); }},
    {"SpacingLockAlreadyOnAndEqual", 4057, true,
     [](Impo& i) { GiveGaps(i, 5, true, 5, true); i.spacingLinked = true; }, false, true, NoOptionCheck},
    {"SpacingLockWithoutRowsTakesTheColumnGap", 4057, true,
     [](Impo& i) { i.SetGridSize(1, 3, false); i.columnGaps = {GridGap(2, false), GridGap(6, false)}; }, true,
     true, [](const Impo& i) { EXPECT_EQ(i.columnGaps[1].value, 2); }},
    {"OffsetsLockEqualisesTheSelected", 4058, true,
     [](Impo& i) {
         // Only position 0 gets selected. Its top of 2 spreads to all four sides, while position 1
         // must keep its own top of 3.
         i.GetPosition(0)->SetOffsetTop(2);
         i.GetPosition(1)->SetOffsetTop(3);
         i.GetPosition(0)->SetSelected(true, false);
     },
     true, true,
     [](const Impo& i) {
         Margins offsets;
         i.GetPosition(0)->GetOffsets(offsets);
         EXPECT_TRUE(offsets.IsEqual(Margins(2, 2, 2, 2)));
         i.GetPosition(1)->GetOffsets(offsets);
         // The third argument is the top, so this is the offset that the setup gave to position 1,
         // with the other sides still at zero.
         EXPECT_TRUE(offsets.IsEqual(Margins(0, 0, 3, 0)));
     }},
    {"OffsetsLockAlreadyOnStillEqualises", 4058, true,
     [](Impo& i) {
         // The lock is already on, but a top of 2 beside three zero sides still has to be evened
         // out, so the call reports a change.
         i.offsetsLinked = true;
         i.GetPosition(0)->SetOffsetTop(2);
         i.GetPosition(0)->SetSelected(true, false);
     },
     true, true, NoOptionCheck},
    // Marks.
    {"MarksFlag", 3755, true, NoOptionSetup, true, true, [](const Impo& i) { EXPECT_TRUE(i.GetMarks().GetOption(3755)); }},
    {"MarksFlagUnchangedStillAnswersTrue", 3755, false, NoOptionSetup, true, false, NoOptionCheck},
    // Creep switches report a change of any of their fields.
    {"CreepOffClearsTheOutwardShift", 3743, false, [](Impo& i) { i.creepFirst = 0.5; }, true, true,
     [](const Impo& i) { EXPECT_EQ(i.creepFirst, 0); }},
    {"CreepOn", 3743, true, NoOptionSetup, true, true, [](const Impo& i) { EXPECT_TRUE(i.creepOn); }},
    // Ids the setter does not handle.
    {"Unknown", 3698, true, NoOptionSetup, false, false, NoOptionCheck},
    {"StateOnlyOfTheCanvas", 3809, true, NoOptionSetup, false, false, NoOptionCheck},
};

class SetOptionTable : public ::testing::TestWithParam<OptionSetCase> {};

// The order matters: setup, then a valid layout, then the call, then the comparisons. Each row
// makes a single call, so every difference seen comes from that call.
TEST_P(SetOptionTable, AppliesTheSwitchAndReportsAnyChange)
{
    const OptionSetCase& c = GetParam();
    OptionsJob fixture;
    Impo& impo = fixture.First();
    c.setup(impo);
    // Setups may invalidate the layout themselves. Marking it valid only now means that an invalid
    // layout afterwards can be put down to SetOption.
    impo.SetLayoutValid(true);
    bool refresh = false;
    EXPECT_EQ(impo.SetOption(c.id, c.value, refresh), c.changed);
    // Expected for every row, even for an unknown id and for a switch that changes nothing.
    EXPECT_TRUE(refresh);
    EXPECT_EQ(!impo.IsLayoutValid(), c.invalidated);
    c.check(impo);
}

INSTANTIATE_TEST_SUITE_P(Ids, SetOptionTable, ::testing::ValuesIn(kOptionSetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The fixed row gap of 5 survives, while the two loose column gaps of 7 drop to 0.
TEST(SetOptionTest, NoMarginModeZeroesOnlyTheGapsNotFixed)
{
    OptionsJob fixture;
    Impo& impo = fixture.First();
    GiveGaps(impo, 5, true, 7, false);
    ASSERT_TRUE(impo.ApplyOption(ControlId::kNoMargins, true));
    EXPECT_EQ(impo.rowGaps[0].value, 5);
    EXPECT_EQ(impo.columnGaps[0].value, 0);
    EXPECT_EQ(impo.columnGaps[1].value, 0);
}

// Each call adds one sign to the record, minus for switching on and plus for switching off. The
// second and fourth calls answer false because nothing changes, yet they leave their sign too,
// giving two of each.
TEST(SetOptionTest, NoMarginModeFoldsTheInfoPaletteEvenWithoutAChange)
{
    OptionsJob fixture;
    // Never handed to the job, yet it records the folds, so it has to exist before the first
    // ApplyOption.
    FakeWindows windows;
    Impo& impo = fixture.First();
    EXPECT_TRUE(impo.ApplyOption(ControlId::kNoMargins, true));
    EXPECT_FALSE(impo.ApplyOption(ControlId::kNoMargins, true));
    EXPECT_TRUE(impo.ApplyOption(ControlId::kNoMargins, false));
    EXPECT_FALSE(impo.ApplyOption(ControlId::kNoMargins, false));
    EXPECT_EQ(windows.folds, "--++");
    // With the palette closed the option still changes and answers true, but no sign is added to
    // the record.
    windows.infoPaletteOpen = false;
    EXPECT_TRUE(impo.ApplyOption(ControlId::kNoMargins, true));
    EXPECT_EQ(windows.folds, "--++");
}

TEST(SetOptionTest, NupInQuickModeResetsThePositions)
{
    // This test needs EngineJob, whose job is in quick mode; the assertion below stops the test if
    // that ever changes.
    EngineJob fixture;
    Impo& impo = fixture.First();
    ASSERT_EQ(fixture.job->GetJobMode(), JobMode::kQuick);
    // Rotation and alignment are moved off the values expected after the reset, 0 and 1, so that a
    // missing reset cannot go unnoticed.
    impo.GetPosition(1)->SetRotation(2);
    impo.GetPosition(1)->SetHAlign(0);
    EXPECT_TRUE(impo.ApplyOption(ControlId::kKindNup, true));
    EXPECT_EQ(impo.GetPosition(1)->GetRotation(), 0);
    EXPECT_EQ(impo.GetPosition(1)->GetHAlign(), 1);
}

// The tables only see the job's flag. This follows the switch further, to the keys of the source
// pages.
TEST(SetOptionTest, AutoFillCheckGivesEveryPageTheCommonKey)
{
    OptionsJob fixture;
    // The sources need a page before the switch is thrown, because the key is expected to be in
    // use by the pages afterwards.
    fixture.job->GetSources().CreateGroup(0);
    fixture.job->GetSources().InsertPage(SourcePage(), 0, -1);
    EXPECT_TRUE(fixture.First().ApplyOption(ControlId::kAutoFillCheck, true));
    EXPECT_TRUE(fixture.job->GetSources().IsKeyUsed(kCommonUsageKey));
}

} // namespace
