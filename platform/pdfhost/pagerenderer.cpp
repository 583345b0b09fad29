#include "platform/pdfhost/pagerenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>
#include <qpdf/QPDFWriter.hh>

#include "platform/pdfhost/hosterrorcodes.h"
#include "platform/pdfhost/pagerotation.h"

namespace {

// Copies are whole documents: a few are enough for the pages being previewed.
constexpr std::size_t kMaxCopies = 2;
constexpr int kBytesPerPixel = 3;
constexpr double kPointsPerInch = 72.0;

void IgnorePopplerMessage(const std::string&, void*) {}

std::string WriteToMemory(QPDF& pdf)
{
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.setPreserveEncryption(false);
    writer.setDecodeLevel(qpdf_dl_none);
    writer.setCompressStreams(false);
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

// The document as poppler should see it: every page carries its own boxes, resources and
// rotation, and none has a crop box, so that the whole media box draws.
std::string WithoutCropBoxes(QPDF& original)
{
    const std::string written = WriteToMemory(original);
    QPDF copy;
    copy.setSuppressWarnings(true);
    copy.processMemoryFile("render copy", written.data(), written.size());
    // A tree whose count is wrong is counted again: the pages are those listed in it.
    copy.getRoot().getKey("/Pages").replaceKey(
        "/Count", QPDFObjectHandle::newInteger(static_cast<long long>(copy.getAllPages().size())));
    copy.pushInheritedAttributesToPage();
    for (QPDFObjectHandle page : copy.getAllPages()) {
        // Poppler reads /Rotate its own way; the host's reading decides.
        const int rotation = PageRotation(page);
        page.removeKey("/CropBox");
        page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(rotation));
    }
    return WriteToMemory(copy);
}

bool NearZero(double value, double scale)
{
    return std::fabs(value) <= 1e-6 * scale;
}

// The pixel rows and columns of the update box that lie on the pixels: [x0, x1) × [y0, y1).
struct PixelArea {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
};

PixelArea AreaOnPixels(const PdfMatrix& matrix, const PdfBox& updateBox, const RgbPixels& pixels)
{
    const PdfBox mapped = TransformBox(matrix, updateBox);
    PixelArea area;
    area.x0 = static_cast<int>(std::max(0.0, std::floor(mapped.left)));
    area.y0 = static_cast<int>(std::max(0.0, std::floor(mapped.bottom)));
    area.x1 = static_cast<int>(std::min<double>(pixels.width, std::ceil(mapped.right)));
    area.y1 = static_cast<int>(std::min<double>(pixels.height, std::ceil(mapped.top)));
    return area;
}

void CopyRows(const poppler::image& image, const PixelArea& area, RgbPixels& pixels)
{
    const int rows = std::min(area.y1 - area.y0, image.height());
    const int columns = std::min(area.x1 - area.x0, image.width());
    const char* source = image.const_data();
    for (int row = 0; row < rows; ++row) {
        std::uint8_t* target =
            pixels.bytes.data() + (static_cast<std::size_t>(area.y0 + row) * pixels.width + area.x0) * kBytesPerPixel;
        std::memcpy(target, source + static_cast<std::size_t>(row) * image.bytes_per_row(),
                    static_cast<std::size_t>(columns) * kBytesPerPixel);
    }
}

} // namespace

struct PageRenderer::RenderCopy {
    Document document;
    std::uint64_t version = 0;
    std::string data; // poppler reads it in place: it lives as long as the document
    std::unique_ptr<poppler::document> pdf;
    std::vector<std::unique_ptr<poppler::page>> pages;

    poppler::page& PageAt(int index)
    {
        if (index < 0 || index >= pdf->pages()) {
            throw HostError(kHostErrorBadArgument, "The page to draw is not in the document.");
        }
        if (pages.empty()) {
            pages.resize(static_cast<std::size_t>(pdf->pages()));
        }
        std::unique_ptr<poppler::page>& page = pages[static_cast<std::size_t>(index)];
        if (!page) {
            page.reset(pdf->create_page(index));
        }
        if (!page) {
            throw HostError(kHostErrorPdf, "A page of the PDF document cannot be drawn.");
        }
        return *page;
    }
};

