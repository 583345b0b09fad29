/*
 * Runs the engine's source queries (checking, refreshing, counting pages, reading a mark strip) on
 * PDF files that each test writes and then changes, deletes or makes unreadable. A test normally
 * reads its files into group 0 or registers them, alters them on disk, dispatches one request and
 * looks at the results straight afterwards. Results come back through the objects the request
 * points to: the page sources, the registry, the strip and the result flag. The done tags show
 * that the request was completed, and the error count whether the host reported a failure.
 */
#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "host/pdfengine.h"
#include "host/sourcequeries.h"
#include "model/markstrip.h"
#include "model/pagesources.h"
#include "model/pathkey.h"
#include "tests/host/enginetestsupport.h"
#include "tests/support/testpdfs.h"

namespace {

// Each request built by the fixture carries this tag, so a list of done tags with exactly this one
// value means that one request finished once.
constexpr int kQueryTag = 52;

// The box is given as left, bottom, right and top in points; the other settings keep the defaults
// of TestPage.
TestPage PageSized(const char* mediaBox)
{
    TestPage page;
    page.mediaBox = mediaBox;
    return page;
}

class SourceQueriesTest : public EngineTest {
protected:
    PageSources m_sources{nullptr};
    // Kept apart from the registry inside m_sources. Requests point to this one, so the tests must
    // look for page counts here.
    SourceFileRegistry m_registry;
    std::vector<int> m_keys;

    void SetUp() override
    {
        EngineTest::SetUp();
        m_sources.CreateGroup(0);
    }

    // Fills in what the queries share; a test adds its own path, strip or result. The record holds
    // plain pointers to fixture members and locals, which must outlive the Dispatch call.
    PdfRequest Request()
    {
        PdfRequest request;
        request.tag = kQueryTag;
        request.pageSources = &m_sources;
        request.registry = &m_registry;
        request.unit = kUnitMillimetre;
        return request;
    }

    void Read(const std::string& file, int groupId = 0)
    {
        PdfRequest request = Request();
        request.path = m_dir.FileWx(file);
        request.page = 0;
        request.insertIndex = -1;
        request.groupId = groupId;
        request.impoKeys = &m_keys;
        PdfEngine::Dispatch(kRequestOpenSource, &request);
        // Inside a helper a failed ASSERT returns from the helper only, so the calling test goes
        // on; the file name in the message tells which read failed.
        ASSERT_TRUE(m_sources.AreSourcesValid()) << file;
    }

    // Rewrites a file while the engine may hold it open: the next read sees the new file.
    void Rewrite(const std::string& file, const std::vector<TestPage>& pages)
    {
        PdfEngine::CloseReadDocuments();
        WriteTestPdf(m_dir.File(file), pages);
        // Drops the events of earlier reads, so that the done tags checked later belong to the
        // request under test.
        m_events.Take();
    }

    // Rewrites a file while the engine holds it open, later in time as a user's save would be.
    void ChangeOnDisk(const std::string& file, const std::vector<TestPage>& pages)
    {
        const std::filesystem::path path = m_dir.File(file);
        const auto before = std::filesystem::last_write_time(path);
        WriteTestPdf(path, pages);
        // Two writes in quick succession may get the same file time, which would hide the change.
        // Two seconds past the old time makes it clearly newer without a sleep.
        std::filesystem::last_write_time(path, before + std::chrono::seconds(2));
    }

    // Three files of one page each, read into the group in order.
    void ReadThreeFiles()
    {
        for (const char* file : {"a.pdf", "b.pdf", "c.pdf"}) {
            WriteTestPdf(m_dir.File(file), {PageSized("0 0 200 300")});
            Read(file);
        }
        m_events.Take();
    }

    bool Check()
    {
        // Starts as false, so a true result must have been written by the engine.
        bool result = false;
        PdfRequest request = Request();
        request.result = &result;
        PdfEngine::Dispatch(kRequestCheckPages, &request);
        return result;
    }

