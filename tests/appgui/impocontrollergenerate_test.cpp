#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"
#include "model/usagekeys.h"
#include "tests/appgui/controllertestsupport.h"
#include "tests/model/filepagehost.h"

namespace {

// Plays the host and the user: every request of a generation lands in one list, as the
// request codes the bridge would post (runs of mark elements as one "2032"), and every
// question is answered from a script.
class GenerationTest : public ControllerTest {
protected:
    GenerationTest()
    {
        m_host.beginGeneration = [this] { requests.push_back("2027"); };
        m_host.newSheetPage = [this](const DPoint&, const DSize&, const DRect&, const DRect&) {
            requests.push_back("2028");
        };
        m_host.placePage = [this](const DPoint&, const SourcePage& page, const DPoint&, const DPoint&, double, int,
                                  const DRect&) { requests.push_back("2029 p" + std::to_string(page.GetPageNumber())); };
        m_host.addLine = [this](int, const DPoint&, const DPoint&, double, double, const CmykColour&) { Mark(); };
        m_host.addShape = [this](int, const DPoint&, const DPoint&, double, double, const CmykColour&,
                                 const CmykColour&, bool, bool) { Mark(); };
        m_host.addText = [this](const DPoint&, const wxString&, const DPoint&, const wxString&, double,
                                const CmykColour&, int, bool) { Mark(); };
        m_host.finishOutput = [this](const wxString& name) { requests.push_back("2030 " + name.ToStdString()); };
        m_host.endGeneration = [this] { requests.push_back("2031"); };
        m_previous = SetUserQueryHandler([this](const UserQuery& query) {
            asked.push_back(query);
            if (answers.empty())
                return static_cast<int>(kAnswerOk);
            const int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
        Controller().PushUndo("start", true);
    }
    ~GenerationTest() override { SetUserQueryHandler(m_previous); }

    ImpoList& List() { return Controller().GetImpoList(); }

    // One-sided impositions named as given, each of one position, and pages of group 0 for
    // all of them: every imposition gets one sheet per page.
    void MakeJob(const std::vector<std::string>& names, int pageCount)
    {
        for (size_t i = 1; i < names.size(); ++i)
            List().AddImpo(-1);
        std::vector<int> keys;
        for (int k = 0; k < List().GetCount(); ++k)
            keys.push_back(List().GetImpoAt(k)->GetKey());
        keys.push_back(kCommonUsageKey);
        AddSourcePages(Controller().GetPageSources(), 0, pageCount, keys, m_pageBox, m_pdfPath);
        Impo* impo = List().GetFirstImpo();
        for (const std::string& name : names) {
            impo->SetName(name);
            impo->oneSided = true;
            impo->autoMargins = false;
            EXPECT_TRUE(impo->SetGridSize(1, 1, false));
            impo = List().GetNextImpo(impo->GetKey());
        }
    }

    // The requests of one document of one page.
    static std::vector<std::string> Document(const std::string& name, std::initializer_list<int> pages)
    {
        std::vector<std::string> document{"2027"};
        for (int page : pages)
            document.insert(document.end(), {"2028", "2029 p" + std::to_string(page)});
        document.push_back("2030 " + name);
        return document;
    }

    static std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
    {
        std::vector<std::string> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }

    std::vector<std::string> requests;
    std::vector<UserQuery> asked;
    std::vector<int> answers;
    FilePageHost m_host;
    wxString m_pdfPath = "/src/pages.pdf";
    DRect m_pageBox = DRect(0, 0, 100, 150);

private:
    void Mark()
    {
        if (requests.empty() || requests.back() != "2032")
            requests.push_back("2032");
    }

    UserQueryHandler m_previous;
};

TEST_F(GenerationTest, OneImpositionIsGeneratedWithoutAQuestion)
{
    MakeJob({"Only"}, 2);
    EXPECT_TRUE(Controller().Generate());
    EXPECT_TRUE(asked.empty());
    // A single imposition's title is the job's name alone.
    const std::string name = (LangText("NONAME") + ".pdf").ToStdString();
    EXPECT_EQ(requests, Join({Document(name, {1, 2}), {"2031"}}));
    EXPECT_EQ(Controller().GetUndoCount(), 1);
}

struct ChoiceCase {
    const char* name;
    int answer;
    std::vector<std::string> (*expected)(const std::string& job);
};

void PrintTo(const ChoiceCase& c, std::ostream* out)
{
    *out << c.name;
}

class GenerationChoiceTest : public GenerationTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(GenerationChoiceTest, RequestSequenceFollowsTheChoice)
{
    const ChoiceCase& c = GetParam();
    MakeJob({"First", "Second.PDF", "Third"}, 1);
    List().SetCurrentImpo(List().GetImpoAt(1)->GetKey(), false);
    answers = {c.answer};
    EXPECT_TRUE(Controller().Generate()) << c.name;
    ASSERT_EQ(asked.size(), 1u) << c.name;
    const UserQuery& query = asked[0];
    EXPECT_EQ(query.messageNumber, 9);
    EXPECT_TRUE(query.showDontAskAgain);
    EXPECT_EQ(query.buttons, 0);
    ASSERT_EQ(query.extraButtons.size(), 4u);
    EXPECT_EQ(query.extraButtons[0], LangText("MSG/ONLYACTUAL"));
    EXPECT_EQ(query.extraButtons[1], LangText("MSG/SEPARATEPDF"));
    EXPECT_EQ(query.extraButtons[2], LangText("MSG/ONEPDF"));
    EXPECT_EQ(query.extraButtons[3], LangText("CANCEL"));
    EXPECT_EQ(query.excludedAnswer, wxImpoController::kCancelGeneration);
    EXPECT_EQ(query.message, LangText("MSG/MOREIMPO"));
    EXPECT_EQ(requests, c.expected(LangText("NONAME").ToStdString())) << c.name;
}

std::vector<std::string> OnlyCurrent(const std::string& job)
{
    return {"2027", "2028", "2029 p1", "2030 " + job + " - Second.PDF", "2031"};
}

std::vector<std::string> Separate(const std::string& job)
{
    return {"2027", "2028", "2029 p1", "2030 " + job + " - First.pdf",
            "2027", "2028", "2029 p1", "2030 " + job + " - Second.PDF",
            "2027", "2028", "2029 p1", "2030 " + job + " - Third.pdf", "2031"};
}

std::vector<std::string> OnePdf(const std::string& job)
{
    return {"2027", "2028", "2029 p1", "2028", "2029 p1", "2028", "2029 p1", "2030 " + job + ".pdf", "2031"};
}

std::vector<std::string> Nothing(const std::string&)
{
    return {};
}

INSTANTIATE_TEST_SUITE_P(Table, GenerationChoiceTest, testing::Values(
    ChoiceCase{"only the current", wxImpoController::kOnlyCurrent, OnlyCurrent},
    ChoiceCase{"separate documents", wxImpoController::kSeparatePdfs, Separate},
    ChoiceCase{"one document", wxImpoController::kOnePdf, OnePdf},
    ChoiceCase{"cancel", wxImpoController::kCancelGeneration, Nothing},
    // A box closed without one of the choices, or refused while the GUI is busy.
    ChoiceCase{"closed box", kAnswerCancel, Nothing},
    ChoiceCase{"no answer", 0, Nothing},
    ChoiceCase{"an extra button beyond the four", 6004, Nothing}));

TEST_F(GenerationTest, RememberedChoiceIsUsedWithoutAsking)
{
    MakeJob({"First", "Second"}, 1);
    RememberedAnswers::Set(9, wxImpoController::kOnePdf);
    EXPECT_TRUE(Controller().Generate());
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(requests.front(), "2027");
    EXPECT_EQ(requests.back(), "2031");
}

TEST_F(GenerationTest, OneDocumentIsNamedAfterTheJobWithoutItsExtension)
{
    EXPECT_EQ(wxImpoController::OutputName("Brochure"), "Brochure.pdf");
    EXPECT_EQ(wxImpoController::OutputName("Brochure.PDF"), "Brochure.PDF");
    EXPECT_EQ(wxImpoController::OutputName("Brochure.pdf"), "Brochure.pdf");
    EXPECT_EQ(wxImpoController::OutputName("Brochure.trv"), "Brochure.trv.pdf");
    EXPECT_EQ(wxImpoController::OutputName("pdf"), "pdf.pdf");
}

TEST_F(GenerationTest, CloseAfterExportFollowsThePreference)
{
    Controller().SetCloseAfterGenerate(true);
    MakeJob({"Only"}, 1);
    frame.log.clear();
    ASSERT_TRUE(Controller().Generate());
    EXPECT_NE(std::find(frame.log.begin(), frame.log.end(), "close after export"), frame.log.end());
    EXPECT_EQ(frame.log.front(), "reset generation");

    Controller().SetCloseAfterGenerate(false);
    frame.log.clear();
    ASSERT_TRUE(Controller().Generate());
    EXPECT_EQ(std::find(frame.log.begin(), frame.log.end(), "close after export"), frame.log.end());
}

struct SheetRoomCase {
    const char* name;
    double sheetWidth, sheetHeight;
    int answer;
    bool asks, generates;
};

void PrintTo(const SheetRoomCase& c, std::ostream* out)
{
    *out << c.name;
}

class MarksBeyondSheetTest : public GenerationTest, public testing::WithParamInterface<SheetRoomCase> {};

// Trim marks need 8 mm beyond the grid. A sheet just the grid's size cuts them off: the user
// is told which marks and may cancel; with room for them nothing is asked.
TEST_P(MarksBeyondSheetTest, MarksBeyondTheSheetAreToldBeforeGenerating)
{
    const SheetRoomCase& c = GetParam();
    MakeJob({"Only"}, 1);
    Impo* impo = List().GetFirstImpo();
    impo->GetMarks().SetOption(ControlId::kTrimMarks, true);
    impo->autoSheetSize = false;
    impo->sheetRect = DRect(0, 0, c.sheetWidth, c.sheetHeight);
    impo->SetLayoutValid(false);
    answers = {c.answer};

    EXPECT_TRUE(Controller().Generate());
    ASSERT_EQ(asked.size(), c.asks ? 1u : 0u);
    if (c.asks) {
        EXPECT_EQ(asked[0].message, LangText("MSG/MARKSOFFSHEET1") + "\n" + LangText("MARKSDET/TRIM") +
                                        LangText("MSG/MARKSOFFSHEET2"));
        EXPECT_EQ(asked[0].buttons, kAnswerOk | kAnswerCancel);
    }
    EXPECT_EQ(!requests.empty(), c.generates);
}

INSTANTIATE_TEST_SUITE_P(Table, MarksBeyondSheetTest, testing::Values(
    SheetRoomCase{"sheet of the grid's size, cancelled", 100, 150, kAnswerCancel, true, false},
    SheetRoomCase{"sheet of the grid's size, generated anyway", 100, 150, kAnswerOk, true, true},
    SheetRoomCase{"room for the marks", 120, 170, kAnswerCancel, false, true}));

struct PagesOffSheetCase {
    const char* name;
    double scalePercent;
    bool fixedSheet;
    int answer;
    // The positions the box names, "" when nothing is asked.
    const char* named;
    bool generates;
};

void PrintTo(const PagesOffSheetCase& c, std::ostream* out)
{
    *out << c.name;
}

class PagesOffSheetTest : public GenerationTest, public testing::WithParamInterface<PagesOffSheetCase> {};

// Two A4 pages side by side on a sheet of 420 x 297 mm: scaled so that most of each lies
// beyond the sheet, the PDF was called made with its pages and boxes cut to the sheet. The
// user is told which positions and may cancel; an automatic sheet grows round its pages.
TEST_P(PagesOffSheetTest, PagesMostlyBeyondAFixedSheetAreToldBeforeGenerating)
{
    const PagesOffSheetCase& c = GetParam();
    m_pageBox = DRect(0, 0, 210, 297);
    MakeJob({"Only"}, 2);
    Impo* impo = List().GetFirstImpo();
    ASSERT_TRUE(impo->SetGridSize(1, 2, false));
    impo->scaleOn = true;
    impo->userScale = c.scalePercent / 100;
    impo->autoSheetSize = !c.fixedSheet;
    if (c.fixedSheet)
        impo->sheetRect = DRect(0, 0, 420, 297);
    impo->SetLayoutValid(false);
    answers = {c.answer};

    EXPECT_TRUE(Controller().Generate());
    const std::string named = c.named;
    ASSERT_EQ(asked.size(), named.empty() ? 0u : 1u);
    if (!named.empty()) {
        wxString title;
        impo->GetTitle(title);
        wxString line = LangText("MSG/PAGESOFFSHEET2");
        line.Replace("%list", named);
        line.Replace("%name", title);
        EXPECT_EQ(asked[0].message, LangText("MSG/PAGESOFFSHEET1") + "\n" + line + LangText("MSG/MARKSOFFSHEET2"));
        EXPECT_EQ(asked[0].buttons, kAnswerOk | kAnswerCancel);
        EXPECT_EQ(asked[0].title, LangText("MSG/WARNING"));
    }
    EXPECT_EQ(!requests.empty(), c.generates);
}

INSTANTIATE_TEST_SUITE_P(Table, PagesOffSheetTest, testing::Values(
    PagesOffSheetCase{"100 % on the fixed sheet", 100, true, kAnswerCancel, "", true},
    PagesOffSheetCase{"120 %: most of each page on the sheet", 120, true, kAnswerCancel, "", true},
    PagesOffSheetCase{"200 %, cancelled", 200, true, kAnswerCancel, "1, 2", false},
    PagesOffSheetCase{"200 %, generated anyway", 200, true, kAnswerOk, "1, 2", true},
    PagesOffSheetCase{"5000 %, cancelled", 5000, true, kAnswerCancel, "1, 2", false},
    PagesOffSheetCase{"200 % on the automatic sheet", 200, false, kAnswerCancel, "", true}));

struct OutputRangeCase {
    const char* name;
    double pageWidth, pageHeight;
    // The imposition's scale in percent; 0 for none.
    double scalePercent;
    // A sheet of this width in mm, or an automatic sheet when 0.
    double sheetWidth;
    // What the box names: a length further out than 32767 pt, a sheet longer than 14400 pt,
    // or nothing, and the PDF is made.
    const char* fault;
};

void PrintTo(const OutputRangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class OutputRangeTest : public GenerationTest, public testing::WithParamInterface<OutputRangeCase> {};

// Sheets and page boxes are written as 16.16 fixed-point points: a length beyond 32767 pt
// would be written clamped or wrapped round, and a sheet beyond 14400 pt is no PDF page.
// Such a run posts nothing, and a box names the imposition and the length.
TEST_P(OutputRangeTest, LengthsThePdfCannotHoldStopTheGeneration)
{
    const OutputRangeCase& c = GetParam();
    m_pageBox = DRect(0, 0, c.pageWidth, c.pageHeight);
    MakeJob({"Only"}, 2);
    Impo* impo = List().GetFirstImpo();
    if (c.scalePercent > 0) {
        impo->scaleOn = true;
        impo->userScale = c.scalePercent / 100;
    }
    if (c.sheetWidth > 0) {
        impo->autoSheetSize = false;
        impo->sheetRect = DRect(0, 0, c.sheetWidth, 400);
    }
    impo->SetLayoutValid(false);

    EXPECT_TRUE(Controller().Generate());
    if (std::string(c.fault).empty()) {
        EXPECT_TRUE(asked.empty());
        EXPECT_FALSE(requests.empty());
        return;
    }
    EXPECT_TRUE(requests.empty());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].buttons, kAnswerOk);
    EXPECT_EQ(asked[0].title, LangText("MSG/ERROR"));
    const bool sheet = std::string(c.fault) == "sheet";
    wxString title;
    impo->GetTitle(title);
    const wxString head =
        LangText("MSG/BEYONDPDF1") + title + LangText(sheet ? "MSG/SHEETBEYONDPDF2" : "MSG/BEYONDPDF2");
    const wxString tail = LangText(sheet ? "MSG/SHEETBEYONDPDF3" : "MSG/BEYONDPDF3");
    const wxString& text = asked[0].message;
    ASSERT_TRUE(text.StartsWith(head)) << text;
    ASSERT_TRUE(text.EndsWith(" pt" + tail)) << text;
    double named = 0;
    ASSERT_TRUE(text.Mid(head.length(), text.length() - head.length() - tail.length() - 3).ToCDouble(&named)) << text;
    EXPECT_GT(std::fabs(named), sheet ? 14400.0 : 32767.0) << text;
}

// A4 is 210 x 297 mm: at 1000 % its height is 8419 pt, at 5000 % 42,094 pt, and the automatic
// sheet would have to be as long. On a sheet of 400 mm the centred pages at 10000 % begin
// 14,650 mm (41,528 pt) above the sheet's top.
INSTANTIATE_TEST_SUITE_P(Table, OutputRangeTest, testing::Values(
    OutputRangeCase{"A4 at 100 %", 210, 297, 0, 0, ""},
    OutputRangeCase{"A4 at 1000 % on the automatic sheet", 210, 297, 1000, 0, ""},
    OutputRangeCase{"A4 at 5000 %", 210, 297, 5000, 0, "sheet"},
    OutputRangeCase{"A4 at 10000 %", 210, 297, 10000, 0, "sheet"},
    OutputRangeCase{"A4 at 100000 %", 210, 297, 100000, 0, "sheet"},
    OutputRangeCase{"A4 at the largest scale", 210, 297, 480000, 0, "sheet"},
    OutputRangeCase{"A4 at 10000 % on a sheet of 400 mm", 210, 297, 10000, 400, "fixed"},
    OutputRangeCase{"the longest sheet (200 inches)", 100, 150, 0, 5080, ""},
    OutputRangeCase{"a sheet longer than that", 100, 150, 0, 5081, "sheet"}));

// Files of the job that the host must find: a file's content is its page count.
class GenerationSourcesTest : public GenerationTest {
protected:
    GenerationSourcesTest()
    {
        m_host.checkPages = [](PageSources&, SourceFileRegistry&, LengthUnit) { return true; };
    }

