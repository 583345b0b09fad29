/*
 * Checks the operators and resources that page content turns into. A test acquires the content of
 * a page, adds paths and forms, writes it back and compares the page's /Contents with the expected
 * text; some also write the document and read the file with a fresh QPDF. The later tests use one
 * fixture to build several pages in one document, because sharing depends on what earlier pages
 * held: from the second page on, repeated paths can become a common form and repeated resource
 * dictionaries a common object.
 */
#include "platform/pdfhost/hostpagecontent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include <qpdf/QPDF.hh>

#include "platform/pdfhost/coshandle.h"
#include "platform/pdfhost/hostpdfservices.h"

namespace {

// Returns the data with the filters undone, so the comparisons do not depend on how a stream is
// compressed.
std::string StreamData(QPDFObjectHandle stream)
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
    // The clip is written before cm, so its rectangle is in page coordinates and is not moved by
    // the matrix of the form.
    content.AddFormElement(editing, form, PdfMatrix{0, -1, 1, 0, 10, 20.5}, clip);
    // The same form placed a second time reuses its name, and with an identity matrix and no clip
    // nothing but the Do is left.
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
    // The old content is enclosed in q and Q so that its graphics state cannot reach the new
    // elements. A newline follows each old stream; joined directly, "0 g" and "0 0 1 1" would read
    // "0 g0 0 1 1". The new form is Fm2 because Fm1 was taken.
    EXPECT_EQ(StreamData(contents), "q\n0 g\n0 0 1 1 re f\n\nQ\n"
                              "q\n1 2 3 4 re\nW n\n0 -1 1 0 10 20.5 cm\n/Fm2 Do\nQ\n"
                              "q\n/Fm2 Do\nQ\n"
                              "q\n1 w\n0 0 0 1 K\n0 0 0 1 k\n0 0 m\n5 5 l\nS\nQ\n");
    QPDFObjectHandle xobjects = pageObject.getKey("/Resources").getKey("/XObject");
    EXPECT_TRUE(xobjects.getKey("/Fm2").isStream());
    // Two names: the old Fm1 is kept, and the form drawn twice was entered once.
    EXPECT_EQ(xobjects.getKeys().size(), 2u);

    // The handle ended with its release, and using it afterwards is refused.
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
    // The same editing handle stays usable after a write-back. The second one writes both
    // rectangles, not just the one added since.
    content.AddPathElement(editing, ContentPath{{PathSegment{kSegmentRectangle, {1, 1, 2, 2}}}}, paint);
    content.WriteBackPageContent(editing);
    content.ReleasePageContent(editing);
    // Taken before the document is written, so the comparison shows that writing changes nothing
    // in the content.
    const std::string expected = StreamData(UnwrapCos(model.PageObject(page)).getKey("/Contents"));
    EXPECT_NE(expected.find("0 0 5 5 re"), std::string::npos);
    EXPECT_NE(expected.find("1 1 2 2 re"), std::string::npos);

    // The process id in the name keeps test runs at the same time from using one file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("trovane-content-" + std::to_string(getpid()) + ".pdf");
    services.Table().Write(document, wxString::FromUTF8(file.u8string()));
    model.ReleasePage(page);
    model.DiscardDocument(document);
    QPDF read;
    read.processFile(file.string().c_str());
    QPDFObjectHandle written = read.getAllPages().at(0);
    EXPECT_EQ(StreamData(written.getKey("/Contents")), expected);
    std::filesystem::remove(file);
}

