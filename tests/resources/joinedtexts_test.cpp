// The English texts where the program joins them: each message below is joined by the code that
// shows it, or, for the texts the windows join, by the same join as theirs, and must read as one
// English sentence. A text that loses its blank or separator, or says something else than its
// condition, breaks a sentence here.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include <wx/filename.h>

#include "foundation/colourantlist.h"
#include "foundation/langtext.h"
#include "foundation/lengthunit.h"
#include "foundation/numbertext.h"
#include "model/checkcontrol.h"
#include "tests/engine/assignmentfixture.h"
#include "tests/engine/markrecorder.h"

namespace {

// The macro must expand to a string literal, because the compiler joins it with the folder name.
// The texts are thus read from the source tree and not from an installed copy.
wxString EnglishFolder()
{
    return wxString::FromUTF8(TROVANE_SOURCE_DIR "/resources");
}

// Loads the English texts before each test body runs. The fixtures below derive from it, so one
// that overrides SetUp has to call this one, or LangText would answer from whatever language was
// loaded before.
class EnglishFile : public testing::Test {
protected:
    void SetUp() override { LoadLanguage("EN", EnglishFolder()); }
};

// The palette's three lists, as the check control fills them.
struct CheckLists {
    std::vector<wxString> errors;
    std::vector<wxString> warnings;
    std::vector<wxString> information;

