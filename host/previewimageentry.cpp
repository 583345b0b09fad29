/*
 * Keeps one rendered page image and turns it into bitmaps for other zooms and turns. ExactTest and
 * RatioFor tell whether the image can serve a drawing, and MakeBitmap then cuts, scales and turns
 * it, in that order. The stored image itself is never changed, so one render can serve many
 * bitmaps. Each bitmap made is also noted in the window records, which start as those of the
 * bitmap entry.
 */
#include "host/previewimageentry.h"

#include <algorithm>
#include <cmath>

#include "host/previewbitmapentry.h"
#include "model/previewlookup.h"

namespace {

constexpr double kSameZoomTolerance = 0.00001;
constexpr int kRgbImageBytesPerPixel = 3;
// Above this many bytes at the new zoom, only the part asked for is rescaled.
constexpr double kWholeRescaleBytes = 10000000.0;

int RoundHalfUp(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}

bool ZoomsEqual(double a, double b)
{
    return std::fabs(a - b) < kSameZoomTolerance;
}

} // namespace

wxImage TurnPreviewImage(const wxImage& image, int turn)
{
    switch (turn) {
    case 1:
        return image.Rotate90(true);
    case 2:
        return image.Rotate180();
    case 3:
        return image.Rotate90(false);
    default:
        return image;
    }
}

PreviewImageEntry::PreviewImageEntry(const PreviewBitmapEntry& entry, const wxImage& image)
    : m_records(entry.GetRecords()), m_rect(entry.GetRect()), m_zoom(entry.GetZoom()),
      m_valid(entry.IsValid() && image.IsOk()), m_path(entry.GetPath()), m_pageNumber(entry.GetPageNumber())
{
    if (m_valid)
        m_image = image;
}

// Validity is not tested here, so an entry without a usable image can match too; MakeBitmap then
// returns a bitmap that is not ok.
int PreviewImageEntry::ExactTest(const wxString& path, int pageNumber, const DRect& wanted, double zoom) const
{
    const bool exact = path == m_path && pageNumber == m_pageNumber && m_rect.ContainsBottomUp(wanted)
                       && ZoomsEqual(zoom, m_zoom);
    return exact ? kPreviewExact : 0;
}

double PreviewImageEntry::RatioFor(const wxString& path, int pageNumber, const DRect& wanted, double zoom) const
{
    if (path != m_path || pageNumber != m_pageNumber || !m_valid || !m_rect.ContainsBottomUp(wanted) || zoom <= 0)
        return 0;
    // Above 1 the image has to be shrunk, below 1 enlarged: rendered at 3 and wanted at 1.5 gives
    // 2.
    return m_zoom / zoom;
}

wxBitmap PreviewImageEntry::MakeBitmap(DRect& rect, double zoom, int turn, int paintCounter, int windowId)
{
    m_records.Record(windowId, paintCounter);
    if (!m_valid)
        return wxBitmap();
    wxImage part;
    // The size is that of the whole image at the new zoom: 1000 × 1000 pixels make 3,000,000 bytes
    // and are rescaled whole, 2000 × 2000 make 12,000,000 and are cut first. Only the whole case
    // overwrites rect.
    if (m_rect.GetHeight() * m_rect.GetWidth() * zoom * zoom * kRgbImageBytesPerPixel < kWholeRescaleBytes) {
        rect = m_rect;
        part = m_image;
    } else {
        part = PartUnder(rect);
    }
    if (!ZoomsEqual(zoom, m_zoom)) {
        // Sizes are cut down to whole pixels, and a sliver that would come to 0 keeps one, since
        // Scale needs positive sizes.
        const int width = std::max(1, static_cast<int>(rect.GetWidth() * zoom));
        const int height = std::max(1, static_cast<int>(rect.GetHeight() * zoom));
        part = part.Scale(width, height, wxIMAGE_QUALITY_NORMAL);
    }
    return wxBitmap(TurnPreviewImage(part, turn));
}

std::int64_t PreviewImageEntry::ByteSize() const
{
    if (!m_valid)
        return 0;
    // The cast comes first so that the product is computed in 64 bits.
    return static_cast<std::int64_t>(m_image.GetWidth()) * m_image.GetHeight() * kRgbImageBytesPerPixel;
}

// The pixels of the image under the rectangle, which lies within the image's.
wxImage PreviewImageEntry::PartUnder(const DRect& rect) const
{
    const int imageWidth = m_image.GetWidth();
    const int imageHeight = m_image.GetHeight();
    // Stopping at the last pixel leaves at least one for the size, so the bounds of the clamps
    // below stay in order.
    const int x = std::clamp(RoundHalfUp((rect.GetX() - m_rect.GetX()) * m_zoom), 0, imageWidth - 1);
    // The rectangle's y is its top edge and grows upwards, while image rows count down: tops of
    // 800 and 700 at zoom 2 give row 200.
    const int y = std::clamp(RoundHalfUp((m_rect.GetY() - rect.GetY()) * m_zoom), 0, imageHeight - 1);
    const int width = std::clamp(RoundHalfUp(rect.GetWidth() * m_zoom), 1, imageWidth - x);
    const int height = std::clamp(RoundHalfUp(rect.GetHeight() * m_zoom), 1, imageHeight - y);
    return m_image.GetSubImage(wxRect(x, y, width, height));
}
