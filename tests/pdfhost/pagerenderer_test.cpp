#include "platform/pdfhost/pagerenderer.h"

#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/pdfhost/hostpdfservices.h"
#include "tests/support/rgbpixelprobe.h"
#include "tests/support/tempdir.h"
#include "tests/support/testpdfs.h"

namespace {

using namespace TestPixels;

RgbPixels Pixels(int width, int height, std::uint8_t fill = 255)
{
    return Filled(width, height, fill);
}

// Red squares of 20 points at the media box's lower-left corner in user space.
std::string RedCorner(double left, double bottom)
{
    return "1 0 0 rg " + std::to_string(left) + " " + std::to_string(bottom) + " 20 20 re f\n";
}

class PageRendererTest : public ::testing::Test {
protected:
    Page Open(const TestPage& wanted, const std::string& content = std::string())
    {
        WriteTestPdfDrawing(dir.File("page.pdf"), wanted, content);
        document = model.OpenDocument(dir.FileWx("page.pdf"));
        return model.AcquirePage(document, 0);
    }

    // The page's default space at a scale, its point (x, top) on pixel (0, 0), y down.
    PdfMatrix View(Page page, double scale, double x, double top)
    {
        const PdfMatrix toPixels{scale, 0, 0, -scale, -scale * x, scale * top};
        return ConcatMatrix(toPixels, model.DefaultMatrix(page));
    }

    // Draws the whole media box at one pixel per point.
    RgbPixels DrawWhole(Page page)
    {
        const PdfBox media = TransformBox(model.DefaultMatrix(page), model.MediaBox(page));
        RgbPixels pixels = Pixels(static_cast<int>(media.right), static_cast<int>(media.top), 0);
        model.DrawPage(page, View(page, 1, 0, media.top), model.MediaBox(page), pixels);
        return pixels;
    }

    // The middle of the box in user space has the colour where the default matrix puts it in
    // the whole media box drawn, and the point opposite it on the pixels is white.
    void ExpectDrawnWhereTheMatrixPutsIt(Page page, const PdfBox& box, const Rgb& colour)
    {
        const PdfMatrix matrix = model.DefaultMatrix(page);
        const PdfBox drawn = TransformBox(matrix, box);
        const PdfBox media = TransformBox(matrix, model.MediaBox(page));
        const RgbPixels pixels = DrawWhole(page);
        const int x = static_cast<int>((drawn.left + drawn.right) / 2);
        const int y = static_cast<int>(media.top - (drawn.bottom + drawn.top) / 2);
        EXPECT_EQ(At(pixels, x, y), colour);
        EXPECT_EQ(At(pixels, pixels.width - 1 - x, pixels.height - 1 - y), kWhite);
    }

    TempDir dir;
    HostPdfServices services;
    HostPdModel& model = services.Model();
    Document document;
};

} // namespace

TEST_F(PageRendererTest, TheWholeMediaBoxDrawsAlsoWhatLiesOutsideTheCropBox)
{
    TestPage wanted;
    wanted.mediaBox = "0 0 200 100";
    wanted.cropBox = "50 25 150 75";
    const RgbPixels pixels = DrawWhole(Open(wanted, RedCorner(0, 0) + "0 0 1 rg 90 40 20 20 re f\n"));
    EXPECT_EQ(At(pixels, 10, 90), kRed);
    EXPECT_EQ(At(pixels, 100, 50), kBlue);
    EXPECT_EQ(At(pixels, 180, 10), kWhite);
}

// Box reading, form matrices and drawing share the default matrix: a corner of the media
// box lands where the matrix puts it, whatever the rotation and origin of the media box.
TEST_F(PageRendererTest, TheDefaultMatrixPlacesTheDrawingForEveryRotation)
{
    for (const int rotate : {0, 90, 180, 270}) {
        SCOPED_TRACE(rotate);
        TestPage wanted;
        wanted.mediaBox = "-50 -30 150 70";
        wanted.cropBox = "0 0 100 50";
        wanted.rotate = rotate;
        const Page page = Open(wanted, RedCorner(-50, -30));
        ExpectDrawnWhereTheMatrixPutsIt(page, PdfBox{-45, -25, -35, -15}, kRed);
        model.ReleasePage(page);
        model.CloseDocument(document);
    }
}

