/*
 * Checks the numbers, choices and texts that an Impo gives out and takes in by control id. Two
 * tables cover GetValue and SetValue; as each row gets a fresh job, the order of rows has no
 * influence. Separate tests follow for what a table row cannot show: a value written back to the
 * caller, a question put to the user, and choices read again after being set. The last tests deal
 * with the texts of the marks and with the title of the info preview.
 */
#include "engine/impo.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/controlids.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/placementlimits.h"
#include "tests/engine/optionsfixture.h"

namespace {

using ValueSetup = std::function<void(Impo&)>;
using ValueCheck = std::function<void(const Impo&)>;

// Rows with this setup rely on the fixture's one row of two columns and on its other defaults,
// such as a repeat count of 1.
void NoValueSetup(Impo&) {}
void NoValueCheck(const Impo&) {}

// Derives the grid from the lists, one row or column more than there are gaps: two row gaps and no
// column gaps make 3 by 1, and two empty lists make 1 by 1.
void GridWithGaps(Impo& impo, std::vector<GridGap> rowGaps, std::vector<GridGap> columnGaps)
{
    // Reads both sizes before the moves below empty the lists.
    impo.SetGridSize(static_cast<int>(rowGaps.size()) + 1, static_cast<int>(columnGaps.size()) + 1, false);
    impo.rowGaps = std::move(rowGaps);
    impo.columnGaps = std::move(columnGaps);
}

// Two rows of two positions of the given heights (row-major).
void Heights(Impo& impo, double a, double b, double c, double d)
{
    // The grid has to grow first, because the fixture has no positions 2 and 3.
    impo.SetGridSize(2, 2, false);
    const double heights[] = {a, b, c, d};
    for (int i = 0; i < 4; ++i)
        impo.GetPosition(i)->SetHeight(heights[i]);
}

// One call of GetValue, which gives a number and separately says whether that number is valid.
struct GetCase {
    const char* name;
    int id;
    ValueSetup setup;
    double value;
    // False when the number is only a stand-by, for example when the gaps or the selected sizes
    // differ, or when nothing is selected. The value is compared in that case too.
    bool valid;
};

std::ostream& operator<<(std::ostream& out, const GetCase& c)
{
    return out << c.name;
}

// A spacing is the last of the leading gaps that are nearly equal: 4, 4.000001, 6, 4 gives
// 4.000001, not valid because 6 differs. Heights are compared down the first column, so 10, 99,
// 10, 99 reads as a valid 10. The group count rounds up, 5 sheets in groups of 2 making 3. Scales
// are percentages: a userScale of 1.5 reads 150, but fitting or filling shows computedScale
// instead. A stored creep value reads 0 while its switch is off.
const GetCase kGetCases[] = {
    {"MarginTop", 3877, [](Impo& i) { i.margins = Margins(1, 2, 3, 4); }, 3, true},
    {"BleedRight", 3880, [](Impo& i) { i.bleeds = Margins(1, 2, 3, 4); }, 2, true},
    {"RowSpacingCommon", 3883, [](Impo& i) { GridWithGaps(i, {{4, false}, {4, true}}, {}); }, 4, true},
    {"RowSpacingEndsTheLeadingRun", 3883,
     [](Impo& i) { GridWithGaps(i, {{4, false}, {4.000001, false}, {6, false}, {4, false}}, {}); }, 4.000001,
     false},
    {"RowSpacingWithoutRowsUnlocked", 3883, [](Impo& i) { GridWithGaps(i, {}, {{3, false}}); }, 0, false},
    {"RowSpacingWithoutRowsLocked", 3883,
     [](Impo& i) { GridWithGaps(i, {}, {{3, false}}); i.spacingLinked = true; }, 3, true},
    {"RowSpacingWithoutGapsLocked", 3883, [](Impo& i) { GridWithGaps(i, {}, {}); i.spacingLinked = true; }, 0, true},
    {"ColumnSpacing", 3884, [](Impo& i) { GridWithGaps(i, {{1, false}}, {{2, false}, {5, false}}); }, 2, false},
    {"AllHeightsEqual", 3885, [](Impo& i) { Heights(i, 10, 99, 10, 99); }, 10, true},
    {"AllHeightsDiffer", 3885, [](Impo& i) { Heights(i, 10, 10, 12, 10); }, 10, false},
    {"AllWidthsAlongTheFirstRow", 3886,
     [](Impo& i) { i.GetPosition(0)->SetWidth(7); i.GetPosition(1)->SetWidth(8); }, 7, false},
    {"SelectedHeightNone", 3887, NoValueSetup, 0, false},
    {"SelectedHeight", 3887,
     [](Impo& i) {
         // Positions 0 and 2 form the first column and are both 10 high, so the selection has one
         // common height although the grid does not.
         Heights(i, 10, 20, 10, 30);
         i.GetPosition(0)->SetSelected(true, false);
         i.GetPosition(2)->SetSelected(true, true);
     },
     10, true},
    {"SelectedHeightsDiffer", 3887,
     [](Impo& i) {
         // The same grid with the first row selected, 10 beside 20: the first height is still
         // reported, but not as valid.
         Heights(i, 10, 20, 10, 30);
         i.GetPosition(0)->SetSelected(true, false);
         i.GetPosition(1)->SetSelected(true, false);
     },
     10, false},
    {"SelectedOffsetBottom", 3892,
     [](Impo& i) {
         // Position 1 is used so that an answer taken from the first position instead of the
         // selected one would fail.
         i.GetPosition(1)->SetOffsetBottom(2.5);
         i.GetPosition(1)->SetSelected(true, false);
     },
     2.5, true},
    {"ThicknessWithCreepOff", 3897, [](Impo& i) { i.paperThickness = 0.1; }, 0, true},
    {"Thickness", 3897, [](Impo& i) { i.paperThickness = 0.1; i.creepOn = true; }, 0.1, true},
    {"OutwardShift", 3898, [](Impo& i) { i.creepOutward = true; i.creepFirst = 0.4; }, 0.4, true},
    {"OutwardShiftShown", 3942, [](Impo& i) { i.creepFirst = 0.4; }, 0, true},
    {"InwardShift", 3899, [](Impo& i) { i.creepOn = true; i.creepLast = -0.3; }, -0.3, true},
    {"InwardShiftShownNeedsCreep", 3943, [](Impo& i) { i.creepLast = -0.3; }, 0, true},
    {"MarksValue", 3914, [](Impo& i) { i.GetMarks().SetValue(3914, 7.5); }, 7.5, true},
    {"MaxBleed", 3920, [](Impo& i) { i.GetJob()->GetImpositions().SetMaxBleed(4); }, 4, true},
    {"SheetsPerGroup", 3932, [](Impo& i) { i.groupingOn = true; i.sheetsPerGroup = 3; }, 3, true},
    {"SheetsPerGroupOff", 3932, [](Impo& i) { i.sheetCount = 5; }, 5, false},
    {"GroupCount", 3933, [](Impo& i) { i.groupingOn = true; i.sheetsPerGroup = 2; i.sheetCount = 5; }, 3, true},
    {"GroupCountWithoutSheets", 3933, [](Impo& i) { i.groupingOn = true; i.sheetsPerGroup = 2; i.sheetCount = 0; },
     2, true},
    {"GroupCountOfEmptyGroups", 3933, [](Impo& i) { i.groupingOn = true; i.sheetsPerGroup = 0; i.sheetCount = 3; },
     3, true},
    {"GroupCountOff", 3933, [](Impo& i) { i.sheetCount = 5; }, 1, false},
    {"RepeatCountFillingTheSheet", 3934, [](Impo& i) { i.repeatFill = true; i.repeatCount = 3; }, 2, true},
    {"RepeatCountCutStack", 3934, [](Impo& i) { i.repeatFill = true; i.repeatCount = 3; i.kind = 2; }, 3, true},
    {"ScaleFactor", 3935, [](Impo& i) { i.userScale = 1.5; i.computedScale = 0.5; }, 150, true},
    {"ScaleComputed", 3935,
     [](Impo& i) { i.scaleToFit = true; i.computedScale = 0.5; i.autoSheetSize = false; }, 50, true},
    {"ScaleComputedOnAnAutomaticSheet", 3935, [](Impo& i) { i.scaleToFill = true; i.computedScale = 0.5; }, 50,
     false},
    {"Rows", 3936, [](Impo& i) { i.SetGridSize(3, 4, false); }, 3, true},
    {"Columns", 3937, [](Impo& i) { i.SetGridSize(3, 4, false); }, 4, true},
    {"LimitWithoutCheck", 3938, [](Impo& i) { i.autoFillLimit = 2; i.autoFillLimitOn = true; i.sheetCount = 6; },
     6, false},
    {"Limit", 3938,
     [](Impo& i) {
         // With the job's check on, the limit of 2 wins over the 6 sheets. The row above leaves
         // the check off and gets 6, not valid.
         i.GetJob()->SetAutoFillCheck(true, false);
         i.autoFillLimit = 2;
         i.autoFillLimitOn = true;
         i.sheetCount = 6;
     },
     2, true},
    {"LimitNotSet", 3938,
     [](Impo& i) {
         // The limit is switched on but was never given a number, so the 6 sheets stand in for it,
         // this time as a valid value.
         i.GetJob()->SetAutoFillCheck(true, false);
         i.autoFillLimitOn = true;
         i.sheetCount = 6;
     },
     6, true},
};

class GetValueTable : public ::testing::TestWithParam<GetCase> {};

TEST_P(GetValueTable, ReadsTheValueAndWhetherItIsOne)
{
    const GetCase& c = GetParam();
    OptionsJob fixture;
    c.setup(fixture.First());
    // No row expects -1, so a value that was never written is noticed.
    double value = -1;
    bool valid = !c.valid;
    // Each id in this table must be handled; ids without a value have their own test below.
    ASSERT_TRUE(fixture.First().GetValue(c.id, value, valid));
    // Allows for rounding in computed values such as the scales, yet is strict enough to tell 4
    // from 4.000001.
    EXPECT_DOUBLE_EQ(value, c.value);
    EXPECT_EQ(valid, c.valid);
}

INSTANTIATE_TEST_SUITE_P(Ids, GetValueTable, ::testing::ValuesIn(kGetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Being known as an option is not enough: 3699 has a state but no number.
TEST(GetValueTest, IdsWithoutAValueAreNotHandled)
{
    OptionsJob fixture;
    double value = 0;
    bool valid = false;
    for (int id : {3874, 3893, 3921, 3940, 3699})
        EXPECT_FALSE(fixture.First().GetValue(id, value, valid)) << id;
}

// One call of SetValue. A number may be accepted and still not be stored, which is why the fields
// are checked apart from the return value.
struct ValueSetCase {
    const char* name;
    int id;
    ValueSetup setup;
    double value;
    // Makes a spacing take over the first existing gap instead of the number passed in: with a row
    // gap of 6, a column spacing of 1 turns into 6.
    bool useFirstGap;
    // The expected return value. True does not promise a change: a margin of -1 is handled, and
    // the old 3 stays.
    bool handled;
    bool invalidated;
    ValueCheck check;
};

std::ostream& operator<<(std::ostream& out, const ValueSetCase& c)
{
    return out << c.name;
}

// Numbers are converted on the way in: 3.9 sheets per group become 3, and a scale of 150 becomes a
// userScale of 1.5. A manual number also ends the automatic mode behind it, as a margin ends
// autoMargins and a row count ends autoLayout. No-margin mode is ended by a margin of 2 but not by
// 0, nor by a spacing that has no gap to act on. A limit set without the job's check is handled,
// but neither stored nor a reason to invalidate the layout.
const ValueSetCase kValueSetCases[] = {
    {"MarginEndsAutomaticMarginsAndNoMargins", 3876, [](Impo& i) { i.noMargins = true; }, 2, false, true, true,
     [](const Impo& i) { EXPECT_TRUE(i.margins.GetRight() == 2 && !i.autoMargins && !i.noMargins); }},
    {"ZeroMarginKeepsNoMargins", 3875, [](Impo& i) { i.noMargins = true; }, 0, false, true, true,
     [](const Impo& i) { EXPECT_TRUE(i.noMargins && !i.autoMargins); }},
    {"NegativeMarginIsIgnored", 3877, [](Impo& i) { i.margins.SetTop(3); }, -1, false, true, true,
     [](const Impo& i) { EXPECT_EQ(i.margins.GetTop(), 3); }},
    {"Bleed", 3882, NoValueSetup, 1.5, false, true, true,
     [](const Impo& i) { EXPECT_TRUE(i.bleeds.GetBottom() == 1.5 && !i.autoBleeds); }},
    {"RowSpacingFixesTheGapsThatDiffer", 3883,
     [](Impo& i) { GridWithGaps(i, {{3, false}, {4, false}}, {{9, false}}); i.noMargins = true; }, 3, false, true,
     true,
     [](const Impo& i) {
         // This gap was 3 already, so it is left loose; only the second one, changed from 4 to 3,
         // becomes fixed.
         EXPECT_FALSE(i.rowGaps[0].fixed);
         EXPECT_TRUE(i.rowGaps[1].fixed && i.rowGaps[1].value == 3);
         // Row spacing leaves the columns alone while spacingLinked is off.
         EXPECT_EQ(i.columnGaps[0].value, 9);
         EXPECT_FALSE(i.noMargins);
     }},
    {"ColumnSpacingFromTheFirstGap", 3884,
     [](Impo& i) { GridWithGaps(i, {{6, false}}, {{2, false}, {2, false}}); }, 1, true, true, true,
     [](const Impo& i) { EXPECT_EQ(i.columnGaps[1].value, 6); }},
    {"ColumnSpacingWithoutColumnsKeepsNoMargins", 3884,
     [](Impo& i) { GridWithGaps(i, {{6, false}}, {}); i.noMargins = true; }, 2, false, true, true,
     [](const Impo& i) { EXPECT_TRUE(i.noMargins); }},
    {"AllHeights", 3885, [](Impo& i) { i.SetGridSize(2, 2, false); }, 40, false, true, true,
     [](const Impo& i) { EXPECT_TRUE(i.GetPosition(3)->GetSize().GetHeight() == 40 && !i.autoSize); }},
    {"SelectedWidthSetsTheColumns", 3888,
     [](Impo& i) { i.SetGridSize(2, 2, false); i.GetPosition(3)->SetSelected(true, false); }, 30, false, true, true,
     [](const Impo& i) {
         // A width belongs to a whole column. Position 3 is selected, and position 1 above it
         // takes the 30 as well, while position 0 in the other column does not.
         EXPECT_EQ(i.GetPosition(1)->GetSize().GetWidth(), 30);
         EXPECT_NE(i.GetPosition(0)->GetSize().GetWidth(), 30);
     }},
    {"SelectedHeightSetsTheRows", 3887,
     [](Impo& i) { i.SetGridSize(2, 2, false); i.GetPosition(2)->SetSelected(true, false); }, 30, false, true, true,
     [](const Impo& i) {
         // A height belongs to a whole row: with position 2 selected, its neighbour 3 follows, and
         // position 1 in the row above does not.
         EXPECT_EQ(i.GetPosition(3)->GetSize().GetHeight(), 30);
         EXPECT_NE(i.GetPosition(1)->GetSize().GetHeight(), 30);
     }},
    {"SelectedOffset", 3889, [](Impo& i) { i.GetPosition(0)->SetSelected(true, false); }, 2, false, true, true,
     [](const Impo& i) {
         Margins offsets;
         i.GetPosition(0)->GetOffsets(offsets);
         EXPECT_EQ(offsets.GetLeft(), 2);
         // An offset entered by hand ends automatic bleeds, just as a bleed value does.
         EXPECT_FALSE(i.autoBleeds);
     }},
    {"MarksValueUnchanged", 3914, [](Impo& i) { i.GetMarks().SetValue(3914, 7.5); }, 7.5, false, true, false,
     NoValueCheck},
    {"MarksValue", 3914, NoValueSetup, 7.5, false, true, true,
     [](const Impo& i) { EXPECT_EQ(i.GetMarks().GetValue(3914), 7.5); }},
    {"MaxBleed", 3920, NoValueSetup, 8, false, true, true,
     [](const Impo& i) { EXPECT_EQ(i.GetJob()->GetImpositions().GetMaxBleed(), 8); }},
    {"SheetsPerGroupTruncated", 3932, NoValueSetup, 3.9, false, true, true,
     [](const Impo& i) { EXPECT_EQ(i.sheetsPerGroup, 3); }},
    {"GroupCountIsOnlyShown", 3933, NoValueSetup, 4, false, false, false, NoValueCheck},
    {"RepeatCount", 3934, NoValueSetup, 4, false, true, true, [](const Impo& i) { EXPECT_EQ(i.repeatCount, 4); }},
    {"RepeatCountAtTheJobFilesLimit", 3934, NoValueSetup, kMaxRepeatCount, false, true, true,
     [](const Impo& i) { EXPECT_EQ(i.repeatCount, kMaxRepeatCount); }},
    // A job file would take no more: the count stays as it was.
    {"RepeatCountPastTheJobFilesLimit", 3934, NoValueSetup, kMaxRepeatCount + 1.0, false, false, false,
     [](const Impo& i) { EXPECT_EQ(i.repeatCount, 1); }},
    {"Scale", 3935, NoValueSetup, 150, false, true, true, [](const Impo& i) { EXPECT_DOUBLE_EQ(i.userScale, 1.5); }},
    {"Rows", 3936, [](Impo& i) { i.autoLayout = true; }, 3, false, true, true,
     [](const Impo& i) { EXPECT_TRUE(i.GetRows() == 3 && i.GetColumns() == 2 && !i.autoLayout); }},
    {"Columns", 3937, NoValueSetup, 4, false, true, true, [](const Impo& i) { EXPECT_EQ(i.GetColumns(), 4); }},
    {"LimitWithoutTheCheckChangesNothing", 3938, NoValueSetup, 4, false, true, false,
     [](const Impo& i) { EXPECT_EQ(i.autoFillLimit, -1); }},
    {"Limit", 3938, [](Impo& i) { i.GetJob()->SetAutoFillCheck(true, false); }, 4, false, true, true,
     [](const Impo& i) { EXPECT_EQ(i.autoFillLimit, 4); }},
    {"Thickness", 3897, [](Impo& i) { i.creepOn = true; }, 0.1, false, true, true,
     [](const Impo& i) { EXPECT_DOUBLE_EQ(i.paperThickness, 0.1); }},
    {"ShownShiftIsNotSet", 3942, NoValueSetup, 1, false, false, false, NoValueCheck},
    {"Unknown", 3874, NoValueSetup, 1, false, false, false, NoValueCheck},
};

class SetValueTable : public ::testing::TestWithParam<ValueSetCase> {};

TEST_P(SetValueTable, AppliesTheValue)
{
    const ValueSetCase& c = GetParam();
    OptionsJob fixture;
    Impo& impo = fixture.First();
    c.setup(impo);
    // Comes after the setup, which may itself invalidate the layout, so that the later comparison
    // speaks of SetValue alone.
    impo.SetLayoutValid(true);
    // A copy, because SetValue can write the number it really used back into this variable and the
    // row is constant.
    double value = c.value;
    bool valid = false;
    EXPECT_EQ(impo.SetValue(c.id, value, c.useFirstGap, valid), c.handled);
    // Holds for every row, including refused numbers and ids that cannot be set.
    EXPECT_TRUE(valid);
    EXPECT_EQ(!impo.IsLayoutValid(), c.invalidated);
    c.check(impo);
}

INSTANTIATE_TEST_SUITE_P(Ids, SetValueTable, ::testing::ValuesIn(kValueSetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// There are no row gaps here, so the first gap is the column gap of 2.5. It replaces the 9 in the
// caller's variable, which lets a caller show the number that was used.
TEST(SetValueTest, TheFirstGapIsWrittenBack)
{
    OptionsJob fixture;
    GridWithGaps(fixture.First(), {}, {{2.5, false}});
    double value = 9;
    EXPECT_TRUE(fixture.First().ApplyValue(ControlId::kRowSpacing, value, true));
    EXPECT_EQ(value, 2.5);
}

TEST(SetValueTest, ARowCountBeyondTheLimitsShowsTheErrorAndKeepsTheGrid)
{
    OptionsJob fixture;
    // Has to be in place before the call, so that the question raised by the refused row count is
    // recorded.
    ScriptedUser user;
    double rows = 201;
    // Refused: nothing changed, so nothing for the caller to record.
    EXPECT_FALSE(fixture.First().ApplyValue(ControlId::kRows, rows, false));
    EXPECT_EQ(fixture.First().GetRows(), 1);
    EXPECT_EQ(user.queries.size(), 1u);
}

// Choices.

TEST(ChoiceTest, SheetAlignmentIsACellOfThreeByThree)
{
    OptionsJob fixture;
    Impo& impo = fixture.First();
    // Each entry holds the choice, the horizontal cell and the vertical cell. The choice is
    // vertical x 3 + horizontal + 1, so 6 stands for horizontal 2 and vertical 1: 3 + 2 + 1.
    const int cells[][3] = {{1, 0, 0}, {5, 1, 1}, {6, 2, 1}, {7, 0, 2}, {9, 2, 2}};
    for (const auto& cell : cells) {
        // Both flags are set again in each round, because SetChoice clears them and a later round
        // would otherwise pass without doing anything.
        impo.autoSheetSize = true;
        impo.SetLayoutValid(true);
        bool refresh = false;
        ASSERT_TRUE(impo.SetChoice(ControlId::kSheetAlign, cell[0], refresh));
        EXPECT_TRUE(refresh);
        EXPECT_EQ(impo.sheetAlignH, cell[1]) << cell[0];
        EXPECT_EQ(impo.sheetAlignV, cell[2]) << cell[0];
        EXPECT_FALSE(impo.autoSheetSize);
        EXPECT_FALSE(impo.IsLayoutValid());
        int choice = 0;
        // Reads the choice back, so the two directions of the conversion are checked against each
        // other.
        ASSERT_TRUE(impo.GetChoice(ControlId::kSheetAlign, choice));
        EXPECT_EQ(choice, cell[0]);
    }
}

TEST(ChoiceTest, PositionAlignmentGoesToTheSelectedPositions)
{
    OptionsJob fixture;
    Impo& impo = fixture.First();
    bool refresh = false;
    int choice = 0;
    ASSERT_TRUE(impo.GetChoice(ControlId::kPositionAlign, choice));
    EXPECT_EQ(choice, 10); // nothing selected
    // With nothing selected the choice is still accepted and the layout invalidated, but no
    // position changes.
    EXPECT_TRUE(impo.SetChoice(ControlId::kPositionAlign, 3, refresh));
    EXPECT_FALSE(impo.IsLayoutValid());
    EXPECT_EQ(impo.GetPosition(0)->GetHAlign(), 1);

    fixture.Select(1);
    EXPECT_TRUE(impo.SetChoice(ControlId::kPositionAlign, 3, refresh));
    // Choice 3 is the right end of the top row in the same three by three scheme: horizontal 2,
    // vertical 0.
    EXPECT_EQ(impo.GetPosition(1)->GetHAlign(), 2);
    EXPECT_EQ(impo.GetPosition(1)->GetVAlign(), 0);
    ASSERT_TRUE(impo.GetChoice(ControlId::kPositionAlign, choice));
    EXPECT_EQ(choice, 3);
    // Position 0 joins the selection with its old alignment, so the two selected positions no
    // longer agree and the answer goes back to 10.
    fixture.Select(0);
    ASSERT_TRUE(impo.GetChoice(ControlId::kPositionAlign, choice));
    EXPECT_EQ(choice, 10); // the selection differs
}

TEST(ChoiceTest, MarksChoicesInvalidateOnlyWhenTheyChange)
{
    OptionsJob fixture;
    Impo& impo = fixture.First();
    int size = 0;
    ASSERT_TRUE(impo.GetChoice(ControlId::kMarksFontSize, size));
    bool refresh = false;
    // Setting the size that is already there answers true but leaves the layout valid. The return
    // value says that the id is known, not that something changed.
    EXPECT_TRUE(impo.SetChoice(ControlId::kMarksFontSize, size, refresh));
    EXPECT_TRUE(impo.IsLayoutValid());
    int choice = 0;
    EXPECT_FALSE(impo.GetChoice(ControlId::kAlignmentPanelsFirst, choice));
    EXPECT_FALSE(impo.SetChoice(3836, 1, refresh));
}

// Texts.

TEST(MarksTextTest, TextsGoToTheMarksSettings)
{
    OptionsJob fixture;
    Impo& impo = fixture.First();
    EXPECT_TRUE(impo.SetMarksText(ControlId::kMarksText, "proof"));
    EXPECT_FALSE(impo.IsLayoutValid());
    impo.SetLayoutValid(true);
    // Here the return value does mean a change: the same text a second time answers false.
    EXPECT_FALSE(impo.SetMarksText(ControlId::kMarksText, "proof"));
    wxString text = "old";
    // The text comes back twice, as the result and through the first argument, whose old content
    // is replaced.
    EXPECT_EQ(impo.GetMarksText(text, ControlId::kMarksText), "proof");
    EXPECT_EQ(text, "proof");
    // An id that names no text is refused by the setter and read as an empty text.
    EXPECT_FALSE(impo.SetMarksText(9, "x"));
    EXPECT_EQ(impo.GetMarksText(text, 9), "");
}

// The preview's title is the job's name, and the imposition's name only when there are several.
TEST(MarksTextTest, InfoPreviewTitlesTheJobAndNamesTheImpositionAmongSeveral)
{
    OptionsJob fixture;
    // The title is taken from this name, which the test's controller supplies.
    fixture.controller.defaultName = "brochure.trv";
    Impo& impo = fixture.First();
    impo.SetName("cover");
    wxString text;
    bool colourNames = false;
    bool processOnly = false;
    impo.GetInfoText(text, colourNames, processOnly);
    EXPECT_TRUE(text.StartsWith("brochure.trv")) << text;
    EXPECT_EQ(text.Find("cover"), wxNOT_FOUND) << text;

    // A second imposition is what brings the name into the title, joined to the job's name by a
    // colon.
    fixture.job->GetImpositions().AddImpo(1);
    impo.GetInfoText(text, colourNames, processOnly);
    EXPECT_TRUE(text.StartsWith("brochure.trv:cover")) << text;

    // An empty name drops the colon as well, even though there are still two impositions.
    impo.SetName("");
    impo.GetInfoText(text, colourNames, processOnly);
    EXPECT_FALSE(text.StartsWith("brochure.trv:")) << text;
}

// A strip that fails to load must leave no trace: the call answers false, and the layout, valid
// from the start, stays valid.
TEST(MarksTextTest, AStripTheHostCannotReadChangesNothing)
{
    OptionsJob fixture;
    Impo& impo = fixture.First();
    EXPECT_FALSE(impo.SetMarksText(ControlId::kMarksStripFile, "/missing.pdf"));
    EXPECT_TRUE(impo.IsLayoutValid());
}

} // namespace
