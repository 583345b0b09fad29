#include "host/previewrendering.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "foundation/fixedrect.h"
#include "host/acquiredpage.h"
#include "host/enginestate.h"
#include "host/outputengine.h"
#include "host/pdfengine.h"
#include "host/pdfrequest.h"
#include "host/previewbudget.h"
#include "host/threadevents.h"

namespace {

constexpr std::uint8_t kWhite = 255;
constexpr int kRgbPixelBytes = 3;

// The host's 16.16 multiply, rounded and kept within range.
Fixed MultiplyFixed(Fixed a, Fixed b)
{
    const double product = std::round(static_cast<double>(a) * static_cast<double>(b) / 65536.0);
    return static_cast<Fixed>(std::clamp<double>(product, std::numeric_limits<Fixed>::min(),
                                                 std::numeric_limits<Fixed>::max()));
}

// The part of the pixels that the render rectangle covers, white.
void FillWhite(RgbPixels& pixels, const DRect& rect, double zoom)
{
    const int width = std::min(pixels.width, static_cast<int>(rect.GetWidth() * zoom));
    const int height = std::min(pixels.height, static_cast<int>(rect.GetHeight() * zoom));
    if (width <= 0 || height <= 0)
        return;
    for (int row = 0; row < height; ++row) {
        auto first = pixels.bytes.begin() + static_cast<std::ptrdiff_t>(row) * pixels.width * kRgbPixelBytes;
        std::fill(first, first + static_cast<std::ptrdiff_t>(width) * kRgbPixelBytes, kWhite);
    }
}

// Draws the page so that the rectangle's top-left corner lands on pixel (0, 0), y down.
void DrawPreview(Page page, const DRect& rect, double zoom, RgbPixels& pixels)
{
    using PdfEngine::FixedToPoints;
    const PdfMatrix pageMatrix = PdfEngine::Model().DefaultMatrix(page);
    const Fixed scale = PointsToFixed(zoom);
    FixedRect fixed;
    rect.ToFixedRect(fixed);
    const Fixed left = MultiplyFixed(fixed.left, scale);
    const Fixed top = MultiplyFixed(fixed.top, scale);
    // The render rectangle in the page's own space limits the drawing to what is wanted.
    const PdfBox wanted{FixedToPoints(fixed.left), FixedToPoints(fixed.bottom), FixedToPoints(fixed.right),
                        FixedToPoints(fixed.top)};
    const PdfBox update = TransformBox(InvertMatrix(pageMatrix), wanted);
    const double s = FixedToPoints(scale);
    const PdfMatrix toPixels{s, 0, 0, -s, -FixedToPoints(left), FixedToPoints(top)};
    PdfEngine::Model().DrawPage(page, ConcatMatrix(toPixels, pageMatrix), update, pixels);
}

} // namespace

namespace PdfEngine {

void RenderPreview(PdfRequest* request)
{
    if (!request)
        return;
    request->rendered = false;
    RgbPixels* pixels = request->bitmap.get();
    if (pixels)
        FillWhite(*pixels, request->rect, request->size);
    const Document document = pixels ? OpenSourceDocument(request->path) : Document();
    if (document) {
        ReadFramed(document, [&] {
            if (request->page < 0 || request->page >= Model().PageCount(document))
                return;
            const AcquiredPage page(document, request->page);
            // Left white and shown as failed, at once.
            if (!IsWithinPreviewBudget(page.Get()))
                return;
            DrawPreview(page.Get(), request->rect, request->size, *pixels);
            request->rendered = true;
        });
    }
    // Straight to the GUI thread in every mode of the bridge.
    ::PostThreadEvent(kEventPreviewReady, wxString(), request->previewId, request->rendered ? 1 : 0);
}

} // namespace PdfEngine
