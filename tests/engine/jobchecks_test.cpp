/*
 * Runs the checks that an imposition makes on its job and compares the messages, text and kind, in
 * the order in which they are listed. A test fills the job with pages, gives the imposition a
 * pattern of page slots, fills the sheets where the check reads them, and then calls one of the
 * check helpers. The pattern has to come before the sheets, because the number of positions is
 * taken from it. Most rules are covered by tables of cases. Expected texts are made of language
 * keys with the numbers written straight between them.
 */
#include "engine/impo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "foundation/langtext.h"
#include "model/checkresults.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"
#include "tests/engine/assignmentfixture.h"

// Without a language file every key is its own text, so the messages read as their keys.

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Pairs a text with its kind so that both are compared in one step.
struct Message {
    wxString text;
    int kind;

    bool operator==(const Message& other) const { return text == other.text && kind == other.kind; }
};

// GoogleTest uses this operator to print a message when an expectation fails.
std::ostream& operator<<(std::ostream& out, const Message& m)
{
    return out << '"' << m.text << "\" kind " << m.kind;
}

// The checks write to two parallel lists, where entry i of one belongs to entry i of the other.
// List() joins them and relies on both having the same length.
struct Messages {
    std::vector<wxString> texts;
    std::vector<int> kinds;

    std::vector<Message> List() const
    {
        std::vector<Message> list;
        for (std::size_t i = 0; i < texts.size(); ++i)
            list.push_back({texts[i], kinds[i]});
        return list;
    }
};

Message Error(const char* text) { return {text, kCheckError}; }
Message Warning(const char* text) { return {text, kCheckWarning}; }
Message Info(const char* text) { return {text, kCheckInformation}; }

// A job whose first imposition lays a hand-made pattern on sheets the test fills itself.
class JobChecks : public ::testing::Test {
protected:
    Impo& First() { return m_job.First(); }
    ImpoJob& Job() { return *m_job.job; }
    const PageSources& Sources() { return Job().GetSources(); }

    // Sheet by sheet the page index of front and back of every position.
    void SetSheets(const std::vector<std::vector<int>>& sheets)
    {
        Impo& impo = First();
        // The size is set before the cells are written. Sheets count from 1 and positions from 0.
        // Each position takes two entries, front then back, so entry 3 of a row is the back of
        // position 1, and -1 leaves a side empty.
        impo.assignment.SetPositionCount(impo.GetPositionCount());
        impo.assignment.SetSheetCount(static_cast<int>(sheets.size()));
        impo.sheetCount = static_cast<int>(sheets.size());
        for (std::size_t s = 0; s < sheets.size(); ++s)
            for (std::size_t k = 0; k < sheets[s].size(); ++k)
                impo.assignment.SetCell(static_cast<int>(s) + 1, static_cast<int>(k / 2), k % 2 == 1, 0,
                                        sheets[s][k]);
    }

    std::vector<Message> Positions()
    {
        Messages m;
        First().CheckPositions(m.texts, m.kinds, Sources());
        return m.List();
    }
    // Takes messages that are already listed, because this check also looks at what an earlier
    // check has found. The other helpers start with empty lists.
    std::vector<Message> Pages(Messages m = {})
    {
        First().CheckPages(m.texts, m.kinds, Sources());
        return m.List();
    }
    std::vector<Message> SheetSize()
    {
        Messages m;
        First().CheckSheetSize(m.texts, m.kinds);
        return m.List();
    }
    std::vector<Message> PageSizes()
    {
        Messages m;
        First().CheckPageSizes(m.texts, m.kinds, Sources());
        return m.List();
    }

    EngineJob m_job;
};

