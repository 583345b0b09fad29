/*
 * Writes small PDFs into a temporary folder and checks what the PDF engine reads from them. Some
 * tests open a document and read one page's boxes directly; others send an open-source request
 * through Dispatch and then look at page group 0, the registry, the valid flag and the recorded
 * events. Those requests share the fixture's sources, registry and keys, and need group 0 created
 * beforehand. The engine hands back an open document for a path it already knows, so a test that
 * rewrites a file under the same name must close the read documents first.
 */
#include <cstdio>
#include <memory>
#include <regex>

#include <gtest/gtest.h>

#include "foundation/langtext.h"
#include "host/pdfengine.h"
#include "host/sourcereader.h"
#include "model/pagesources.h"
#include "model/pathkey.h"
#include "tests/host/enginetestsupport.h"
#include "tests/support/testpdfs.h"

namespace {

// Travels in the request and comes back in its done event, so comparing DoneTags() with it shows
// that a request was answered, and how often.
constexpr int kReaderTag = 41;

Fixed Pt(double points)
{
    return PointsToFixed(points);
}

// The order is left, top, right, bottom, while a PDF box array runs left, bottom, right, top: "10
// 20 590 780" becomes Rect(10, 780, 590, 20). The top is the larger number because y grows
// upwards. Bleed widths use the same order.
FixedRect Rect(double left, double top, double right, double bottom)
{
    FixedRect rect;
    rect.left = Pt(left);
    rect.top = Pt(top);
    rect.right = Pt(right);
    rect.bottom = Pt(bottom);
    return rect;
}

// Returns what the command wrote to standard output, joined from pieces of up to 511 characters.
// The exit status is dropped and a failed popen gives an empty string, so the caller has to check
// the text. The shell parses the command, which is why callers quote file names.
std::string RunCommand(const std::string& command)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    char buffer[512];
    while (pipe && fgets(buffer, sizeof buffer, pipe.get()))
        output += buffer;
    return output;
}

class SourceReaderTest : public EngineTest {
protected:
    PageSources m_sources{nullptr};
    SourceFileRegistry m_registry;
    // Handed over by address with each request, so a test sets it before OpenSource. Left empty,
    // the inserted pages get no usage keys.
    std::vector<int> m_keys;

    // Request 2026 as the GUI thread's wrapper fills it.
    void OpenSource(const wxString& path, int firstPage, int insertIndex, int groupId = 0)
    {
        PdfRequest request;
        request.tag = kReaderTag;
        request.path = path;
        // Counts from 0, unlike the page numbers kept in the group: first page 5 begins with page
        // number 6.
        request.page = firstPage;
        // The position in the group that the first page read takes; -1 adds the pages at the end.
        request.insertIndex = insertIndex;
        request.pageSources = &m_sources;
        request.registry = &m_registry;
        request.groupId = groupId;
        request.unit = kUnitPoint;
        request.impoKeys = &m_keys;
        // The request is a local and nothing waits after this call: the tests rely on the read
        // being finished and answered when Dispatch returns.
        PdfEngine::Dispatch(kRequestOpenSource, &request);
    }

    // Writes the same file name each time, so a second call within one test needs
    // CloseReadDocuments() first, or it gets the earlier document. False means that the open or
    // the box read failed.
    bool ReadOnePage(const TestPage& page, PdfPageDescription& read, const std::string& rootMediaBox = "")
    {
        WriteTestPdf(m_dir.File("one.pdf"), {page}, rootMediaBox);
        const Document document = PdfEngine::OpenSourceDocument(m_dir.FileWx("one.pdf"));
        return document && PdfEngine::ReadPageBoxes(document, 0, kUnitPoint, read);
    }

    const PageGroup& Group() const { return m_sources.GetGroup(0); }
};

struct BoxCase {
    const char* name;
    TestPage page;
    const char* rootMediaBox;
    FixedRect trim;  // left, top, right, bottom in points after the default matrix
    FixedRect bleed; // widths
    FixedRect media;
};