    // Compares the lists element by element, so the order of the messages is checked as well as
    // their wording. A message moved within its list fails a case even if no text changed.
    bool operator==(const CheckLists& other) const
    {
        return errors == other.errors && warnings == other.warnings && information == other.information;
    }
};

// GoogleTest finds this operator through the type's namespace and uses it when a comparison fails.
// The quotes around each text make a lost or extra blank at its ends visible.
std::ostream& operator<<(std::ostream& out, const CheckLists& lists)
{
    const auto print = [&out](const char* what, const std::vector<wxString>& texts) {
        out << "\n  " << what << ":";
        for (const wxString& text : texts)
            out << "\n    \"" << text << '"';
    };
    print("errors", lists.errors);
    print("warnings", lists.warnings);
    print("information", lists.information);
    return out;
}

// Positions 100 x 140 side by side on a 320 x 225 sheet; every page has the size of its position.
void LayOutRow(ImpoJob& job, Impo& impo, const std::vector<PositionRefs>& pattern, int pageCount)
{
    // The pages have to exist before the loop can give them a trim box. All get the size of a
    // position, so a case that wants larger or smaller pages sets its own boxes after calling
    // this.
    AddPages(job, pageCount, 0);
    PageGroup& group = job.GetSources().GetGroup(0);
    for (int i = 0; i < group.GetCount(); ++i)
        group.GetPage(i).SetTrimBox(DRect(0, 0, 100, 140));
    // The pattern creates the positions, so it comes before the loop and the layout width, which
    // both ask for their count.
    SetPattern(impo, pattern);
    // Position 2 runs from x = 210 to 310 and still fits the 320 mm sheet; position 3 would run
    // from 310 to 410 and does not.
    for (int i = 0; i < impo.GetPositionCount(); ++i)
        impo.GetPosition(i)->SetRect(DRect(10 + 100 * i, 10, 100, 140));
    impo.sheetRect = DRect(0, 0, 320, 225);
    // Leaves a margin of 10 on each side: two positions need 220 x 160, three need 320 x 160 and
    // four need 420 x 160.
    impo.layoutRect = DRect(0, 0, 20 + 100 * impo.GetPositionCount(), 160);
}

// Sheet by sheet the page index of front and back of every position.
void FillSheets(Impo& impo, const std::vector<std::vector<int>>& sheets)
{
    // The table gets its size before any cell is set, so that the cells written below lie inside
    // it.
    impo.assignment.SetPositionCount(impo.GetPositionCount());
    impo.assignment.SetSheetCount(static_cast<int>(sheets.size()));
    // The imposition keeps a sheet count of its own beside the table's; both have to be set to the
    // same number.
    impo.sheetCount = static_cast<int>(sheets.size());
    // Each inner list holds front and back by turns, and sheets are numbered from 1. In {0, 1, 3,
    // -1} the entry at k = 2 puts page 3 on the front of position 1, and the -1 at k = 3 leaves
    // its back empty.
    for (std::size_t s = 0; s < sheets.size(); ++s)
        for (std::size_t k = 0; k < sheets[s].size(); ++k)
            impo.assignment.SetCell(static_cast<int>(s) + 1, static_cast<int>(k / 2), k % 2 == 1, 0, sheets[s][k]);
}

// One job and the three message lists it must produce. make runs inside the test, on a fresh job
// and its first imposition, so the static table holds no job. The expected texts are written out
// in English rather than looked up, or a wrong text in the language file would match itself.
struct CheckCase {
    const char* name;
    std::function<void(ImpoJob&, Impo&)> make;
    CheckLists expected;
};

// Prints the case by its name; without this operator GoogleTest would fall back to dumping the
// bytes of the structure.
std::ostream& operator<<(std::ostream& out, const CheckCase& c)
{
    return out << c.name;
}

// The braces after each function stand for errors, warnings and information, in that order. An
// empty pair means that the list must be empty, so an unexpected message fails the case too.
const CheckCase kCheckCases[] = {
    {"OneSided",
     [](ImpoJob& job, Impo& impo) {
         LayOutRow(job, impo, {{S(0), kNoSlot}, {S(1), kNoSlot}}, 2);
         impo.oneSided = true;
         // With the automatic size off, the size line is expected to add what the layout needs,
         // though 220 x 160 fits the sheet. The next case has the same layout without this setting
         // and expects no such addition.
         impo.autoSheetSize = false;
         FillSheets(impo, {{0, -1, 1, -1}});
     },
     {{},
      {},
      {"Positions: 2", "Sheets: 1", "Pages: 2", "Sheet size: 320 x 225 mm (the layout needs 220 x 160 mm)"}}},
    {"TwoSidedWithEmptySides",
     [](ImpoJob& job, Impo& impo) {
         LayOutRow(job, impo, {{S(0), S(1)}, {S(2), S(3)}}, 5);
         // Five pages on two sheets of four sides: the first sheet takes pages 0 to 3, the second
         // only page 4, which leaves 3 of the 8 sides empty.
         FillSheets(impo, {{0, 1, 2, 3}, {4, -1, -1, -1}});
     },
     {{},
      {"3 empty position side(s) on the sheets"},
      {"Positions: 4 (both sides)", "Sheets: 2 (two-sided)", "Pages: 5", "Sheet size: 320 x 225 mm"}}},
    {"NoSheet",
     [](ImpoJob& job, Impo& impo) {
         LayOutRow(job, impo, {{S(0), S(1)}}, 2);
         // An empty list gives a table with no sheet, which must bring the warning while the
         // information still reads "Sheets: 0".
         FillSheets(impo, {});
     },
     {{},
      {"The imposition has no sheet to print"},
      {"Positions: 2 (both sides)", "Sheets: 0 (two-sided)", "Pages: 2", "Sheet size: 320 x 225 mm"}}},
    {"LostPagesWhileRepeating",
     [](ImpoJob& job, Impo& impo) {
         LayOutRow(job, impo, {{S(0), S(1)}}, 2);
         FillSheets(impo, {{0, 1}});
         impo.repeatOn = true;
         impo.repeatCount = 3;
         // Both pages stand in the table, so the warning about pages without a position comes from
         // the fields set here and not from the cells.
         impo.unplacedPageCount = 3;
     },
     {{},
      {"3 page(s) found no position (the imposition repeats pages)"},
      {"Positions: 2 (both sides)", "Sheets: 1 (two-sided)", "Pages: 2", "The imposition repeats its pages",
       "Sheet size: 320 x 225 mm"}}},
    {"PositionWithoutAPageAndSkippedPagesWhileRepeating",
     [](ImpoJob& job, Impo& impo) {
         LayOutRow(job, impo, {{S(0), S(1)}, {S(3), kNoSlot}}, 4);
         // Page 2 stands on no side and the back of the second position is empty, which gives the
         // skipped pages and the one empty side.
         FillSheets(impo, {{0, 1, 3, -1}});
         // Repeating turns the skipped pages into an error as well; the warning about them stays,
         // so both lists name them.
         impo.repeatOn = true;
     },
     {{"Pages are skipped while pages are repeated"},
      {"1 empty position side(s) on the sheets", "A position of the layout has no page", "Pages are skipped"},
      {"Positions: 4 (both sides)", "Sheets: 1 (two-sided)", "Pages: 4", "The imposition repeats its pages",
       "Sheet size: 320 x 225 mm"}}},
    {"BookletOutOfBalance",
     [](ImpoJob& job, Impo& impo) {
         LayOutRow(job, impo, {{S(0), kNoSlot}, {S(1), kNoSlot}, {E(0), kNoSlot}}, 4);
         impo.kind = 1;
         impo.oneSided = true;
         // Page 2 of the four stands on no side here too, but no warning about skipped pages is
         // expected for a booklet, just the error about its balance.
         FillSheets(impo, {{0, -1, 1, -1, 3, -1}});
     },
     {{"The booklet's pages counted from the start and from the end do not pair up"},
      {},
      {"Positions: 3", "Sheets: 1", "Pages: 4", "Sheet size: 320 x 225 mm"}}},
    {"OnePageOnTwoSidesWhileRepeating",
     [](ImpoJob& job, Impo& impo) {
         LayOutRow(job, impo, {{S(0), S(1)}, {S(0), S(1)}}, 2);
         // Pages 0 and 1 each stand on two positions. With repeating on, this is expected twice:
         // as an error and as a line of information.
         FillSheets(impo, {{0, 1, 0, 1}});
         impo.repeatOn = true;
     },
     {{"Two position sides show the same page while pages are repeated"},
      {},
      {"Positions: 4 (both sides)", "Sheets: 1 (two-sided)", "Pages: 2", "The imposition repeats its pages",
       "Two position sides show the same page", "Sheet size: 320 x 225 mm"}}},
    {"PagesWithTheirOwnSettings",
     [](ImpoJob& job, Impo& impo) {
         LayOutRow(job, impo, {{S(0), S(1)}}, 2);
         FillSheets(impo, {{0, 1}});
         SourcePage& page = job.GetSources().GetGroup(0).GetPage(1);
         page.SetRepeat(2);
         // At factor 2 a page of 100 x 140 becomes 200 x 280, larger than its position; at 0.5 the
         // other becomes 50 x 70, smaller than its own. That gives one page in each of the two
         // size warnings.
         page.SetScaleFactor(2.0);
         page.SetScaleMode(3);
         impo.repeatOn = true; // page 1 at its own factor 2 grows, page 0 at the imposition's 0.5 shrinks
         impo.scaleOn = true;
         impo.userScale = 0.5;
     },
     {{},
      {"The scaling of some pages differs from the imposition's",
       "Pages with their own repeat count are repeated by the imposition too",
       "1 page(s) larger than their positions", "1 page(s) smaller than their positions"},
      {"Positions: 2 (both sides)", "Sheets: 1 (two-sided)", "Pages: 2", "Some pages have their own repeat count",
       "The imposition repeats its pages", "Some pages have their own scaling", "The imposition scales its pages",
       "Sheet size: 320 x 225 mm"}}},
    {"TwoGroups",
     [](ImpoJob& job, Impo& impo) {
         LayOutRow(job, impo, {{S(0), S(1)}}, 2);
         FillSheets(impo, {{0, 1}});
         PageSources& sources = job.GetSources();
         // The page count covers the whole job: two pages in the first group and one in this make
         // "3 in 2 groups". The added page stands on no side, yet no warning is expected for it.
         sources.CreateGroup(1);
         SourcePage page;
         page.Include(0);
         sources.InsertPage(page, 1, -1);
     },
     {{},
      {},
      {"Positions: 2 (both sides)", "Sheets: 1 (two-sided)", "Pages: 3 in 2 groups", "Sheet size: 320 x 225 mm"}}},
    {"PositionsBeyondTheSheet",
     [](ImpoJob& job, Impo& impo) {
         // The fourth position ends at x = 410, beyond the sheet's 320, so this is an error and
         // not just the margin warning of the next case.
         LayOutRow(job, impo, {{S(0), kNoSlot}, {S(1), kNoSlot}, {S(2), kNoSlot}, {S(3), kNoSlot}}, 4);
         impo.oneSided = true;
         FillSheets(impo, {{0, -1, 1, -1, 2, -1, 3, -1}});
     },
     {{"The positions do not fit on the sheet"},
      {},
      {"Positions: 4", "Sheets: 1", "Pages: 4", "Sheet size: 320 x 225 mm (the layout needs 420 x 160 mm)"}}},
    {"MarginsBeyondTheSheet",
     [](ImpoJob& job, Impo& impo) {
         LayOutRow(job, impo, {{S(0), kNoSlot}, {S(1), kNoSlot}}, 2);
         impo.oneSided = true;
         // Must follow LayOutRow, which sets a height of 160. The positions still end at x = 210
         // and y = 150, inside the sheet; only the block's height of 240 exceeds the 225
         // available, hence a warning and no error.
         impo.layoutRect = DRect(0, 0, 220, 240);
         FillSheets(impo, {{0, -1, 1, -1}});
     },
     {{},
      {"The layout block with its margins is larger than the sheet"},
      {"Positions: 2", "Sheets: 1", "Pages: 2", "Sheet size: 320 x 225 mm (the layout needs 220 x 240 mm)"}}},
    {"PagesOfOtherSizes",
     [](ImpoJob& job, Impo& impo) {
         LayOutRow(job, impo, {{S(0), kNoSlot}, {S(1), kNoSlot}, {S(2), kNoSlot}}, 3);
         impo.oneSided = true;
         FillSheets(impo, {{0, -1, 1, -1, 2, -1}});
         PageGroup& group = job.GetSources().GetGroup(0);
         // Against a position 100 wide, 120 counts as larger and 80 as smaller. The third page
         // keeps the fitting size and differs by its scale mode alone, so it is counted in the
         // information and not in the warnings.
         group.GetPage(0).SetTrimBox(DRect(0, 0, 120, 140));
         group.GetPage(1).SetTrimBox(DRect(0, 0, 80, 140));
         group.GetPage(2).SetScaleMode(1);
     },
     {{},
      {"1 page(s) larger than their positions", "1 page(s) smaller than their positions"},
      {"Positions: 3", "Sheets: 1", "Pages: 3", "Some pages have their own scaling", "Sheet size: 320 x 225 mm",
       "1 page(s) scaled to fit or fill their positions"}}},
};

// Takes the parameter through WithParamInterface, because EnglishFile already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class JoinedCheckTexts : public EnglishFile, public testing::WithParamInterface<CheckCase> {};

// Copies the messages out of the control's results into plain lists, so that they can be compared
// and printed. Each list keeps the order of the indexes, which the comparison relies on.
CheckLists ListsOf(const CheckResults& results)
{
    CheckLists lists;
    const auto take = [&results](int kind, std::vector<wxString>& texts) {
        for (int i = 0; i < results.GetCount(kind); ++i)
            texts.push_back(results.GetText(kind, i));
    };
    take(kCheckError, lists.errors);
    take(kCheckWarning, lists.warnings);
    take(kCheckInformation, lists.information);
    return lists;
}

} // namespace