// The first entry wins with its spelling and its kind. The same text reported later as an error
// does not raise the warning, while one more character makes it a different text.
TEST(JobCheckMessages, ATextIsListedOnceInAnyLetterCaseAndUnderAnyKind)
{
    Messages m;
    Impo::AddCheckMessage(m.texts, m.kinds, "Pages lost", kCheckWarning);
    Impo::AddCheckMessage(m.texts, m.kinds, "PAGES LOST", kCheckError);
    Impo::AddCheckMessage(m.texts, m.kinds, "pages lost", kCheckWarning);
    Impo::AddCheckMessage(m.texts, m.kinds, "Pages lost!", kCheckInformation);
    EXPECT_THAT(m.List(), ElementsAre(Warning("Pages lost"), Info("Pages lost!")));
}

TEST_F(JobChecks, AWellFilledSheetGivesNoPositionMessage)
{
    AddPages(Job(), 4, 0);
    SetPattern(First(), {{S(0), S(1)}, {S(2), S(3)}});
    SetSheets({{0, 1, 2, 3}});
    EXPECT_THAT(Positions(), IsEmpty());
}

TEST_F(JobChecks, NoSheetWarnsOfABlankImposition)
{
    AddPages(Job(), 2, 0);
    SetPattern(First(), {{S(0), S(1)}});
    SetSheets({});
    // Without sheets this is the only message; no empty sides are counted in addition.
    EXPECT_THAT(Positions(), ElementsAre(Warning("CHECKMESS/BLANK")));
}

TEST_F(JobChecks, EmptySidesOnTheSheetsAreCountedOverAllSheets)
{
    AddPages(Job(), 5, 0);
    SetPattern(First(), {{S(0), S(1)}, {S(2), S(3)}});
    SetSheets({{0, 1, 2, 3}, {4, -1, -1, -1}});
    // The text is the key CHECKMESS/FREEPOS1, the number 3 and the key CHECKMESS/FREEPOS2: the
    // digit 1 belongs to the key. The three are the empty sides of the second sheet, as the first
    // one is full.
    EXPECT_THAT(Positions(), ElementsAre(Warning("CHECKMESS/FREEPOS13CHECKMESS/FREEPOS2")));
}

TEST_F(JobChecks, TheBackOfAOneSidedImpositionIsNeverEmpty)
{
    AddPages(Job(), 2, 0);
    SetPattern(First(), {{S(0), kNoSlot}, {S(1), kNoSlot}});
    First().oneSided = true;
    // The backs are -1 here, the same value that counts as an empty side on a two-sided
    // imposition.
    SetSheets({{0, -1, 1, -1}});
    EXPECT_THAT(Positions(), IsEmpty());
}

struct LossCase {
    const char* name;
    int kind;
    bool repeatOn;
    bool repeatFill;
    int repeatCount;
    bool withRepeatText;
};

// Lets GoogleTest print a case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const LossCase& c)
{
    return out << c.name;
}

class LostPages : public JobChecks, public ::testing::WithParamInterface<LossCase> {};

TEST_P(LostPages, NameRepetitionOnlyWhereItMultipliesPages)
{
    const LossCase& c = GetParam();
    AddPages(Job(), 2, 0);
    SetPattern(First(), {{S(0), S(1)}});
    SetSheets({{0, 1}});
    Impo& impo = First();
    impo.kind = c.kind;
    impo.repeatOn = c.repeatOn;
    impo.repeatFill = c.repeatFill;
    impo.repeatCount = c.repeatCount;
    // Set by hand, since no layout is calculated here; the number 3 appears in the text between
    // the two keys.
    impo.unplacedPageCount = 3;
    const wxString text = wxString("CHECKMESS/LOSSPAGES13CHECKMESS/LOSSPAGES2") +
                          (c.withRepeatText ? "CHECKMESS/LOSSPAGESREPEAT" : "");
    // Only this one message matters, so others may be listed beside it.
    EXPECT_THAT(Positions(), Contains(Message{text, kCheckWarning}));
}

