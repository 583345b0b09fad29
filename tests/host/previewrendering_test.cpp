#include "host/previewrendering.h"

#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "host/pdfengine.h"
#include "tests/host/enginetestsupport.h"
#include "tests/support/filebytes.h"
#include "tests/support/rgbpixelprobe.h"
#include "tests/support/testpdfs.h"

namespace {

using namespace TestPixels;
constexpr int kPreviewId = 17;

class PreviewRenderingTest : public EngineTest {
protected:
    // Request 2042 as the preview cache makes it, with pixels of the rectangle's size at
    // the zoom, not yet white.
    PdfRequest& Request(const wxString& path, int pageIndex, const DRect& rect, double zoom)
    {
        m_request.path = path;
        m_request.page = pageIndex;
        m_request.rect = rect;
        m_request.size = zoom;
        m_request.previewId = kPreviewId;
        m_request.bitmap = std::make_shared<RgbPixels>(Filled(static_cast<int>(rect.GetWidth() * zoom + 0.5),
                                                              static_cast<int>(rect.GetHeight() * zoom + 0.5), 7));
        return m_request;
    }

    void Render() { PdfEngine::Dispatch(kRequestPreview, &m_request); }

    Rgb At(int x, int y) const { return TestPixels::At(*m_request.bitmap, x, y); }

    // The one answer 2019: the preview's id and whether the page was drawn.
    void ExpectAnswer(bool rendered) const
    {
        const std::vector<RecordedEvent> answers = m_events.Of(kEventPreviewReady);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].number, kPreviewId);
        EXPECT_EQ(answers[0].extra, rendered ? 1 : 0);
        EXPECT_EQ(m_request.rendered, rendered);
    }

    PdfRequest m_request;
};

} // namespace

