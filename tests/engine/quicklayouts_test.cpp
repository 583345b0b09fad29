/*
 * Applies the quick layout buttons to an imposition and checks what each one sets up. A table of
 * expected grids, rotations and page patterns drives one parameterised test, and further tests
 * start from deliberately different settings to show which ones a button overwrites. A second
 * parameterised test covers the four layouts that must ask before leaving quick mode, with either
 * answer. The last test adds pages and recalculates, which turns the patterns into actual page
 * numbers on the first sheet.
 */
#include "engine/quicklayouts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "model/impojob.h"
#include "tests/engine/assignmentfixture.h"
#include "tests/engine/optionsfixture.h"

namespace {

// A side's pattern: page index, counted from the end or not.
struct Ref {
    // Counted from 0 in either direction; -1 stands for a side without a page. With eight pages,
    // index 1 from the end is page index 8 - 1 - 1 = 6.
    int index;
    bool fromEnd;
};
constexpr Ref P(int index) { return {index, false}; }
constexpr Ref E(int index) { return {index, true}; }

struct PositionPages {
    Ref front;
    Ref back;
};

struct QuickCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only characters
    // GoogleTest accepts there.
    const char* name;
    int id;
    bool oneSided;
    // 1 in the booklet rows of the table, 0 in the others.
    int kind;
    int rows;
    int columns;
    // One value for each position, in position order. The test indexes this list by position, so
    // its length must be rows x columns.
    std::vector<int> rotations;
    bool autoFill;
    std::vector<PositionPages> pages; // empty: left to automatic filling
};

// GoogleTest prints a failing parameter through this operator; it must stay in the same namespace
// as QuickCase to be found.
std::ostream& operator<<(std::ostream& out, const QuickCase& c)
{
    return out << c.name;
}

const QuickCase kQuickCases[] = {
    {"OneByTwo", 3844, false, 0, 1, 2, {0, 0}, true, {}},
    {"OneByTwoOneSided", 3845, true, 0, 1, 2, {0, 0}, true, {}},
    {"TwoByOne", 3846, false, 0, 2, 1, {0, 0}, true, {}},
    {"TwoByOneHeadToHead", 3848, false, 0, 2, 1, {2, 0}, true, {}},
    {"TwoByOneHeadToHeadOneSided", 3847, true, 0, 2, 1, {2, 0}, true, {}},
    {"TwoByTwo", 3849, false, 0, 2, 2, {0, 0, 0, 0}, true, {}},
    {"TwoByTwoOneSided", 3850, true, 0, 2, 2, {0, 0, 0, 0}, true, {}},
    {"TwoByTwoCrossOneSided", 3851, true, 0, 2, 2, {1, 3, 1, 3}, true, {}},
    {"ThreeByTwoOneSided", 3869, true, 0, 2, 3, {0, 0, 0, 0, 0, 0}, true, {}},
    {"TwoByTwoTwoUp", 3870, true, 0, 2, 2, {2, 2, 0, 0}, false,
     {{P(0), P(-1)}, {P(2), P(-1)}, {P(1), P(-1)}, {P(3), P(-1)}}},
    {"Card", 3865, true, 0, 1, 1, {0}, true, {}},
    {"Cards", 3866, true, 0, 2, 2, {0, 0, 0, 0}, true, {}},
    {"Booklet", 3842, false, 1, 1, 2, {0, 0}, true, {}},
    {"BookletCross", 3852, false, 1, 2, 2, {2, 2, 0, 0}, true, {}},
    {"BookletCross3", 3867, false, 1, 3, 2, {0, 0, 0, 0, 0, 0}, true, {}},
    {"TwoBooklets", 3871, false, 1, 2, 2, {0, 0, 0, 0}, false,
     {{E(0), E(1)}, {P(0), P(1)}, {E(2), E(3)}, {P(2), P(3)}}},
    {"DuplicateBooklet", 3872, false, 1, 2, 2, {0, 0, 0, 0}, false,
     {{E(0), E(1)}, {P(0), P(1)}, {E(0), E(1)}, {P(0), P(1)}}},
    {"OneSidedBookletCross", 3843, true, 1, 2, 2, {1, 3, 1, 3}, false,
     {{E(0), P(-1)}, {E(1), P(-1)}, {P(0), P(-1)}, {P(1), P(-1)}}},
    {"OneSidedBooklet", 3868, true, 1, 2, 2, {0, 0, 0, 0}, true, {}},
};