TEST_P(JoinedCheckTexts, ReadAsEnglishSentences)
{
    const CheckCase& c = GetParam();
    EngineJob job;
    c.make(*job.job, job.First());
    CheckControl control(nullptr);
    // Stops the test when no messages could be built, since the comparison below would then say
    // nothing about the texts. FinishCheck follows the build, and the messages are read after
    // both.
    ASSERT_TRUE(control.BuildCheckMessages(*job.job));
    control.FinishCheck(true);
    EXPECT_EQ(ListsOf(control.GetCheckMessages()), c.expected);
}

// The case names become part of the test names, so each must be unique and consist of letters,
// digits and underscores, without blanks.
INSTANTIATE_TEST_SUITE_P(EnglishFile, JoinedCheckTexts, testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return info.param.name; });

namespace {

// The options are pairs of an option number and its state, set on top of those that the test sets
// for each case. The two flags go to Draw as they are, and text is the whole line expected.
struct InfoCase {
    const char* name;
    std::vector<std::pair<int, bool>> options;
    bool back;
    bool oneSided;
    const char* text;
};

class JoinedInfoLine : public EnglishFile {
protected:
    // The pieces the sheet's info line posts into the document, joined as the output shows them.
    wxString Posted(MarksSettings& marks, const ColourantList& colourants, bool back, bool oneSided)
    {
        // Draw is not given the recorder, so it has to exist before the call for its list to hold
        // the posted pieces.
        MarkRecorder recorder;
        const std::vector<SheetPosition> positions = GridPositions(1, 1, 20, 30, 100, 150, 0);
        MarkSheet sheet = SheetOf(positions, 1, 1, DRect(0, 0, 140, 200));
        sheet.title = "Job:Impo";
        sheet.sheetNumber = 3;
        // The sheet holds just the address, so the caller's list must live until Draw has
        // returned.
        sheet.colourants = &colourants;
        marks.UpdateFont();
        marks.Draw(nullptr, nullptr, nullptr, back, oneSided, DPoint(), sheet, 0, false, true);
        wxString line;
        // Marks of other kinds are passed over. The pieces are joined with nothing between them,
        // so each blank and each " | " must come from the posted texts themselves.
        for (const PostedMark& mark : recorder.posted)
            if (mark.kind == PostedMark::Text)
                line += mark.text;
        return line;
    }
};

} // namespace