TEST_F(SourceReaderTest, BoxesAsTheDefaultMatrixShowsThem)
{
    // The strings of a TestPage are the media, crop, trim and bleed box; an empty one leaves that
    // box out. Bleed is the distance from trim to bleed box: trim "20 20 580 780" with bleed "11
    // 12 589 788" gives 20-11=9, 788-780=8, 589-580=9 and 20-12=8. A media box away from the
    // origin is moved there: "100 50 700 850" becomes 600 wide and 800 high.
    const BoxCase cases[] = {
        {"no trim or bleed box: trim is the crop box, no bleed",
         {"0 0 600 800", "10 20 590 780", "", "", 0, false}, "",
         Rect(10, 780, 590, 20), Rect(0, 0, 0, 0), Rect(0, 800, 600, 0)},
        {"no boxes but the media box",
         {"0 0 600 800", "", "", "", 0, false}, "",
         Rect(0, 800, 600, 0), Rect(0, 0, 0, 0), Rect(0, 800, 600, 0)},
        {"trim and bleed box",
         {"0 0 600 800", "", "20 20 580 780", "11 12 589 788", 0, false}, "",
         Rect(20, 780, 580, 20), Rect(9, 8, 9, 8), Rect(0, 800, 600, 0)},
        {"media box inherited from the page tree",
         {"", "", "", "", 0, false}, "0 0 500 700",
         Rect(0, 700, 500, 0), Rect(0, 0, 0, 0), Rect(0, 700, 500, 0)},
        {"media box away from the origin",
         {"100 50 700 850", "", "", "", 0, false}, "",
         Rect(0, 800, 600, 0), Rect(0, 0, 0, 0), Rect(0, 800, 600, 0)},
        {"turned a quarter: width and height swap",
         {"0 0 600 800", "", "", "", 90, false}, "",
         Rect(0, 600, 800, 0), Rect(0, 0, 0, 0), Rect(0, 600, 800, 0)},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        PdfEngine::CloseReadDocuments();
        PdfPageDescription read;
        ASSERT_TRUE(ReadOnePage(c.page, read, c.rootMediaBox));
        EXPECT_EQ(read.pdfTrimBox, c.trim);
        EXPECT_EQ(read.pdfBleed, c.bleed);
        EXPECT_EQ(read.pdfMediaBox, c.media);
        // The same boxes are also given as doubles in the unit asked for; these lines check that
        // they match the fixed-point ones. Top minus bottom is the positive height.
        EXPECT_DOUBLE_EQ(read.trimBox.GetWidth(), FixedToUnit(c.trim.right - c.trim.left, kUnitPoint));
        EXPECT_DOUBLE_EQ(read.trimBox.GetHeight(), FixedToUnit(c.trim.top - c.trim.bottom, kUnitPoint));
        EXPECT_DOUBLE_EQ(read.bleed.GetLeft(), FixedToUnit(c.bleed.left, kUnitPoint));
    }
    EXPECT_EQ(ErrorCount(), 0u);
}

