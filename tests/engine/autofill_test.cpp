#include "engine/impo.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "model/usagekeys.h"
#include "tests/engine/assignmentfixture.h"

namespace {

const std::vector<PositionRefs> kTwoSlots{{S(0), kNoSlot}, {S(1), kNoSlot}};

struct SharedCase {
    const char* name;
    int pages;
    int firstLimit; // 0: no limit
    // Front pages of positions 0 and 1, sheet by sheet, of each imposition.
    std::vector<std::vector<int>> first;
    std::vector<std::vector<int>> second;
};

std::ostream& operator<<(std::ostream& out, const SharedCase& c)
{
    return out << c.name;
}

// Worked out by hand: the dry run gives the second imposition the sheet that the first
// could not fill; a sheet that ends empty is taken back, one that ends short stays, so the
// last odd page lands on the second imposition.
const SharedCase kSharedCases[] = {
    {"ExactFirstTakesAll", 6, 0, {{0, 1}, {2, 3}, {4, 5}}, {}},
    {"OneShortEndsOnTheSecond", 5, 0, {{0, 1}, {2, 3}}, {{4, -1}}},
    {"OneOverEndsOnTheSecond", 7, 0, {{0, 1}, {2, 3}, {4, 5}}, {{6, -1}}},
    {"LimitOfOneSendsTheRestOn", 6, 1, {{0, 1}}, {{2, 3}, {4, 5}}},
    {"EmptyGroupGivesNoSheets", 0, 0, {}, {}},
};

class SharedPagesTable : public ::testing::TestWithParam<SharedCase> {
protected:
    std::vector<std::vector<int>> Fronts(const Impo& impo)
    {
        std::vector<std::vector<int>> sheets;
        for (int sheet = 1; sheet <= impo.GetSheetCount(); ++sheet)
            sheets.push_back({impo.assignment.GetPageIndex(sheet, 0, false), impo.assignment.GetPageIndex(sheet, 1, false)});
        return sheets;
    }

    EngineJob fixture;
    ScriptedUser user;
};

TEST_P(SharedPagesTable, PagesFlowFromOneImpositionIntoTheNext)
{
    const SharedCase& c = GetParam();
    ImpoJob& job = *fixture.job;
    Impo& first = fixture.First();
    first.oneSided = true;
    SetPattern(first, kTwoSlots);
    ASSERT_GE(job.GetImpositions().AddImpo(-1), 0);
    Impo& second = *job.GetImpositions().GetImpoAt(1);
    job.SetAutoFillCheck(true, false);
    AddPages(job, c.pages, kCommonUsageKey);
    if (c.firstLimit > 0) {
        first.autoFillLimitOn = true;
        first.autoFillLimit = c.firstLimit;
    }

    EXPECT_EQ(first.AssignPages(), static_cast<int>(c.first.size()));
    EXPECT_EQ(Fronts(first), c.first);
    EXPECT_EQ(second.GetSheetCount(), static_cast<int>(c.second.size()));
    EXPECT_EQ(Fronts(second), c.second);
    for (const Impo* impo : {&first, &second}) {
        EXPECT_EQ(impo->GetSecondPageCount(), c.pages);
        EXPECT_EQ(impo->GetUnplacedPageCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(AutoFill, SharedPagesTable, ::testing::ValuesIn(kSharedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Three impositions filled together, cut and stack around an n-up that the pages pass by:
// the numbers (shown as the large labels) name the pages placed, not slots counted over
// stacks and over sheets that hold none of the group's pages.
TEST(AutoFillTest, NumbersOfImpositionsFilledTogetherNameTheirPages)
{
    EngineJob fixture;
    ScriptedUser user;
    ImpoJob& job = *fixture.job;
    ImpoList& list = job.GetImpositions();
    ASSERT_GE(list.AddImpo(-1), 0);
    ASSERT_GE(list.AddImpo(-1), 0);
    AddPages(job, 32, kCommonUsageKey);
    job.SetAutoFillCheck(true, false);
    const int kinds[] = {Impo::kKindCutStack, Impo::kKindNup, Impo::kKindCutStack};
    for (int x = 0; x < 3; ++x) {
        Impo& impo = *list.GetImpoAt(x);
        ASSERT_TRUE(impo.SetGridSize(2, 2, false));
        impo.SetLayoutKind(kinds[x]);
        impo.SetAutoFill(true);
    }
    Impo& last = *list.GetImpoAt(2);
    list.GetImpoAt(0)->AssignPages();
    // The last eight pages land on the third imposition's only sheet.
    ASSERT_EQ(last.GetSheetCount(), 1);
    EXPECT_EQ(SheetPages(last, 1), (std::vector<int>{24, 25, 26, 27, 28, 29, 30, 31}));
    EXPECT_EQ(last.assignment.GetCell(1, 0).frontOrderNumber, 24) << "labelled 25, as the page it prints";
    for (int x = 0; x < 3; ++x) {
        SCOPED_TRACE(x);
        ExpectNumbersNameThePages(*list.GetImpoAt(x));
    }
}

TEST(AutoFillTest, WithoutTheJobCheckEachImpositionStartsAtPageOne)
{
    EngineJob fixture;
    ImpoJob& job = *fixture.job;
    Impo& first = fixture.First();
    first.oneSided = true;
    SetPattern(first, kTwoSlots);
    ASSERT_GE(job.GetImpositions().AddImpo(-1), 0);
    Impo& second = *job.GetImpositions().GetImpoAt(1);
    PageSources& sources = job.GetSources();
    sources.CreateGroup(0);
    for (int i = 0; i < 4; ++i) {
        SourcePage page;
        page.Include(first.GetKey());
        page.Include(second.GetKey());
        sources.InsertPage(page, 0, -1);
    }
    EXPECT_EQ(first.AssignPages(), 2);
    EXPECT_EQ(second.AssignPages(), 2);
    EXPECT_EQ(second.assignment.GetPageIndex(1, 0, false), 0);
    EXPECT_EQ(second.assignment.GetPageIndex(2, 1, false), 3);
}

} // namespace
