// A placed page prints as its source page does: hidden layers stay hidden, printed
// annotations and filled fields show, and a page with a larger unit keeps its real size.
// Each case renders the source page and the imposed sheet at a low resolution and compares
// them pixel by pixel.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>

#include "host/pdfengine.h"
#include "host/pdfrequest.h"
#include "host/threadevents.h"
#include "tests/host/enginetestsupport.h"
#include "tests/support/greyimage.h"
#include "tests/support/testpdfs.h"

namespace {

std::string FormStream(const std::string& data, const std::string& entries = std::string())
{
    return "<< /Length " + std::to_string(data.size()) + " " + entries + " >>\nstream\n" + data + "\nendstream";
}

// Black squares of 80 at (10, 10), (110, 10), (10, 110) and (110, 110) of a 200 x 200 page:
// the first and the third in the layer "Hidden", which is off (the third through a form),
// the second in "Shown", the fourth in no layer.
void WriteLayersPdf(const std::filesystem::path& path)
{
    WriteRawPdf(path, {
        "<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [5 0 R 6 0 R] /D << /Order [5 0 R 6 0 R] "
        "/OFF [5 0 R] /AS [<< /Event /Print /Category [/Print] /OCGs [5 0 R] >>] >> >> >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Properties << /H 5 0 R /S 6 0 R >> "
        "/XObject << /Fm 7 0 R >> >> /Contents 4 0 R >>",
        FormStream("/OC /H BDC 0 g 10 10 80 80 re f EMC /OC /S BDC 0 g 110 10 80 80 re f EMC /Fm Do "
               "0 g 110 110 80 80 re f"),
        "<< /Type /OCG /Name (Hidden) /Usage << /Print << /PrintState /OFF >> >> >>",
        "<< /Type /OCG /Name (Shown) >>",
        FormStream("0 g 10 110 80 80 re f", "/Type /XObject /Subtype /Form /BBox [0 0 200 200] /OC 5 0 R"),
    });
}

// Page 1 (200 x 200): a black corner mark of 20 at (0, 0); a printed stamp over
// (110..190, 110..190) whose appearance box is twice its rectangle; a filled text field
// over (10..90, 110..190); a checked box over (10..90, 10..90) that draws (20..80) when on; a
// printed but hidden square over (110..190, 10..90). Page 2: one annotation without the Print
// flag over the whole page.
void WriteAnnotationsPdf(const std::filesystem::path& path)
{
    const std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 5 0 R ";
    WriteRawPdf(path, {
        "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [7 0 R 8 0 R] >> >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        page + "/Annots [6 0 R 7 0 R 8 0 R 9 0 R] >>",
        page + "/Annots [<< /Type /Annot /Subtype /Square /Rect [10 10 190 190] /AP << /N 10 0 R >> >>] >>",
        FormStream("0 g 0 0 20 20 re f"),
        "<< /Type /Annot /Subtype /Stamp /F 4 /Rect [110 110 190 190] /AP << /N 10 0 R >> >>",
        "<< /Type /Annot /Subtype /Widget /FT /Tx /T (Name) /V (Filled) /F 4 /Rect [10 110 90 190] "
        "/AP << /N 11 0 R >> >>",
        "<< /Type /Annot /Subtype /Widget /FT /Btn /T (Check) /V /On /AS /On /F 4 /Rect [10 10 90 90] "
        "/AP << /N << /On 12 0 R /Off 13 0 R >> >> >>",
        "<< /Type /Annot /Subtype /Square /F 6 /Rect [110 10 190 90] /AP << /N 10 0 R >> >>",
        FormStream("0 g 0 0 160 160 re f", "/BBox [0 0 160 160]"),
        FormStream("/Tx BMC 0 g 5 5 70 70 re f EMC", "/Type /XObject /Subtype /Form /BBox [0 0 80 80]"),
        FormStream("0 g 10 10 60 60 re f", "/BBox [0 0 80 80]"),
        FormStream("", "/BBox [0 0 80 80]"),
    });
}

// 260 x 360 units of 2 points: a black block over the lower-left quarter and a square of 40
// near the top-right corner.
void WriteUserUnitPdf(const std::filesystem::path& path)
{
    WriteRawPdf(path, {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 260 360] /UserUnit 2 /Contents 4 0 R >>",
        FormStream("0 g 0 0 130 180 re f 0 g 200 300 40 40 re f"),
    });
}

