/*
 * Offers single properties for a document but whole packets for an object. No metadata is cached
 * here, so each call goes to the PDF.
 */
#pragma once

#include "platform/pdfhost/documenttable.h"
#include "platform/pdfhost/hostapi.h"

// XMP properties of documents and the XMP packets of objects.
class HostMetadata : public MetadataServices {
public:
    explicit HostMetadata(DocumentTable& documents) : m_documents(documents) {}

    wxString GetXmpProperty(Document document, const wxString& namespaceUri, const wxString& property) override;
    void SetXmpProperty(Document document, const wxString& namespaceUri, const wxString& prefix,
                        const wxString& property, const wxString& value) override;
    bool GetObjectXmp(const CosObject& object, wxString& xmp) override;
    void SetObjectXmp(const CosObject& object, const wxString& xmp) override;

private:
    // Held by reference: the table must outlive this object.
    DocumentTable& m_documents;
};