// Takes the expected numbers from qpdf's own dump of the page object, so the command must be
// installed where the tests run. The half points in the boxes would show a reader that rounds to
// whole points.
TEST_F(SourceReaderTest, RawBoxesAgreeWithQpdf)
{
    const TestPage page{"0 0 612 792", "5 5 607 787", "30.5 40 581.5 752", "21.5 31 590.5 761", 0, false};
    WriteTestPdf(m_dir.File("raw.pdf"), {page});
    const std::string file = m_dir.File("raw.pdf").string();
    std::smatch match;
    const std::string pages = RunCommand("qpdf --show-pages '" + file + "'");
    // Finds the object number of page 1, which the next command needs to print the page's
    // dictionary. If qpdf gave nothing, the match fails here and the test stops.
    ASSERT_TRUE(std::regex_search(pages, match, std::regex(R"(page 1: (\d+) 0 R)"))) << pages;
    const std::string object = RunCommand("qpdf --show-object=" + match[1].str() + " '" + file + "'");

    PdfPageDescription read;
    const Document document = PdfEngine::OpenSourceDocument(m_dir.FileWx("raw.pdf"));
    ASSERT_TRUE(PdfEngine::ReadPageBoxes(document, 0, kUnitPoint, read));
    const std::regex number(R"(-?[0-9.]+)");
    for (const char* key : {"TrimBox", "BleedBox"}) {
        ASSERT_TRUE(std::regex_search(object, match, std::regex(std::string("/") + key + R"( \[ ([^\]]*)\])")))
            << object;
        std::vector<double> v;
        // A named copy, because the regex iterators point into this string and it must outlive the
        // loop.
        const std::string numbers = match[1].str();
        for (auto it = std::sregex_iterator(numbers.begin(), numbers.end(), number); it != std::sregex_iterator(); ++it)
            v.push_back(std::stod(it->str()));
        ASSERT_EQ(v.size(), 4u) << key;
        // v holds left, bottom, right, top, so the top is v[3]. The bleed is measured from the
        // trim box written above: 30.5-21.5, 761-752, 590.5-581.5 and 40-31, each 9.
        if (std::string(key) == "TrimBox")
            EXPECT_EQ(read.pdfTrimBox, Rect(v[0], v[3], v[2], v[1]));
        else
            EXPECT_EQ(read.pdfBleed, Rect(30.5 - v[0], v[3] - 752, v[2] - 581.5, 40 - v[1]));
    }
}

TEST_F(SourceReaderTest, SpotInksFollowTheProcessInks)
{
    PdfPageDescription read;
    TestPage page;
    page.spotInks = true;
    ASSERT_TRUE(ReadOnePage(page, read));
    const char* expected[] = {"Cyan", "Magenta", "Yellow", "Black", "Spot Gold", "Varnish", "Orange"};
    // Stops the test on a wrong count, so that the loop below does not ask for a name past the
    // end. Indexes 0 to 3 are the process inks, 4 to 6 the spot inks.
    ASSERT_EQ(read.colourants.GetCount(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(read.colourants.GetName(i), expected[i]);
        EXPECT_EQ(read.colourants.IsProcess(i), i < 4) << expected[i];
    }
}

TEST_F(SourceReaderTest, PageIndexOutsideTheDocumentReadsNothing)
{
    WritePlainPdf(m_dir.File("two.pdf"), 2);
    const Document document = PdfEngine::OpenSourceDocument(m_dir.FileWx("two.pdf"));
    PdfPageDescription read;
    // A value no read would give, to show that a refused read leaves the caller's description
    // untouched. With two pages the valid indexes are 0 and 1, so 2 is the first one past the end.
    read.pdfTrimBox = Rect(1, 2, 3, 4);
    EXPECT_FALSE(PdfEngine::ReadPageBoxes(document, 2, kUnitPoint, read));
    EXPECT_FALSE(PdfEngine::ReadPageBoxes(document, -1, kUnitPoint, read));
    EXPECT_EQ(read.pdfTrimBox, Rect(1, 2, 3, 4));
}

TEST_F(SourceReaderTest, ReadsFromTheFirstPageIntoTheInsertionPointWithEveryKey)
{
    WritePlainPdf(m_dir.File("four.pdf"), 4);
    WriteTestPdf(m_dir.File("eight.pdf"), std::vector<TestPage>(8, TestPage{"0 0 300 400", "", "", "", 0, false}));
    m_sources.CreateGroup(0);
    OpenSource(m_dir.FileWx("four.pdf"), 0, -1);
    ASSERT_EQ(Group().GetCount(), 4);

    // Set after the first read, so the pages of four.pdf stay without keys while those of
    // eight.pdf get all three.
    m_keys = {1, 2, 3};
    OpenSource(m_dir.FileWx("eight.pdf"), 5, 3);

    EXPECT_TRUE(m_sources.AreSourcesValid());
    EXPECT_EQ(DoneTags(), (std::vector<int>{kReaderTag, kReaderTag}));
    ASSERT_EQ(Group().GetCount(), 7);
    // Index 5 of eight.pdf starts at page number 6, so pages 6, 7 and 8 go in at position 3 and
    // push page 4 of the first file to position 6: 4 + 3 = 7 pages.
    const int expectedNumbers[] = {1, 2, 3, 6, 7, 8, 4};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Group().GetPage(i).GetPageNumber(), expectedNumbers[i]) << i;
    for (int i = 3; i < 6; ++i) {
        const SourcePage& page = Group().GetPage(i);
        EXPECT_EQ(page.GetFileName(), PathKey(m_dir.FileWx("eight.pdf")));
        EXPECT_EQ(page.GetUsageKeys(), (std::vector<int>{1, 2, 3})) << i;
        EXPECT_EQ(page.GetPdfMediaBox(), Rect(0, 400, 300, 0));
    }
    EXPECT_TRUE(Group().GetPage(0).GetUsageKeys().empty());
    // The registry keeps the page count of the whole file, 8, although the read took three pages.
    EXPECT_EQ(m_registry.GetPageCountOf(m_dir.FileWx("eight.pdf")), 8);
    EXPECT_EQ(m_registry.GetPageCountOf(m_dir.FileWx("four.pdf")), 4);
}

