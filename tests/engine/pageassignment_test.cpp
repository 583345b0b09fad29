/*
 * Checks how AssignPages lays the pages of a job out on sheets: which page each side of a position
 * shows, how many sheets it takes, and how many page uses are placed or left over. A table of
 * worked cases covers three kinds of imposition and is run for both pages and order numbers.
 * Single tests cover valid layouts, automatic filling, page groups, limits and Reset, and the last
 * ones use huge slot numbers and repeat counts. Tests that assign set up the imposition and its
 * pages first, then call AssignPages and read the assignment grid.
 */
#include "engine/impo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "foundation/langtext.h"
#include "tests/engine/assignmentfixture.h"

namespace {

constexpr int kNup = 0;
constexpr int kBooklet = 1;
// Pages run down through the stack before they move to the next position. With 6 pages on 3
// one-sided sheets, position 0 shows 0, 1, 2 and position 1 shows 3, 4, 5; with 7 pages there are
// 4 sheets, and the second stack starts at 4.
constexpr int kCutStack = 2;

// The constants below fill this aggregate by position, so the order of the fields matters: {false,
// false, 1, true, 1} means grouping with one sheet per group. Fields left out keep the defaults
// given here.
struct Options {
    bool repeatOn = false;
    bool repeatFill = false;
    int repeatCount = 1;
    bool grouping = false;
    int perGroup = 1;
    bool multipleSheets = true;
    // 0 leaves the first page's own repeat as it is.
    int firstPageRepeat = 0;
};

const Options kPlain{};
// Each page is used three times in a row. Two pages make 6 uses, which fill 3 sheets of two slots;
// three pages make 9 uses and need 5 sheets.
const Options kRepeat3{true, false, 3};
// The positions of a sheet all show the same pages. Three pages on two-sided sheets give 0, 1, 0,
// 1 and then 2, -1, 2, -1, which counts as 6 uses placed.
const Options kRepeatFill{true, true, 1};
// Each sheet is a booklet of its own, with the end counted within the group: sheet 1 shows 3, 2,
// 0, 1 and sheet 2 goes on with 7, 6, 4, 5.
const Options kGroupsOfOne{false, false, 1, true, 1};
// The sheet count may not grow past one. Five pages on a sheet of two slots leave 2 placed and 3
// unplaced.
const Options kOneSheet{false, false, 1, false, 1, false};
// The imposition's repeat is off, yet the first page brings its own count of 2, so the uses are 0,
// 0, 1 and take two sheets.
const Options kOwnRepeat2{false, false, 1, false, 1, true, 2};

// Patterns of a one-row grid: front and back of each position.
const std::vector<PositionRefs> kTwoSided{{S(0), S(1)}, {S(2), S(3)}};
// The back of a one-sided imposition names a slot that must stay empty.
const std::vector<PositionRefs> kOneSided{{S(0), S(5)}, {S(1), kNoSlot}};
// Position 0 counts from the end and position 1 from the start. Nine pages need 3 sheets with 12
// places, so the end is place 11: sheet 1 has nothing at 11 and 10, sheet 2 nothing at 9 but page
// 8, and sheet 3 has pages 7 and 6.
const std::vector<PositionRefs> kBookletPair{{E(0), E(1)}, {S(0), S(1)}};
// The gap in the slot numbers still uses up a page. A sheet moves on by 3, so six pages show 0, 2,
// 3, 5, while 1 and 4 appear nowhere and are not counted as unplaced either.
const std::vector<PositionRefs> kSkippedSlot{{S(0), kNoSlot}, {S(2), kNoSlot}};

// A row holds the input and then the result expected for it. The pattern is a pointer to one of
// the constants above, which live as long as the table.
struct AssignCase {
    const char* name;
    int kind;
    bool oneSided;
    const std::vector<PositionRefs>* pattern;
    Options options;
    int pages;
    int sheets;
    // Per sheet: front and back page of position 0, then of position 1; -1 shows no page.
    std::vector<std::vector<int>> expected;
    // Counts uses and not different pages: a page repeated three times adds three.
    int placed;
    int unplaced;
};

// Lets gtest print a row by its name in failure messages.
std::ostream& operator<<(std::ostream& out, const AssignCase& c)
{
    return out << c.name;
}

// The one sheet that remains for an empty job, with no page on either side.
const std::vector<int> kNone{-1, -1, -1, -1};

// Worked out by hand from the assignment rules: slot k of a sheet shows the page at view
// position (first page of the sheet + k); from-end slots are filled backwards from the last
// sheet; the sheet count is the fewest sheets that take every page.
const AssignCase kCases[] = {
    {"NupTwoSidedFull", kNup, false, &kTwoSided, kPlain, 8, 2, {{0, 1, 2, 3}, {4, 5, 6, 7}}, 8, 0},
    {"NupTwoSidedOneShort", kNup, false, &kTwoSided, kPlain, 7, 2, {{0, 1, 2, 3}, {4, 5, 6, -1}}, 7, 0},
    {"NupTwoSidedOneOver", kNup, false, &kTwoSided, kPlain, 9, 3,
     {{0, 1, 2, 3}, {4, 5, 6, 7}, {8, -1, -1, -1}}, 9, 0},
    {"NupTwoSidedEmpty", kNup, false, &kTwoSided, kPlain, 0, 0, {kNone}, 0, 0},
    {"NupOneSidedFull", kNup, true, &kOneSided, kPlain, 4, 2, {{0, -1, 1, -1}, {2, -1, 3, -1}}, 4, 0},
    {"NupOneSidedOneShort", kNup, true, &kOneSided, kPlain, 3, 2, {{0, -1, 1, -1}, {2, -1, -1, -1}}, 3, 0},
    {"NupOneSidedOneOver", kNup, true, &kOneSided, kPlain, 5, 3,
     {{0, -1, 1, -1}, {2, -1, 3, -1}, {4, -1, -1, -1}}, 5, 0},
    {"NupOneSidedEmpty", kNup, true, &kOneSided, kPlain, 0, 0, {kNone}, 0, 0},
    {"NupSkippedSlotSkipsItsPage", kNup, true, &kSkippedSlot, kPlain, 6, 2, {{0, -1, 2, -1}, {3, -1, 5, -1}}, 4, 0},
    {"NupOneSheetOnlyLeavesPagesUnplaced", kNup, true, &kOneSided, kOneSheet, 5, 1, {{0, -1, 1, -1}}, 2, 3},
    {"BookletFull", kBooklet, false, &kBookletPair, kPlain, 8, 2, {{7, 6, 0, 1}, {5, 4, 2, 3}}, 8, 0},
    {"BookletOneShort", kBooklet, false, &kBookletPair, kPlain, 7, 2, {{-1, 6, 0, 1}, {5, 4, 2, 3}}, 7, 0},
    {"BookletOneOver", kBooklet, false, &kBookletPair, kPlain, 9, 3,
     {{-1, -1, 0, 1}, {-1, 8, 2, 3}, {7, 6, 4, 5}}, 9, 0},
    {"BookletEmpty", kBooklet, false, &kBookletPair, kPlain, 0, 0, {kNone}, 0, 0},
    {"CutStackOneSidedFull", kCutStack, true, &kOneSided, kPlain, 6, 3,
     {{0, -1, 3, -1}, {1, -1, 4, -1}, {2, -1, 5, -1}}, 6, 0},
    {"CutStackOneSidedOneShort", kCutStack, true, &kOneSided, kPlain, 5, 3,
     {{0, -1, 3, -1}, {1, -1, 4, -1}, {2, -1, -1, -1}}, 5, 0},
    {"CutStackOneSidedOneOver", kCutStack, true, &kOneSided, kPlain, 7, 4,
     {{0, -1, 4, -1}, {1, -1, 5, -1}, {2, -1, 6, -1}, {3, -1, -1, -1}}, 7, 0},
    // The only sheet ends short, not empty, so the assignment keeps it; fitting turns a
    // sheet without pages into a sheet count of 0.
    {"CutStackOneSidedEmpty", kCutStack, true, &kOneSided, kPlain, 0, 1, {kNone}, 0, 0},
    {"CutStackTwoSidedFull", kCutStack, false, &kTwoSided, kPlain, 8, 2, {{0, 1, 4, 5}, {2, 3, 6, 7}}, 8, 0},
    {"CutStackTwoSidedOneShort", kCutStack, false, &kTwoSided, kPlain, 7, 2, {{0, 1, 4, 5}, {2, 3, 6, -1}}, 7, 0},
    {"RepeatThreeFull", kNup, true, &kOneSided, kRepeat3, 2, 3,
     {{0, -1, 0, -1}, {0, -1, 1, -1}, {1, -1, 1, -1}}, 6, 0},
    {"RepeatThreeOneShort", kNup, true, &kOneSided, kRepeat3, 1, 2, {{0, -1, 0, -1}, {0, -1, -1, -1}}, 3, 0},
    {"RepeatThreeOneOver", kNup, true, &kOneSided, kRepeat3, 3, 5,
     {{0, -1, 0, -1}, {0, -1, 1, -1}, {1, -1, 1, -1}, {2, -1, 2, -1}, {2, -1, -1, -1}}, 9, 0},
    {"RepeatThreeEmpty", kNup, true, &kOneSided, kRepeat3, 0, 0, {kNone}, 0, 0},
    {"RepeatFillsSheetFull", kNup, false, &kTwoSided, kRepeatFill, 2, 1, {{0, 1, 0, 1}}, 4, 0},
    {"RepeatFillsSheetOneShort", kNup, false, &kTwoSided, kRepeatFill, 1, 1, {{0, -1, 0, -1}}, 2, 0},
    {"RepeatFillsSheetOneOver", kNup, false, &kTwoSided, kRepeatFill, 3, 2, {{0, 1, 0, 1}, {2, -1, 2, -1}}, 6, 0},
    {"RepeatFillsSheetEmpty", kNup, false, &kTwoSided, kRepeatFill, 0, 0, {kNone}, 0, 0},
    {"PageOwnRepeatWhileRepeatIsOff", kNup, true, &kOneSided, kOwnRepeat2, 2, 2, {{0, -1, 0, -1}, {1, -1, -1, -1}}, 3, 0},
    {"GroupsOfOneSheetFull", kBooklet, false, &kBookletPair, kGroupsOfOne, 8, 2, {{3, 2, 0, 1}, {7, 6, 4, 5}}, 8, 0},
    {"GroupsOfOneSheetOneShort", kBooklet, false, &kBookletPair, kGroupsOfOne, 7, 2,
     {{3, 2, 0, 1}, {-1, 6, 4, 5}}, 7, 0},
    {"GroupsOfOneSheetOneOver", kBooklet, false, &kBookletPair, kGroupsOfOne, 9, 3,
     {{3, 2, 0, 1}, {7, 6, 4, 5}, {-1, -1, 8, -1}}, 9, 0},
    {"GroupsOfOneSheetEmpty", kBooklet, false, &kBookletPair, kGroupsOfOne, 0, 0, {kNone}, 0, 0},
};

// Both tests below run once for each row, each time with a new job.
class PageAssignmentTable : public ::testing::TestWithParam<AssignCase> {
protected:
    // The first imposition with the case's kind, options, pattern and pages.
    Impo& Arrange(const AssignCase& c)
    {
        Impo& impo = fixture.First();
        impo.kind = c.kind;
        impo.oneSided = c.oneSided;
        impo.repeatOn = c.options.repeatOn;
        impo.repeatFill = c.options.repeatFill;
        impo.repeatCount = c.options.repeatCount;
        impo.groupingOn = c.options.grouping;
        impo.sheetsPerGroup = c.options.perGroup;
        impo.multipleSheets = c.options.multipleSheets;
        SetPattern(impo, *c.pattern);
        AddPages(*fixture.job, c.pages, impo.GetUsageKey());
        // This needs the page to exist, so it has to follow AddPages.
        if (c.options.firstPageRepeat > 0)
            fixture.job->GetSources().GetGroup(0).GetPage(0).SetRepeat(c.options.firstPageRepeat);
        return impo;
    }