    wxString WriteFile(const TempDir& dir, const std::string& name, int pages)
    {
        std::ofstream(dir.File(name), std::ios::trunc) << pages;
        return dir.FileWx(name);
    }

    // The job's pages come from a file that is registered as it was when the job was made.
    void MakeJobOnFile(const wxString& path)
    {
        m_pdfPath = path;
        MakeJob({"Only"}, 2);
        Controller().GetPageSources().GetRegistry().Add(path, 2);
    }

    wxString PagePath() { return Controller().GetPageSources().GetGroup(0).GetPage(0).GetFileName(); }

    TempDir m_files;
    TempDir m_moved;
};

TEST_F(GenerationSourcesTest, MissingSourceIsOfferedForRelinkingAndNothingIsGenerated)
{
    const wxString old = WriteFile(m_files, "pages.pdf", 2);
    MakeJobOnFile(old);
    std::remove(m_files.File("pages.pdf").c_str());
    const wxString moved = WriteFile(m_moved, "renamed.pdf", 2);
    wxString offered;
    m_host.chooseFile = [&](const wxString& missing, wxString& chosen) {
        offered = missing;
        chosen = moved;
        return HostLink::FileChoice::Chosen;
    };
    ImpoJob* before = &Controller().GetJob();

    EXPECT_TRUE(Controller().Generate());
    EXPECT_EQ(offered, old);
    EXPECT_TRUE(requests.empty());
    // The job is the updated copy, with one undo step; the user is told to look at it.
    EXPECT_NE(&Controller().GetJob(), before);
    EXPECT_FALSE(Controller().GetJob().IsDetached());
    EXPECT_EQ(PagePath(), moved);
    EXPECT_EQ(Controller().GetUndoCount(), 2);
    wxString undoName;
    Controller().GetUndoName(undoName);
    EXPECT_EQ(undoName, LangText("UNDO/PAGEUPDATE"));
    EXPECT_FALSE(Controller().IsSaved());
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().message, LangText("MSG/VERIFYIMPO"));
    EXPECT_EQ(asked.back().title, LangText("MSG/WARNING"));