struct RefusedRead {
    const char* name;
    const char* file; // inside the test folder; empty: the viewer's active document
    int firstPage;
};

// These reads fail quietly: the flag turns false and the done event still comes, but no host error
// is posted. Whoever waits for the answer is therefore released in the refused case too.
TEST_F(SourceReaderTest, ReadsThatCannotBeDoneAreAnsweredNotValid)
{
    WritePlainPdf(m_dir.File("two.pdf"), 2);
    const RefusedRead cases[] = {
        {"a first page below 0 from a job file", "two.pdf", -1},
        {"no file", "missing.pdf", 0},
        {"no active document in the viewer", "", 0},
    };
    m_sources.CreateGroup(0);
    for (const RefusedRead& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the record, so that the tags and errors counted below belong to this case. The
        // flag is set to true next for the same reason: a false left by the previous case would
        // pass unnoticed.
        m_events.Take();
        m_sources.SetSourcesValid(true);
        OpenSource(*c.file ? m_dir.FileWx(c.file) : wxString(), c.firstPage, -1);
        EXPECT_FALSE(m_sources.AreSourcesValid());
        EXPECT_EQ(DoneTags(), std::vector<int>{kReaderTag});
        EXPECT_EQ(Group().GetCount(), 0);
        EXPECT_EQ(ErrorCount(), 0u);
    }
}

struct BadFile {
    const char* file;
    const char* why;   // in the message, after the file's name
    int pagesRead;     // before the read stopped
};

