#include "platform/pdfhost/popplerdocument.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

#include <Catalog.h>
#include <Error.h>
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <Page.h>
#include <SplashOutputDev.h>
#include <Stream.h>
#include <splash/SplashBitmap.h>

#include "platform/pdfhost/popplerfilestream.h"
#include "platform/pdfhost/popplerimagecounter.h"

namespace {

constexpr int kFullTurn = 360;
constexpr int kMostImageWalks = 3;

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

// Poppler clips a page to its crop box; ours draw the whole media box. The page belongs to
// our own document, which nothing else reads.
void ClipToMediaBox(Page& page)
{
    *const_cast<PDFRectangle*>(page.getCropBox()) = *page.getMediaBox();
}

} // namespace

struct PopplerDocument::Parts {
    std::unique_ptr<PDFDoc> pdf;
    const PopplerFileStream* file = nullptr; // the document's own, when it reads a file
    std::unique_ptr<SplashOutputDev> renderer;
    std::map<int, double> imagePixels; // by page index
    int rebuilds = 0;                  // of the cross-reference table, by poppler's repair

    // Once a damaged file's table is rebuilt the same references may name other objects, so
    // the counts taken before no longer tell what the drawing reads.
    std::function<void()> RebuildWatch()
    {
        return [this] {
            ++rebuilds;
            imagePixels.clear();
        };
    }
};

PopplerDocument::PopplerDocument(const std::string& data) : m_parts(std::make_unique<Parts>())
{
    EnsurePopplerSettings();
    m_parts->pdf = std::make_unique<PDFDoc>(
        new MemStream(data.data(), 0, static_cast<Goffset>(data.size()), Object(objNull)), std::nullopt, std::nullopt,
        nullptr, m_parts->RebuildWatch());
    Start();
}

PopplerDocument::PopplerDocument(int descriptor) : m_parts(std::make_unique<Parts>())
{
    EnsurePopplerSettings();
    PopplerFileStream* file = PopplerFileStream::WholeFile(descriptor);
    m_parts->file = file;
    m_parts->pdf = std::make_unique<PDFDoc>(file, std::nullopt, std::nullopt, nullptr, m_parts->RebuildWatch());
    Start();
}

void PopplerDocument::Start()
{
    if (!m_parts->pdf->isOk())
        throw std::runtime_error("The PDF document cannot be drawn.");
    // As pdftoppm draws: anti-aliased shapes and text, no hinting, on white.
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

int PopplerDocument::FileDescriptor() const
{
    return m_parts->file ? m_parts->file->Descriptor() : -1;
}

bool PopplerDocument::IsPageObject(int pageIndex, int number, int generation) const
{
    if (pageIndex < 0 || pageIndex >= PageCount())
        return false;
    const Ref* ref = m_parts->pdf->getCatalog()->getPageRef(pageIndex + 1);
    return ref && ref->num == number && ref->gen == generation;
}

PopplerDocument::Slice PopplerDocument::Draw(int pageIndex, double resolution, int rotation, int x, int y, int width,
                                             int height)
{
    if (pageIndex < 0 || pageIndex >= PageCount())
        throw std::out_of_range("The page to draw is not in the document.");
    EnsurePopplerSettings();
    Page* page = m_parts->pdf->getPage(pageIndex + 1);
    if (!page)
        throw std::runtime_error("A page of the PDF document cannot be read.");
    ClipToMediaBox(*page);
    // Poppler adds its own reading of the page's rotation to the one it is given.
    const int turn = ((rotation - page->getRotate()) % kFullTurn + kFullTurn) % kFullTurn;
    m_parts->pdf->displayPageSlice(m_parts->renderer.get(), pageIndex + 1, resolution, resolution, turn, true, true,
                                   false, x, y, width, height);
    SplashBitmap* bitmap = m_parts->renderer->getBitmap();
    if (!bitmap || bitmap->getMode() != splashModeRGB8)
        throw std::runtime_error("A page of the PDF document cannot be drawn.");
    return Slice{bitmap->getDataPtr(), bitmap->getWidth(), bitmap->getHeight(), bitmap->getRowSize()};
}

double PopplerDocument::ImagePixels(int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= PageCount())
        throw std::out_of_range("The page to draw is not in the document.");
    const auto found = m_parts->imagePixels.find(pageIndex);
    if (found != m_parts->imagePixels.end())
        return found->second;
    EnsurePopplerSettings();
    // The walk itself may make poppler rebuild the table, after which the page's references
    // may name other objects: the drawing reads those, so the page is walked again until a
    // walk leaves the table as it found it. A file still rebuilt after the last walk keeps
    // the largest count any walk saw.
    double pixels = 0;
    for (int walk = 0; walk < kMostImageWalks; ++walk) {
        const int rebuilds = m_parts->rebuilds;
        pixels = std::max(pixels, PopplerPageImagePixels(*m_parts->pdf, pageIndex + 1));
        if (m_parts->rebuilds == rebuilds)
            break;
    }
    m_parts->imagePixels.emplace(pageIndex, pixels);
    return pixels;
}