TEST_F(JoinedInfoLine, ReadsAsOneLine)
{
    ColourantList colourants;
    colourants.Add("Cyan", true, wxColour(0, 255, 255));
    colourants.Add("Magenta", true, wxColour(255, 0, 255));
    colourants.Add("Yellow", true, wxColour(255, 255, 0));
    colourants.Add("Black", true, wxColour(0, 0, 0));
    // Added with false where the four before it have true; the "process only" case expects this
    // name to drop out and the others to stay.
    colourants.Add("PANTONE 123 C", false, wxColour(255, 200, 0));
    // With 3737 on, a two-sided sheet counts its sides: sheet 3 becomes 2 * 3 - 1 = 5 for the
    // front and 2 * 3 = 6 for the back. Without that option, or on a one-sided sheet, the number
    // stays 3 and no side is named.
    const InfoCase cases[] = {
        {"one-sided", {}, false, true, "Job:Impo | Sheet 3 | Cyan Magenta Yellow Black PANTONE 123 C"},
        {"two-sided, sides alike", {}, true, false, "Job:Impo | Sheet 3 | Cyan Magenta Yellow Black PANTONE 123 C"},
        {"two-sided, front apart", {{3737, true}}, false, false,
         "Job:Impo | Sheet 5 front | Cyan Magenta Yellow Black PANTONE 123 C"},
        {"two-sided, back apart", {{3737, true}}, true, false,
         "Job:Impo | Sheet 6 back | Cyan Magenta Yellow Black PANTONE 123 C"},
        {"one-sided, sides apart", {{3737, true}}, false, true,
         "Job:Impo | Sheet 3 | Cyan Magenta Yellow Black PANTONE 123 C"},
        {"process only", {{3720, true}}, false, true, "Job:Impo | Sheet 3 | Cyan Magenta Yellow Black"},
        {"names alone", {{3790, false}, {3781, false}}, false, true, "Cyan Magenta Yellow Black PANTONE 123 C"},
    };
    for (const InfoCase& c : cases) {
        // New settings for each case, so that an option switched by one does not reach the next.
        MarksSettings marks;
        marks.SetOption(3761, true);  // info line
        marks.SetOption(3779, false); // no date: the line stays the same
        // Runs after the common options, so a case could also override those.
        for (const auto& [id, on] : c.options)
            marks.SetOption(id, on);
        EXPECT_EQ(Posted(marks, colourants, c.back, c.oneSided).utf8_string(), c.text) << c.name;
    }
}