TEST_F(PageRendererTest, APartOfThePageDrawsAtItsScaleFromPixelZero)
{
    TestPage wanted;
    wanted.mediaBox = "0 0 200 200";
    const Page page = Open(wanted, "1 0 0 rg 50 140 10 10 re f\n");
    // The part from x 50, top 150, at 3 pixels a point: the red square fills 30 × 30 pixels.
    RgbPixels pixels = Pixels(60, 60, 0);
    model.DrawPage(page, View(page, 3, 50, 150), PdfBox{50, 130, 70, 150}, pixels);
    EXPECT_EQ(At(pixels, 1, 1), kRed);
    EXPECT_EQ(At(pixels, 28, 28), kRed);
    EXPECT_EQ(At(pixels, 32, 32), kWhite);
}

TEST_F(PageRendererTest, OnlyTheUpdateBoxIsDrawn)
{
    TestPage wanted;
    wanted.mediaBox = "0 0 100 100";
    const Page page = Open(wanted);
    RgbPixels pixels = Pixels(100, 100, 128);
    model.DrawPage(page, View(page, 1, 0, 100), PdfBox{0, 0, 50, 100}, pixels);
    EXPECT_EQ(At(pixels, 10, 50), kWhite);
    EXPECT_EQ(At(pixels, 90, 50), kGrey);
}

TEST_F(PageRendererTest, ADrawingThatIsNotUprightOrDoesNotFitItsPixelsIsRefused)
{
    const Page page = Open(TestPage());
    RgbPixels pixels = Pixels(10, 10);
    const PdfMatrix turned = ConcatMatrix(PdfMatrix{0, 1, 1, 0, 0, 0}, model.DefaultMatrix(page));
    EXPECT_THROW(model.DrawPage(page, turned, model.MediaBox(page), pixels), HostError);
    pixels.bytes.resize(10);
    EXPECT_THROW(model.DrawPage(page, View(page, 1, 0, 842), model.MediaBox(page), pixels), HostError);
}

TEST_F(PageRendererTest, AChangedDocumentIsDrawnAsItIsNow)
{
    TestPage wanted;
    wanted.mediaBox = "0 0 200 200";
    const Page page = Open(wanted, RedCorner(0, 0));
    EXPECT_EQ(At(DrawWhole(page), 10, 190), kRed);
    model.SetPageBox(page, "MediaBox", PdfBox{0, 0, 100, 100});
    const RgbPixels smaller = DrawWhole(page);
    ASSERT_EQ(smaller.height, 100);
    EXPECT_EQ(At(smaller, 10, 90), kRed);
}

TEST_F(PageRendererTest, TheCopiesOfClosedDocumentsAreForgotten)
{
    const Page page = Open(TestPage());
    DrawWhole(page);
    EXPECT_EQ(model.RenderCopyCount(), 1u);
    model.ReleasePage(page);
    model.CloseDocument(document);
    WriteTestPdf(dir.File("other.pdf"), {TestPage()});
    const Document other = model.OpenDocument(dir.FileWx("other.pdf"));
    const Page otherPage = model.AcquirePage(other, 0);
    DrawWhole(otherPage);
    EXPECT_EQ(model.RenderCopyCount(), 1u);
    model.ReleasePage(otherPage);
    model.CloseDocument(other);
}