    EngineJob fixture;
    ScriptedUser user;
};

TEST_P(PageAssignmentTable, PlacesEveryPageAsWorkedOut)
{
    const AssignCase& c = GetParam();
    Impo& impo = Arrange(c);
    EXPECT_EQ(impo.AssignPages(), c.sheets);
    // The grid keeps one sheet even where the returned count is 0, so an empty job still has cells
    // to read. A wrong count ends the test here, before the cells are compared.
    ASSERT_EQ(impo.assignment.GetSheetCount(), std::max(1, c.sheets));
    // Sheets are numbered from 1, the rows of expected from 0.
    for (int sheet = 1; sheet <= static_cast<int>(c.expected.size()); ++sheet)
        EXPECT_EQ(SheetPages(impo, sheet), c.expected[static_cast<std::size_t>(sheet - 1)]) << "sheet " << sheet;
    EXPECT_EQ(impo.GetSecondPageCount(), c.placed);
    EXPECT_EQ(impo.GetUnplacedPageCount(), c.unplaced);
}

// The large label shows the order number + 1: it names the page the side prints, also where
// the pages run down a stack, repeat, or count from the end of a booklet.
TEST_P(PageAssignmentTable, NumbersNameThePagesShown)
{
    Impo& impo = Arrange(GetParam());
    // The returned sheet count is checked by the test above; here the call just fills the cells.
    impo.AssignPages();
    ExpectNumbersNameThePages(impo);
}

// The row name becomes part of the test name, so gtest needs it to be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Kinds, PageAssignmentTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PageAssignmentTest : public ::testing::Test {
protected:
    // Prepares a two-position booklet with the given number of pages. The caller still has to run
    // AssignPages.
    Impo& Booklet(int pages)
    {
        Impo& impo = fixture.First();
        impo.kind = kBooklet;
        SetPattern(impo, kBookletPair);
        AddPages(*fixture.job, pages, impo.GetUsageKey());
        return impo;
    }