class FormPlacementTest : public GenerationTest {
protected:
    // One sheet of width x height points holding page pageIndex of the file, placed at the
    // sheet's top-left corner unscaled; the saved file.
    std::filesystem::path Impose(const std::string& file, int pageIndex, double width, double height)
    {
        Send(kRequestBeginGeneration, PdfRequest());
        PdfRequest sheet;
        sheet.unit = kUnitPoint;
        sheet.rect = DRect(0, 0, width, height);
        sheet.trimRect = sheet.rect;
        sheet.bleedRect = sheet.rect;
        Send(kRequestBeginSheet, sheet);
        PdfRequest form;
        form.path = m_dir.FileWx(file);
        form.page = pageIndex;
        form.unit = kUnitPoint;
        form.size = 1;
        form.rect = DRect(0, height, width, height);
        form.point = DPoint(0, 0);
        form.trimRect = DRect(0, 0, width, height);
        Send(kRequestPlaceForm, form);
        PdfRequest finish;
        const std::string name = "Imposed-" + file;
        finish.path = wxString::FromUTF8(name);
        Send(kRequestFinishOutput, finish);
        PdfEngine::Dispatch(kRequestEndGeneration, nullptr);
        return m_dir.File(name);
    }

    GreyImage Render(const std::filesystem::path& pdf, int pageNumber, int dpi)
    {
        const std::string base = m_dir.File("render-" + std::to_string(m_renders++)).string();
        CommandOutput("pdftoppm -r " + std::to_string(dpi) + " -f " + std::to_string(pageNumber) + " -l " +
                      std::to_string(pageNumber) + " -gray -singlefile '" + pdf.string() + "' '" + base + "'");
        return GreyImage(base + ".pgm");
    }

    // The two renderings are the same size and differ in at most a few edge pixels.
    static void ExpectSameImage(const GreyImage& source, const GreyImage& imposed)
    {
        ASSERT_TRUE(source.IsValid());
        ASSERT_TRUE(imposed.IsValid());
        ASSERT_EQ(source.Width(), imposed.Width());
        ASSERT_EQ(source.Height(), imposed.Height());
        int different = 0;
        for (int y = 0; y < source.Height(); ++y) {
            for (int x = 0; x < source.Width(); ++x)
                different += std::abs(source.At(x, y) - imposed.At(x, y)) > 64 ? 1 : 0;
        }
        EXPECT_LE(different, (source.Width() + source.Height()) / 2) << "pixels that differ";
    }

    // Imposes the file's first page on a sheet of its size, checks the output and compares
    // the renderings of the source page and the sheet; the sheet's rendering.
    GreyImage ImposeAndCompare(const std::string& file, double width, double height, int sourceDpi, int sheetDpi)
    {
        m_output = Impose(file, 0, width, height);
        EXPECT_EQ(ErrorCount(), 0u);
        const std::string check = CommandOutput("qpdf --check '" + m_output.string() + "'");
        EXPECT_NE(check.find("No syntax or stream encoding errors found"), std::string::npos) << check;
        const GreyImage imposed = Render(m_output, 1, sheetDpi);
        ExpectSameImage(Render(m_dir.File(file), 1, sourceDpi), imposed);
        return imposed;
    }

    static bool IsBlack(const GreyImage& image, double x, double y)
    {
        return image.At(x, y) >= 0 && image.At(x, y) < 64;
    }
    static bool IsWhite(const GreyImage& image, double x, double y) { return image.At(x, y) > 192; }

    int m_renders = 0;
    std::filesystem::path m_output;
};

} // namespace

TEST_F(FormPlacementTest, HiddenLayersStayHidden)
{
    WriteLayersPdf(m_dir.File("layers.pdf"));
    const GreyImage imposed = ImposeAndCompare("layers.pdf", 200, 200, 36, 36);
    // Pixels at half the points, y down from the top.
    EXPECT_TRUE(IsWhite(imposed, 25, 75));  // "Hidden", in the content
    EXPECT_TRUE(IsWhite(imposed, 25, 25));  // "Hidden", through the form
    EXPECT_TRUE(IsBlack(imposed, 75, 75));  // "Shown"
    EXPECT_TRUE(IsBlack(imposed, 75, 25));  // in no layer

    // One copy of each group, off as in the source, printed as in the source.
    QPDF pdf;
    pdf.processFile(m_output.string().c_str());
    QPDFObjectHandle properties = pdf.getRoot().getKey("/OCProperties");
    ASSERT_TRUE(properties.isDictionary());
    ASSERT_EQ(properties.getKey("/OCGs").getArrayNItems(), 2);
    QPDFObjectHandle off = properties.getKey("/D").getKey("/OFF");
    ASSERT_EQ(off.getArrayNItems(), 1);
    EXPECT_EQ(off.getArrayItem(0).getKey("/Name").getUTF8Value(), "Hidden");
    QPDFObjectHandle print = properties.getKey("/D").getKey("/AS").getArrayItem(0);
    EXPECT_EQ(print.getKey("/Event").getName(), "/Print");
    ASSERT_EQ(print.getKey("/OCGs").getArrayNItems(), 1);
    EXPECT_EQ(print.getKey("/OCGs").getArrayItem(0).getObjGen(), off.getArrayItem(0).getObjGen());
}