// Each is read twice: a document that failed is never reused, so the second read fails alike
// instead of taking what the first one left behind.
TEST_F(SourceReaderTest, FilesThatCannotBeReadAreReportedByNameEveryTime)
{
    WriteDeepPageTreePdf(m_dir.File("deep.pdf"), 40000);
    WriteLoopingPageTreePdf(m_dir.File("loop.pdf"));
    WriteRawPdf(m_dir.File("none.pdf"), {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Count 0 /Kids [] >>"});
    // Objects are numbered from 1 in list order, so the second kid, 4 0 R, is the font. The read
    // takes the first page, stops at the font and never reaches the third kid, hence one page
    // read.
    WriteRawPdf(m_dir.File("entry.pdf"), {"<< /Type /Catalog /Pages 2 0 R >>",
                                          "<< /Type /Pages /Count 3 /Kids [3 0 R 4 0 R 3 0 R] >>",
                                          "<< /Type /Page /MediaBox [0 0 200 300] >>", "<< /Type /Font >>"});
    std::filesystem::create_directory(m_dir.File("folder.pdf"));
    const BadFile cases[] = {
        {"deep.pdf", "levels deep", 0},  {"loop.pdf", "loops back on itself", 0},
        {"none.pdf", "has no pages", 0}, {"entry.pdf", "is not a page", 1},
        // The cause in the language file's words; the suite runs without a language, so its key.
        {"folder.pdf", "MSG/ISFOLDER", 0},
    };
    m_sources.CreateGroup(0);
    for (const BadFile& c : cases) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            SCOPED_TRACE(testing::Message() << c.file << ", attempt " << attempt);
            // Empties the group but leaves it in place, so one CreateGroup serves all attempts.
            // Without it the page of entry.pdf from the first attempt would be counted again in
            // the second.
            m_sources.Reset();
            m_sources.SetSourcesValid(true);
            m_events.Take();
            OpenSource(m_dir.FileWx(c.file), 0, -1);
            EXPECT_FALSE(m_sources.AreSourcesValid());
            EXPECT_EQ(DoneTags(), std::vector<int>{kReaderTag});
            EXPECT_EQ(Group().GetCount(), c.pagesRead);
            const std::vector<RecordedEvent> errors = m_events.Of(kEventHostError);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_TRUE(errors[0].text.Contains(m_dir.FileWx(c.file))) << errors[0].text;
            EXPECT_TRUE(errors[0].text.Contains(c.why)) << errors[0].text;
        }
    }
}

TEST_F(SourceReaderTest, ABrokenEntryNamesItsPage)
{
    // The kids are a reference, the bare number 7 and a reference, so the second entry is no page
    // at all. The message counts from 1 and names page 2.
    WriteRawPdf(m_dir.File("entry.pdf"), {"<< /Type /Catalog /Pages 2 0 R >>",
                                          "<< /Type /Pages /Count 3 /Kids [3 0 R 7 3 0 R] >>",
                                          "<< /Type /Page /MediaBox [0 0 200 300] >>"});
    m_sources.CreateGroup(0);
    OpenSource(m_dir.FileWx("entry.pdf"), 0, -1);
    ASSERT_EQ(ErrorCount(), 1u);
    EXPECT_TRUE(m_events.Of(kEventHostError)[0].text.StartsWith("Page 2 of \"" + m_dir.FileWx("entry.pdf") + "\""));
    // Not made up as a page of some default size.
    EXPECT_EQ(Group().GetCount(), 1);
    // The document's page count is registered as 3 even though the read stopped after one page.
    EXPECT_EQ(m_registry.GetPageCountOf(m_dir.FileWx("entry.pdf")), 3);
}

TEST_F(SourceReaderTest, AFailedReadIsNotReusedByTheNext)
{
    WritePlainPdf(m_dir.File("three.pdf"), 3);
    m_sources.CreateGroup(0);
    // Makes page reads of this one file fail although the file is sound, so the failure comes
    // after a successful open. The empty name further down switches this off again.
    m_host.Pdf().Table().FailPageReadsOf(m_dir.FileWx("three.pdf"));
    OpenSource(m_dir.FileWx("three.pdf"), 0, -1);
    EXPECT_FALSE(m_sources.AreSourcesValid());
    // Closed by the engine, not kept for the next read.
    EXPECT_EQ(m_host.Pdf().Table().Count(), 0u);

    // The file itself has not changed, so the success below shows that the document was opened
    // afresh.
    m_host.Pdf().Table().FailPageReadsOf(wxString());
    m_sources.Reset();
    OpenSource(m_dir.FileWx("three.pdf"), 0, -1);
    EXPECT_TRUE(m_sources.AreSourcesValid());
    EXPECT_EQ(Group().GetCount(), 3);
}