    EngineJob fixture;
    ScriptedUser user;
};

TEST_F(PageAssignmentTest, BookletNumbersNameTheLastPagesOnTheFirstSheet)
{
    Impo& impo = Booklet(8);
    ASSERT_EQ(impo.AssignPages(), 2);
    // Per sheet: front and back of the from-end position, then of the from-start position.
    const int expected[][4] = {{7, 6, 0, 1}, {5, 4, 2, 3}};
    // Order numbers count from 0, so 7 on sheet 1 stands for the last of the eight pages, which
    // the large label shows as 8.
    for (int sheet = 1; sheet <= 2; ++sheet) {
        const PageAssignmentCell fromEnd = impo.assignment.GetCell(sheet, 0);
        const PageAssignmentCell fromStart = impo.assignment.GetCell(sheet, 1);
        const int* numbers = expected[sheet - 1];
        EXPECT_EQ(fromEnd.frontOrderNumber, numbers[0]);
        EXPECT_EQ(fromEnd.backOrderNumber, numbers[1]);
        EXPECT_EQ(fromStart.frontOrderNumber, numbers[2]);
        EXPECT_EQ(fromStart.backOrderNumber, numbers[3]);
    }
}

TEST_F(PageAssignmentTest, AValidLayoutKeepsItsSheetCount)
{
    Impo& impo = Booklet(8);
    impo.sheetCount = 7;
    // Eight pages need 2 sheets, so getting 7 back shows that a layout marked valid is not worked
    // out again. The unplaced count then reads -1 in place of a real count.
    impo.layoutValid = true;
    EXPECT_EQ(impo.AssignPages(), 7);
    EXPECT_EQ(impo.GetUnplacedPageCount(), -1);
}

