#include "platform/pdfhost/popplerdocument.h"

#include <stdexcept>

#include <Error.h>
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <SplashOutputDev.h>
#include <Stream.h>
#include <splash/SplashBitmap.h>

namespace {

void IgnorePopplerMessage(ErrorCategory, Goffset, const char*) {}

// Poppler's settings, made by whoever draws first; the C++ interface that tests read text
// with drops them when its last document goes, so they are looked for before every use.
void EnsurePopplerSettings()
{
    if (!globalParams) {
        globalParams = std::make_unique<GlobalParams>();
        setErrorCallback(&IgnorePopplerMessage);
    }
}

} // namespace

struct PopplerDocument::Parts {
    std::unique_ptr<PDFDoc> pdf;
    std::unique_ptr<SplashOutputDev> renderer;
};

PopplerDocument::PopplerDocument(const std::string& data) : m_parts(std::make_unique<Parts>())
{
    EnsurePopplerSettings();
    m_parts->pdf = std::make_unique<PDFDoc>(
        new MemStream(data.data(), 0, static_cast<Goffset>(data.size()), Object(objNull)));
    if (!m_parts->pdf->isOk())
        throw std::runtime_error("The PDF document cannot be drawn.");
    // As the C++ interface draws: anti-aliased shapes and text, no hinting, on white.
    SplashColor paper{255, 255, 255, 255};
    m_parts->renderer = std::make_unique<SplashOutputDev>(splashModeRGB8, 4, false, paper);
    m_parts->renderer->setFontAntialias(true);
    m_parts->renderer->setVectorAntialias(true);
    m_parts->renderer->setFreeTypeHinting(false, false);
    m_parts->renderer->startDoc(m_parts->pdf.get());
}

PopplerDocument::~PopplerDocument() = default;

int PopplerDocument::PageCount() const
{
    return m_parts->pdf->getNumPages();
}

PopplerDocument::Slice PopplerDocument::Draw(int pageIndex, double resolution, int x, int y, int width, int height)
{
    if (pageIndex < 0 || pageIndex >= PageCount())
        throw std::out_of_range("The page to draw is not in the document.");
    EnsurePopplerSettings();
    m_parts->pdf->displayPageSlice(m_parts->renderer.get(), pageIndex + 1, resolution, resolution, 0, false, true,
                                   false, x, y, width, height);
    SplashBitmap* bitmap = m_parts->renderer->getBitmap();
    if (!bitmap || bitmap->getMode() != splashModeRGB8)
        throw std::runtime_error("A page of the PDF document cannot be drawn.");
    return Slice{bitmap->getDataPtr(), bitmap->getWidth(), bitmap->getHeight(), bitmap->getRowSize()};
}