TEST_F(SourceReaderTest, AFileNameThatIsNoTextIsNeverTakenForTheActiveDocument)
{
    // Three pages here against two in the link's target: the page count tells which document was
    // read.
    WritePlainPdf(m_dir.File("shown.pdf"), 3);
    m_host.View().OpenDocument(m_dir.FileWx("shown.pdf"));
    // A link to a file whose name is Latin-1, not UTF-8.
    const std::filesystem::path target = m_dir.Path() / "caf\xE9.pdf";
    WritePlainPdf(target, 2);
    std::filesystem::create_symlink(target, m_dir.File("link.pdf"));
    const wxString link = m_dir.FileWx("link.pdf");
    // An empty path stands for the viewer's active document, so a name that cannot be turned into
    // text must not end up as an empty key.
    EXPECT_FALSE(PathKey(link).empty());

    m_sources.CreateGroup(0);
    OpenSource(link, 0, -1);
    EXPECT_TRUE(m_sources.AreSourcesValid());
    ASSERT_EQ(Group().GetCount(), 2);
    // The page carries the link's path as it was asked for, not the name of the target.
    EXPECT_EQ(Group().GetPage(0).GetFileName(), link);
    EXPECT_EQ(m_registry.GetPageCountOf(link), 2);
}

TEST_F(SourceReaderTest, ARealNumberRotationTurnsLikeAWholeOne)
{
    PdfPageDescription turned[2];
    const char* rotations[] = {"90", "90.0"};
    for (int i = 0; i < 2; ++i) {
        const std::string file = "turned" + std::to_string(i) + ".pdf";
        WriteTestPdfPages(m_dir.File(file), {std::string("<< /Type /Page /MediaBox [0 0 200 300] /Rotate ")
                                              + rotations[i] + " >>"});
        const Document document = PdfEngine::OpenSourceDocument(m_dir.FileWx(file));
        ASSERT_TRUE(document && PdfEngine::ReadPageBoxes(document, 0, kUnitPoint, turned[i]));
    }
    // Checked against numbers as well as against the other page, since two unturned pages would
    // also agree: 200 by 300 turned a quarter is 300 wide and 200 high.
    EXPECT_EQ(turned[1].pdfTrimBox, Rect(0, 200, 300, 0));
    EXPECT_EQ(turned[1].pdfTrimBox, turned[0].pdfTrimBox);
    EXPECT_EQ(turned[1].pdfMediaBox, turned[0].pdfMediaBox);
}

// A first page equal to the page count is an empty range, not a mistake: nothing is inserted, the
// sources stay valid and the file is still registered. A first page below 0 is refused instead.
TEST_F(SourceReaderTest, FirstPageAtTheEndReadsNothingAndSucceeds)
{
    WritePlainPdf(m_dir.File("two.pdf"), 2);
    m_sources.CreateGroup(0);
    OpenSource(m_dir.FileWx("two.pdf"), 2, -1);
    EXPECT_TRUE(m_sources.AreSourcesValid());
    EXPECT_EQ(Group().GetCount(), 0);
    EXPECT_EQ(m_registry.GetPageCountOf(m_dir.FileWx("two.pdf")), 2);
}

TEST_F(SourceReaderTest, EmptyPathReadsTheViewersActiveDocument)
{
    WritePlainPdf(m_dir.File("shown.pdf"), 3);
    m_host.View().OpenDocument(m_dir.FileWx("shown.pdf"));
    m_sources.CreateGroup(0);
    OpenSource(wxString(), 0, -1);
    EXPECT_TRUE(m_sources.AreSourcesValid());
    ASSERT_EQ(Group().GetCount(), 3);
    // The pages are stored under the shown document's real path, not under the empty one of the
    // request.
    EXPECT_EQ(Group().GetPage(2).GetFileName(), PathKey(m_dir.FileWx("shown.pdf")));
}

