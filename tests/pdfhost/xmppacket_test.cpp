/*
 * Reads and writes single XMP properties, first on bare packet strings and then through the
 * metadata services of a new document. A property is named by its namespace URI and local name,
 * and a write also takes the prefix to use. Values written are mostly checked by reading them
 * back, so the two directions have to agree on escaping and on UTF-8.
 */
#include "platform/pdfhost/xmppacket.h"

#include <gtest/gtest.h>

#include "platform/pdfhost/hostpdfservices.h"

namespace {

// Holds three forms of a value: an attribute with an escaped ampersand, a plain element and a
// language alternative inside rdf:Alt.
const std::string kPacket =
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
    "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:CreatorTool=\"Writer &amp; Co\"/>"
    "<rdf:Description rdf:about=\"\" xmlns:p=\"http://ns.adobe.com/pdf/1.3/\"><p:Producer>Maker 2</p:Producer>"
    "</rdf:Description>"
    "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title><rdf:Alt>"
    "<rdf:li xml:lang=\"x-default\">Title</rdf:li></rdf:Alt></dc:title></rdf:Description>"
    "</rdf:RDF></x:xmpmeta>";

} // namespace

TEST(XmpPacket, ReadsElementsAttributesAndAlternatives)
{
    EXPECT_EQ(ReadXmpProperty(kPacket, kXmpBasicNamespace, "CreatorTool"), std::string("Writer & Co"));
    EXPECT_EQ(ReadXmpProperty(kPacket, kXmpPdfNamespace, "Producer"), std::string("Maker 2"));
    EXPECT_EQ(ReadXmpProperty(kPacket, "http://purl.org/dc/elements/1.1/", "title"), std::string("Title"));
    // An absent property and an empty packet both give no value, which differs from an empty
    // string.
    EXPECT_FALSE(ReadXmpProperty(kPacket, kXmpPdfNamespace, "Keywords").has_value());
    EXPECT_FALSE(ReadXmpProperty("", kXmpPdfNamespace, "Producer").has_value());
}

TEST(XmpPacket, WritesInPlaceOrAddsADescription)
{
    // The prefix passed is xap although the packet binds this URI to xmp, so the match must go by
    // URI. The angle brackets in the value must come back as text, not as markup.
    std::string packet = WriteXmpProperty(kPacket, kXmpBasicNamespace, "xap", "CreatorTool", "A <b>");
    EXPECT_EQ(ReadXmpProperty(packet, kXmpBasicNamespace, "CreatorTool"), std::string("A <b>"));
    EXPECT_EQ(ReadXmpProperty(packet, kXmpPdfNamespace, "Producer"), std::string("Maker 2"));
    packet = WriteXmpProperty("", kXmpPdfNamespace, "pdf", "Producer", u8"Trovane duzudid: Přední");
    EXPECT_EQ(ReadXmpProperty(packet, kXmpPdfNamespace, "Producer"), std::string(u8"Trovane duzudid: Přední"));
}

TEST(HostMetadata, PropertiesOfADocumentRoundTrip)
{
    HostPdfServices services;
    const Document document = services.Model().CreateDocument();
    MetadataServices& metadata = services.Metadata();
    // Here an unset property reads as an empty string, where ReadXmpProperty gives no value.
    EXPECT_EQ(metadata.GetXmpProperty(document, kXmpBasicNamespace, "CreatorTool"), wxString());
    metadata.SetXmpProperty(document, kXmpBasicNamespace, "xap", "CreatorTool", "");
    metadata.SetXmpProperty(document, kXmpPdfNamespace, "pdf", "Producer", wxString::FromUTF8(u8"Výrobce"));
    EXPECT_EQ(metadata.GetXmpProperty(document, kXmpPdfNamespace, "Producer"), wxString::FromUTF8(u8"Výrobce"));

    CosServices& cos = services.Cos();
    const CosObject catalog = cos.DocumentCatalog(document);
    wxString xmp;
    ASSERT_TRUE(metadata.GetObjectXmp(catalog, xmp));
    const CosObject form = cos.NewDictionary(document, true);
    // A new dictionary has no packet until SetObjectXmp gives it one.
    EXPECT_FALSE(metadata.GetObjectXmp(form, xmp));
    metadata.SetObjectXmp(form, "<x/>");
    ASSERT_TRUE(metadata.GetObjectXmp(form, xmp));
    EXPECT_EQ(xmp, "<x/>");
}