class QuickLayoutTable : public ::testing::TestWithParam<QuickCase> {};

TEST_P(QuickLayoutTable, SetsUpTheLayoutOnAFreshImposition)
{
    const QuickCase& c = GetParam();
    OptionsJob fixture;
    Impo& impo = fixture.First();
    bool refresh = false;
    ASSERT_TRUE(impo.SetOption(c.id, true, refresh));
    // The button only changes the settings; the layout stays invalid until it is recalculated.
    EXPECT_FALSE(impo.IsLayoutValid());
    EXPECT_EQ(impo.oneSided, c.oneSided);
    EXPECT_EQ(impo.kind, c.kind);
    // Rows and columns are asserted, not just expected, because a larger grid would make the loop
    // read past the end of the table's lists.
    ASSERT_EQ(impo.GetRows(), c.rows);
    ASSERT_EQ(impo.GetColumns(), c.columns);
    EXPECT_EQ(impo.autoFill, c.autoFill);
    for (int i = 0; i < impo.GetPositionCount(); ++i) {
        const SheetPosition& position = *impo.GetPosition(i);
        EXPECT_EQ(position.GetRotation(), c.rotations[static_cast<std::size_t>(i)]) << "position " << i + 1;
        EXPECT_EQ(position.GetHAlign(), 1);
        EXPECT_EQ(position.GetVAlign(), 1);
        // With automatic filling the button leaves no fixed pattern to compare; rotation and
        // alignment have been checked by now.
        if (c.pages.empty())
            continue;
        const PositionPages& pages = c.pages[static_cast<std::size_t>(i)];
        EXPECT_EQ(position.GetPageIndex(false), pages.front.index) << "position " << i + 1;
        // The question is put as for a booklet whatever the row's own kind, which is 0 for
        // TwoByTwoTwoUp.
        EXPECT_EQ(position.IsFromEnd(false, Impo::kKindBooklet), pages.front.fromEnd) << "position " << i + 1;
        if (c.oneSided)
            continue;
        EXPECT_EQ(position.GetPageIndex(true), pages.back.index) << "position " << i + 1;
        EXPECT_EQ(position.IsFromEnd(true, Impo::kKindBooklet), pages.back.fromEnd) << "position " << i + 1;
    }
    EXPECT_TRUE(fixture.controller.modeSwitches.empty()); // no question outside quick mode
}

