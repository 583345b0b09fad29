#pragma once

#include <map>
#include <string>
#include <vector>

#include <qpdf/QPDFObjectHandle.hh>

#include "platform/pdfhost/documenttable.h"
#include "platform/pdfhost/hostapi.h"
#include "platform/pdfhost/hostpdmodel.h"

// The page-content layer: elements kept in memory and written back as one content stream.
class HostPageContent : public PageContentServices {
public:
    HostPageContent(DocumentTable& documents, HostPdModel& model) : m_documents(documents), m_model(model) {}

    PageContent AcquirePageContent(Page page) override;
    void AddFormElement(PageContent content, const CosObject& form, const PdfMatrix& matrix,
                        const ContentClip& clip) override;
    void AddPathElement(PageContent content, const ContentPath& path, const PathPaint& paint) override;
    void WriteBackPageContent(PageContent content) override;
    void ReleasePageContent(PageContent content) override;

    std::size_t LiveContentCount() const { return m_contents.size(); }

private:
    struct Element {
        QPDFObjectHandle form; // null for a path
        std::string operators;  // everything but the form's name
    };
    struct Entry {
        Page page;
        Document document;
        std::string existing;
        std::vector<Element> elements;
    };
    Entry& EntryOf(PageContent content);

    DocumentTable& m_documents;
    HostPdModel& m_model;
    std::map<PageContent, Entry> m_contents;
    std::uint32_t m_last = 0;
};

// The decoded data of a page's "Contents", a stream or an array of streams, with a line
// break between streams so that the last token of one never runs into the first of the next.
// Throws HostError when the contents are neither.
std::string JoinedPageContents(QPDFObjectHandle contents);
