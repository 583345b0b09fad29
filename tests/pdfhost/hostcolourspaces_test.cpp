/*
 * Exercises the colour spaces that page content paints with, and checks the outcome by reading the
 * finished page through qpdf handles. The fixture keeps one set of services with a document and a
 * page. A test gets spaces from ColourSpaces(), hands them to Content() as part of a paint, writes
 * the content back and then looks at the operators and at the resources they name. A space is a
 * handle that its user releases, and content that was given one must not depend on that handle
 * staying alive.
 */
#include "platform/pdfhost/hostcolourspaces.h"

#include <gtest/gtest.h>

#include "platform/pdfhost/coshandle.h"
#include "platform/pdfhost/hostpdfservices.h"

namespace {

// Decodes through every filter qpdf knows, so expectations can be plain operators however the
// stream is stored. The length is taken from the buffer, as stream data has no terminating zero to
// rely on.
std::string Data(QPDFObjectHandle stream)
{
    const auto buffer = stream.getStreamData(qpdf_dl_all);
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

class HostColourSpacesTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_document = m_services.Model().CreateDocument();
        m_page = m_services.Model().CreatePage(m_document, -1, PdfBox{0, 0, 100, 100});
    }
    void TearDown() override
    {
        // The page is let go while its document still exists; the document is discarded last.
        m_services.Model().ReleasePage(m_page);
        m_services.Model().DiscardDocument(m_document);
    }

    // A dictionary with nothing but its type serves as the tint function, since no test here has a
    // tint computed.
    CosObject TintFunction()
    {
        CosServices& cos = m_services.Cos();
        const CosObject function = cos.NewDictionary(m_document, true);
        cos.DictionaryPut(function, "FunctionType", cos.NewInteger(2));
        return function;
    }

    HostPdfServices m_services;
    Document m_document;
    Page m_page;
};

TEST_F(HostColourSpacesTest, PathsInASeparationShareOneNamedSpace)
{
    HostColourSpaces& spaces = m_services.ColourSpaces();
    const ColourSpace cmyk = spaces.ColourSpaceByName("DeviceCMYK");
    const ColourSpace gold = spaces.CreateSeparationSpace(m_document, SeparationSpaceSpec{"Gold Ink", cmyk, TintFunction()});
    // The separation has to keep its alternate space without this handle: the array checked at the
    // end still names /DeviceCMYK.
    spaces.ReleaseColourSpace(cmyk);

    PathPaint paint;
    paint.stroke = true;
    paint.fill = true;
    paint.state.lineWidth = 0.5;
    paint.state.stroke.space = gold;
    paint.state.stroke.values[0] = 1;
    // The other three components keep their defaults, which is why the fill comes out as "0.25 0 0
    // 1 k".
    paint.state.fill.values[0] = 0.25; // DeviceCMYK
    const ContentPath path{{PathSegment{kSegmentRectangle, {1, 2, 3, 4}}}};
    PageContentServices& content = m_services.Content();
    const PageContent editing = content.AcquirePageContent(m_page);
    content.AddPathElement(editing, path, paint);
    paint.state.fill.space = gold;
    content.AddPathElement(editing, path, paint);
    // The elements keep what they need: the space may go before the content is written.
    spaces.ReleaseColourSpace(gold);
    EXPECT_EQ(spaces.LiveCount(), 0u);
    content.WriteBackPageContent(editing);
    content.ReleasePageContent(editing);

    QPDFObjectHandle page = UnwrapCos(m_services.Model().PageObject(m_page));
    // Both paths stroke in the separation and share the name /CS1. The first fills in DeviceCMYK
    // with k and needs no resource for it, the second fills with the same /CS1 through cs and scn.
    EXPECT_EQ(Data(page.getKey("/Contents")), "q\n0.5 w\n/CS1 CS 1 SCN\n0.25 0 0 1 k\n1 2 3 4 re\nB\nQ\n"
                                              "q\n0.5 w\n/CS1 CS 1 SCN\n/CS1 cs 0.25 scn\n1 2 3 4 re\nB\nQ\n");
    QPDFObjectHandle space = page.getKey("/Resources").getKey("/ColorSpace").getKey("/CS1");
    ASSERT_TRUE(space.isArray());
    EXPECT_EQ(space.getArrayItem(0).getName(), "/Separation");
    EXPECT_EQ(space.getArrayItem(1).getName(), "/Gold Ink");
    EXPECT_EQ(space.getArrayItem(2).getName(), "/DeviceCMYK");
    EXPECT_TRUE(space.getArrayItem(3).isDictionary());
}

TEST_F(HostColourSpacesTest, ANameTooLongForPdfIsRefused)
{
    HostColourSpaces& spaces = m_services.ColourSpaces();
    const ColourSpace cmyk = spaces.ColourSpaceByName("DeviceCMYK");
    // Exactly at the limit, with one byte for each character, the name is still accepted.
    const wxString longest(wxUniChar('x'), kMaxPdfNameBytes);
    EXPECT_TRUE(spaces.CreateSeparationSpace(m_document, SeparationSpaceSpec{longest, cmyk, TintFunction()}));
    // 64 two-byte characters are 128 bytes.
    const wxString tooLong(wxUniChar(0x0159), 64);
    EXPECT_THROW(spaces.CreateSeparationSpace(m_document, SeparationSpaceSpec{tooLong, cmyk, TintFunction()}), HostError);
    // An empty ink name is refused as well, and so is asking by name for "Separation", a family
    // that needs more than its name to be a space.
    EXPECT_THROW(spaces.CreateSeparationSpace(m_document, SeparationSpaceSpec{"", cmyk, TintFunction()}), HostError);
    EXPECT_THROW(spaces.ColourSpaceByName("Separation"), HostError);
}

TEST_F(HostColourSpacesTest, ADirectArrayOfAPageBecomesOneObject)
{
    CosServices& cos = m_services.Cos();
    const CosObject resources = cos.NewDictionary(m_document, false);
    const CosObject array = cos.NewArray(m_document, false);
    cos.DictionaryPut(resources, "CS0", array);
    // The array is filled through the handle the dictionary gives back, so what is tested is an
    // array that sits directly inside the resources.
    const CosObject held = cos.DictionaryGet(resources, "CS0");
    cos.ArrayPut(held, 0, cos.NewName("Separation"));
    cos.ArrayPut(held, 1, cos.NewName("Spot"));
    cos.ArrayPut(held, 2, cos.NewName("DeviceCMYK"));
    cos.ArrayPut(held, 3, TintFunction());
    HostColourSpaces& spaces = m_services.ColourSpaces();
    const ColourSpace space = spaces.ColourSpaceFromCos(held);
    EXPECT_TRUE(cos.IsIndirect(spaces.ColourSpaceObject(space)));
    const ColourSpace device = spaces.ColourSpaceFromCos(cos.NewName("DeviceRGB"));
    // A device space is fully given by its name, so there is no object to refer to and the answer
    // is null.
    EXPECT_EQ(cos.TypeOf(spaces.ColourSpaceObject(device)), kCosNull);
    spaces.ReleaseColourSpace(space);
    spaces.ReleaseColourSpace(device);
}

} // namespace
