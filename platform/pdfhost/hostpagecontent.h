#pragma once

#include <map>
#include <string>
#include <vector>

#include <qpdf/QPDFObjectHandle.hh>

#include "platform/pdfhost/contentoperators.h"
#include "platform/pdfhost/documenttable.h"
#include "platform/pdfhost/hostapi.h"
#include "platform/pdfhost/hostcolourspaces.h"
#include "platform/pdfhost/hostpdmodel.h"
#include "platform/pdfhost/hosttextobjects.h"

// The page-content layer: elements kept in memory and written back as one content stream.
class HostPageContent : public PageContentServices {
public:
    HostPageContent(DocumentTable& documents, HostPdModel& model, HostColourSpaces& colourSpaces,
                    HostTextObjects& texts)
        : m_documents(documents), m_model(model), m_colourSpaces(colourSpaces), m_texts(texts)
    {
    }

    PageContent AcquirePageContent(Page page) override;
    void AddFormElement(PageContent content, const CosObject& form, const PdfMatrix& matrix,
                        const ContentClip& clip) override;
    void AddPathElement(PageContent content, const ContentPath& path, const PathPaint& paint) override;
    void AddTextElement(PageContent content, TextObject text) override;
    void WriteBackPageContent(PageContent content) override;
    void ReleasePageContent(PageContent content) override;

    std::size_t LiveContentCount() const { return m_contents.size(); }

private:
    // A path element may be drawn, with the paths around it, by a form that pages share; its
    // extent in the page's space bounds that form.
    struct Element {
        ContentOperators operators;
        bool shareable = false;
        PdfBox extent;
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
    HostColourSpaces& m_colourSpaces;
    HostTextObjects& m_texts;
    std::map<PageContent, Entry> m_contents;
    std::uint32_t m_last = 0;
};

// The decoded data of a page's "Contents", a stream or an array of streams, with a line
// break between streams so that the last token of one never runs into the first of the next.
// Throws HostError when the contents are neither.
std::string JoinedPageContents(QPDFObjectHandle contents);