PageRenderer::PageRenderer()
{
    poppler::set_debug_error_function(&IgnorePopplerMessage, nullptr);
}

PageRenderer::~PageRenderer() = default;

void PageRenderer::ForgetClosed(const std::function<bool(Document)>& isOpen)
{
    for (auto it = m_copies.begin(); it != m_copies.end();) {
        it = isOpen((*it)->document) ? it + 1 : m_copies.erase(it);
    }
}

PageRenderer::RenderCopy& PageRenderer::CopyOf(Document document, std::uint64_t version, QPDF& pdf)
{
    const auto found = std::find_if(m_copies.begin(), m_copies.end(),
                                    [&](const std::unique_ptr<RenderCopy>& copy) { return copy->document == document; });
    if (found != m_copies.end()) {
        std::unique_ptr<RenderCopy> copy = std::move(*found);
        m_copies.erase(found);
        if (copy->version == version) {
            m_copies.push_front(std::move(copy));
            return *m_copies.front();
        }
    }
    auto copy = std::make_unique<RenderCopy>();
    copy->document = document;
    copy->version = version;
    copy->data = WithoutCropBoxes(pdf);
    copy->pdf.reset(poppler::document::load_from_raw_data(copy->data.data(), static_cast<int>(copy->data.size())));
    if (!copy->pdf || copy->pdf->is_locked()) {
        throw HostError(kHostErrorPdf, "The PDF document cannot be drawn.");
    }
    m_copies.push_front(std::move(copy));
    while (m_copies.size() > kMaxCopies) {
        m_copies.pop_back();
    }
    return *m_copies.front();
}

void PageRenderer::Draw(Document document, std::uint64_t version, QPDF& pdf, int pageIndex, const PdfBox& mediaBox,
                        const PdfMatrix& defaultMatrix, const PdfMatrix& matrix, const PdfBox& updateBox,
                        RgbPixels& pixels)
{
    if (pixels.width < 0 || pixels.height < 0
        || pixels.bytes.size() != static_cast<std::size_t>(pixels.width) * pixels.height * kBytesPerPixel) {
        throw HostError(kHostErrorBadArgument, "The pixels to draw the page into do not match their size.");
    }
    // From the page's default space, y up, to the pixels, y down.
    const PdfMatrix view = ConcatMatrix(matrix, InvertMatrix(defaultMatrix));
    const double scale = view.a;
    if (!(scale > 0) || !NearZero(view.b, scale) || !NearZero(view.c, scale) || !NearZero(view.d + scale, scale)) {
        throw HostError(kHostErrorBadArgument, "A page can only be drawn upright, at one scale across and down.");
    }
    const PixelArea area = AreaOnPixels(matrix, updateBox, pixels);
    if (area.IsEmpty()) {
        return;
    }
    poppler::page& page = CopyOf(document, version, pdf).PageAt(pageIndex);
    // Poppler puts the top-left corner of the page as displayed at its pixel (0, 0).
    const double pageHeight = TransformBox(defaultMatrix, mediaBox).top;
    const long originX = std::lround(view.h);
    const long originY = std::lround(view.v - scale * pageHeight);
    poppler::page_renderer renderer;
    renderer.set_image_format(poppler::image::format_rgb24);
    renderer.set_render_hint(poppler::page_renderer::antialiasing);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing);
    // Poppler draws a page's own units as points; a page whose unit is larger is drawn finer.
    const double userUnit = std::sqrt(std::fabs(defaultMatrix.a * defaultMatrix.d - defaultMatrix.b * defaultMatrix.c));
    const double resolution = scale * userUnit * kPointsPerInch;
    const poppler::image image =
        renderer.render_page(&page, resolution, resolution, static_cast<int>(area.x0 - originX),
                             static_cast<int>(area.y0 - originY), area.x1 - area.x0, area.y1 - area.y0);
    if (!image.is_valid() || image.format() != poppler::image::format_rgb24) {
        throw HostError(kHostErrorPdf, "A page of the PDF document cannot be drawn.");
    }
    CopyRows(image, area, pixels);
}