    void Dispatch(int code)
    {
        PdfRequest request = Request();
        PdfEngine::Dispatch(code, &request);
    }

    SourcePage& PageAt(int index) { return m_sources.GetGroup(0).GetPage(index); }
};

// With no page to differ the check succeeds, and it still has to report that it is done.
TEST_F(SourceQueriesTest, CheckOfNoPagesIsTrue)
{
    EXPECT_TRUE(Check());
    EXPECT_EQ(DoneTags(), std::vector<int>{kQueryTag});
}

TEST_F(SourceQueriesTest, CheckStopsAtTheFirstChangedPageAfterRenewingInksBefore)
{
    WriteTestPdf(m_dir.File("a.pdf"), {TestPage(), TestPage(), TestPage(), TestPage()});
    Read("a.pdf");
    SourcePage blank;
    blank.SetBlank(true);
    // The blank page goes to the front, so page n of the file now sits at index n of the group.
    m_sources.InsertPage(blank, 0, 0);
    // Emptied inks make the visit visible: a count of 4 afterwards means that the check reached
    // the page and read its inks again.
    for (int i = 0; i < 5; ++i)
        PageAt(i).SetColourants(ColourantList());
    TestPage bled;
    bled.bleedBox = "-5 -5 600 847";
    // Only the third page differs, by its bleed box. It sits at index 3, so the check renews
    // indexes 1 and 2, stops at 3 and leaves 4 alone.
    Rewrite("a.pdf", {TestPage(), TestPage(), bled, TestPage()});

    EXPECT_FALSE(Check());
    EXPECT_EQ(DoneTags(), std::vector<int>{kQueryTag});
    const int inkCounts[] = {0, 4, 4, 0, 0}; // blank, two matching pages, the changed one, not visited
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(PageAt(i).GetColourants().GetCount(), inkCounts[i]) << i;
}

TEST_F(SourceQueriesTest, CheckOfAMissingFileIsFalse)
{
    WritePlainPdf(m_dir.File("gone.pdf"), 1);
    Read("gone.pdf");
    // Without this the engine could still hold the file open when it is removed.
    PdfEngine::CloseReadDocuments();
    std::filesystem::remove(m_dir.File("gone.pdf"));
    EXPECT_FALSE(Check());
}

TEST_F(SourceQueriesTest, RefreshTakesNewBoxesAndDropsMissingFiles)
{
    WriteTestPdf(m_dir.File("kept.pdf"), {PageSized("0 0 200 300")});
    WritePlainPdf(m_dir.File("gone.pdf"), 1);
    Read("kept.pdf");
    Read("gone.pdf");
    // Saved before the refresh, because a page whose file is gone must keep its old boxes.
    const FixedRect goneTrim = PageAt(1).GetPdfTrimBox();
    Rewrite("kept.pdf", {PageSized("0 0 400 500"), TestPage()});
    std::filesystem::remove(m_dir.File("gone.pdf"));
    // Reading left the sources valid; only with the flag cleared does the later check prove that
    // the refresh sets it.
    m_sources.SetSourcesValid(false);

    Dispatch(kRequestRefreshPages);

    EXPECT_EQ(DoneTags(), std::vector<int>{kQueryTag});
    EXPECT_TRUE(m_sources.AreSourcesValid());
    EXPECT_EQ(PageAt(0).GetPdfMediaBox().right, PointsToFixed(400));
    // A point is 1/72 inch, so 400 points are 400 * 25.4 / 72, about 141.11 mm. The file sets no
    // trim box of its own, so the trim width follows the new media box.
    EXPECT_NEAR(PageAt(0).GetTrimBox().GetWidth(), 400 * 25.4 / 72, 1e-3);
    // The page stays in the group although its file leaves the registry. It is also still at index
    // 1: the second page that kept.pdf gained is counted in the registry but not inserted.
    EXPECT_EQ(PageAt(1).GetPdfTrimBox(), goneTrim);
    EXPECT_EQ(m_registry.GetCount(), 1);
    EXPECT_EQ(m_registry.GetPageCountOf(m_dir.FileWx("kept.pdf")), 2);
    EXPECT_EQ(m_registry.FindPath(m_dir.FileWx("gone.pdf")), -1);
}

TEST_F(SourceQueriesTest, PageCountsOfRegisteredFilesMissingIsMinusOne)
{
    WritePlainPdf(m_dir.File("three.pdf"), 3);
    WritePlainPdf(m_dir.File("gone.pdf"), 2);
    // The numbers given here differ from the 3 and -1 expected below, so both results must come
    // from the request.
    m_registry.Add(m_dir.FileWx("three.pdf"), 1);
    m_registry.Add(m_dir.FileWx("gone.pdf"), 2);
    std::filesystem::remove(m_dir.File("gone.pdf"));

    Dispatch(kRequestSourcePageCounts);

    EXPECT_EQ(DoneTags(), std::vector<int>{kQueryTag});
    EXPECT_EQ(m_registry.GetPageCountOf(m_dir.FileWx("three.pdf")), 3);
    EXPECT_EQ(m_registry.GetPageCountOf(m_dir.FileWx("gone.pdf")), -1);
}

// The engine holds the files open from the first read; each request still sees the files as
// they are on disk now.
TEST_F(SourceQueriesTest, FilesChangedOrDeletedWhileHeldOpenAreSeenByEveryRequest)
{
    // Each request changes the sources or the registry, so the starting state is rebuilt before
    // each one. The documents are not closed after the change, which leaves the engine with files
    // opened before it.
    const auto prepare = [&] {
        PdfEngine::CloseReadDocuments();
        m_sources.Reset();
        m_registry.Clear();
        WriteTestPdf(m_dir.File("changed.pdf"), {PageSized("0 0 200 300")});
        WritePlainPdf(m_dir.File("gone.pdf"), 1);
        Read("changed.pdf");
        Read("gone.pdf");
        ChangeOnDisk("changed.pdf", {PageSized("0 0 400 500"), TestPage()});
        std::filesystem::remove(m_dir.File("gone.pdf"));
    };

    prepare();
    EXPECT_FALSE(Check());

    prepare();
    Dispatch(kRequestSourcePageCounts);
    EXPECT_EQ(m_registry.GetPageCountOf(m_dir.FileWx("changed.pdf")), 2);
    EXPECT_EQ(m_registry.GetPageCountOf(m_dir.FileWx("gone.pdf")), -1);

    prepare();
    Dispatch(kRequestRefreshPages);
    EXPECT_EQ(PageAt(0).GetPdfMediaBox().right, PointsToFixed(400));
    EXPECT_EQ(m_registry.GetPageCountOf(m_dir.FileWx("changed.pdf")), 2);
    EXPECT_EQ(m_registry.FindPath(m_dir.FileWx("gone.pdf")), -1);
    // A deleted file is an ordinary outcome here, told by false, -1 or a dropped entry, and not
    // reported as an error.
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(SourceQueriesTest, AHostErrorInRefreshEndsOnlyThePageItStruck)
{
    ReadThreeFiles();
    for (const char* file : {"a.pdf", "b.pdf", "c.pdf"})
        ChangeOnDisk(file, {PageSized("0 0 400 500")});
    // The failing file is the middle one, so the results show both that earlier work is kept and
    // that later files are still handled.
    m_host.Pdf().Table().FailPageReadsOf(m_dir.FileWx("b.pdf"));

    Dispatch(kRequestRefreshPages);

    EXPECT_EQ(DoneTags(), std::vector<int>{kQueryTag});
    EXPECT_GE(ErrorCount(), 1u);
    EXPECT_TRUE(m_sources.AreSourcesValid());
    // The first and third page take the new width of 400, while the one that failed keeps its old
    // 200.
    const int rights[] = {400, 200, 400};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PageAt(i).GetPdfMediaBox().right, PointsToFixed(rights[i])) << i;
    // The registry is rebuilt from the files that could be read.
    EXPECT_EQ(m_registry.GetCount(), 2);
    EXPECT_EQ(m_registry.FindPath(m_dir.FileWx("b.pdf")), -1);
    EXPECT_EQ(m_registry.GetPageCountOf(m_dir.FileWx("c.pdf")), 1);
}

TEST_F(SourceQueriesTest, AHostErrorInPageCountsEndsOnlyTheEntryItStruck)
{
    for (const char* file : {"a.pdf", "b.pdf", "c.pdf"}) {
        WritePlainPdf(m_dir.File(file), 2);
        m_registry.Add(m_dir.FileWx(file), 1);
    }
    m_host.Pdf().Table().FailPageReadsOf(m_dir.FileWx("b.pdf"));

    Dispatch(kRequestSourcePageCounts);

    EXPECT_EQ(DoneTags(), std::vector<int>{kQueryTag});
    EXPECT_EQ(ErrorCount(), 1u);
    EXPECT_EQ(m_registry.GetPageCountOf(m_dir.FileWx("a.pdf")), 2);
    // An entry that cannot be read gets the same -1 as a missing file; the error count is what
    // tells the two apart.
    EXPECT_EQ(m_registry.GetPageCountOf(m_dir.FileWx("b.pdf")), -1);
    EXPECT_EQ(m_registry.GetPageCountOf(m_dir.FileWx("c.pdf")), 2);
}

// The request names no page, and the first one is read: its width of 100 arrives and the strip's
// page number, counted from 1, is 1. The registry receives the count of the whole file, 2.
TEST_F(SourceQueriesTest, StripPageIsReadAndRegisteredUnderTheRequestPath)
{
    WriteTestPdf(m_dir.File("strip.pdf"), {PageSized("0 0 100 40"), TestPage()});
    MarkStrip strip;
    PdfRequest request = Request();
    request.path = m_dir.FileWx("strip.pdf");
    request.markStrip = &strip;
    PdfEngine::Dispatch(kRequestReadStripPage, &request);

    EXPECT_EQ(DoneTags(), std::vector<int>{kQueryTag});
    EXPECT_EQ(strip.GetFileName(), PathKey(m_dir.FileWx("strip.pdf")));
    EXPECT_EQ(strip.GetPageNumber(), 1);
    EXPECT_EQ(strip.GetPdfMediaBox().right, PointsToFixed(100));
    EXPECT_EQ(m_registry.GetPageCountOf(m_dir.FileWx("strip.pdf")), 2);
}

TEST_F(SourceQueriesTest, StripFromTheActiveDocumentIsNotRegistered)
{
    WritePlainPdf(m_dir.File("shown.pdf"), 2);
    m_host.View().OpenDocument(m_dir.FileWx("shown.pdf"));
    MarkStrip strip;
    // The path stays empty, which makes the engine take the document open in the view. The strip
    // gets that document's file name, but the registry stays empty.
    PdfRequest request = Request();
    request.markStrip = &strip;
    PdfEngine::Dispatch(kRequestReadStripPage, &request);
    EXPECT_EQ(strip.GetFileName(), PathKey(m_dir.FileWx("shown.pdf")));
    EXPECT_EQ(m_registry.GetCount(), 0);
}

TEST_F(SourceQueriesTest, StripFileIsRegisteredWithItsPageCount)
{
    WritePlainPdf(m_dir.File("strip.pdf"), 4);
    MarkStrip strip;
    // For the page count the file name comes from the strip itself; the request's path is left
    // empty.
    strip.SetFileName(m_dir.FileWx("strip.pdf"));
    PdfRequest request = Request();
    request.markStrip = &strip;
    PdfEngine::Dispatch(kRequestStripPageCount, &request);
    EXPECT_EQ(DoneTags(), std::vector<int>{kQueryTag});
    EXPECT_EQ(m_registry.GetPageCountOf(m_dir.FileWx("strip.pdf")), 4);
}

} // namespace