INSTANTIATE_TEST_SUITE_P(Buttons, QuickLayoutTable, ::testing::ValuesIn(kQuickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuickLayoutTest, OnlyTheQuickButtonsAreQuickLayouts)
{
    for (int id = 3842; id <= 3872; ++id) {
        // The ids 3853 to 3864 lie inside the range but are not quick layouts; the remaining 11 +
        // 8 = 19 are the rows of the table above.
        const bool quick = (id <= 3852 || id >= 3865);
        EXPECT_EQ(IsQuickLayoutId(id), quick) << id;
    }
    EXPECT_FALSE(IsQuickLayoutId(3841));
    EXPECT_FALSE(IsQuickLayoutId(3873));
}

TEST(QuickLayoutTest, BookletLayoutsFixTheFirstColumnGapAtZero)
{
    for (int id : {3842, 3852, 3867, 3871, 3872, 3843, 3868}) {
        OptionsJob fixture;
        Impo& impo = fixture.First();
        // Every setting starts opposite to what is expected below, so the test passes only if the
        // button itself changes it.
        impo.repeatOn = impo.autoLayout = true;
        impo.autoCreepDirection = false;
        impo.columnGaps[0] = GridGap(3, false);
        ASSERT_TRUE(impo.ApplyOption(id, true));
        EXPECT_EQ(impo.columnGaps[0].value, 0) << id;
        EXPECT_TRUE(impo.columnGaps[0].fixed) << id;
        EXPECT_FALSE(impo.repeatOn || impo.autoLayout) << id;
        EXPECT_TRUE(impo.autoCreepDirection) << id;
    }
}

TEST(QuickLayoutTest, CardsStartOnAnA4SheetFilledAutomatically)
{
    OptionsJob fixture;
    Impo& impo = fixture.First();
    fixture.job->SetAutoFillCheck(true, false);
    // These too start out wrong on purpose: what must end up off is switched on, and the other way
    // round.
    impo.creepOn = impo.groupingOn = true;
    impo.autoMargins = impo.autoBleeds = impo.multipleSheets = false;
    ASSERT_TRUE(impo.ApplyOption(ControlId::kQuickCards, true));
    EXPECT_FALSE(fixture.job->GetAutoFillCheck());
    EXPECT_FALSE(impo.autoSheetSize);
    EXPECT_EQ(impo.sheetRect.GetWidth(), 210);
    EXPECT_EQ(impo.sheetRect.GetHeight(), 297);
    EXPECT_TRUE(impo.autoLayout && impo.autoFill && impo.repeatOn && impo.repeatFill);
    EXPECT_TRUE(impo.autoBleeds && impo.autoMargins && impo.autoSize && impo.multipleSheets);
    EXPECT_FALSE(impo.creepOn || impo.groupingOn);
    // Index 3 is the last of the 2 x 2 positions, so the card size has reached beyond the first
    // one.
    EXPECT_EQ(impo.GetPosition(3)->GetSize().GetWidth(), 90);
    EXPECT_EQ(impo.GetPosition(3)->GetSize().GetHeight(), 50);
    EXPECT_EQ(impo.rowGaps[0].value, 4);
    EXPECT_TRUE(impo.rowGaps[0].fixed && impo.columnGaps[0].fixed);
    EXPECT_EQ(impo.columnGaps[0].value, 4);
}

TEST(QuickLayoutTest, AManualSheetKeepsItsSizeAndLengthsFollowTheJobUnit)
{
    // Declared before the job, which holds a pointer to it, so that it is destroyed after the job.
    RecordingController controller;
    ImpoJob job(kUnitCentimetre, kUnitPoint, &controller);
    job.SetJobMode(JobMode::kFull);
    Impo& impo = *job.GetImpositions().GetImpoAt(0);
    ASSERT_TRUE(impo.ApplyOption(ControlId::kQuickCard, true));
    // The same A4 width and card width in a centimetre job: 210 mm becomes 21 and 90 mm becomes 9.
    EXPECT_DOUBLE_EQ(impo.sheetRect.GetWidth(), 21);
    EXPECT_DOUBLE_EQ(impo.GetPosition(0)->GetSize().GetWidth(), 9);
    // A width changed by hand must survive a second press of the button, which would otherwise
    // bring back 21.
    impo.sheetRect.SetWidth(30);
    ASSERT_TRUE(impo.ApplyOption(ControlId::kQuickCard, true));
    EXPECT_DOUBLE_EQ(impo.sheetRect.GetWidth(), 30);
}

// The layouts that leave quick mode ask first.
class QuickModeQuestion : public ::testing::TestWithParam<int> {};

TEST_P(QuickModeQuestion, CancelChangesNothing)
{
    EngineJob fixture;
    Impo& impo = fixture.First();
    ASSERT_EQ(fixture.job->GetJobMode(), JobMode::kQuick);
    // A copy taken before the button is pressed, to compare against after the refusal.
    const Impo before = impo;
    std::vector<UserQuery> queries;
    const UserQueryHandler previous = SetUserQueryHandler([&](const UserQuery& query) {
        queries.push_back(query);
        return static_cast<int>(kAnswerCancel);
    });
    bool refresh = false;
    EXPECT_FALSE(impo.SetOption(GetParam(), true, refresh));
    // The handler refers to the local list of queries, so the previous one is put back before an
    // ASSERT can leave the test.
    SetUserQueryHandler(previous);
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(queries[0].messageNumber, 14);
    EXPECT_TRUE(queries[0].showDontAskAgain);
    EXPECT_EQ(queries[0].buttons, kAnswerOk | kAnswerCancel);
    EXPECT_EQ(queries[0].message, LangText("MSG/SWITCHQUICKOFF"));
    EXPECT_EQ(queries[0].title, LangText("MSG/QUERY"));
    EXPECT_EQ(fixture.job->GetJobMode(), JobMode::kQuick);
    EXPECT_EQ(impo.GetRows(), before.GetRows());
    EXPECT_EQ(impo.GetColumns(), before.GetColumns());
    EXPECT_EQ(impo.kind, before.kind);
    EXPECT_EQ(impo.oneSided, before.oneSided);
    EXPECT_EQ(impo.IsLayoutValid(), before.IsLayoutValid());
    EXPECT_TRUE(fixture.controller.modeSwitches.empty());
}

TEST_P(QuickModeQuestion, OkLeavesQuickModeThroughTheController)
{
    EngineJob fixture;
    ScriptedUser user;
    Impo& impo = fixture.First();
    EXPECT_TRUE(impo.ApplyOption(GetParam(), true));
    EXPECT_EQ(user.queries.size(), 1u);
    ASSERT_EQ(fixture.controller.modeSwitches.size(), 1u);
    // The controller is handed the plain number 4, after which the job reports kFull.
    EXPECT_EQ(fixture.controller.modeSwitches[0].mode, 4);
    EXPECT_FALSE(fixture.controller.modeSwitches[0].record);
    EXPECT_EQ(fixture.job->GetJobMode(), JobMode::kFull);
    EXPECT_FALSE(impo.autoFill); // out of quick mode, filling can be switched off
}

// These are the table rows with automatic filling off, the ones that bring their own page pattern.
INSTANTIATE_TEST_SUITE_P(Buttons, QuickModeQuestion, ::testing::Values(3870, 3871, 3872, 3843));

TEST(QuickLayoutTest, OtherLayoutsKeepQuickModeWithoutAsking)
{
    EngineJob fixture;
    ScriptedUser user;
    EXPECT_TRUE(fixture.First().ApplyOption(ControlId::kQuick2x2, true));
    EXPECT_TRUE(user.queries.empty());
    EXPECT_EQ(fixture.job->GetJobMode(), JobMode::kQuick);
}

// What the first sheet shows once the layout is recalculated with eight pages.
TEST(QuickLayoutTest, FirstSheetPages)
{
    const struct {
        int id;
        // For layout 3871 the first position's pattern is E(0), E(1), which eight pages turn into
        // 7 and 6; the second has P(0), P(1) and shows 0 and 1. One-sided layouts have -1 for
        // every back.
        std::vector<int> pages; // front and back of each position in turn
    } cases[] = {
        {3849, {0, 1, 2, 3, 4, 5, 6, 7}},
        {3850, {0, -1, 1, -1, 2, -1, 3, -1}},
        {3842, {7, 6, 0, 1}},
        {3870, {0, -1, 2, -1, 1, -1, 3, -1}},
        {3871, {7, 6, 0, 1, 5, 4, 2, 3}},
        {3872, {7, 6, 0, 1, 7, 6, 0, 1}},
        {3843, {7, -1, 6, -1, 0, -1, 1, -1}},
    };
    for (const auto& c : cases) {
        OptionsJob fixture;
        Impo& impo = fixture.First();
        AddPages(*fixture.job, 8, impo.GetUsageKey());
        ASSERT_TRUE(impo.ApplyOption(c.id, true));
        // Pressing the button leaves the layout invalid, so the pages can be read only after this
        // call.
        impo.Recalculate(false);
        EXPECT_EQ(SheetPages(impo, 1), c.pages) << c.id;
    }
}

} // namespace
