#include "platform/pdfhost/pagerenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <qpdf/QPDFWriter.hh>

#include "platform/pdfhost/bufferedfilesource.h"
#include "platform/pdfhost/hosterrorcodes.h"
#include "platform/pdfhost/pagerotation.h"
#include "platform/pdfhost/popplerdocument.h"

namespace {

// Copies are whole documents: a few are enough for the pages being previewed.
constexpr std::size_t kMaxCopies = 2;
constexpr int kBytesPerPixel = 3;
constexpr double kPointsPerInch = 72.0;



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

void CopyRows(const PopplerDocument::Slice& image, const PixelArea& area, RgbPixels& pixels)
{
    const int rows = std::min(area.y1 - area.y0, image.height);
    const int columns = std::min(area.x1 - area.x0, image.width);
    for (int row = 0; row < rows; ++row) {
        std::uint8_t* target =
            pixels.bytes.data() + (static_cast<std::size_t>(area.y0 + row) * pixels.width + area.x0) * kBytesPerPixel;
        std::memcpy(target, image.data + static_cast<std::size_t>(row) * image.rowBytes,
                    static_cast<std::size_t>(columns) * kBytesPerPixel);
    }
}

} // namespace

struct PageRenderer::RenderCopy {
    Document document;
    std::uint64_t version = 0;
    bool fromFile = false;
    std::string data; // a written copy, which poppler reads in place: it lives as long as the document
    std::unique_ptr<PopplerDocument> pdf;

    // A file is read as the host reads it while the host reads the same file, unchanged.
    bool Shows(const DrawnPage& page) const
    {
        if (!pdf)
            return false;
        return !fromFile
               || (page.file && page.file->ReadsAsDescriptor(pdf->FileDescriptor())
                   && pdf->IsPageObject(page.index, page.object.getObj(), page.object.getGen()));
    }
};

namespace {

std::unique_ptr<PopplerDocument> ReadForDrawing(const std::function<std::unique_ptr<PopplerDocument>()>& read)
{
    try {
        return read();
    } catch (const std::exception& error) {
        throw HostError(kHostErrorPdf, error.what());
    }
}

// Poppler reads the bytes the host reads, through a descriptor of its own, so a file replaced
// on disk since is not what it draws. None when the file has changed or poppler counts other
// pages than the host.
std::unique_ptr<PopplerDocument> FileDocument(const PageRenderer::DrawnPage& page)
{
    const int descriptor = page.version == 0 && page.file ? page.file->DuplicateDescriptor() : -1;
    if (descriptor < 0)
        return nullptr;
    try {
        auto pdf = std::make_unique<PopplerDocument>(descriptor);
        return pdf->PageCount() == page.pageCount ? std::move(pdf) : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

PageRenderer::PageRenderer() = default;

PageRenderer::~PageRenderer() = default;

void PageRenderer::ForgetClosed(const std::function<bool(Document)>& isOpen)
{
    for (auto it = m_copies.begin(); it != m_copies.end();) {
        it = isOpen((*it)->document) ? it + 1 : m_copies.erase(it);
    }
}

PageRenderer::RenderCopy& PageRenderer::CopyFor(const DrawnPage& page)
{
    const auto found = std::find_if(m_copies.begin(), m_copies.end(), [&](const std::unique_ptr<RenderCopy>& copy) {
        return copy->document == page.document;
    });
    std::unique_ptr<RenderCopy> kept;
    if (found != m_copies.end()) {
        kept = std::move(*found);
        m_copies.erase(found);
    }
    if (kept && kept->version == page.version && kept->Shows(page))
        return Keep(std::move(kept));
    // A file that poppler once read otherwise is not read again for this version.
    const bool tryFile = !kept || kept->version != page.version;
    kept.reset();
    auto copy = std::make_unique<RenderCopy>();
    copy->document = page.document;
    copy->version = page.version;
    copy->pdf = tryFile ? FileDocument(page) : nullptr;
    copy->fromFile = copy->pdf != nullptr;
    if (!copy->Shows(page)) {
        copy->fromFile = false;
        copy->data = WithoutCropBoxes(*page.pdf);
        copy->pdf = ReadForDrawing([&] { return std::make_unique<PopplerDocument>(copy->data); });
    }
    return Keep(std::move(copy));
}

PageRenderer::RenderCopy& PageRenderer::Keep(std::unique_ptr<RenderCopy> copy)
{
    m_copies.push_front(std::move(copy));
    while (m_copies.size() > kMaxCopies) {
        m_copies.pop_back();
    }
    return *m_copies.front();
}

void PageRenderer::Draw(const DrawnPage& page, const PdfMatrix& matrix, const PdfBox& updateBox, RgbPixels& pixels)
{
    if (pixels.width < 0 || pixels.height < 0
        || pixels.bytes.size() != static_cast<std::size_t>(pixels.width) * pixels.height * kBytesPerPixel) {
        throw HostError(kHostErrorBadArgument, "The pixels to draw the page into do not match their size.");
    }
    const PdfMatrix& defaultMatrix = page.defaultMatrix;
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
    RenderCopy& copy = CopyFor(page);
    if (page.index < 0 || page.index >= copy.pdf->PageCount()) {
        throw HostError(kHostErrorBadArgument, "The page to draw is not in the document.");
    }
    // Poppler puts the top-left corner of the page as displayed at its pixel (0, 0).
    const double pageHeight = TransformBox(defaultMatrix, page.mediaBox).top;
    const long originX = std::lround(view.h);
    const long originY = std::lround(view.v - scale * pageHeight);
    // Poppler draws a page's own units as points; a page whose unit is larger is drawn finer.
    const double userUnit = std::sqrt(std::fabs(defaultMatrix.a * defaultMatrix.d - defaultMatrix.b * defaultMatrix.c));
    const double resolution = scale * userUnit * kPointsPerInch;
    PopplerDocument::Slice image;
    try {
        image = copy.pdf->Draw(page.index, resolution, page.rotation, static_cast<int>(area.x0 - originX),
                               static_cast<int>(area.y0 - originY), area.x1 - area.x0, area.y1 - area.y0);
    } catch (const std::exception& error) {
        throw HostError(kHostErrorPdf, error.what());
    }
    CopyRows(image, area, pixels);
}

double PageRenderer::ImagePixels(const DrawnPage& page)
{
    RenderCopy& copy = CopyFor(page);
    if (page.index < 0 || page.index >= copy.pdf->PageCount()) {
        throw HostError(kHostErrorBadArgument, "The page to draw is not in the document.");
    }
    try {
        return copy.pdf->ImagePixels(page.index);
    } catch (const std::exception& error) {
        throw HostError(kHostErrorPdf, error.what());
    }
}
