#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include <qpdf/QPDF.hh>

#include "platform/pdfhost/pdfservices.h"

// Draws pages into RGB pixels with poppler. Poppler draws only a page's crop box, so each
// document is drawn from a copy of its own without crop boxes, made once per version of the
// document and kept for the next pages with its renderer, whose fonts are loaded once.
class PageRenderer {
public:
    PageRenderer();
    ~PageRenderer();
    PageRenderer(const PageRenderer&) = delete;
    PageRenderer& operator=(const PageRenderer&) = delete;

    // The page at pageIndex of the document (version: its change count) through the matrix,
    // which maps user space to pixels; the media box and default matrix are the page's own.
    // Throws HostError.
    void Draw(Document document, std::uint64_t version, QPDF& pdf, int pageIndex, const PdfBox& mediaBox,
              const PdfMatrix& defaultMatrix, const PdfMatrix& matrix, const PdfBox& updateBox, RgbPixels& pixels);

    // Forgets the copies of documents that are no longer open.
    void ForgetClosed(const std::function<bool(Document)>& isOpen);
    std::size_t CopyCount() const { return m_copies.size(); }

private:
    struct RenderCopy;
    RenderCopy& CopyOf(Document document, std::uint64_t version, QPDF& pdf);

    // Most recently used first.
    std::deque<std::unique_ptr<RenderCopy>> m_copies;
};
