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

constexpr int kTag = 52;

TestPage PageSized(const char* mediaBox)
{
    TestPage page;
    page.mediaBox = mediaBox;
    return page;
}

class SourceQueriesTest : public EngineTest {
protected:
    PageSources m_sources{nullptr};
    SourceFileRegistry m_registry;
    std::vector<int> m_keys;

    void SetUp() override
    {
        EngineTest::SetUp();
        m_sources.CreateGroup(0);
    }

    PdfRequest Request()
    {
        PdfRequest request;
        request.tag = kTag;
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
        ASSERT_TRUE(m_sources.AreSourcesValid()) << file;
    }

    // Rewrites a file while the engine may hold it open: the next read sees the new file.
    void Rewrite(const std::string& file, const std::vector<TestPage>& pages)
    {
        PdfEngine::CloseReadDocuments();
        WriteTestPdf(m_dir.File(file), pages);
        m_events.Take();
    }

    bool Check()
    {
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

TEST_F(SourceQueriesTest, CheckOfNoPagesIsTrue)
{
    EXPECT_TRUE(Check());
    EXPECT_EQ(DoneTags(), std::vector<int>{kTag});
}

TEST_F(SourceQueriesTest, CheckStopsAtTheFirstChangedPageAfterRenewingInksBefore)
{
    WriteTestPdf(m_dir.File("a.pdf"), {TestPage(), TestPage(), TestPage(), TestPage()});
    Read("a.pdf");
    SourcePage blank;
    blank.SetBlank(true);
    m_sources.InsertPage(blank, 0, 0);
    for (int i = 0; i < 5; ++i)
        PageAt(i).SetColourants(ColourantList());
    TestPage bled;
    bled.bleedBox = "-5 -5 600 847";
    Rewrite("a.pdf", {TestPage(), TestPage(), bled, TestPage()});

    EXPECT_FALSE(Check());
    EXPECT_EQ(DoneTags(), std::vector<int>{kTag});
    const int inkCounts[] = {0, 4, 4, 0, 0}; // blank, two matching pages, the changed one, not visited
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(PageAt(i).GetColourants().GetCount(), inkCounts[i]) << i;
}

TEST_F(SourceQueriesTest, CheckOfAMissingFileIsFalse)
{
    WritePlainPdf(m_dir.File("gone.pdf"), 1);
    Read("gone.pdf");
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
    const FixedRect goneTrim = PageAt(1).GetPdfTrimBox();
    Rewrite("kept.pdf", {PageSized("0 0 400 500"), TestPage()});
    std::filesystem::remove(m_dir.File("gone.pdf"));
    m_sources.SetSourcesValid(false);

    Dispatch(kRequestRefreshPages);

    EXPECT_EQ(DoneTags(), std::vector<int>{kTag});
    EXPECT_TRUE(m_sources.AreSourcesValid());
    EXPECT_EQ(PageAt(0).GetPdfMediaBox().right, PointsToFixed(400));
    EXPECT_NEAR(PageAt(0).GetTrimBox().GetWidth(), 400 * 25.4 / 72, 1e-3);
    EXPECT_EQ(PageAt(1).GetPdfTrimBox(), goneTrim);
    EXPECT_EQ(m_registry.GetCount(), 1);
    EXPECT_EQ(m_registry.GetPageCountOf(m_dir.FileWx("kept.pdf")), 2);
    EXPECT_EQ(m_registry.FindPath(m_dir.FileWx("gone.pdf")), -1);
}

TEST_F(SourceQueriesTest, PageCountsOfRegisteredFilesMissingIsMinusOne)
{
    WritePlainPdf(m_dir.File("three.pdf"), 3);
    WritePlainPdf(m_dir.File("gone.pdf"), 2);
    m_registry.Add(m_dir.FileWx("three.pdf"), 1);
    m_registry.Add(m_dir.FileWx("gone.pdf"), 2);
    std::filesystem::remove(m_dir.File("gone.pdf"));

    Dispatch(kRequestSourcePageCounts);

    EXPECT_EQ(DoneTags(), std::vector<int>{kTag});
    EXPECT_EQ(m_registry.GetPageCountOf(m_dir.FileWx("three.pdf")), 3);
    EXPECT_EQ(m_registry.GetPageCountOf(m_dir.FileWx("gone.pdf")), -1);
}

TEST_F(SourceQueriesTest, StripPageIsReadAndRegisteredUnderTheRequestPath)
{
    WriteTestPdf(m_dir.File("strip.pdf"), {PageSized("0 0 100 40"), TestPage()});
    MarkStrip strip;
    PdfRequest request = Request();
    request.path = m_dir.FileWx("strip.pdf");
    request.markStrip = &strip;
    PdfEngine::Dispatch(kRequestReadStripPage, &request);

    EXPECT_EQ(DoneTags(), std::vector<int>{kTag});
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
    strip.SetFileName(m_dir.FileWx("strip.pdf"));
    PdfRequest request = Request();
    request.markStrip = &strip;
    PdfEngine::Dispatch(kRequestStripPageCount, &request);
    EXPECT_EQ(DoneTags(), std::vector<int>{kTag});
    EXPECT_EQ(m_registry.GetPageCountOf(m_dir.FileWx("strip.pdf")), 4);
}

} // namespace
