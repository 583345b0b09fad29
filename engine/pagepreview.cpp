/*
 * Draws a source page from the host's picture cache and posts a rendering request when the lookup
 * returns one. DrawPagePreview turns sheet rectangles into page points, asks the host, draws
 * placeholders and then pictures, and hands over the request last. A list of window keys ties
 * requests to paints: RegisterPreviewPaint has to run before a window's pages are drawn, so that
 * the first request of the new paint cancels what the previous one left queued.
 */
#include "engine/pagepreview.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>

#include "engine/drawingprimitives.h"
#include "foundation/langtext.h"
#include "foundation/lengthunit.h"
#include "model/hostlink.h"
#include "model/sourcepage.h"

namespace {

// Compared with a width or a height, not with their product, first in the current length unit and
// then in points.
constexpr double kSmallestArea = 0.0001;

std::vector<int>& PaintedWindows()
{
    static std::vector<int> windows;
    return windows;
}

bool TooSmall(const DRect& rect)
{
    return rect.GetWidth() < kSmallestArea || rect.GetHeight() < kSmallestArea;
}

// A document rectangle of the sheet as points of the page (y up from the trim-box position).
DRect ToPagePoints(const DRect& rect, double pageScale, const DPoint& trimPosition, LengthUnit unit)
{
    // The trim position is in unscaled page lengths, so the scale has to go first, and the unit
    // change last because it converts rectangle and offset together. At a page scale of 0.5, a
    // sheet width of 100 becomes 200 on the page. The scale must not be zero.
    DRect mapped = rect.Scaled(1.0 / pageScale);
    mapped.OffsetFlipY(trimPosition);
    mapped.ConvertUnits(unit, kUnitPoint);
    return mapped;
}

void DrawPlaceholder(wxDC& dc, const wxRect& pixels, const char* textKey, bool hatched)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxLIGHT_GREY_BRUSH);
    dc.DrawRectangle(pixels);
    if (hatched) {
        dc.SetBrush(wxBrush(*wxBLACK, wxBRUSHSTYLE_CROSSDIAG_HATCH));
        dc.DrawRectangle(pixels);
    }
    DrawFittedText(dc, LangText(textKey), *wxBLACK, 0, pixels.x, pixels.y, pixels.width, pixels.height, false, 12,
                   wxFONTWEIGHT_BOLD, false);
}

void PostRendering(std::unique_ptr<PreviewRenderRequest> request, int windowKey, const DRect& bleedBox)
{
    HostLink& link = HostLink::Get();
    // While rendering is suspended the request is dropped and the window stays registered, so the
    // next request that does go out still clears the old queue.
    if (!request || link.IsPreviewRenderingSuspended())
        return;
    request->unit = link.GetCurrentLengthUnit();
    request->bleedBox = bleedBox;
    std::vector<int>& painted = PaintedWindows();
    const auto found = std::find(painted.begin(), painted.end(), windowKey);
    // Erasing the key makes this happen once per paint: with three missing pages, the first
    // request cancels the old queue and the other two join it without cancelling the first.
    if (found != painted.end()) {
        // What is still queued for this window belongs to the previous paint.
        link.CancelPreviewRequests(windowKey);
        painted.erase(found);
    }
    link.PostPreviewRequest(std::move(request));
}

} // namespace

void DrawSourcePagePreview(wxDC& dc, const SourcePage& page, int windowKey, double zoom, double pageScale,
                           const DRect& visibleArea, const DRect& pageArea, int orientation, const wxRect& pixels)
{
    const DRect& trim = page.GetTrimBox();
    DrawPagePreview(dc, page.GetFileName(), page.GetPageNumber(), page.GetRotation(),
                    DPoint(trim.GetX(), trim.GetY()), windowKey, zoom, pageScale, visibleArea, pageArea,
                    orientation, pixels, page.GetBleedBox());
}

