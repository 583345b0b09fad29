#include "platform/pdfhost/pagerenderer.h"

#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/pdfhost/hostpdfservices.h"
#include "tests/support/filebytes.h"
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

namespace {

// A stream object's body in PDF syntax.
std::string StreamObject(const std::string& entries, const std::string& data)
{
    return "<< /Length " + std::to_string(data.size()) + " " + entries + " >>\nstream\n" + data + "\nendstream";
}

} // namespace

// The images counted are those poppler's drawing of the page decodes: every use of an image,
// with its soft mask, through forms, a tiling pattern drawn once, a Type 3 glyph drawn once
// however often it is shown, shown annotations; not an image the page never draws.
TEST_F(PageRendererTest, TheImagePixelsAreThoseTheDrawingDecodes)
{
    const std::string image = "/Type /XObject /Subtype /Image /Width 1000 /Height 1000 "
                              "/ColorSpace /DeviceGray /BitsPerComponent 8";
    const std::string drawImage = "q 50 0 0 50 0 0 cm /Im Do Q";
    struct Case {
        const char* what;
        std::string pageEntries; // object 5 is the image, object 6 what the case adds
        std::string content;
        std::string sixth;
        double pixels;
    };
    const Case cases[] = {
        {"twice", "/Resources << /XObject << /Im 5 0 R >> >>", drawImage + " " + drawImage, "null", 2e6},
        {"in a form", "/Resources << /XObject << /Fm 6 0 R >> >>", "/Fm Do",
         StreamObject("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /XObject << /Im 5 0 R >> >>",
                      drawImage),
         1e6},
        {"in a tiling pattern", "/Resources << /Pattern << /P 6 0 R >> >>", "/Pattern cs /P scn 0 0 200 200 re f",
         StreamObject("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 50 50] /XStep 50 /YStep 50 "
                      "/Resources << /XObject << /Im 5 0 R >> >>",
                      drawImage),
         1e6},
        {"in a Type 3 glyph shown three times",
         "/Resources << /Font << /F << /Type /Font /Subtype /Type3 /FontBBox [0 0 100 100] "
         "/FontMatrix [0.01 0 0 0.01 0 0] /CharProcs << /a 6 0 R >> /Encoding << /Type /Encoding "
         "/Differences [97 /a] >> /FirstChar 97 /LastChar 97 /Widths [100] /Resources << /XObject << /Im 5 0 R >> "
         ">> >> >> >>",
         "BT /F 20 Tf 10 10 Td (aaa) Tj ET", StreamObject("", "100 0 d0 q 100 0 0 100 0 0 cm /Im Do Q"), 1e6},
        {"with a soft mask", "/Resources << /XObject << /Sm 6 0 R >> >>", "q 50 0 0 50 0 0 cm /Sm Do Q",
         StreamObject(image + " /SMask 5 0 R", std::string(64, 'U')), 2e6},
        {"inline", "", "q 50 0 0 50 0 0 cm BI /W 3000 /H 2000 /CS /G /BPC 8 ID " + std::string(64, 'U') + " EI Q",
         "null", 6e6},
        {"in a shown annotation", "/Annots [<< /Type /Annot /Subtype /Stamp /F 4 /Rect [0 0 100 100] /AP << /N 6 0 R >> >>]",
         "", StreamObject("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /XObject << /Im 5 0 R >> >>",
                          drawImage),
         1e6},
        {"in a hidden annotation", "/Annots [<< /Type /Annot /Subtype /Stamp /F 2 /Rect [0 0 100 100] /AP << /N 6 0 R >> >>]",
         "", StreamObject("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /XObject << /Im 5 0 R >> >>",
                          drawImage),
         0},
        {"never drawn", "/Resources << /XObject << /Im 5 0 R >> >>", "0 g 10 10 20 20 re f", "null", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRawPdf(dir.File("images.pdf"),
                    {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R " + c.pageEntries + " >>",
                     StreamObject("", c.content), StreamObject(image, std::string(64, 'U')), c.sixth});
        document = model.OpenDocument(dir.FileWx("images.pdf"));
        const Page page = model.AcquirePage(document, 0);
        EXPECT_EQ(model.PageImagePixels(page), c.pixels);
        model.ReleasePage(page);
        model.CloseDocument(document);
    }
}

// Damaged files that the host reads without recovery as pages with no contents, where poppler
// rebuilds the file and finds an inline image of 100,000 × 100,000 pixels on the page it draws;
// in the last two poppler rebuilds it only when the walk of the page meets a broken object, and
// the page's contents then name another object, the one with the image.
TEST_F(PageRendererTest, TheImagesOfADamagedFileAreCountedAsPopplerReadsIt)
{
    for (const char* name : {"unended_stream_huge_inline_image.pdf", "unended_stream_bad_mediabox_huge_inline_image.pdf",
                             "unended_stream_huge_inline_image_without_ei.pdf", "rebuilt_xref_huge_inline_image.pdf",
                             "rebuilt_while_drawn_duplicate_contents_huge_inline_image.pdf",
                             "rebuilt_while_drawn_unknown_form_huge_inline_image.pdf"}) {
        SCOPED_TRACE(name);
        document = model.OpenDocument(wxString::FromUTF8(TestDataPath(std::string("pdf/") + name).u8string()));
        const Page page = model.AcquirePage(document, 0);
        EXPECT_EQ(model.PageImagePixels(page), 1e10);
        model.ReleasePage(page);
        model.CloseDocument(document);
    }
}

// A damaged file, made by the fuzzer, whose stream lengths name objects that poppler's repair
// finds as streams with lengths of their own, round and round: poppler reads it without end.
// The call ends once one fault comes round too often, and the pages are drawn from the host's
// reading, which finds no contents on them.
TEST_F(PageRendererTest, AFileWhoseRepairGoesRoundIsDrawnAsTheHostReadsIt)
{
    document = model.OpenDocument(
        wxString::FromUTF8(TestDataPath("pdf/repair_goes_round_stream_lengths.pdf").u8string()));
    ASSERT_EQ(model.PageCount(document), 2);
    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        const Page page = model.AcquirePage(document, index);
        EXPECT_EQ(model.PageImagePixels(page), 0);
        const RgbPixels pixels = DrawWhole(page);
        EXPECT_EQ(At(pixels, pixels.width / 2, pixels.height / 2), kWhite);
        model.ReleasePage(page);
    }
}