TEST_F(SourceReaderTest, PathsDifferingInCaseAreTwoDocuments)
{
    // Needs a file system that tells case apart; elsewhere the second write would replace the
    // first file. The different page counts show that each handle leads to its own file.
    WritePlainPdf(m_dir.File("Book.pdf"), 2);
    WritePlainPdf(m_dir.File("book.pdf"), 5);
    const Document upper = PdfEngine::OpenSourceDocument(m_dir.FileWx("Book.pdf"));
    const Document lower = PdfEngine::OpenSourceDocument(m_dir.FileWx("book.pdf"));
    ASSERT_TRUE(upper);
    ASSERT_TRUE(lower);
    EXPECT_NE(upper, lower);
    EXPECT_EQ(m_host.Model().PageCount(upper), 2);
    EXPECT_EQ(m_host.Model().PageCount(lower), 5);
    // Opening the second file must not have displaced the first: the same path still gives the
    // same document.
    EXPECT_EQ(PdfEngine::OpenSourceDocument(m_dir.FileWx("Book.pdf")), upper);
}

TEST_F(SourceReaderTest, NonAsciiPathOpens)
{
    const std::string name = u8"příliš žluťoučký kůň.pdf";
    // The name is converted from UTF-8 explicitly on both the file system's and the toolkit's
    // side, so the result does not hang on the locale.
    WritePlainPdf(m_dir.Path() / std::filesystem::u8path(name), 3);
    const wxString path = wxString::FromUTF8((m_dir.Path() / std::filesystem::u8path(name)).u8string());
    m_sources.CreateGroup(0);
    OpenSource(path, 0, -1);
    EXPECT_TRUE(m_sources.AreSourcesValid());
    ASSERT_EQ(Group().GetCount(), 3);
    EXPECT_EQ(Group().GetPage(0).GetFileName(), PathKey(path));
    EXPECT_EQ(m_registry.GetPageCountOf(path), 3);
}

TEST_F(SourceReaderTest, SamePathOpensOnce)
{
    WritePlainPdf(m_dir.File("a.pdf"), 1);
    const Document first = PdfEngine::OpenSourceDocument(m_dir.FileWx("a.pdf"));
    // The same file spelled with an extra "/./": paths are compared after normalizing, so the
    // table holds one document.
    const Document again = PdfEngine::OpenSourceDocument(m_dir.Path().wstring() + L"/./a.pdf");
    EXPECT_EQ(first, again);
    EXPECT_EQ(m_host.Pdf().Table().Count(), 1u);
}

} // namespace

// A page has the size other readers give it: its unit scales every box.
TEST_F(SourceReaderTest, AUserUnitScalesEveryBox)
{
    WriteTestPdfPages(m_dir.File("unit.pdf"), {"<< /Type /Page /MediaBox [0 0 260 360] /TrimBox [10 10 250 350] "
                                               "/UserUnit 2 >>"});
    PdfPageDescription read;
    const Document document = PdfEngine::OpenSourceDocument(m_dir.FileWx("unit.pdf"));
    ASSERT_TRUE(document && PdfEngine::ReadPageBoxes(document, 0, kUnitPoint, read));
    // With a unit of 2 the media box of 260 by 360 becomes 520 by 720 points, and the trim box 10
    // 10 250 350 becomes 20 20 500 700, which is 480 wide.
    EXPECT_EQ(read.pdfMediaBox, Rect(0, 720, 520, 0));
    EXPECT_EQ(read.pdfTrimBox, Rect(20, 700, 500, 20));
    EXPECT_DOUBLE_EQ(read.trimBox.GetWidth(), 480);
}

