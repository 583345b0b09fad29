#include "platform/pdfhost/hostpagecontent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include <qpdf/QPDF.hh>

#include "platform/pdfhost/coshandle.h"
#include "platform/pdfhost/hostpdfservices.h"

namespace {

std::string Data(QPDFObjectHandle stream)
{
    const auto buffer = stream.getStreamData(qpdf_dl_all);
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

TEST(HostPageContentTest, ElementsAreWrittenAboveTheOldContentWithNamesOfTheirOwn)
{
    HostPdfServices services;
    HostPdModel& model = services.Model();
    CosServices& cos = services.Cos();
    const Document document = model.CreateDocument();
    const Page page = model.CreatePage(document, -1, PdfBox{0, 0, 100, 100});
    QPDFObjectHandle pageObject = UnwrapCos(model.PageObject(page));
    QPDF& pdf = *services.Table().Of(document).pdf;
    // Two old streams whose tokens would merge, and a name already taken.
    pageObject.replaceKey("/Contents", QPDFObjectHandle::newArray({QPDFObjectHandle::newStream(&pdf, "0 g"),
                                                                   QPDFObjectHandle::newStream(&pdf, "0 0 1 1 re f")}));
    pageObject.getKey("/Resources").replaceKey("/XObject", QPDFObjectHandle::parse("<< /Fm1 << >> >>"));

    const CosObject form = cos.NewStream(document, cos.NewDictionary(document, false), "0 0 5 5 re f", false);
    PageContentServices& content = services.Content();
    const PageContent editing = content.AcquirePageContent(page);
    ContentClip clip;
    clip.paths.push_back(ContentPath{{PathSegment{kSegmentRectangle, {1, 2, 3, 4}}}});
    content.AddFormElement(editing, form, PdfMatrix{0, -1, 1, 0, 10, 20.5}, clip);
    content.AddFormElement(editing, form, PdfMatrix{}, ContentClip());
    PathPaint paint;
    paint.stroke = true;
    content.AddPathElement(editing, ContentPath{{PathSegment{kSegmentMove, {0, 0}}, PathSegment{kSegmentLine, {5, 5}}}},
                           paint);
    content.WriteBackPageContent(editing);
    content.ReleasePageContent(editing);
    EXPECT_EQ(services.Content().LiveContentCount(), 0u);

    QPDFObjectHandle contents = pageObject.getKey("/Contents");
    ASSERT_TRUE(contents.isStream());
    EXPECT_EQ(Data(contents), "q\n0 g\n0 0 1 1 re f\n\nQ\n"
                              "q\n1 2 3 4 re\nW n\n0 -1 1 0 10 20.5 cm\n/Fm2 Do\nQ\n"
                              "q\n1 0 0 1 0 0 cm\n/Fm2 Do\nQ\n"
                              "q\n1 w\n0 0 0 1 K\n0 0 0 1 k\n0 0 m\n5 5 l\nS\nQ\n");
    QPDFObjectHandle xobjects = pageObject.getKey("/Resources").getKey("/XObject");
    EXPECT_TRUE(xobjects.getKey("/Fm2").isStream());
    EXPECT_EQ(xobjects.getKeys().size(), 2u);

    EXPECT_THROW(content.AddFormElement(editing, form, PdfMatrix{}, ContentClip()), HostError);
    model.ReleasePage(page);
    model.DiscardDocument(document);
}

// The written content waits for the document's write outside memory; written again, the
// page holds the newer content, and the file holds what the page showed last.
TEST(HostPageContentTest, ContentWrittenBackTwiceReachesTheFile)
{
    HostPdfServices services;
    HostPdModel& model = services.Model();
    const Document document = model.CreateDocument();
    const Page page = model.CreatePage(document, -1, PdfBox{0, 0, 100, 100});
    PageContentServices& content = services.Content();
    PathPaint paint;
    paint.fill = true;
    const PageContent editing = content.AcquirePageContent(page);
    content.AddPathElement(editing, ContentPath{{PathSegment{kSegmentRectangle, {0, 0, 5, 5}}}}, paint);
    content.WriteBackPageContent(editing);
    content.AddPathElement(editing, ContentPath{{PathSegment{kSegmentRectangle, {1, 1, 2, 2}}}}, paint);
    content.WriteBackPageContent(editing);
    content.ReleasePageContent(editing);
    const std::string expected = Data(UnwrapCos(model.PageObject(page)).getKey("/Contents"));
    EXPECT_NE(expected.find("0 0 5 5 re"), std::string::npos);
    EXPECT_NE(expected.find("1 1 2 2 re"), std::string::npos);

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("trovane-content-" + std::to_string(getpid()) + ".pdf");
    services.Table().Write(document, wxString::FromUTF8(file.u8string()));
    model.ReleasePage(page);
    model.DiscardDocument(document);
    QPDF read;
    read.processFile(file.string().c_str());
    QPDFObjectHandle written = read.getAllPages().at(0);
    EXPECT_EQ(Data(written.getKey("/Contents")), expected);
    std::filesystem::remove(file);
}

} // namespace