// The texts the windows and boxes join, with the same joins as the code that shows them.
TEST_F(EnglishFile, WindowTextsReadAsEnglishSentences)
{
    const wxString path = "/jobs/cover.pdf";
    // Filled inside the test, after SetUp has loaded the language; a table at namespace scope
    // would call LangText too early. The joins are repeated here by hand, so a changed join in the
    // place that "where" names has to be copied into its entry, or the test goes on checking the
    // old one.
    const struct {
        const char* where;
        wxString joined;
        const char* expected;
    } cases[] = {
        {"progress dialog (host/hostevents.cpp)", LangText("MSG/GENERERROR") + wxString::Format("%i", 2),
         "Errors so far: 2"},
        {"blank page's large label (engine/positiondrawing.cpp)",
         wxString::Format("%i", 3) + LangText("DRAW/EMPTYPAGE"), "3 (blank)"},
        {"page caption from the end (engine/positiondrawing.cpp)",
         "(" + wxString::Format("%i", 3) + LangText("DRAW/FROMEND") + ")", "(3 from the end)"},
        {"last page caption (engine/positiondrawing.cpp)", "(" + LangText("DRAW/LAST") + ")", "(last)"},
        {"page caption (engine/positiondrawing.cpp)",
         "(" + wxString::Format("%s%i%s", LangText("DRAW/PAGENUMBEF"), 3, LangText("DRAW/PAGENUMAFT")) + ")",
         "(Page 3)"},
        {"more pages (model/sourceverification.cpp)",
         LangText("MSG/FILEMOREPAGES1") + path + LangText("MSG/FILEMOREPAGES2"),
         "The file\n/jobs/cover.pdf\nhas more pages than the job uses. Add the new pages to the job?"},
        {"fewer pages (model/sourceverification.cpp)",
         LangText("MSG/FILELESSPAGES1") + path + LangText("MSG/FILELESSPAGES2"),
         "The file\n/jobs/cover.pdf\nhas fewer pages than the job uses. Remove the missing pages from the job?"},
        {"file not found (model/missingfileresolver.cpp)",
         LangText("MSG/FILENOTFOUND1") + path + LangText("MSG/FILENOTFOUND2"),
         "The file\n/jobs/cover.pdf\nwas not found. Find it?"},
        {"another file found (model/missingfileresolver.cpp)",
         LangText("MSG/ANOTHERFILEFOUND1") + path + LangText("MSG/ANOTHERFILEFOUND2") + "/old/cover.pdf" +
             LangText("MSG/ANOTHERFILEFOUND3"),
         "The file\n/jobs/cover.pdf\nwas not found, but this file was found:\n/old/cover.pdf\nUse the file that "
         "was found?"},
        {"save question (app/impocontrollerfiles.cpp)", LangText("MSG/SAVE1") + "cover.trv" + LangText("MSG/SAVE2"),
         "Save the changes to\ncover.trv?"},
        {"creep on the sheet (engine/impocommands.cpp)",
         LangText("THICKNESS/CORRINFO") + FormatDecimal(0.25, 3) + GetUnitSuffix(kUnitMillimetre),
         "Shift on this sheet: 0.25 mm"},
        {"group's pages (dialogs/pageslist.cpp)",
         LangText("PAGES/INFO1") + wxString::Format("%i", 12) + LangText("PAGES/INFO2") + wxString::Format("%i", 8),
         "Pages: 12, in this imposition: 8"},
        {"selected pages (dialogs/pageslistproperties.cpp)", wxString::Format("%i", 5) + LangText("PAGES/COUNTSEL"),
         "5 pages selected"},
        {"a few selected pages (dialogs/pageslistproperties.cpp)",
         wxString::Format("%i", 3) + LangText("PAGES/COUNTSEL234"), "3 pages selected"},
        {"thumbnail caption (dialogs/pageslist.cpp)", wxString::Format("%s%i", LangText("PAGES/PDF"), 4), "p. 4"},
        {"page window title (dialogs/pagesframe.cpp)", LangText("PAGES/TITLEGROUP") + "B", "Pages B"},
        {"check palette status (palettes/checkframe.cpp)",
         LangText("CHECK/ERRORSTATB") + wxString::Format("%i", 1) + ", " + LangText("CHECK/WARNINGSTATB") +
             wxString::Format("%i", 2),
         "Errors: 1, Warnings: 2"},
        {"new imposition (model/impolist.cpp)", wxString::Format("%s%i", LangText("NEWIMPONAME"), 2),
         "Imposition 2"},
        {"navigation (mainwindow/navigationpanel.cpp)", wxString::Format("%i %s %i", 2, LangText("NAVIG/FROM"), 7),
         "2 of 7"},
        {"menu entry for a group (mainwindow/mainframemenus.cpp)", LangText("MNU/FILE/APPENDGROUP") + "B",
         "Append pages to group B"},
        {"undo entry (mainwindow/mainframemenus.cpp)", LangText("UNDO") + " " + LangText("UNDO/ALIGNPAGE"),
         "Undo Page assignment"},
        {"marks setting name (palettes/markssettingspanel.cpp)", LangText("MSG/MARKSSETTINGEXIST") + "Proof",
         "These marks settings are saved already under the name Proof"},
    };
    // A failed comparison does not end the loop, so one run reports all the broken sentences, each
    // with the place that shows it.
    for (const auto& c : cases)
        EXPECT_EQ(c.joined.utf8_string(), c.expected) << c.where;
}