TEST_F(PageAssignmentTest, AutomaticFillingBuildsTheBookletPattern)
{
    Impo& impo = Booklet(8);
    // The pattern built automatically must give the same sheets as the one set by hand.
    impo.autoFill = true;
    ASSERT_EQ(impo.AssignPages(), 2);
    EXPECT_EQ(SheetPages(impo, 1), (std::vector<int>{7, 6, 0, 1}));
    EXPECT_EQ(SheetPages(impo, 2), (std::vector<int>{5, 4, 2, 3}));
}

TEST_F(PageAssignmentTest, GroupsOfNoSheetsFillLikeNoGrouping)
{
    Impo& impo = Booklet(8);
    impo.groupingOn = true;
    // A group of 0 sheets could take no page, so the value acts as if grouping were off: sheet 1
    // shows 7 and 6 first, where groups of one sheet would give 3 and 2.
    impo.sheetsPerGroup = 0;
    ASSERT_EQ(impo.AssignPages(), 2);
    EXPECT_EQ(SheetPages(impo, 1), (std::vector<int>{7, 6, 0, 1}));
    EXPECT_EQ(SheetPages(impo, 2), (std::vector<int>{5, 4, 2, 3}));
}

TEST_F(PageAssignmentTest, UsesPageSourceSeesABackOnlyGroup)
{
    Impo& impo = fixture.First();
    SetPattern(impo, {{kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}});
    // Both fronts and the other back have no slot, so group 3 can be found on this single back,
    // and group 0 is not in use.
    impo.GetPosition(1)->SetPage(3, 0, true);
    EXPECT_TRUE(impo.UsesPageSource(3));
    EXPECT_FALSE(impo.UsesPageSource(0));
}

