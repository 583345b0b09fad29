/*
 * Checks how impositions spread creep over their sheets, on layouts whose sheet counts are set by
 * hand so that no pages have to be placed. A test takes a fresh EngineJob, fills in the creep
 * fields, calls ComputeCreep and reads the shift of each sheet back from the assignment.
 * Impositions in a chain share one run of shifts, so the settings of the whole chain are made
 * before any of it is computed. The last tests cover the numbered creep setters and the outer
 * rectangles.
 */
#include "engine/impo.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tests/engine/enginefixture.h"

namespace {

constexpr double kCreepTolerance = 1e-9;

std::vector<double> Shifts(const Impo& impo)
{
    std::vector<double> shifts;
    // Sheets count from 1, so sheet n ends up at index n - 1 of the result.
    for (int sheet = 1; sheet <= impo.assignment.GetSheetCount(); ++sheet)
        shifts.push_back(impo.assignment.GetSheetShift(sheet));
    return shifts;
}

void ExpectShifts(const Impo& impo, const std::vector<double>& expected)
{
    const std::vector<double> shifts = Shifts(impo);
    // Guards the indexing below; on a mismatch it leaves this helper only, and the calling test
    // carries on.
    ASSERT_EQ(shifts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(shifts[i], expected[i], kCreepTolerance) << "sheet " << i + 1;
}

void GiveSheets(Impo& impo, int sheets)
{
    // The assignment and the imposition each hold a sheet count; both are set so that they agree
    // without a Recalculate.
    impo.assignment.SetPositionCount(impo.GetPositionCount());
    impo.assignment.SetSheetCount(sheets);
    impo.sheetCount = sheets;
}

void SetCreep(Impo& impo, bool inward, bool outward, double thickness, double first)
{
    // Writes the fields directly, without the adjustments that SetCreepOption and SetCreepValue
    // make to the other creep values.
    impo.creepOn = true;
    impo.creepInward = inward;
    impo.creepOutward = outward;
    impo.paperThickness = thickness;
    impo.creepFirst = first;
}

// One row of the table: inward to perGroup are the input, shifts to thicknessAfter what
// ComputeCreep must leave behind. With outward creep only, thickness is a result: 0.4 falling to 0
// over five sheets is four steps of 0.1, whatever was typed.
struct CreepCase {
    const char* name;
    bool inward;
    bool outward;
    double thickness;
    double first;
    int perGroup; // 0: no grouping
    std::vector<double> shifts;
    double last;
    double thicknessAfter;
};

// Lets GoogleTest print the row by its name when a case fails.
std::ostream& operator<<(std::ostream& out, const CreepCase& c)
{
    return out << c.name;
}

// Five sheets; each shift is the start minus one thickness per sheet of its group.
const CreepCase kCreepCases[] = {
    {"InwardOnly", true, false, 0.1, 0, 0, {0, -0.1, -0.2, -0.3, -0.4}, -0.4, 0.1},
    {"OutwardOnlyDerivesTheThickness", false, true, 0, 0.4, 0, {0.4, 0.3, 0.2, 0.1, 0}, 0, 0.1},
    {"OutwardOnlyRescalesATypedThickness", false, true, 0.3, 0.4, 0, {0.4, 0.3, 0.2, 0.1, 0}, 0, 0.1},
    {"BothDirections", true, true, 0.1, 0.2, 0, {0.2, 0.1, 0, -0.1, -0.2}, -0.2, 0.1},
    {"InwardInGroupsOfTwo", true, false, 0.1, 0, 2, {0, -0.1, 0, -0.1, 0}, -0.1, 0.1},
};

class CreepTable : public ::testing::TestWithParam<CreepCase> {
protected:
    EngineJob fixture;
};

TEST_P(CreepTable, ShiftsEverySheet)
{
    const CreepCase& c = GetParam();
    Impo& impo = fixture.First();
    GiveSheets(impo, 5);
    SetCreep(impo, c.inward, c.outward, c.thickness, c.first);
    impo.groupingOn = c.perGroup > 0;
    impo.sheetsPerGroup = c.perGroup;
    impo.ComputeCreep();
    ExpectShifts(impo, c.shifts);
    // With groups this is the lowest shift, not that of the last sheet: groups of two end at -0.1
    // although sheet 5 is back at 0.
    EXPECT_NEAR(impo.creepLast, c.last, kCreepTolerance);
    EXPECT_NEAR(impo.paperThickness, c.thicknessAfter, kCreepTolerance);
}

INSTANTIATE_TEST_SUITE_P(Modes, CreepTable, ::testing::ValuesIn(kCreepCases),
                         [](const auto& info) { return std::string(info.param.name); });

class CreepTest : public ::testing::Test {
protected:
    // Three impositions of three sheets each, all inward with thickness 0.1 and following.
    void MakeChain()
    {
        // The job already holds one imposition, so two more make the three.
        ImpoList& list = fixture.job->GetImpositions();
        ASSERT_GE(list.AddImpo(-1), 0);
        ASSERT_GE(list.AddImpo(-1), 0);
        for (int i = 0; i < 3; ++i) {
            Impo& impo = *list.GetImpoAt(i);
            GiveSheets(impo, 3);
            SetCreep(impo, true, false, 0.1, 0);
            impo.followPrevious = true;
        }
    }

    Impo& At(int i) { return *fixture.job->GetImpositions().GetImpoAt(i); }

    EngineJob fixture;
};

TEST_F(CreepTest, CreepOffGivesNoShift)
{
    Impo& impo = fixture.First();
    GiveSheets(impo, 5);
    SetCreep(impo, true, true, 0.1, 0.2);
    // Plants an old shift, so that the test fails if ComputeCreep merely returns when creep is off
    // instead of clearing the sheets.
    impo.assignment.SetSheetShift(2, 0.7);
    impo.creepOn = false;
    impo.ComputeCreep();
    ExpectShifts(impo, {0, 0, 0, 0, 0});
}

TEST_F(CreepTest, TheChainContinuesFromSheetToSheet)
{
    MakeChain();
    // Computing from the middle must still update all three. The chain starts at its head, and
    // each imposition goes on one thickness below the last shift before it: -0.2 - 0.1 = -0.3.
    At(1).ComputeCreep();
    ExpectShifts(At(0), {0, -0.1, -0.2});
    ExpectShifts(At(1), {-0.3, -0.4, -0.5});
    ExpectShifts(At(2), {-0.6, -0.7, -0.8});
    // The end of the whole chain, eight steps of 0.1 below zero, and not the -0.5 of this
    // imposition's own last sheet.
    EXPECT_NEAR(At(1).creepLast, -0.8, kCreepTolerance);
    EXPECT_EQ(At(2).GetCreepChainHead(At(2).GetKey()), &At(0));
}

TEST_F(CreepTest, CreepOffInTheMiddleBreaksTheChain)
{
    MakeChain();
    At(1).creepOn = false;
    // Values unlike those of the neighbours, so that anything copied into the middle imposition
    // would show at the end of the test.
    At(1).paperThickness = 0;
    At(1).creepFirst = 0.3;
    At(1).assignment.SetSheetShift(1, 0.5);
    At(1).ComputeCreep();
    At(0).ComputeCreep();
    At(0).PropagateCreep();
    At(2).ComputeCreep();
    ExpectShifts(At(0), {0, -0.1, -0.2});
    ExpectShifts(At(1), {0, 0, 0});
    // The third cannot follow an imposition without creep: it starts afresh.
    ExpectShifts(At(2), {0, -0.1, -0.2});
    EXPECT_EQ(At(0).GetNextInCreepChain(At(0).GetKey()), nullptr);
    EXPECT_EQ(At(2).GetCreepChainHead(At(2).GetKey()), &At(2));
    // Another imposition's creep settings never reach it.
    EXPECT_DOUBLE_EQ(At(1).paperThickness, 0);
    EXPECT_DOUBLE_EQ(At(1).creepFirst, 0.3);
}

TEST_F(CreepTest, AnImpositionThatDoesNotFollowStartsItsOwnChain)
{
    MakeChain();
    At(2).followPrevious = false;
    At(2).paperThickness = 0.2;
    At(0).ComputeCreep();
    At(2).ComputeCreep();
    ExpectShifts(At(1), {-0.3, -0.4, -0.5});
    ExpectShifts(At(2), {0, -0.2, -0.4});
    // The first chain now ends with the second imposition: six sheets, five steps of 0.1.
    EXPECT_NEAR(At(0).creepLast, -0.5, kCreepTolerance);
}

TEST_F(CreepTest, PropagateCopiesAlongTheChainOnly)
{
    MakeChain();
    At(2).followPrevious = false;
    At(1).paperThickness = 0;
    At(0).creepOutward = true;
    At(0).creepFirst = 0.4;
    // Copies settings without computing shifts, and stops before the third imposition because that
    // one does not follow.
    At(0).PropagateCreep();
    EXPECT_TRUE(At(1).creepOutward);
    EXPECT_DOUBLE_EQ(At(1).creepFirst, 0.4);
    EXPECT_DOUBLE_EQ(At(1).paperThickness, 0.1);
    EXPECT_FALSE(At(2).creepOutward);
    EXPECT_DOUBLE_EQ(At(2).creepFirst, 0);
}

TEST_F(CreepTest, InwardShiftMovesTheRangeWhenOutwardIsOn)
{
    Impo& impo = fixture.First();
    GiveSheets(impo, 5);
    SetCreep(impo, true, true, 0.1, 0.2);
    impo.ComputeCreep();
    // The last shift moves from -0.2 to -0.3 and the thickness stays, so the first shift has to
    // drop by the same 0.1.
    EXPECT_TRUE(impo.SetCreepValue(3899, -0.3));
    EXPECT_NEAR(impo.creepFirst, 0.1, kCreepTolerance);
    EXPECT_NEAR(impo.paperThickness, 0.1, kCreepTolerance);
}

TEST_F(CreepTest, InwardShiftRescalesTheThicknessWhenInwardOnly)
{
    Impo& impo = fixture.First();
    GiveSheets(impo, 5);
    SetCreep(impo, true, false, 0.1, 0);
    // The start is fixed at 0 here, so the thickness gives way: 0.8 over four steps is 0.2.
    EXPECT_TRUE(impo.SetCreepValue(3899, -0.8));
    EXPECT_NEAR(impo.paperThickness, 0.2, kCreepTolerance);
    impo.ComputeCreep();
    EXPECT_NEAR(impo.creepLast, -0.8, kCreepTolerance);
}

TEST_F(CreepTest, SwitchingInwardOffKeepsTheThicknessAndEndsAtZero)
{
    Impo& impo = fixture.First();
    GiveSheets(impo, 5);
    SetCreep(impo, true, true, 0.1, 0.2);
    // Without inward creep the last sheet must end at 0, so the first shift becomes four steps of
    // 0.1, which is 0.4.
    EXPECT_TRUE(impo.SetCreepOption(3744, false));
    EXPECT_FALSE(impo.creepInward);
    EXPECT_NEAR(impo.creepFirst, 0.4, kCreepTolerance);
    impo.ComputeCreep();
    EXPECT_NEAR(impo.paperThickness, 0.1, kCreepTolerance);
    ExpectShifts(impo, {0.4, 0.3, 0.2, 0.1, 0});
}

TEST_F(CreepTest, SwitchingBothDirectionsOffSwitchesCreepOff)
{
    Impo& impo = fixture.First();
    SetCreep(impo, true, false, 0.1, 0);
    EXPECT_TRUE(impo.SetCreepOption(3744, false));
    EXPECT_FALSE(impo.creepOn);
    // Creep is off already, so nothing changes and the call returns false; switching 3743 on
    // brings creep back together with the inward direction.
    EXPECT_FALSE(impo.SetCreepOption(3743, false));
    EXPECT_TRUE(impo.SetCreepOption(3743, true));
    EXPECT_TRUE(impo.creepOn);
    EXPECT_TRUE(impo.creepInward);
    // A number the setters do not know is refused with false.
    EXPECT_FALSE(impo.SetCreepOption(3900, true));
    EXPECT_FALSE(impo.SetCreepValue(3900, 1));
}

TEST_F(CreepTest, OuterRectReachesTheBleedsOrTheMiddleOfTheGap)
{
    Impo& impo = fixture.First();
    ASSERT_TRUE(impo.SetGridSize(1, 2, false));
    // The order is left, right, top, bottom, as the expected edges show: 0 - 3, 210 + 4, 10 - 5
    // and 60 + 6.
    impo.bleeds = Margins(3, 4, 5, 6);
    impo.GetPosition(0)->SetRect(DRect(0, 10, 100, 50));
    impo.GetPosition(1)->SetRect(DRect(110, 10, 100, 50));
    impo.ComputeOuterRects();
    const DRect& left = impo.GetPosition(0)->GetOuterRect();
    const DRect& right = impo.GetPosition(1)->GetOuterRect();
    EXPECT_DOUBLE_EQ(left.GetLeft(), -3);
    // The gap runs from 100 to 110. The facing edges meet at its middle, 105, and not at 104 and
    // 107 where the bleeds would put them.
    EXPECT_DOUBLE_EQ(left.GetRight(), 105);
    EXPECT_DOUBLE_EQ(left.GetTop(), 5);
    EXPECT_DOUBLE_EQ(left.GetBottom(), 66);
    EXPECT_DOUBLE_EQ(right.GetLeft(), 105);
    EXPECT_DOUBLE_EQ(right.GetRight(), 214);
}

} // namespace
