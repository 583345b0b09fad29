#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include <qpdf/QPDF.hh>

#include "platform/pdfhost/pdfservices.h"

class BufferedFileSource;

// Draws pages into RGB pixels with poppler, from a document of poppler's own kept for the next
// pages with its renderer, whose fonts are loaded once. A document unchanged since it was read
// is read by poppler from the same file; a changed one, or one whose pages poppler finds
// otherwise than the host, from a copy written once per version of the document.
class PageRenderer {
public:
    // The page to draw and what the host reads of it.
    struct DrawnPage {
        Document document;
        std::uint64_t version = 0; // the document's change count
        QPDF* pdf = nullptr;
        std::shared_ptr<BufferedFileSource> file; // what the document was read from; none in memory
        int pageCount = 0; // the document's, as the host counts them
        int index = 0;
        QPDFObjGen object; // the page's own
        PdfBox mediaBox;
        int rotation = 0;
        PdfMatrix defaultMatrix;
    };

    PageRenderer();
    ~PageRenderer();
    PageRenderer(const PageRenderer&) = delete;
    PageRenderer& operator=(const PageRenderer&) = delete;

    // The page through the matrix, which maps user space to pixels. Throws HostError.
    void Draw(const DrawnPage& page, const PdfMatrix& matrix, const PdfBox& updateBox, RgbPixels& pixels);
    // The image pixels that drawing the page decodes, in the page that poppler draws: it may
    // read a damaged file otherwise than the host. Throws HostError.
    double ImagePixels(const DrawnPage& page);

    // Forgets the copies of documents that are no longer open.
    void ForgetClosed(const std::function<bool(Document)>& isOpen);
    std::size_t CopyCount() const { return m_copies.size(); }

private:
    struct RenderCopy;
    // The document for the page, read anew when the one kept does not show it.
    RenderCopy& CopyFor(const DrawnPage& page);
    RenderCopy& Keep(std::unique_ptr<RenderCopy> copy);

    // Most recently used first.
    std::deque<std::unique_ptr<RenderCopy>> m_copies;
};