void DrawPagePreview(wxDC& dc, const wxString& fileName, int pageNumber, int storedRotation,
                     const DPoint& trimPosition, int windowKey, double zoom, double pageScale,
                     const DRect& visibleArea, const DRect& pageArea, int orientation, const wxRect& pixels,
                     const DRect& bleedBox)
{
    if (fileName.empty() || TooSmall(visibleArea))
        return;
    HostLink& link = HostLink::Get();
    const LengthUnit unit = link.GetCurrentLengthUnit();
    PreviewQuery query;
    query.fileName = fileName;
    query.pageNumber = pageNumber;
    query.storedRotation = storedRotation;
    // Pixels per unit of the unscaled page: a zoom of 2 with a page scale of 0.5 asks for 1 pixel
    // per unit.
    query.zoom = zoom * pageScale;
    query.requestedArea = ToPagePoints(visibleArea, pageScale, trimPosition, unit);
    if (TooSmall(query.requestedArea))
        return;
    query.renderArea = ToPagePoints(pageArea, pageScale, trimPosition, unit);
    query.orientation = orientation;
    query.windowKey = windowKey;

    PreviewPictures pictures;
    std::unique_ptr<PreviewRenderRequest> request;
    const int flags = link.LookupPreview(query, pictures, request);
    // Placeholders come before the bitmaps, so a picture at another zoom covers them where it has
    // pixels.
    if (flags & kPreviewRendering)
        DrawPlaceholder(dc, pixels, "DRAW/GENER", false);
    if (flags & kPreviewUnable)
        DrawPlaceholder(dc, pixels, "DRAW/UNABLE", true);
    wxRect target = pixels;
    // One point expressed in the current unit, times pixels per unit, gives pixels per point. In
    // millimetres a point is about 0.353, so a query zoom of 2 yields about 0.706.
    const double pixelsPerPoint = query.zoom * ConvertLengthValue(1.0, kUnitPoint, unit);
    if (flags & (kPreviewExact | kPreviewOtherZoom))
        DrawPreviewBitmap(dc, pictures.first, pixelsPerPoint, orientation, target, query.requestedArea,
                          pictures.firstArea);
    if (flags & kPreviewSecond)
        DrawPreviewBitmap(dc, pictures.second, pixelsPerPoint, orientation, target, query.requestedArea,
                          pictures.secondArea);
    PostRendering(std::move(request), windowKey, bleedBox);
}

void DrawPreviewBitmap(wxDC& dc, const wxBitmap& bitmap, double zoom, int orientation, wxRect& pixels,
                       const DRect& requested, const DRect& covered)
{
    if (!bitmap.IsOk())
        return;
    const double bBottom = covered.GetY() - covered.GetHeight();
    const double rBottom = requested.GetY() - requested.GetHeight();
    const double bRight = covered.GetRight();
    const double rRight = requested.GetRight();
    double sx = 0;
    double sy = 0;
    // The offset of the requested area inside the bitmap is measured from the page corner that the
    // turn brings to the top left: bottom left for 1, bottom right for 2, top right for 3.
    // Upright, with 20 points between the left edges and a zoom of 2, sx is 40.
    switch (orientation) {
    case 1:
        sx = (rBottom - bBottom) * zoom;
        sy = (requested.GetX() - covered.GetX()) * zoom;
        break;
    case 2:
        sx = (bRight - rRight) * zoom;
        sy = (rBottom - bBottom) * zoom;
        break;
    case 3:
        sx = (covered.GetY() - requested.GetY()) * zoom;
        sy = (bRight - rRight) * zoom;
        break;
    default:
        sx = (requested.GetX() - covered.GetX()) * zoom;
        sy = (covered.GetY() - requested.GetY()) * zoom;
        break;
    }
    int x = static_cast<int>(sx);
    int y = static_cast<int>(sy);
    // A negative offset means the request begins before the bitmap does. At -15 the target moves
    // 15 pixels right and loses 15 in width, and copying starts at column 0.
    if (x < 0) {
        pixels.x -= x;
        pixels.width += x;
        x = 0;
    }
    if (y < 0) {
        pixels.y -= y;
        pixels.height += y;
        y = 0;
    }
    const bool upright = orientation == 0 || orientation == 2;
    const double coverWidth = (upright ? covered.GetWidth() : covered.GetHeight()) * zoom;
    const double coverHeight = (upright ? covered.GetHeight() : covered.GetWidth()) * zoom;
    // With a target 280 wide, a bitmap of 300, x at 40 and 300 pixels covered, 260 remain. The
    // caller's rectangle is changed even when nothing is copied below.
    pixels.width = std::min({pixels.width, bitmap.GetWidth() - x, static_cast<int>(coverWidth)});
    pixels.height = std::min({pixels.height, bitmap.GetHeight() - y, static_cast<int>(coverHeight)});
    if (covered.GetWidth() <= 0 || covered.GetHeight() <= 0 || pixels.width <= 0 || pixels.height <= 0)
        return;
    wxMemoryDC source;
    source.SelectObjectAsSource(bitmap);
    dc.Blit(pixels.x, pixels.y, pixels.width, pixels.height, &source, x, y, wxCOPY, false);
}

void ResetNewPreviewsFlag(int windowKey)
{
    HostLink::Get().ClearNewPreviewsFlag(windowKey);
}

void RegisterPreviewPaint(int windowKey)
{
    std::vector<int>& painted = PaintedWindows();
    // A key is held once, so the single erase in PostRendering removes it.
    if (std::find(painted.begin(), painted.end(), windowKey) == painted.end())
        painted.push_back(windowKey);
    HostLink::Get().BeginPreviewPaint(windowKey);
}

bool IsPreviewPaintRegistered(int windowKey)
{
    const std::vector<int>& painted = PaintedWindows();
    return std::find(painted.begin(), painted.end(), windowKey) != painted.end();
}