TEST_F(PageAssignmentTest, SidePageGroupIsEachSidesOwn)
{
    Impo& impo = fixture.First();
    SetPattern(impo, kTwoSided);
    impo.GetPosition(0)->SetPage(4, 0, true);
    EXPECT_EQ(impo.GetSidePageGroup(0, false), 0);
    EXPECT_EQ(impo.GetSidePageGroup(0, true), 4);
    // A position that does not exist has no group, and neither has the back once the imposition is
    // one-sided; both give -1.
    EXPECT_EQ(impo.GetSidePageGroup(9, false), -1);
    impo.oneSided = true;
    EXPECT_EQ(impo.GetSidePageGroup(0, true), -1);
}

TEST_F(PageAssignmentTest, AutoFillLimitDependsOnTheJobCheck)
{
    Impo& impo = fixture.First();
    impo.sheetCount = 4;
    // The same two numbers give three answers. Without the job's check the sheet count 4 is the
    // limit, with the check it is -1, and once the imposition's own limit is switched on it is 2.
    impo.autoFillLimit = 2;
    EXPECT_EQ(impo.GetAutoFillLimit(), 4);
    fixture.job->SetAutoFillCheck(true, false);
    EXPECT_EQ(impo.GetAutoFillLimit(), -1);
    impo.autoFillLimitOn = true;
    EXPECT_EQ(impo.GetAutoFillLimit(), 2);
}

TEST_F(PageAssignmentTest, ResetTurnsBackOnlyTheSelectedPosition)
{
    fixture.job->SetJobMode(2);
    Impo& impo = fixture.First();
    // Both positions get the same rotation and binding edge, so a difference after Reset can come
    // from the selection alone.
    for (int i = 0; i < 2; ++i) {
        impo.GetPosition(i)->SetRotation(1);
        impo.GetPosition(i)->SetBindEdge(2);
    }
    impo.GetPosition(1)->SetSelected(true, false);
    impo.Reset();
    EXPECT_EQ(impo.GetPosition(0)->GetRotation(), 1);
    EXPECT_EQ(impo.GetPosition(0)->GetBindEdge(), 2);
    EXPECT_EQ(impo.GetPosition(1)->GetRotation(), 0);
    EXPECT_EQ(impo.GetPosition(1)->GetBindEdge(), 0);
    EXPECT_FALSE(impo.IsLayoutValid());
    // The whole reset is a single undo step.
    ASSERT_EQ(fixture.controller.undoNames.size(), 1u);
    EXPECT_EQ(fixture.controller.undoNames.back(), LangText("UNDO/RESET"));
}

TEST_F(PageAssignmentTest, ResetSwitchesBookletFillingOffOutsideQuickMode)
{
    fixture.job->SetJobMode(2);
    Impo& impo = Booklet(4);
    impo.autoFill = true;
    impo.Reset();
    EXPECT_FALSE(impo.autoFill);
}

} // namespace

// Values that no sound job holds but a damaged file or a fuzzer can: the assignment must
// cost what it places, not what the values claim.
constexpr int kHugeSlot = 2147483646;

// The parts of a layout that must come out equal for a small and a huge slot number. Order numbers
// are not among them and are checked separately.
struct Outcome {
    int sheets;
    std::vector<std::vector<int>> pages;
    int placed;
    int unplaced;

    bool operator==(const Outcome& o) const
    {
        return sheets == o.sheets && pages == o.pages && placed == o.placed && unplaced == o.unplaced;
    }
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    out << o.sheets << " sheets, placed " << o.placed << ", unplaced " << o.unplaced << ":";
    for (const auto& sheet : o.pages) {
        for (int page : sheet)
            out << " " << page;
        out << " |";
    }
    return out;
}