// Poppler reads a page's rotation its own way (only whole numbers, any angle); the drawing is
// turned as the host reads it, which also places the boxes and forms.
TEST_F(PageRendererTest, ARotationThatPopplerReadsOtherwiseTurnsTheDrawingAsTheHostReadsIt)
{
    struct Case {
        const char* page;
        const char* tree;
        int hostRotation;
    };
    const Case cases[] = {
        {"<< /Type /Page /MediaBox [0 0 200 100] /Rotate 90.0 >>", "<< >>", 90},
        {"<< /Type /Page /MediaBox [0 0 200 100] /Rotate 45 >>", "<< >>", 0},
        {"<< /Type /Page /MediaBox [0 0 200 100] /Rotate -90 >>", "<< >>", 270},
        {"<< /Type /Page /MediaBox [0 0 200 100] /Rotate 450 >>", "<< >>", 90},
        {"<< /Type /Page /MediaBox [0 0 200 100] >>", "<< /Rotate 180 >>", 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page + std::string(" in ") + c.tree);
        WriteTestPdfPages(dir.File("turned.pdf"), {c.page}, c.tree);
        document = model.OpenDocument(dir.FileWx("turned.pdf"));
        const Page page = model.AcquirePage(document, 0);
        ASSERT_EQ(model.Rotation(page), c.hostRotation);
        // Every test page draws a black square from (10, 10) to (30, 30) in user space.
        ExpectDrawnWhereTheMatrixPutsIt(page, PdfBox{10, 10, 30, 30}, kBlack);
        model.ReleasePage(page);
        model.CloseDocument(document);
    }
}

// The host lists the pages its tree holds whatever the tree's count says; poppler would go by
// the count and miss or refuse pages.
TEST_F(PageRendererTest, EveryPageOfATreeWhoseCountIsWrongIsDrawn)
{
    for (const char* count : {"<< /Count 2 >>", "<< /Count 5 >>"}) {
        SCOPED_TRACE(count);
        WriteTestPdfPages(dir.File("counted.pdf"),
                          {"<< /Type /Page /MediaBox [0 0 100 100] >>", "<< /Type /Page /MediaBox [0 0 100 100] >>",
                           "<< /Type /Page /MediaBox [0 0 300 100] >>"},
                          count);
        document = model.OpenDocument(dir.FileWx("counted.pdf"));
        ASSERT_EQ(model.PageCount(document), 3);
        const Page page = model.AcquirePage(document, 2);
        const RgbPixels pixels = DrawWhole(page);
        EXPECT_EQ(pixels.width, 300);
        EXPECT_EQ(At(pixels, 20, 80), kBlack);
        EXPECT_EQ(At(pixels, 250, 50), kWhite);
        model.ReleasePage(page);
        model.CloseDocument(document);
    }
}

// A document is drawn as the host reads it: from the file it opened, not from whatever file
// lies at its path now.
TEST_F(PageRendererTest, AFileReplacedOnDiskSinceItWasOpenedIsDrawnAsItWasRead)
{
    TestPage wanted;
    wanted.mediaBox = "0 0 100 100";
    const Page page = Open(wanted, RedCorner(0, 0));
    WriteTestPdfDrawing(dir.File("other.pdf"), wanted, "0 0 1 rg 0 0 100 100 re f\n");
    std::filesystem::rename(dir.File("other.pdf"), dir.File("page.pdf"));
    RgbPixels pixels = DrawWhole(page);
    EXPECT_EQ(At(pixels, 10, 90), kRed);
    EXPECT_EQ(At(pixels, 50, 50), kWhite);
    pixels = DrawWhole(page);
    EXPECT_EQ(At(pixels, 10, 90), kRed);
}

// The host writes over a file it has open after reading a private copy of it: the pages are
// drawn from what the host reads, not from the file written.
TEST_F(PageRendererTest, ASourceWrittenOverByTheHostIsDrawnAsTheHostReadsIt)
{
    TestPage wanted;
    wanted.mediaBox = "0 0 100 100";
    const Page page = Open(wanted, RedCorner(0, 0));
    EXPECT_EQ(At(DrawWhole(page), 10, 90), kRed);
    WriteTestPdfDrawing(dir.File("blue.pdf"), wanted, "0 0 1 rg 0 0 100 100 re f\n");
    const Document blue = model.OpenDocument(dir.FileWx("blue.pdf"));
    services.Table().Write(blue, dir.FileWx("page.pdf"));
    const RgbPixels pixels = DrawWhole(page);
    EXPECT_EQ(At(pixels, 10, 90), kRed);
    EXPECT_EQ(At(pixels, 50, 50), kWhite);
    model.CloseDocument(blue);
}