    // The next generation finds everything in place.
    asked.clear();
    EXPECT_TRUE(Controller().Generate());
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(requests.back(), "2031");
}

TEST_F(GenerationSourcesTest, MissingSourceNotReplacedStopsGenerationAndKeepsTheJob)
{
    const wxString old = WriteFile(m_files, "pages.pdf", 2);
    MakeJobOnFile(old);
    std::remove(m_files.File("pages.pdf").c_str());
    m_host.chooseFile = [](const wxString&, wxString&) { return HostLink::FileChoice::Declined; };
    ImpoJob* before = &Controller().GetJob();

    EXPECT_FALSE(Controller().Generate());
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(&Controller().GetJob(), before);
    EXPECT_EQ(PagePath(), old);
    EXPECT_EQ(Controller().GetUndoCount(), 1);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().message, LangText("MSG/NEEDUPDATE"));
    EXPECT_EQ(asked.back().title, LangText("MSG/ERROR"));
}

struct VerifyCase {
    const char* name;
    bool interactive;
    bool removeFile;
    HostLink::FileChoice choice;
    bool result;
    const char* message; // shown only when interactive
    bool replaced;
};

void PrintTo(const VerifyCase& c, std::ostream* out)
{
    *out << c.name;
}

class VerifySourcesTest : public GenerationSourcesTest, public testing::WithParamInterface<VerifyCase> {};