// A count taken before poppler rebuilds a damaged file no longer holds: walking the second page
// meets a contents object past the table's end, and once rebuilt the first page's contents are
// the later object of that number, which draws a huge inline image.
TEST_F(PageRendererTest, APageCountedBeforeTheFileWasRebuiltIsCountedAgain)
{
    const std::string hugeImage = "q 100 0 0 100 50 50 cm BI /W 100000 /H 100000 /CS /G /BPC 8 ID " +
                                  std::string(64, 'U') + " EI Q";
    WriteRawPdf(dir.File("rebuilt.pdf"),
                {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 2 >>",
                 "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>",
                 StreamObject("", "0 g 10 10 20 20 re f"),
                 "null\nendobj\n4 0 obj\n" + StreamObject("", hugeImage),
                 "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 9 0 R >>"});
    document = model.OpenDocument(dir.FileWx("rebuilt.pdf"));
    const Page first = model.AcquirePage(document, 0);
    const Page second = model.AcquirePage(document, 1);
    EXPECT_EQ(model.PageImagePixels(first), 0);
    EXPECT_EQ(model.PageImagePixels(second), 0);
    EXPECT_EQ(model.PageImagePixels(first), 1e10);
    model.ReleasePage(second);
    model.ReleasePage(first);
    model.CloseDocument(document);
}