// A form clips to its own box: a clip that is that box where the matrix puts it adds nothing
// but bytes on every placed page, and the identity matrix moves nothing.
TEST(HostPageContentTest, AClipThatTheFormsOwnBoxMakesAndTheIdentityAreLeftOut)
{
    struct Case {
        const char* what;
        PdfMatrix matrix;
        std::vector<PdfBox> clips; // left, bottom, width, height of each clip rectangle
        const char* formMatrix;    // the form's own, or none
        const char* written;
    };
    // A clip is dropped if it equals the placed box. The quarter turn maps (x, y) to (80 - y, x),
    // so 50 by 80 becomes 80 by 50, just the clip given. The slanted matrix turns the box into a
    // parallelogram whose bounds are 50 by 80 + 0.5 * 50 = 105; the clip equals those bounds but
    // not the shape, so it stays. A form with a matrix of its own keeps its clip, as its box lies
    // elsewhere: here it is moved by 5.
    const Case cases[] = {
        {"upright in place", PdfMatrix{}, {{0, 0, 50, 80}}, nullptr, "q\n/Fm1 Do\nQ\n"},
        {"moved", PdfMatrix{1, 0, 0, 1, 10, 20}, {{10, 20, 50, 80}}, nullptr, "q\n1 0 0 1 10 20 cm\n/Fm1 Do\nQ\n"},
        {"turned a quarter", PdfMatrix{0, 1, -1, 0, 80, 0}, {{0, 0, 80, 50}}, nullptr,
         "q\n0 1 -1 0 80 0 cm\n/Fm1 Do\nQ\n"},
        {"a clip within the box", PdfMatrix{}, {{0, 0, 50, 70}}, nullptr, "q\n0 0 50 70 re\nW n\n/Fm1 Do\nQ\n"},
        {"a clip of two rectangles", PdfMatrix{}, {{0, 0, 50, 80}, {0, 0, 50, 80}}, nullptr,
         "q\n0 0 50 80 re\nW n\n0 0 50 80 re\nW n\n/Fm1 Do\nQ\n"},
        {"a form with its own matrix", PdfMatrix{}, {{0, 0, 50, 80}}, "[1 0 0 1 5 0]",
         "q\n0 0 50 80 re\nW n\n/Fm1 Do\nQ\n"},
        {"a slanted matrix", PdfMatrix{1, 0.5, 0, 1, 0, 0}, {{0, 0, 50, 105}}, nullptr,
         "q\n0 0 50 105 re\nW n\n1 0.5 0 1 0 0 cm\n/Fm1 Do\nQ\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostPdfServices services;
        HostPdModel& model = services.Model();
        CosServices& cos = services.Cos();
        const Document document = model.CreateDocument();
        const Page page = model.CreatePage(document, -1, PdfBox{0, 0, 100, 100});
        const CosObject dictionary = cos.NewDictionary(document, false);
        // The parsed array is a direct object of no document, which is why it is wrapped with an
        // empty Document.
        cos.DictionaryPut(dictionary, "BBox", WrapCos(QPDFObjectHandle::parse("[0 0 50 80]"), Document()));
        if (c.formMatrix)
            cos.DictionaryPut(dictionary, "Matrix", WrapCos(QPDFObjectHandle::parse(c.formMatrix), Document()));
        const CosObject form = cos.NewStream(document, dictionary, "0 0 5 5 re f", false);
        ContentClip clip;
        // The last two fields hold width and height here, not the right and top edges, and go
        // unchanged into the operands of re.
        for (const PdfBox& r : c.clips)
            clip.paths.push_back(ContentPath{{PathSegment{kSegmentRectangle, {r.left, r.bottom, r.right, r.top}}}});
        PageContentServices& content = services.Content();
        const PageContent editing = content.AcquirePageContent(page);
        content.AddFormElement(editing, form, c.matrix, clip);
        content.WriteBackPageContent(editing);
        content.ReleasePageContent(editing);
        EXPECT_EQ(StreamData(UnwrapCos(model.PageObject(page)).getKey("/Contents")), c.written);
        model.ReleasePage(page);
        model.DiscardDocument(document);
    }
}

// A page of the document with a row of strokes in the ink, and a form after them when given.
class RepeatedPathsTest : public testing::Test {
protected:
    void SetUp() override { m_document = m_services.Model().CreateDocument(); }
    // The pages are held from AddPage until here, so that a test can go back to one of them
    // through m_pages; they are released before the document goes.
    void TearDown() override
    {
        for (const Page page : m_pages)
            m_services.Model().ReleasePage(page);
        m_services.Model().DiscardDocument(m_document);
    }

    // Each call makes a new separation object under the same name "All". Two inks from two calls
    // look alike in the content but are different objects, which the sharing tests rely on. The
    // caller releases the space.
    ColourSpace Ink()
    {
        HostColourSpaces& spaces = m_services.ColourSpaces();
        CosServices& cos = m_services.Cos();
        const ColourSpace cmyk = spaces.ColourSpaceByName("DeviceCMYK");
        const CosObject function = cos.NewDictionary(m_document, true);
        cos.DictionaryPut(function, "FunctionType", cos.NewInteger(2));
        const ColourSpace ink = spaces.CreateSeparationSpace(m_document, SeparationSpaceSpec{"All", cmyk, function});
        spaces.ReleaseColourSpace(cmyk);
        return ink;
    }

    // Draws vertical strokes from y 0 to 10 at x = 0, 1, 2 and so on, each moved by shift. Equal
    // arguments therefore give equal paths, and a shift gives the same number of different ones.
    // The form, if there is one, comes last, so its operators end the content.
    QPDFObjectHandle AddPage(int strokes, double shift, ColourSpace ink, const CosObject& form = CosObject())
    {
        const Page page = m_services.Model().CreatePage(m_document, -1, PdfBox{0, 0, 100, 100});
        m_pages.push_back(page);
        PageContentServices& content = m_services.Content();
        const PageContent editing = content.AcquirePageContent(page);
        PathPaint paint;
        paint.stroke = true;
        paint.state.stroke.space = ink;
        for (int i = 0; i < strokes; ++i) {
            const double x = i + shift;
            content.AddPathElement(editing, ContentPath{{PathSegment{kSegmentMove, {x, 0}}, PathSegment{kSegmentLine, {x, 10}}}},
                                   paint);
        }
        if (!form.IsEmpty())
            content.AddFormElement(editing, form, PdfMatrix{}, ContentClip());
        content.WriteBackPageContent(editing);
        content.ReleasePageContent(editing);
        return UnwrapCos(m_services.Model().PageObject(page));
    }

    HostPdfServices m_services;
    Document m_document;
    std::vector<Page> m_pages;
};

// A sheet's marks come again on every sheet: the second page with the same paths draws them
// through a form that every later page shares, and what the form draws is what the first page
// has in its own content.
TEST_F(RepeatedPathsTest, PathsThatAPageRepeatsAreDrawnByOneSharedForm)
{
    CosServices& cos = m_services.Cos();
    const CosObject placed = cos.NewStream(m_document, cos.NewDictionary(m_document, false), "0 0 5 5 re f", false);
    const ColourSpace ink = Ink();
    QPDFObjectHandle first = AddPage(20, 0, ink, placed);
    QPDFObjectHandle second = AddPage(20, 0, ink, placed);
    QPDFObjectHandle third = AddPage(20, 0, ink, placed);
    // As many strokes in the same ink, but at other places, so the paths do not repeat.
    QPDFObjectHandle shifted = AddPage(20, 0.5, ink, placed);
    m_services.ColourSpaces().ReleaseColourSpace(ink);

    const std::string firstData = StreamData(first.getKey("/Contents"));
    const std::string formUse = "q\n/Fm1 Do\nQ\n";
    ASSERT_GT(firstData.size(), formUse.size());
    // The first page ends with the use of the placed form; what comes before it is the text of the
    // strokes, later compared with the data of the shared form.
    const std::string strokes = firstData.substr(0, firstData.size() - formUse.size());
    EXPECT_EQ(firstData.substr(strokes.size()), formUse);
    EXPECT_EQ(strokes.find("Do"), std::string::npos);
    // Fm1 is now the shared form with the strokes, and the placed form moves on to Fm2. The third
    // page finds the form already made and gets the same content.
    EXPECT_EQ(StreamData(second.getKey("/Contents")), "q\n/Fm1 Do\nQ\nq\n/Fm2 Do\nQ\n");
    EXPECT_EQ(StreamData(third.getKey("/Contents")), StreamData(second.getKey("/Contents")));
    // Strokes half a point aside are other marks: the page draws them itself.
    EXPECT_EQ(StreamData(shifted.getKey("/Contents")).size(), firstData.size() + 20 * 4);
    // The one entry is the placed form; no form was made for the strokes.
    EXPECT_EQ(shifted.getKey("/Resources").getKey("/XObject").getKeys().size(), 1u);

    QPDFObjectHandle shared = second.getKey("/Resources").getKey("/XObject").getKey("/Fm1");
    ASSERT_TRUE(shared.isStream());
    // Equal names would not prove sharing, as names are given page by page. The object numbers
    // show that both pages refer to one stream.
    EXPECT_EQ(shared.getObjGen(), third.getKey("/Resources").getKey("/XObject").getKey("/Fm1").getObjGen());
    EXPECT_EQ(StreamData(shared), strokes);
    EXPECT_EQ(shared.getDict().getKey("/Subtype").getName(), "/Form");
    // A form looks up names in its own resources, so it must carry /CS1 itself, and as the same
    // object that the first page uses.
    EXPECT_EQ(shared.getDict().getKey("/Resources").getKey("/ColorSpace").getKey("/CS1").getObjGen(),
              first.getKey("/Resources").getKey("/ColorSpace").getKey("/CS1").getObjGen());
    // The box holds every stroke with its width.
    QPDFObjectHandle box = shared.getDict().getKey("/BBox");
    ASSERT_TRUE(box.isArray());
    // The strokes run from x 0 to 19 and y 0 to 10 with a width of 1, so half a unit is added on
    // every side: -0.5 to 19.5 and -0.5 to 10.5. The box may be larger, but a smaller one would
    // cut the outer strokes.
    EXPECT_LE(box.getArrayItem(0).getNumericValue(), -0.5);
    EXPECT_LE(box.getArrayItem(1).getNumericValue(), -0.5);
    EXPECT_GE(box.getArrayItem(2).getNumericValue(), 19.5);
    EXPECT_GE(box.getArrayItem(3).getNumericValue(), 10.5);

    // Written and read again, the pages still share one form.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("trovane-shared-" + std::to_string(getpid()) + ".pdf");
    m_services.Table().Write(m_document, wxString::FromUTF8(file.u8string()));
    QPDF read;
    read.processFile(file.string().c_str());
    std::vector<QPDFObjectHandle> pages = read.getAllPages();
    ASSERT_EQ(pages.size(), 4u);
    // Pages count from zero here, so these are the second and the third.
    EXPECT_EQ(pages[1].getKey("/Resources").getKey("/XObject").getKey("/Fm1").getObjGen(),
              pages[2].getKey("/Resources").getKey("/XObject").getKey("/Fm1").getObjGen());
    EXPECT_EQ(StreamData(pages[1].getKey("/Resources").getKey("/XObject").getKey("/Fm1")), strokes);
    std::filesystem::remove(file);
}

// Paths stay in the page's own content where a form would not pay or would draw other inks.
TEST_F(RepeatedPathsTest, PathsStayInThePageWhereAFormWouldNotServe)
{
    struct Case {
        const char* what;
        int strokes;
        bool sameInk;
    };
    // Three strokes are too few to be worth a form. In the second case there are enough strokes,
    // but the ink is another object than on the first page.
    for (const Case& c : {Case{"a few strokes", 3, true}, Case{"an ink of the same name made again", 20, false}}) {
        SCOPED_TRACE(c.what);
        const ColourSpace ink = Ink();
        const ColourSpace otherInk = c.sameInk ? ink : Ink();
        QPDFObjectHandle first = AddPage(c.strokes, 0, ink);
        QPDFObjectHandle second = AddPage(c.strokes, 0, otherInk);
        QPDFObjectHandle third = AddPage(c.strokes, 0, otherInk);
        m_services.ColourSpaces().ReleaseColourSpace(ink);
        // When both names stand for one ink it has been released above, and a second release would
        // be one too many.
        if (!c.sameInk)
            m_services.ColourSpaces().ReleaseColourSpace(otherInk);
        // The texts are equal because each page calls its ink /CS1. Comparing the operators alone
        // would therefore wrongly take the second page for a repeat of the first.
        EXPECT_EQ(StreamData(second.getKey("/Contents")), StreamData(first.getKey("/Contents")));
        EXPECT_FALSE(second.getKey("/Resources").getKey("/XObject").isDictionary());
        // The same ink on a later page is shared again, once the paths repeat with it.
        EXPECT_EQ(third.getKey("/Resources").getKey("/XObject").isDictionary(), c.strokes == 20);
    }
}

// Every sheet names the same font and inks: from the second page on, the pages share one
// dictionary of each. A name added to a page later goes into its own copy, not into the one
// the other pages share.
TEST_F(RepeatedPathsTest, DictionariesOfResourcesThatPagesRepeatAreShared)
{
    const ColourSpace ink = Ink();
    // A single stroke keeps the paths themselves out of forms, so the page resources are what is
    // compared.
    QPDFObjectHandle first = AddPage(1, 0, ink);
    QPDFObjectHandle second = AddPage(1, 0, ink);
    QPDFObjectHandle third = AddPage(1, 0, ink);
    QPDFObjectHandle firstSpaces = first.getKey("/Resources").getKey("/ColorSpace");
    QPDFObjectHandle shared = second.getKey("/Resources").getKey("/ColorSpace");
    // The first page keeps a direct dictionary of its own. The shared one is made as an indirect
    // object once a second page repeats it.
    EXPECT_FALSE(firstSpaces.isIndirect());
    ASSERT_TRUE(shared.isIndirect());
    EXPECT_EQ(third.getKey("/Resources").getKey("/ColorSpace").getObjGen(), shared.getObjGen());
    // unparse on the indirect handle would give just its reference; unparseResolved gives the
    // content, which must match that of the first page.
    EXPECT_EQ(shared.unparseResolved(), firstSpaces.unparse());

    // A further ink object, so the second page needs another name beside the one it shares.
    const ColourSpace other = Ink();
    PageContentServices& content = m_services.Content();
    const PageContent editing = content.AcquirePageContent(m_pages[1]);
    PathPaint paint;
    paint.fill = true;
    paint.state.fill.space = other;
    content.AddPathElement(editing, ContentPath{{PathSegment{kSegmentRectangle, {0, 0, 5, 5}}}}, paint);
    content.WriteBackPageContent(editing);
    content.ReleasePageContent(editing);
    m_services.ColourSpaces().ReleaseColourSpace(ink);
    m_services.ColourSpaces().ReleaseColourSpace(other);
    // The second page now has its own dictionary with two names. The third page and the dictionary
    // held in shared still have one, so the addition did not reach the other users.
    EXPECT_EQ(second.getKey("/Resources").getKey("/ColorSpace").getKeys().size(), 2u);
    EXPECT_EQ(third.getKey("/Resources").getKey("/ColorSpace").getKeys().size(), 1u);
    EXPECT_EQ(shared.getKeys().size(), 1u);
}

} // namespace