TEST_F(PreviewRenderingTest, ContentInTheBleedOutsideTheCropBoxIsShown)
{
    TestPage page;
    page.mediaBox = "0 0 200 200";
    page.cropBox = "20 20 180 180";
    page.trimBox = "20 20 180 180";
    page.bleedBox = "5 5 195 195";
    WriteTestPdfDrawing(m_dir.File("bleed.pdf"), page, "1 0 0 rg 5 5 10 10 re f\n");
    // The bleed box in the default space: x 5, top 195.
    Request(m_dir.FileWx("bleed.pdf"), 0, DRect(5, 195, 190, 190), 1);
    Render();
    EXPECT_EQ(At(5, 185), kRed);
    EXPECT_EQ(At(100, 100), kWhite);
    ExpectAnswer(true);
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(PreviewRenderingTest, TheTrimBoxCornerLandsOnPixelZero)
{
    TestPage page;
    page.mediaBox = "0 0 300 300";
    page.trimBox = "20 30 220 250";
    WriteTestPdfDrawing(m_dir.File("trim.pdf"), page, "0 g 20 240 10 10 re f\n");
    Request(m_dir.FileWx("trim.pdf"), 0, DRect(20, 250, 200, 220), 2);
    Render();
    EXPECT_EQ(At(0, 0), kBlack);
    EXPECT_EQ(At(18, 18), kBlack);
    EXPECT_EQ(At(22, 22), kWhite);
    ExpectAnswer(true);
}

TEST_F(PreviewRenderingTest, APageBeyondTheLastOrAMissingFileStaysWhiteWithoutAMessage)
{
    WritePlainPdf(m_dir.File("four.pdf"), 4);
    for (const wxString& path : {m_dir.FileWx("four.pdf"), m_dir.FileWx("missing.pdf")}) {
        SCOPED_TRACE(path);
        m_events.Take();
        Request(path, path.EndsWith("four.pdf") ? 5 : 0, DRect(0, 842, 595, 842), 0.2);
        Render();
        EXPECT_EQ(At(0, 0), kWhite);
        EXPECT_EQ(At(m_request.bitmap->width - 1, m_request.bitmap->height - 1), kWhite);
        ExpectAnswer(false);
        EXPECT_EQ(ErrorCount(), 0u);
    }
}

TEST_F(PreviewRenderingTest, AFileThatIsNoPdfIsReportedAndAnswered)
{
    std::ofstream(m_dir.File("text.pdf")) << "no PDF here";
    Request(m_dir.FileWx("text.pdf"), 0, DRect(0, 100, 100, 100), 1);
    Render();
    ExpectAnswer(false);
    EXPECT_EQ(ErrorCount(), 1u);
}

// An image that declares more pixels than its file holds is not decoded: the preview fails
// at once, quietly, and the page beside it draws.
TEST_F(PreviewRenderingTest, APageWhoseImagesExceedThePixelBudgetIsUnableAtOnce)
{
    WriteHugeImagePdf(m_dir.File("huge.pdf"), 100000);
    for (int pageIndex = 0; pageIndex < 5; ++pageIndex) {
        SCOPED_TRACE(pageIndex);
        m_events.Take();
        Request(m_dir.FileWx("huge.pdf"), pageIndex, DRect(0, 200, 200, 200), 0.5);
        Render();
        ExpectAnswer(pageIndex == 4);
        EXPECT_EQ(ErrorCount(), 0u);
        EXPECT_EQ(At(10, 90), pageIndex == 4 ? kBlack : kWhite);
    }
    // Within the budget, the same pages draw.
    WriteHugeImagePdf(m_dir.File("small.pdf"), 2);
    for (int pageIndex = 0; pageIndex < 4; ++pageIndex) {
        SCOPED_TRACE(pageIndex);
        m_events.Take();
        Request(m_dir.FileWx("small.pdf"), pageIndex, DRect(0, 200, 200, 200), 0.5);
        Render();
        ExpectAnswer(true);
    }
}

// Damaged files whose page the host reads with no contents while poppler, rebuilding the file,
// draws an inline image of 100,000 × 100,000 pixels (in the last two, rebuilding it only once
// the page is walked): the preview fails at once, quietly.
TEST_F(PreviewRenderingTest, ADamagedFileWhoseDrawingWouldDecodeAHugeImageIsUnableAtOnce)
{
    for (const char* name : {"unended_stream_huge_inline_image.pdf", "unended_stream_bad_mediabox_huge_inline_image.pdf",
                             "unended_stream_huge_inline_image_without_ei.pdf", "rebuilt_xref_huge_inline_image.pdf",
                             "rebuilt_while_drawn_duplicate_contents_huge_inline_image.pdf",
                             "rebuilt_while_drawn_unknown_form_huge_inline_image.pdf"}) {
        SCOPED_TRACE(name);
        m_events.Take();
        const wxString path = wxString::FromUTF8(TestDataPath(std::string("pdf/") + name).u8string());
        Request(path, 0, DRect(0, 200, 200, 200), 0.5);
        Render();
        ExpectAnswer(false);
        EXPECT_EQ(ErrorCount(), 0u);
        EXPECT_EQ(At(10, 10), kWhite);
        EXPECT_EQ(At(60, 60), kWhite);
    }
}

// A thumbnail at the pages list's 18 pixels an inch: its size is the page's as displayed and
// its pixels the page's colour to its last whole pixel, turned and with the bleed outside the
// crop box shown.
TEST_F(PreviewRenderingTest, AThumbnailHasThePageColourAndSizeTurnedAndUncropped)
{
    struct Case {
        int rotate;
        const char* cropBox;
        int width;
        int height;
    };
    const Case cases[] = {
        {0, "", 149, 211},
        {90, "", 211, 149},
        {270, "100 100 400 600", 211, 149},
        {180, "100 100 400 600", 149, 211},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotate);
        TestPage page;
        page.rotate = c.rotate;
        page.cropBox = c.cropBox;
        const std::string file = "green" + std::to_string(c.rotate) + ".pdf";
        WriteTestPdfDrawing(m_dir.File(file), page, "0 1 0 rg 0 0 595 842 re f\n");
        m_events.Take();
        const bool across = c.rotate % 180 == 0;
        Request(m_dir.FileWx(file), 0, across ? DRect(0, 842, 595, 842) : DRect(0, 595, 842, 595), 18.0 / 72.0);
        Render();
        ExpectAnswer(true);
        ASSERT_EQ(m_request.bitmap->width, c.width);
        ASSERT_EQ(m_request.bitmap->height, c.height);
        for (const auto& [x, y] : {std::pair<int, int>{0, 0}, {c.width - 2, c.height - 2}, {c.width / 2, c.height / 2},
                                   {2, c.height - 3}}) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            EXPECT_EQ(At(x, y), (Rgb{0, 255, 0}));
        }
    }
}