// Texts that stand alone in a box: a question box asks, a box with OK only does not, a title
// names the box.
TEST_F(EnglishFile, BoxTextsFitTheirBoxes)
{
    // Of the messages made of two parts, only the second is listed, because the question stands at
    // the end, after the path.
    const char* const questions[] = {"MSG/ERRMODE", "MSG/OPENTEMPLATE", "MSG/PDFCHANGE", "MSG/PDFCHANGESIZE",
                                     "MSG/FILEMOREPAGES2", "MSG/FILELESSPAGES2", "MSG/SWITCHBOOKLET",
                                     "MSG/DELETEPAGE", "MSG/ASSIGNTOSELECTEDPOS", "SHEETDET/EXIST"};
    // Looks for the mark anywhere in the text, so a question followed by a further sentence passes
    // too.
    for (const char* key : questions)
        EXPECT_NE(LangText(key).Find('?'), wxNOT_FOUND) << key << " sits in a question box: " << LangText(key);
    const char* const statements[] = {"MSG/NEEDUPDATE", "MSG/VERIFYIMPO", "MSG/VERIFYNEEDUPDATE",
                                      "MSG/VERIFYUPDATED", "MSG/VERIFYNONEEDUPDATE", "MSG/NOPDF"};
    // The reverse check: a question mark here would ask something that a box with a single button
    // cannot answer.
    for (const char* key : statements)
        EXPECT_EQ(LangText(key).Find('?'), wxNOT_FOUND) << key << " sits in a box with OK only: " << LangText(key);
    // Titles are compared as a whole, since the presence or absence of a question mark would not
    // show whether they name their box.
    const struct {
        const char* key;
        const char* expected;
    } titles[] = {{"MSG/VERIFYINFO", "Source files"}, {"MSG/EXPORTTITLE", "Generation finished"}};
    for (const auto& t : titles)
        EXPECT_EQ(LangText(t.key).utf8_string(), t.expected) << t.key;
    // The preference's tip names the check box of the boxes as the boxes show it.
    EXPECT_NE(LangText("PREF/RESETTIP").Find("\"" + LangText("NEXTNOSHOW") + "\""), wxNOT_FOUND)
        << LangText("PREF/RESETTIP");
}
