/*
 * Reads and writes the XMP packet kept as the "Metadata" stream of a PDF dictionary. The
 * document's properties live in the packet of the catalog, and a single property is set by
 * rebuilding that whole packet. Objects have their packets read and replaced as a whole. Each
 * service enters through the document table first, and the setters mark the document changed once
 * the new stream is in place.
 */
#include "platform/pdfhost/hostmetadata.h"

#include <qpdf/Buffer.hh>

#include "platform/pdfhost/coshandle.h"
#include "platform/pdfhost/xmppacket.h"

namespace {

// A stream keeps its metadata in its own dictionary, so callers can treat both kinds alike. Other
// objects pass through unchanged, and callers must test for a dictionary.
QPDFObjectHandle DictionaryOf(QPDFObjectHandle object)
{
    return object.isStream() ? object.getDict() : object;
}

// The packet of a dictionary's "Metadata" stream; empty when it has none.
std::string PacketOf(QPDFObjectHandle dictionary)
{
    QPDFObjectHandle stream = dictionary.isDictionary() ? dictionary.getKey("/Metadata") : QPDFObjectHandle();
    // Covers a missing key, an entry of another type and an object that is no dictionary.
    if (!stream.isStream()) {
        return std::string();
    }
    // Decodes general filters such as Flate; a stream with a filter beyond those makes the library
    // throw.
    const std::shared_ptr<Buffer> data = stream.getStreamData(qpdf_dl_generalized);
    return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

// Puts in a new stream instead of changing the old one, so another dictionary that refers to the
// old stream keeps its packet.
void PutPacket(QPDF& pdf, QPDFObjectHandle dictionary, const std::string& packet)
{
    QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf, packet);
    stream.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
    stream.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
    dictionary.replaceKey("/Metadata", stream);
}

} // namespace

wxString HostMetadata::GetXmpProperty(Document document, const wxString& namespaceUri, const wxString& property)
{
    m_documents.EnterService();
    QPDF& pdf = *m_documents.Of(document).pdf;
    return CallPdfLibrary("The XMP metadata of the PDF document cannot be read", [&] {
        const std::optional<std::string> value =
            ReadXmpProperty(PacketOf(pdf.getRoot()), namespaceUri.utf8_string(), property.utf8_string());
        // An absent property and an empty one look the same to the caller.
        return value ? wxString::FromUTF8(*value) : wxString();
    });
}

void HostMetadata::SetXmpProperty(Document document, const wxString& namespaceUri, const wxString& prefix,
                                  const wxString& property, const wxString& value)
{
    m_documents.EnterService();
    QPDF& pdf = *m_documents.Of(document).pdf;
    CallPdfLibrary("The XMP metadata of the PDF document cannot be written", [&] {
        QPDFObjectHandle root = pdf.getRoot();
        // A document without metadata passes an empty packet to the writer.
        PutPacket(pdf, root,
                  WriteXmpProperty(PacketOf(root), namespaceUri.utf8_string(), prefix.utf8_string(),
                                   property.utf8_string(), value.utf8_string()));
    });
    m_documents.MarkChanged({kNotifyDocumentDidChange, document, Page(), CosObject()});
}

bool HostMetadata::GetObjectXmp(const CosObject& object, wxString& xmp)
{
    m_documents.EnterService();
    return CallPdfLibrary("The XMP metadata of a PDF object cannot be read", [&] {
        QPDFObjectHandle dictionary = DictionaryOf(UnwrapCos(object));
        // On false, xmp keeps what the caller had in it; an empty stream still counts as metadata
        // and gives true.
        if (!dictionary.isDictionary() || !dictionary.getKey("/Metadata").isStream()) {
            return false;
        }
        xmp = wxString::FromUTF8(PacketOf(dictionary));
        return true;
    });
}

void HostMetadata::SetObjectXmp(const CosObject& object, const wxString& xmp)
{
    m_documents.EnterService();
    // The object itself tells its document, whose PDF must own the new stream.
    const Document document = DocumentOfCos(object);
    QPDF& pdf = *m_documents.Of(document).pdf;
    CallPdfLibrary("The XMP metadata of a PDF object cannot be written", [&] {
        QPDFObjectHandle dictionary = DictionaryOf(UnwrapCos(object));
        if (!dictionary.isDictionary()) {
            throw HostError(kHostErrorBadArgument, "Only a dictionary or a stream carries XMP metadata.");
        }
        PutPacket(pdf, dictionary, xmp.utf8_string());
    });
    m_documents.MarkChanged({kNotifyObjectDidChange, document, Page(), object});
}