TEST_P(VerifySourcesTest, OutcomeIsShownOnlyWhenInteractive)
{
    const VerifyCase& c = GetParam();
    const wxString old = WriteFile(m_files, "pages.pdf", 2);
    MakeJobOnFile(old);
    if (c.removeFile)
        std::remove(m_files.File("pages.pdf").c_str());
    const wxString moved = WriteFile(m_moved, "renamed.pdf", 2);
    m_host.chooseFile = [&](const wxString&, wxString& chosen) {
        chosen = moved;
        return c.choice;
    };
    ImpoJob* before = &Controller().GetJob();

    EXPECT_EQ(Controller().VerifySources(c.interactive), c.result) << c.name;
    EXPECT_EQ(&Controller().GetJob() != before, c.replaced) << c.name;
    EXPECT_EQ(Controller().GetUndoCount(), c.replaced ? 2 : 1) << c.name;
    EXPECT_EQ(PagePath(), c.replaced ? moved : old) << c.name;
    // The missing-file questions are the model's own; the outcome is the controller's.
    std::vector<wxString> outcomes;
    for (const UserQuery& query : asked) {
        if (query.messageNumber == 3 && query.title != LangText("MSG/FILENOTFOUNDTITLE"))
            outcomes.push_back(query.message);
    }
    EXPECT_EQ(outcomes, c.interactive ? std::vector<wxString>{LangText(c.message)} : std::vector<wxString>{})
        << c.name;
    EXPECT_TRUE(requests.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, VerifySourcesTest, testing::Values(
    VerifyCase{"unchanged", true, false, HostLink::FileChoice::Chosen, true, "MSG/VERIFYNONEEDUPDATE", false},
    VerifyCase{"unchanged, quiet", false, false, HostLink::FileChoice::Chosen, true, "", false},
    VerifyCase{"relinked", true, true, HostLink::FileChoice::Chosen, true, "MSG/VERIFYUPDATED", true},
    VerifyCase{"relinked, quiet", false, true, HostLink::FileChoice::Chosen, true, "", true},
    VerifyCase{"not replaced", true, true, HostLink::FileChoice::Declined, false, "MSG/VERIFYNEEDUPDATE", false},
    VerifyCase{"not replaced, quiet", false, true, HostLink::FileChoice::Declined, false, "", false}));

} // namespace