// Boxes the engine cannot keep, or that leave nothing to impose, refuse the page by its
// number and file instead of giving a position of some other size, in the words of the
// language file: a translation shows. The refusal was written in English into the code.
TEST_F(SourceReaderTest, PagesWithoutAnAreaOrTooLargeAreRefusedByName)
{
    struct Case {
        const char* page;
        const char* whyKey;
    };
    // The second case reaches the first one's width through its unit, 20000 * 2 = 40000, so the
    // limit applies after scaling. In the last two the trim or crop box lies wholly outside the
    // media box, which leaves no area to keep.
    const Case cases[] = {
        {"/MediaBox [0 0 40000 500]", "HOST/BOXESTOOFAR"},
        {"/MediaBox [0 0 20000 500] /UserUnit 2", "HOST/BOXESTOOFAR"},
        {"/MediaBox [0 0 0 0]", "HOST/NOMEDIAAREA"},
        {"/MediaBox [0 0 500 500] /TrimBox [600 600 700 700]", "HOST/NOTRIMAREA"},
        {"/MediaBox [0 0 500 500] /CropBox [-200 0 -100 500]", "HOST/NOTRIMAREA"},
    };
    // The suite runs without a language, every text showing its key; these stand for a while.
    struct Translation {
        // Runs on a failed ASSERT too. Texts left loaded would break tests that expect to see the
        // bare keys.
        ~Translation() { UnloadLanguage(); }
    } translation;
    AddLangText("HOST/PAGEREFUSED", "Seite %page aus \"%file\" geht nicht: %why");
    for (const char* key : {"HOST/BOXESTOOFAR", "HOST/NOMEDIAAREA", "HOST/NOTRIMAREA"})
        AddLangText(key, wxString("Grund ") + key);
    m_sources.CreateGroup(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        PdfEngine::CloseReadDocuments();
        m_events.Take();
        // The first page is good and the read starts at index 1, so the "2" in the message is the
        // page's number in the file, not its place in the read.
        WriteTestPdfPages(m_dir.File("refused.pdf"), {"<< /Type /Page /MediaBox [0 0 100 100] >>",
                                                      std::string("<< /Type /Page ") + c.page + " >>"});
        OpenSource(m_dir.FileWx("refused.pdf"), 1, -1);
        EXPECT_FALSE(m_sources.AreSourcesValid());
        EXPECT_EQ(Group().GetCount(), 0);
        const std::vector<RecordedEvent> errors = m_events.Of(kEventHostError);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].text.utf8_string(),
                  ("Seite 2 aus \"" + m_dir.FileWx("refused.pdf") + "\" geht nicht: Grund " + c.whyKey).utf8_string());
    }
}

namespace {

// A group past the job file's page limit could be saved but never opened again: a read that
// would take it there is refused before its first page, naming the file and what still fits;
// one that fills the group exactly is taken.
TEST_F(SourceReaderTest, AReadPastTheGroupsPageLimitIsRefusedWhole)
{
    WritePlainPdf(m_dir.File("two.pdf"), 2);
    // The file adds two pages: limit - 1 would end one past the limit, limit - 2 ends exactly on
    // it. In the first case one page would still fit, which tells a refusal of the whole read from
    // a partial one.
    const struct {
        const char* name;
        int before;
        bool taken;
    } cases[] = {
        {"one page too many", PageGroup::kMaxStoredPages - 1, false},
        {"the group already full", PageGroup::kMaxStoredPages, false},
        {"exactly full", PageGroup::kMaxStoredPages - 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The group is built anew for each case, and the reference below is fetched after that,
        // since one to the removed group would no longer be valid.
        m_sources.RemoveGroup(0);
        m_sources.CreateGroup(0);
        PageGroup& group = m_sources.GetGroup(0);
        group.ReservePages(c.before);
        // Filler to reach the wanted count; the file it names is not opened here.
        for (int i = 0; i < c.before; ++i)
            group.InsertPage(SourcePage::SourcePageForFile("/elsewhere.pdf", i + 1), -1);
        m_events.Take();

        OpenSource(m_dir.FileWx("two.pdf"), 0, -1);

        EXPECT_EQ(m_sources.AreSourcesValid(), c.taken);
        EXPECT_EQ(Group().GetCount(), c.taken ? PageGroup::kMaxStoredPages : c.before);
        const std::vector<RecordedEvent> errors = m_events.Of(kEventHostError);
        if (c.taken) {
            EXPECT_TRUE(errors.empty());
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        // The path comes first, then a line break and the message, which shows as its key because
        // no language is loaded.
        EXPECT_TRUE(errors[0].text.StartsWith(m_dir.FileWx("two.pdf") + "\nMSG/GROUPFULL")) << errors[0].text;
    }
}

} // namespace