// Lays a three-page group out with the last slot number given; the other slots are 0 and 1.
Outcome AssignWithLastSlot(int kind, int lastSlot)
{
    EngineJob fixture;
    Impo& impo = fixture.First();
    impo.kind = kind;
    // A booklet counts the large slot from the end and the other kinds count it from the start, so
    // the arithmetic is tried in both directions.
    const bool booklet = kind == kBooklet;
    impo.oneSided = !booklet;
    if (booklet)
        SetPattern(impo, {{E(lastSlot), E(0)}, {S(0), S(1)}});
    else
        SetPattern(impo, {{S(0), kNoSlot}, {S(1), kNoSlot}, {S(lastSlot), kNoSlot}});
    AddPages(*fixture.job, 3, impo.GetUsageKey());
    // AssignPages has to run first, because the sheet count, cells and page counts read below are
    // its results.
    Outcome outcome{impo.AssignPages(), {}, 0, 0};
    for (int sheet = 1; sheet <= impo.assignment.GetSheetCount(); ++sheet)
        outcome.pages.push_back(SheetPages(impo, sheet));
    outcome.placed = impo.GetSecondPageCount();
    outcome.unplaced = impo.GetUnplacedPageCount();
    // The huge slot is one below the int maximum, so adding 2 or more to it for a later sheet
    // would overflow. As -1 means no number, a value below that would give a wrapped sum away.
    for (int sheet = 1; sheet <= impo.assignment.GetSheetCount(); ++sheet) {
        for (int i = 0; i < impo.GetPositionCount(); ++i)
            EXPECT_GE(impo.assignment.GetCell(sheet, i).frontOrderNumber, -1) << "running numbers saturate";
    }
    return outcome;
}

// A slot number near the int maximum lies as far past the group as one just past it: the
// layout is the same, and it costs no more.
TEST(PageAssignmentBounds, ASlotNumberNearTheIntMaximumCostsLikeASmallOne)
{
    for (int kind : {kNup, kBooklet, kCutStack}) {
        SCOPED_TRACE(kind);
        // Three pages end at view position 2, so slot 5 already lies past them and must give the
        // same outcome as the huge slot.
        EXPECT_EQ(AssignWithLastSlot(kind, kHugeSlot), AssignWithLastSlot(kind, 5));
    }
}

TEST(PageAssignmentBounds, RepeatCountsInTheBillionsStopAtTheSheetsThatCanBePlaced)
{
    // Fits a 32-bit int, whose maximum is 2147483647, but doubling it would not.
    constexpr int kBillions = 2000000000;
    struct Case {
        const char* name;
        bool ownRepeat;
        int rows;
        int columns;
        int sheets; // the most sheets the grid can hold
    };
    // The expected sheets come to 100000 cells in each row: 100000 x 1 x 1 for one position and
    // 100 x 25 x 40 for a thousand.
    const Case cases[] = {
        {"imposition's repeat, one position", false, 1, 1, 100000},
        {"page's own repeat, one position", true, 1, 1, 100000},
        {"imposition's repeat, 1000 positions", false, 25, 40, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineJob job;
        Impo& impo = job.First();
        impo.oneSided = true;
        // Automatic filling would build a pattern of its own in place of the slots set below.
        impo.autoFill = false;
        ASSERT_TRUE(impo.SetGridSize(c.rows, c.columns, false));
        // Position i shows slot i, so the sheet has no gaps and each cell can take a use.
        for (int i = 0; i < impo.GetPositionCount(); ++i)
            impo.GetPosition(i)->SetPageRef(0, i, false, false);
        AddPages(*job.job, 1, impo.GetUsageKey());
        // The same count arrives by two routes, the page's own repeat or the imposition's, and
        // both must stop at the limit.
        if (c.ownRepeat) {
            job.job->GetSources().GetGroup(0).GetPage(0).SetRepeat(kBillions);
        } else {
            impo.repeatOn = true;
            impo.repeatCount = kBillions;
        }
        // With a valid layout AssignPages would return the old sheet count and lay nothing out.
        impo.SetLayoutValid(false);
        EXPECT_EQ(impo.AssignPages(), c.sheets);
        EXPECT_EQ(impo.assignment.GetSheetCount(), c.sheets);
        // The one page fills every slot of every sheet; its other uses find no place.
        const int cells = c.sheets * c.rows * c.columns;
        EXPECT_EQ(impo.GetSecondPageCount(), cells);
        // With 100000 cells filled, 2000000000 - 100000 = 1999900000 uses remain, so the count of
        // leftovers must stay exact although the sheets are cut off.
        EXPECT_EQ(impo.GetUnplacedPageCount(), kBillions - cells);
    }
}