TEST_F(FormPlacementTest, PrintedAnnotationsAndFilledFieldsAreDrawn)
{
    WriteAnnotationsPdf(m_dir.File("annotations.pdf"));
    const GreyImage imposed = ImposeAndCompare("annotations.pdf", 200, 200, 36, 36);
    EXPECT_TRUE(IsBlack(imposed, 2, 98));   // the page's own mark
    EXPECT_TRUE(IsBlack(imposed, 75, 25));  // the stamp, its box scaled onto its rectangle
    EXPECT_TRUE(IsWhite(imposed, 96, 4));   // ... and no further
    EXPECT_TRUE(IsBlack(imposed, 25, 25));  // the field's value
    EXPECT_TRUE(IsBlack(imposed, 25, 75));  // the box, checked
    EXPECT_TRUE(IsWhite(imposed, 7, 75));   // ... only where its "On" appearance draws
    EXPECT_TRUE(IsWhite(imposed, 75, 75));  // the hidden one

    // An annotation that is not printed stays off the sheet.
    const GreyImage unprinted = Render(Impose("annotations.pdf", 1, 200, 200), 1, 36);
    EXPECT_TRUE(IsWhite(unprinted, 50, 50));
}

TEST_F(FormPlacementTest, APageWithALargerUnitKeepsItsRealSize)
{
    WriteUserUnitPdf(m_dir.File("unit.pdf"));
    // The source's own 36 pixels per inch of its units are 18 per inch of points.
    const GreyImage imposed = ImposeAndCompare("unit.pdf", 520, 720, 36, 18);
    EXPECT_TRUE(IsBlack(imposed, 30, 170));  // the lower-left block reaches the middle
    EXPECT_TRUE(IsWhite(imposed, 70, 80));
    EXPECT_TRUE(IsBlack(imposed, 105, 20));  // the square near the top-right corner
}

// A form leaves out what a form without the key has: type 1 and the identity matrix; a page in
// larger units keeps the matrix that scales it.
TEST_F(FormPlacementTest, AFormCarriesItsMatrixOnlyWhereItIsNotTheIdentity)
{
    WriteUserUnitPdf(m_dir.File("unit.pdf"));
    WriteRawPdf(m_dir.File("plain.pdf"), {
                                             "<< /Type /Catalog /Pages 2 0 R >>",
                                             "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 300] /Contents 4 0 R >>",
                                             FormStream("0 g 10 10 50 50 re f"),
                                         });
    struct Case {
        const char* file;
        double width;
        double height;
        const char* matrix; // empty for none
    };
    for (const Case& c : {Case{"plain.pdf", 200, 300, ""}, Case{"unit.pdf", 520, 720, "[ 2 0 0 2 0 0 ]"}}) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path output = Impose(c.file, 0, c.width, c.height);
        EXPECT_EQ(ErrorCount(), 0u);
        QPDF pdf;
        pdf.processFile(output.string().c_str());
        QPDFObjectHandle page = pdf.getAllPages().at(0);
        QPDFObjectHandle xobjects = page.getKey("/Resources").getKey("/XObject");
        ASSERT_TRUE(xobjects.isDictionary());
        ASSERT_EQ(xobjects.getKeys().size(), 1u);
        QPDFObjectHandle form = xobjects.getKey(*xobjects.getKeys().begin()).getDict();
        EXPECT_EQ(form.getKey("/Subtype").getName(), "/Form");
        EXPECT_FALSE(form.hasKey("/FormType"));
        EXPECT_EQ(form.hasKey("/Matrix") ? form.getKey("/Matrix").unparse() : "", c.matrix);
    }
}
