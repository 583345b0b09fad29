/*
 * Holds one bitmap of the preview cache through its life. ForRender makes it pending with white
 * pixels to draw into, and FinishRender turns those pixels into the bitmap; FromBitmap skips that
 * path and is ready at once. Match and StatusForId turn the same three flags into lookup answers,
 * testing validity before pending, so a refused or failed entry reads as unable. Uses are recorded
 * per window and paint, which the cache reads to decide what to drop.
 */
#include "host/previewbitmapentry.h"

#include <cmath>
#include <cstring>
#include <new>

#include "host/previewimageentry.h"
#include "model/previewlookup.h"
#include "platform/pdfhost/pdfservices.h"

namespace {

// Zooms are compared with a tolerance because they come out of unit conversions: 1.500001 still
// matches 1.5, while 1.50002 does not.
constexpr double kZoomTolerance = 0.00001;
constexpr int kBytesPerPixel = 3;
// One render never takes more than the whole cache may hold of images; larger ones are
// refused before anything is allocated.
constexpr double kPixelBudgetBytes = 100000000.0;

// Halves go up: 10.5 gives 11 and 10.49 gives 10. A side under half a pixel becomes 0, which
// NewWhitePixels refuses.
double RoundHalfUpPixels(double value)
{
    return std::floor(value + 0.5);
}

std::shared_ptr<RgbPixels> NewWhitePixels(double width, double height)
{
    // The negated test also refuses NaN. The product is taken in double before any cast to int, so
    // a huge size cannot overflow: 6000 by 5000 pixels need 90,000,000 bytes and pass, 7000 by
    // 5000 need 105,000,000 and are refused.
    if (!(width >= 1 && height >= 1) || width * height * kBytesPerPixel > kPixelBudgetBytes)
        return nullptr;
    try {
        auto pixels = std::make_shared<RgbPixels>();
        pixels->width = static_cast<int>(width);
        pixels->height = static_cast<int>(height);
        pixels->bytes.assign(static_cast<std::size_t>(pixels->width) * pixels->height * kBytesPerPixel, 255);
        return pixels;
    } catch (const std::bad_alloc&) {
        // Running out of memory makes an unable entry, as exceeding the budget does, and not an
        // exception in the middle of a paint.
        return nullptr;
    }
}

wxImage ImageOf(const RgbPixels& pixels)
{
    // The image is left uncleared since the copy fills it whole. Both sides hold three bytes per
    // pixel without row padding, so one memcpy is enough.
    wxImage image(pixels.width, pixels.height, false);
    if (image.IsOk())
        std::memcpy(image.GetData(), pixels.bytes.data(), pixels.bytes.size());
    return image;
}

} // namespace

PreviewBitmapEntry::PreviewBitmapEntry(int id, const wxString& path, int pageNumber, double zoom, const DRect& rect,
                                       int turn)
    : m_path(path), m_id(id), m_pageNumber(pageNumber), m_turn(turn), m_rect(rect), m_zoom(zoom)
{
}

std::unique_ptr<PreviewBitmapEntry> PreviewBitmapEntry::ForRender(int id, const wxString& path, int pageNumber,
                                                                  double zoom, const DRect& rect, int turn,
                                                                  int windowId, int paintCounter)
{
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<PreviewBitmapEntry> entry(new PreviewBitmapEntry(id, path, pageNumber, zoom, rect, turn));
    entry->m_records.Record(windowId, paintCounter);
    entry->m_pixels =
        NewWhitePixels(RoundHalfUpPixels(zoom * rect.GetWidth()), RoundHalfUpPixels(zoom * rect.GetHeight()));
    entry->m_valid = entry->m_pixels != nullptr;
    // Set even when the pixels were refused; the validity test comes first wherever a status is
    // derived.
    entry->m_pending = true;
    return entry;
}

std::unique_ptr<PreviewBitmapEntry> PreviewBitmapEntry::FromBitmap(int id, const wxBitmap& bitmap,
                                                                   const wxString& path, int pageNumber, double zoom,
                                                                   const DRect& rect, int turn, int windowId,
                                                                   int paintCounter)
{
    std::unique_ptr<PreviewBitmapEntry> entry(new PreviewBitmapEntry(id, path, pageNumber, zoom, rect, turn));
    entry->m_records.Record(windowId, paintCounter);
    entry->m_bitmap = bitmap;
    entry->m_valid = true;
    return entry;
}

int PreviewBitmapEntry::Match(const wxString& path, int pageNumber, double zoom, const DRect& wanted, int turn,
                              double& area, int paintCounter, int windowId)
{
    if (path != m_path || pageNumber != m_pageNumber || turn != m_turn || std::fabs(zoom - m_zoom) >= kZoomTolerance)
        return 0;
    // A true result is answered as a full match; a false one with a positive area is a partial
    // overlap, handled below.
    if (m_rect.OverlapArea(wanted, area)) {
        if (!m_valid)
            return kPreviewUnable;
        if (m_pending)
            return kPreviewRendering;
        // Only a full match is recorded here. A partial one is recorded by HandOut if the cache
        // picks it, so partial bitmaps left unpicked can expire.
        m_records.Record(windowId, paintCounter);
        return m_substitute ? kPreviewOtherZoom : kPreviewExact;
    }
    if (area <= 0)
        return 0;
    if (!m_valid)
        return kPreviewUnable;
    // A pending render that covers just a part counts as no match, which lets the lookup start a
    // render for the wanted place.
    if (m_pending)
        return 0;
    return m_substitute ? kPreviewOtherZoom | kPreviewSecond : kPreviewSecond;
}

int PreviewBitmapEntry::StatusForId(int id) const
{
    if (id != m_id)
        return 0;
    if (!m_valid)
        return kPreviewUnable;
    if (m_pending)
        return kPreviewRendering;
    return m_substitute ? kPreviewOtherZoom : kPreviewExact;
}

wxBitmap PreviewBitmapEntry::HandOut(int windowId, int paintCounter, DRect& rect)
{
    m_records.Record(windowId, paintCounter);
    rect = m_rect;
    return m_bitmap;
}

wxImage PreviewBitmapEntry::FinishRender(bool rendered)
{
    m_pending = false;
    // Gives up the entry's share of the pixels on every path; they are freed on return unless the
    // request still holds them.
    const std::shared_ptr<RgbPixels> pixels = std::move(m_pixels);
    if (!m_valid)
        return wxImage();
    if (!rendered || !pixels) {
        m_valid = false;
        return wxImage();
    }
    const wxImage image = ImageOf(*pixels);
    // Only the bitmap is turned. The cache keeps the unturned image, from which bitmaps for other
    // turns can be made.
    m_bitmap = wxBitmap(TurnPreviewImage(image, m_turn));
    return image;
}