// Repetition is named where it uses up places: with a count above 1, or when filling the sheet
// with kind 0. A count of 1 multiplies nothing, filling does not matter for kind 2 with a count of
// 1, and kind 1 ignores repetition even with a count of 3.
const LossCase kLossCases[] = {
    {"NoRepetition", 0, false, false, 1, false},
    {"RepeatedThreeTimes", 0, true, false, 3, true},
    {"RepeatOnceOnly", 0, true, false, 1, false},
    {"FillingTheSheet", 0, true, true, 1, true},
    {"FillingCutAndStack", 2, true, true, 1, false},
    {"BookletsNeverRepeat", 1, true, false, 3, false},
};
// The name of a case becomes part of the test's name, so it has to be unique and made of letters
// and digits without blanks.
INSTANTIATE_TEST_SUITE_P(JobChecks, LostPages, ::testing::ValuesIn(kLossCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(JobChecks, APositionWithoutAPageIsNamedOnce)
{
    AddPages(Job(), 4, 0);
    // Two positions have no slot on the back although the imposition is two-sided, and the message
    // still comes once. It carries no number, unlike the one for empty sides on the sheets, which
    // is absent because every cell of the sheet is filled.
    SetPattern(First(), {{S(0), kNoSlot}, {S(1), kNoSlot}, {S(2), S(3)}});
    SetSheets({{0, 1, 2, 3, 4, 5}});
    EXPECT_THAT(Positions(), ElementsAre(Warning("CHECKMESS/FREEPOS")));
}

struct SkipCase {
    const char* name;
    int kind;
    std::vector<PositionRefs> pattern;
    std::vector<Message> expected;
};

std::ostream& operator<<(std::ostream& out, const SkipCase& c)
{
    return out << c.name;
}

class SkippedPages : public JobChecks, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkippedPages, FollowThePageNumbersOfThePattern)
{
    const SkipCase& c = GetParam();
    AddPages(Job(), 8, 0);
    SetPattern(First(), c.pattern);
    First().kind = c.kind;
    // Makes the backs irrelevant: they have neither a slot nor a page and would otherwise add
    // messages about free positions.
    First().oneSided = true;
    std::vector<int> sheet;
    // Every front shows page 0, so the pages on the sheet give no hint of a gap; only the numbers
    // in the pattern can.
    for (std::size_t i = 0; i < c.pattern.size(); ++i)
        sheet.insert(sheet.end(), {0, -1});
    SetSheets({sheet});
    EXPECT_EQ(Positions(), c.expected);
}

// A gap is a warning for kinds 0 and 2 but an error for kind 1. Kind 1 also needs both sorts of
// slot in equal number: two S slots against one E slot give the count error.
const SkipCase kSkipCases[] = {
    {"NupInOrder", 0, {{S(0), kNoSlot}, {S(1), kNoSlot}, {S(2), kNoSlot}}, {}},
    {"NupGap", 0, {{S(0), kNoSlot}, {S(1), kNoSlot}, {S(3), kNoSlot}}, {Warning("CHECKMESS/SKIPPAGES")}},
    {"CutAndStackGap", 2, {{S(0), kNoSlot}, {S(2), kNoSlot}}, {Warning("CHECKMESS/SKIPPAGES")}},
    {"BookletBalanced", 1, {{S(0), kNoSlot}, {E(0), kNoSlot}, {S(1), kNoSlot}, {E(1), kNoSlot}}, {}},
    {"BookletOutOfBalance", 1, {{S(0), kNoSlot}, {S(1), kNoSlot}, {E(0), kNoSlot}},
     {Error("CHECKMESS/ERRCOUNTPOS")}},
    {"BookletGapFromTheStart", 1, {{S(0), kNoSlot}, {S(2), kNoSlot}, {E(0), kNoSlot}, {E(1), kNoSlot}},
     {Error("CHECKMESS/SKIPPAGES")}},
};
INSTANTIATE_TEST_SUITE_P(JobChecks, SkippedPages, ::testing::ValuesIn(kSkipCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(JobChecks, SkippedPagesInTwoGroupsAreNamedOnce)
{
    AddPages(Job(), 4, 0);
    PageSources& sources = Job().GetSources();
    sources.CreateGroup(1);
    for (int i = 0; i < 4; ++i) {
        SourcePage page;
        // Assigns the page to the first imposition.
        // PageCountNamesGroupsOnlyWhenMoreThanOneHasPages shows that a page included elsewhere is
        // not counted for it.
        page.Include(0);
        sources.InsertPage(page, 1, -1);
    }
    SetPattern(First(), {{S(0), kNoSlot}, {S(2), kNoSlot}, {S(0), kNoSlot}, {S(2), kNoSlot}});
    First().oneSided = true;
    // Positions 2 and 3 now take their pages from group 1, so each group has the slots 0 and 2 and
    // lacks 1. Both gaps give the same text, which is listed once.
    First().GetPosition(2)->SetPageGroup(1, false);
    First().GetPosition(3)->SetPageGroup(1, false);
    SetSheets({{0, -1, 2, -1, 0, -1, 2, -1}});
    EXPECT_THAT(Positions(), ElementsAre(Warning("CHECKMESS/SKIPPAGES")));
}

TEST_F(JobChecks, PageCountNamesGroupsOnlyWhenMoreThanOneHasPages)
{
    AddPages(Job(), 12, 0);
    SetPattern(First(), {{S(0), S(1)}});
    EXPECT_THAT(Pages(), ElementsAre(Info("CHECKMESS/PAGESCOUNT12")));

    PageSources& sources = Job().GetSources();
    sources.CreateGroup(1); // no page of it in this imposition's key yet
    SourcePage other;
    // Included under 7, the page does not belong to this imposition. Count and text stay as they
    // were, although group 1 now has a page.
    other.Include(7);
    sources.InsertPage(other, 1, -1);
    EXPECT_THAT(Pages(), ElementsAre(Info("CHECKMESS/PAGESCOUNT12")));

    SourcePage page;
    page.Include(0);
    sources.InsertPage(page, 1, -1);
    // Read as key, number, key, number, key: 12 + 1 = 13 pages, then the key ending in
    // GROUPCOUNT1, then 2 groups.
    EXPECT_THAT(Pages(),
                ElementsAre(Info("CHECKMESS/PAGESCOUNT13CHECKMESS/GROUPCOUNT12CHECKMESS/GROUPCOUNT2")));
}

TEST_F(JobChecks, AutomaticFillingCountsThePagesOfTheCommonKey)
{
    AddPages(Job(), 3, 0);
    Job().SetAutoFillCheck(true, true);
    AddPages(Job(), 2, 100000);
    SetPattern(First(), {{S(0), S(1)}});
    // The three pages added before the switch and the two added after it are counted together.
    EXPECT_THAT(Pages(), Contains(Info("CHECKMESS/PAGESCOUNT5")));
}

struct PagesCase {
    const char* name;
    int kind;
    bool repeatOn;
    bool autoFillCheck;
    int pageRepeat;
    bool scaleOn;
    bool scaleToFit;
    int pageScaleMode;
    double pageFactor;
    std::vector<Message> expected; // after the page count
};

std::ostream& operator<<(std::ostream& out, const PagesCase& c)
{
    return out << c.name;
}

class PageSettings : public JobChecks, public ::testing::WithParamInterface<PagesCase> {};

TEST_P(PageSettings, AreWeighedAgainstTheImposition)
{
    const PagesCase& c = GetParam();
    AddPages(Job(), 2, 0);
    if (c.autoFillCheck) {
        Job().SetAutoFillCheck(true, true);
        // A second imposition is added so that automatic filling has more than one to deal with.
        Job().GetImpositions().AddImpo(-1); // of the same kind: no mixed impositions
    }
    SourcePage& page = Job().GetSources().GetGroup(0).GetPage(1);
    page.SetRepeat(c.pageRepeat);
    page.SetScaleFactor(c.pageFactor); // switches to the page's own factor
    // Has to follow SetScaleFactor, which changes the mode itself; the other way round every case
    // would end up with the page's own factor.
    page.SetScaleMode(c.pageScaleMode);
    SetPattern(First(), {{S(0), S(1)}});
    Impo& impo = First();
    impo.kind = c.kind;
    impo.repeatOn = c.repeatOn;
    impo.scaleOn = c.scaleOn;
    impo.scaleToFit = c.scaleToFit;
    // Set in every case but effective only with scaleOn. It is the value a page's own factor is
    // compared with: 0.5 agrees, 2.0 gives the warning about mixed scaling.
    impo.userScale = 0.5;

    std::vector<Message> expected{Info("CHECKMESS/PAGESCOUNT2")};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    // The table lists the messages in the order of the settings, with MIXEDSCALE at the end.
    // Turning the list by one moves that message from the front to the back and leaves the order
    // of the others to be compared strictly.
    std::vector<Message> all = Pages();
    // MIXEDSCALE comes from the page loop, before the count.
    if (!all.empty() && all.front().text == "CHECKMESS/MIXEDSCALE")
        std::rotate(all.begin(), all.begin() + 1, all.end());
    EXPECT_EQ(all, expected);
}

// A repeat or scale set on one side alone is only information; a warning is added when page and
// imposition disagree or both repeat. For kind 1 the imposition's repeat is not reported, but a
// page's own repeat brings a warning. Fill on the page against fit on the imposition counts as
// mixed, fit against fit does not.
const PagesCase kPagesCases[] = {
    {"Plain", 0, false, false, 0, false, false, 0, 1.0, {}},
    {"PageRepeat", 0, false, false, 2, false, false, 0, 1.0, {Info("CHECKMESS/PAGESREPEAT")}},
    {"ImpoRepeat", 0, true, false, 0, false, false, 0, 1.0, {Info("CHECKMESS/IMPOREPEAT")}},
    {"ImpoRepeatUnderAutoFill", 0, true, true, 0, false, false, 0, 1.0,
     {Info("CHECKMESS/IMPOREPEAT"), Warning("CHECKMESS/AUTOIMPOREPEAT")}},
    {"BothRepeats", 0, true, false, 2, false, false, 0, 1.0,
     {Info("CHECKMESS/PAGESREPEAT"), Info("CHECKMESS/IMPOREPEAT"), Warning("CHECKMESS/MIXEDREPEAT")}},
    {"BookletPageRepeat", 1, true, false, 2, false, false, 0, 1.0,
     {Info("CHECKMESS/PAGESREPEAT"), Warning("CHECKMESS/BOOKLETREPEAT")}},
    {"PageScale", 0, false, false, 0, false, false, 3, 2.0, {Info("CHECKMESS/PAGESSCALE")}},
    {"ImpoScale", 0, false, false, 0, true, false, 0, 1.0, {Info("CHECKMESS/IMPOSCALE")}},
    {"OwnFactorAsTheImposition", 0, false, false, 0, true, false, 3, 0.5,
     {Info("CHECKMESS/PAGESSCALE"), Info("CHECKMESS/IMPOSCALE")}},
    {"OwnFactorAgainstTheImposition", 0, false, false, 0, true, false, 3, 2.0,
     {Info("CHECKMESS/PAGESSCALE"), Info("CHECKMESS/IMPOSCALE"), Warning("CHECKMESS/MIXEDSCALE")}},
    {"FillAgainstFit", 0, false, false, 0, true, true, 2, 1.0,
     {Info("CHECKMESS/PAGESSCALE"), Info("CHECKMESS/IMPOSCALE"), Warning("CHECKMESS/MIXEDSCALE")}},
    {"FitWithFit", 0, false, false, 0, true, true, 1, 1.0,
     {Info("CHECKMESS/PAGESSCALE"), Info("CHECKMESS/IMPOSCALE")}},
};
INSTANTIATE_TEST_SUITE_P(JobChecks, PageSettings, ::testing::ValuesIn(kPagesCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(JobChecks, TwoSidesShowingOnePageAreNamedAndAnErrorWhileRepeating)
{
    AddPages(Job(), 2, 0);
    SetPattern(First(), {{S(0), kNoSlot}, {S(1), kNoSlot}});
    First().oneSided = true;
    EXPECT_THAT(Pages(), Not(Contains(Info("CHECKMESS/EQUALPOS"))));

    // Both positions show page 0 from here on. That is merely worth mentioning until repetition is
    // switched on, when the error joins the information.
    First().GetPosition(1)->SetPageIndex(0, false);
    EXPECT_THAT(Pages(), Contains(Info("CHECKMESS/EQUALPOS")));
    EXPECT_THAT(Pages(), Not(Contains(Error("CHECKMESS/EQUALPOSREPEAT"))));

    First().repeatOn = true;
    EXPECT_THAT(Pages(), Contains(Error("CHECKMESS/EQUALPOSREPEAT")));
}

TEST_F(JobChecks, TwoEmptyFrontsOfOneGroupShowTheSamePage)
{
    AddPages(Job(), 2, 0);
    // Neither position has a slot, and the comparison does not leave such positions out: same
    // group and same missing page count as equal.
    SetPattern(First(), {{kNoSlot, kNoSlot}, {kNoSlot, kNoSlot}});
    First().oneSided = true;
    First().GetPosition(0)->SetPageGroup(0, false);
    First().GetPosition(1)->SetPageGroup(0, false);
    EXPECT_THAT(Pages(), Contains(Info("CHECKMESS/EQUALPOS")));
}

TEST_F(JobChecks, SkippedPagesWhileRepeatingAreAnErrorOnlyInTheTextsOwnCase)
{
    AddPages(Job(), 2, 0);
    SetPattern(First(), {{S(0), S(1)}});
    First().repeatOn = true;
    // Stands for the result of an earlier CheckPositions. The error depends on finding that text
    // in the list, so the positions have to be checked before the pages. The search is exact,
    // whereas adding a message ignores letter case.
    Messages skipped{{"CHECKMESS/SKIPPAGES"}, {kCheckWarning}};
    EXPECT_THAT(Pages(skipped), Contains(Error("CHECKMESS/SKIPANDREPEAT")));
    Messages otherCase{{"checkmess/skippages"}, {kCheckWarning}};
    EXPECT_THAT(Pages(otherCase), Not(Contains(Error("CHECKMESS/SKIPANDREPEAT"))));
    First().repeatOn = false;
    EXPECT_THAT(Pages(skipped), Not(Contains(Error("CHECKMESS/SKIPANDREPEAT"))));
}

TEST_F(JobChecks, ImpositionsOfOtherKindsWarnUnderAutomaticFilling)
{
    AddPages(Job(), 2, 0);
    ImpoList& list = Job().GetImpositions();
    // AddImpo returns the number by which the new imposition is found again. The two kinds now
    // differ, which draws no warning until automatic filling is switched on.
    list.FindImpo(list.AddImpo(-1))->kind = 2;
    SetPattern(First(), {{S(0), S(1)}});
    EXPECT_THAT(Pages(), Not(Contains(Warning("CHECKMESS/AUTOMIXEDIMPO"))));
    Job().SetAutoFillCheck(true, true);
    EXPECT_THAT(Pages(), Contains(Warning("CHECKMESS/AUTOMIXEDIMPO")));
}

// A one-position imposition of 210 x 297 on the given sheet and layout block.
void LayOut(Impo& impo, const DRect& sheet, const DRect& layout, const DRect& position)
{
    // The grid is set first, because it creates the one position that gets its rectangle below.
    // ASSERT_TRUE returns from the function it stands in, which therefore has to be void.
    ASSERT_TRUE(impo.SetGridSize(1, 1, false));
    impo.sheetRect = sheet;
    impo.layoutRect = layout;
    impo.GetPosition(0)->SetRect(position);
}

TEST_F(JobChecks, AnAutomaticSheetNamesItsSizeAlone)
{
    LayOut(First(), DRect(0, 0, 210, 297), DRect(0, 0, 210, 297), DRect(0, 0, 210, 297));
    EXPECT_THAT(SheetSize(), ElementsAre(Info("CHECKMESS/SHEETSIZE210 x 297 mm")));
    // With a fixed sheet size the needed size is always named too, even when it equals the sheet
    // as it does here.
    First().autoSheetSize = false;
    EXPECT_THAT(SheetSize(),
                ElementsAre(Info("CHECKMESS/SHEETSIZE210 x 297 mmCHECKMESS/NEEDSHEETSIZE1210 x 297 mmCHECKMESS/NEEDSHEETSIZE2")));
}

TEST_F(JobChecks, PositionsBeyondTheSheetAreAnError)
{
    // The position is 10.5 mm wider than the sheet. The needed size is named although the sheet
    // size is still automatic, because the layout block differs from the sheet.
    LayOut(First(), DRect(0, 0, 200, 297), DRect(0, 0, 210.5, 297), DRect(0, 0, 210.5, 297));
    EXPECT_THAT(SheetSize(),
                ElementsAre(Error("CHECKMESS/SMALLSHEET"),
                            Info("CHECKMESS/SHEETSIZE200 x 297 mmCHECKMESS/NEEDSHEETSIZE1210.5 x 297 mmCHECKMESS/NEEDSHEETSIZE2")));
    // Within the tolerance the positions still fit.
    LayOut(First(), DRect(0, 0, 200, 297), DRect(0, 0, 200, 297), DRect(-0.0004, 0, 200.0004, 297));
    EXPECT_THAT(SheetSize(), ElementsAre(Info("CHECKMESS/SHEETSIZE200 x 297 mm")));
}

TEST_F(JobChecks, ALayoutBlockBeyondTheSheetWarnsOfTheMargins)
{
    // The position itself fits, so there is no error. Only the block is too tall, 310 against 297,
    // and the margins are what makes it so.
    LayOut(First(), DRect(0, 0, 210, 297), DRect(0, 0, 210, 310), DRect(0, 0, 210, 297));
    EXPECT_THAT(SheetSize(),
                ElementsAre(Info("CHECKMESS/SHEETSIZE210 x 297 mmCHECKMESS/NEEDSHEETSIZE1210 x 310 mmCHECKMESS/NEEDSHEETSIZE2"),
                            Warning("CHECKMESS/SMALLSHEETFORMARGIN")));
}

// Page sizes in a job measured in points, so that the tolerance of one point is exact.
class PageSizeChecks : public JobChecks {
protected:
    void SetUp() override
    {
        // Set before anything is measured, so that all sizes given below are points.
        Job().SetLengthUnit(kUnitPoint);
        AddPages(Job(), 2, 0);
        SetPattern(First(), {{S(0), kNoSlot}, {S(1), kNoSlot}});
        First().oneSided = true;
        First().GetPosition(0)->SetSize(DSize(100, 200));
        First().GetPosition(1)->SetSize(DSize(100, 200));
    }

    SourcePage& Page(int index) { return Job().GetSources().GetGroup(0).GetPage(index); }
    void SetPage(int index, double width, double height, int scaleMode = kScaleAsImposition)
    {
        // The check compares the trim box with the position, so this is the size that counts. By
        // default the page leaves its scaling to the imposition.
        Page(index).SetTrimBox(DRect(0, 0, width, height));
        Page(index).SetScaleMode(scaleMode);
    }
};

struct SizeCase {
    const char* name;
    double width;
    double height;
    std::vector<Message> expected;
};

std::ostream& operator<<(std::ostream& out, const SizeCase& c)
{
    return out << c.name;
}

class SizeMismatch : public PageSizeChecks, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeMismatch, AreComparedWithTheirPositionsWithinOnePoint)
{
    const SizeCase& c = GetParam();
    SetPage(0, c.width, c.height);
    // The second page fits exactly, so each count in the expected texts comes from the first page
    // alone.
    SetPage(1, 100, 200);
    SetSheets({{0, -1, 1, -1}});
    EXPECT_EQ(PageSizes(), c.expected);
}

// The limit itself is still accepted: 101 against 100 passes, 101.5 does not. Width and height are
// judged separately, so a page of 102 x 190 is reported as too big and as too small. In BIGPAGE11
// the second 1 is the number of pages.
const SizeCase kSizeCases[] = {
    {"Equal", 100, 200, {}},
    {"OnePointWider", 101, 200, {}},
    {"MoreThanOnePointWider", 101.5, 200, {Warning("CHECKMESS/BIGPAGE11CHECKMESS/BIGPAGE2")}},
    {"OnePointShorter", 100, 199, {}},
    {"MoreThanOnePointShorter", 100, 198.5, {Warning("CHECKMESS/SMALLPAGE11CHECKMESS/SMALLPAGE2")}},
    {"WiderAndShorter", 102, 190,
     {Warning("CHECKMESS/BIGPAGE11CHECKMESS/BIGPAGE2"), Warning("CHECKMESS/SMALLPAGE11CHECKMESS/SMALLPAGE2")}},
};
INSTANTIATE_TEST_SUITE_P(JobChecks, SizeMismatch, ::testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(PageSizeChecks, ATurnedPositionTurnsThePage)
{
    SetPage(0, 200, 100);
    SetPage(1, 100, 200);
    // A quarter turn swaps the sides of the page, so 200 x 100 matches the place of 100 x 200.
    // Unturned it would be too wide and too short.
    First().GetPosition(0)->SetRotation(1);
    SetSheets({{0, -1, 1, -1}});
    EXPECT_THAT(PageSizes(), IsEmpty());
}

TEST_F(PageSizeChecks, ThePageIsCountedAtEveryPlace)
{
    SetPage(0, 150, 200);
    SetPage(1, 100, 200);
    // Page 0 is too wide and stands on both sheets, so it counts twice: places are counted, not
    // different pages.
    SetSheets({{0, -1, 1, -1}, {0, -1, 1, -1}});
    EXPECT_THAT(PageSizes(), ElementsAre(Warning("CHECKMESS/BIGPAGE12CHECKMESS/BIGPAGE2")));
}

TEST_F(PageSizeChecks, TheImpositionsScaleAppliesToItsPages)
{
    SetPage(0, 200, 400);
    SetPage(1, 200, 400);
    First().scaleOn = true;
    // Scaled by 0.5, pages of 200 x 400 become 100 x 200 and match their positions exactly.
    First().userScale = 0.5;
    SetSheets({{0, -1, 1, -1}});
    EXPECT_THAT(PageSizes(), IsEmpty());
}

TEST_F(PageSizeChecks, ImpositionFittingComparesNothingButCountsFittedPages)
{
    SetPage(0, 500, 500, kScaleAsImposition);
    SetPage(1, 500, 500, kScaleFill);
    First().scaleOn = true;
    First().scaleToFit = true;
    SetSheets({{0, -1, 1, -1}});
    // Both pages are far larger than their positions, yet no size is reported. Only page 1, which
    // has a fill mode of its own, is counted; page 0 merely follows the imposition.
    EXPECT_THAT(PageSizes(), ElementsAre(Info("CHECKMESS/FITPAGE11CHECKMESS/FITPAGE2")));
}

TEST_F(PageSizeChecks, EmptyAndPlaceholderPlacesAreSkipped)
{
    // Page 0 is oversized on purpose but stands on no sheet. It would be reported if an empty
    // place, or index 7 in a job of two pages, were taken for it.
    SetPage(0, 500, 500);
    SetSheets({{-1, -1, 7, -1}});
    EXPECT_THAT(PageSizes(), IsEmpty());
}

} // namespace
