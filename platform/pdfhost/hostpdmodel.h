#pragma once

#include <map>

#include "platform/pdfhost/documenttable.h"
#include "platform/pdfhost/hostapi.h"
#include "platform/pdfhost/pagerenderer.h"

// Documents and pages over the table of open documents.
class PageInkMemo;

class HostPdModel : public PdfModelServices {
public:
    explicit HostPdModel(DocumentTable& documents) : m_documents(documents) {}

    Document OpenDocument(const wxString& path) override;
    Document CreateDocument() override;
    void CloseDocument(Document document) override;
    void DiscardDocument(Document document) override;

    std::uint32_t DocumentFlags(Document document) override;
    void ClearDocumentFlags(Document document, std::uint32_t flags) override;
    std::uint64_t ChangeCount(Document document) override;
    wxString DocumentPath(Document document) override;

    int PageCount(Document document) override;
    Page AcquirePage(Document document, int index) override;
    Page CreatePage(Document document, int afterIndex, const PdfBox& mediaBox) override;
    void ReleasePage(Page page) override;
    Document DocumentOfPage(Page page) override;
    CosObject PageObject(Page page) override;
    int PageIndex(Page page) override;
    void NotifyPageContentsChanged(Page page) override;

    PdfBox MediaBox(Page page) override;
    PdfBox CropBox(Page page) override;
    int Rotation(Page page) override;
    // The page's "UserUnit", 1 when it has none.
    double UserUnit(Page page);
    bool GetPageBox(Page page, const std::string& name, PdfBox& box) override;
    void SetPageBox(Page page, const std::string& name, const PdfBox& box) override;
    PdfMatrix DefaultMatrix(Page page) override;
    void DrawPage(Page page, const PdfMatrix& matrix, const PdfBox& updateBox, RgbPixels& pixels) override;

    std::vector<PageResource> PageResources(Document document, int firstPage, int lastPage,
                                            const std::string& kind) override;
    double PageImagePixels(Page page) override;
    std::vector<PageInk> PageInks(Page page) override;

    Document DocumentOfObject(const CosObject& object) override;

    std::size_t LivePageCount() const { return m_pages.size(); }
    // Documents whose copy for drawing is kept.
    std::size_t RenderCopyCount() const { return m_renderer.CopyCount(); }

private:
    struct PageEntry {
        Document document;
        QPDFObjectHandle object;
    };
    PageEntry& PageOf(Page page);
    // The page as the renderer is given it.
    PageRenderer::DrawnPage DrawnPageOf(Page page);
    // The document's memo of its ink walks, made anew after a change; none for a closed one.
    PageInkMemo* InkMemoOf(Document document);

    DocumentTable& m_documents;
    std::map<Page, PageEntry> m_pages;
    std::uint32_t m_lastPage = 0;
    PageRenderer m_renderer;
};

// The page's default matrix for a media box, a "Rotate" value and a "UserUnit": the page
// turned, its lower-left corner at (0, 0), in points.
PdfMatrix PageDefaultMatrix(const PdfBox& mediaBox, int rotation, double userUnit = 1);
