/*
 * Converts between document lengths and canvas pixels through one zoom and one pixel origin. The
 * point and rectangle conversions share one mirror formula for the back, in which the gap is a
 * fixed number of pixels and so shrinks in document units as the zoom grows. A zoom about a canvas
 * point reads that point under the old zoom, sets the new one, then resizes the virtual area,
 * scrolls, centres and remembers the centre, in that order. The ruler step derives from the zoom
 * and has to be refreshed after it changes.
 */
#include "engine/viewtransform.h"

#include "engine/sheetcanvas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

int RoundToPixel(double value)
{
    return static_cast<int>(RoundHalfUp(value));
}

// The shown width: one side, or both sides of a two-sided imposition.
double ShownWidth(const DSize& side, bool oneSided)
{
    return oneSided ? side.GetWidth() : 2 * side.GetWidth();
}

int SideGapPixels(bool oneSided)
{
    return oneSided ? 0 : ViewTransform::kSideGap;
}

// Splits "%e" of the value into mantissa and exponent, independent of the locale.
bool SplitScientific(double value, double& mantissa, int& exponent)
{
    char text[64];
    // One byte is held back for the terminator that strchr needs. 2.5 becomes 2.500000e+00;
    // infinity has no letter e and fails below.
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof(text) - 1, value, std::chars_format::scientific, 6);
    if (written.ec != std::errc())
        return false;
    *written.ptr = '\0';
    const char* letter = std::strchr(text, 'e');
    if (!letter)
        return false;
    if (std::from_chars(text, letter, mantissa).ec != std::errc())
        return false;
    // from_chars takes a minus sign but rejects a plus, so the plus of e+02 has to be skipped.
    const char* digits = letter + 1;
    if (*digits == '+')
        ++digits;
    return std::from_chars(digits, written.ptr, exponent).ec == std::errc();
}

} // namespace

// Halves go up for negative values too: -2.5 gives -2, where std::round would give -3.
double RoundHalfUp(double x)
{
    return std::floor(x + 0.5);
}

// At zoom 1 the ruler works out to 1 * 10^1, not the 10^0 of the field defaults, hence the call.
ViewTransform::ViewTransform()
{
    UpdateRulerStep();
}

int ViewTransform::ToPixels(double length) const
{
    return RoundToPixel(length * m_zoom);
}

double ViewTransform::ToUnits(int pixels) const
{
    return pixels / m_zoom;
}

wxSize ViewTransform::SizeToPixels(const DSize& size) const
{
    return {ToPixels(size.GetWidth()), ToPixels(size.GetHeight())};
}

DSize ViewTransform::SizeToUnits(int width, int height) const
{
    return {width / m_zoom, height / m_zoom};
}

// Both edges are rounded and the size is their difference, so rectangles that share a document
// edge also share the pixel edge. At zoom 1, 0.4 to 1.6 gives left 0 and width 2, though the
// length 1.2 alone would round to 1.
wxRect ViewTransform::RectToPixels(const DRect& rect, bool back, double displayWidth) const
{
    const int left = ToPixels(rect.GetX());
    const int top = ToPixels(rect.GetY());
    wxRect pixels;
    pixels.x = back ? m_originX + kSideGap + ToPixels(2 * displayWidth) - left : m_originX + left;
    pixels.y = m_originY + top;
    pixels.width = ToPixels(rect.GetRight()) - left;
    pixels.height = ToPixels(rect.GetBottom()) - top;
    return pixels;
}

wxRect ViewTransform::RectToPixelsSide(const DRect& rect, bool back, bool oneSided,
                                       double displayWidth) const
{
    return RectToPixels(rect, back && !oneSided, displayWidth);
}

// With W 100, zoom 2 and origin 120, x 10 on the back becomes 4 + 200 - 10 = 194, then pixel 508.
// PixelsToPoint turns 508 back into 194, finds it past 102 and returns 10.
wxPoint ViewTransform::PointToPixels(const DPoint& point, bool back, double displayWidth) const
{
    double x = point.GetX();
    if (back)
        x = SideGapUnits() + 2 * displayWidth - x;
    return {static_cast<int>(std::floor(x * m_zoom + m_originX + 0.5)),
            static_cast<int>(std::floor(point.GetY() * m_zoom + m_originY + 0.5))};
}

wxPoint ViewTransform::PointToPixelsSide(const DPoint& point, bool back, bool oneSided,
                                         double displayWidth) const
{
    return PointToPixels(point, back && !oneSided, displayWidth);
}

DPoint ViewTransform::PixelsToPoint(int x, int y, bool& back, double displayWidth, bool oneSided,
                                    bool unmirror) const
{
    back = false;
    if (m_zoom == 0)
        return {0, 0};
    double docX = (x - m_originX) / m_zoom;
    const double docY = (y - m_originY) / m_zoom;
    if (!oneSided && docX > displayWidth + SideGapUnits() / 2) {
        back = true;
        if (unmirror)
            docX = 2 * displayWidth + SideGapUnits() - docX;
    }
    return {docX, docY};
}

DRect ViewTransform::PixelsToRect(int x1, int y1, int x2, int y2, bool back, double displayWidth,
                                  bool oneSided) const
{
    if (m_zoom == 0)
        return {};
    DRect rect((x1 - m_originX) / m_zoom, (y1 - m_originY) / m_zoom, (x2 - x1) / m_zoom,
               (y2 - y1) / m_zoom);
    // Mirroring swaps the edges, so the new left edge comes from the old right one. With W 100 and
    // zoom 1, 188 to 208 becomes 0 to 20.
    if (back && !oneSided)
        rect.SetX(2 * displayWidth + SideGapUnits() - rect.GetX() - rect.GetWidth());
    return rect;
}

wxSize ViewTransform::GetVirtualSize(const DSize& side, bool oneSided) const
{
    const wxSize pixels = SizeToPixels(DSize(ShownWidth(side, oneSided), side.GetHeight()));
    return {pixels.x + SideGapPixels(oneSided) + 2 * kViewMargin, pixels.y + 2 * kViewMargin};
}

bool ViewTransform::CenterInClient(const wxSize& client, const DSize& side, bool oneSided)
{
    // Two sides of 200 at zoom 1 in a client 1000 wide start at (1000 - 8 - 400) / 2 = 296; at 500
    // wide the result 46 is raised to 120.
    const int shownPixels = ToPixels(ShownWidth(side, oneSided));
    const int x = std::max((client.x - SideGapPixels(oneSided) - shownPixels) / 2, kViewMargin);
    const int y = std::max(
        static_cast<int>(std::floor((client.y - side.GetHeight() * m_zoom) * 0.5 + 0.5)), kViewMargin);
    const bool changed = x != m_originX || y != m_originY;
    m_originX = x;
    m_originY = y;
    return changed;
}

void ViewTransform::FitToClient(const wxSize& client, DSize& size, bool oneSided)
{
    if (size.GetWidth() == 0 || size.GetHeight() == 0)
        return;
    if (!oneSided)
        size = DSize(2 * size.GetWidth(), size.GetHeight());
    // The gap keeps its pixel width at every zoom, so it comes off the client width before the
    // division. Client 840 by 640 with two sides of 200 by 300: 792 / 400 = 1.98 and 600 / 300 =
    // 2, so the width decides.
    const int gap = SideGapPixels(oneSided);
    const double zoomX = (client.x - gap - kFitMargin) / size.GetWidth();
    const double zoomY = (client.y - kFitMargin) / size.GetHeight();
    // A window smaller than the margins leaves no zoom to fit with: keep the one we have.
    if (!SetZoomChecked(std::min(zoomX, zoomY)))
        return;
    if (zoomY < zoomX) {
        m_originY = kViewMargin;
        m_originX = static_cast<int>(
            std::floor(((client.x - gap) - size.GetWidth() * m_zoom) * 0.5 + kViewMargin + 0.5));
    } else {
        m_originX = kViewMargin;
        m_originY = static_cast<int>(
            std::floor((client.y - size.GetHeight() * m_zoom) * 0.5 + kViewMargin + 0.5));
    }
    UpdateRulerStep();
}

void ViewTransform::ZoomInAt(int clientX, int clientY, SheetCanvas* canvas, const DSize& side,
                             bool oneSided)
{
    const double zoom = m_zoom < kZoomInLimit ? m_zoom * kZoomStep : m_zoom;
    ZoomAt(zoom, clientX, clientY, canvas, side, oneSided);
}

void ViewTransform::ZoomOutAt(int clientX, int clientY, SheetCanvas* canvas, const DSize& side,
                              bool oneSided)
{
    ZoomAt(m_zoom / kZoomStep, clientX, clientY, canvas, side, oneSided);
}

void ViewTransform::ZoomAt(double zoom, int clientX, int clientY, SheetCanvas* canvas,
                           const DSize& side, bool oneSided)
{
    CanvasFreeze freeze(canvas);
    wxPoint pixel(clientX, clientY);
    if (canvas)
        pixel = canvas->ClientToVirtual(pixel);
    bool back = false;
    // Has to come before the zoom changes: this is the point the old zoom shows under the cursor,
    // and ApplyZoom scrolls it back there.
    const DPoint point = PixelsToPoint(pixel.x, pixel.y, back, side.GetWidth(), oneSided, true);
    if (zoom != m_zoom)
        SetZoomChecked(zoom);
    ApplyZoom(side, clientX, clientY, point, oneSided, back, canvas);
    UpdateRulerStep();
}

// With W 100, a front point at 80 and a back point at 90 span 200 - 80 - 90 = 30 units: 20 on the
// front and 10 on the back.
void ViewTransform::ZoomToPixelRect(int x1, int y1, int x2, int y2, SheetCanvas* canvas,
                                    const DSize& side, bool oneSided)
{
    if (m_zoom == 0 || !canvas)
        return;
    const double width = side.GetWidth();
    bool back1 = false;
    bool back2 = false;
    const DPoint p1 = PixelsToPoint(x1, y1, back1, width, oneSided, true);
    const DPoint p2 = PixelsToPoint(x2, y2, back2, width, oneSided, true);
    const wxSize client = canvas->GetCanvasClientSize();
    // Across the gap the span runs from the front point to the front's edge and from the
    // back's mirrored edge to the back point.
    const double ratioX = back1 == back2
        ? client.x / std::fabs(p1.GetX() - p2.GetX())
        : (client.x - kSideGap) / (2 * width - p1.GetX() - p2.GetX());
    // Equal coordinates divide by zero; the infinity or NaN that results is caught by the check
    // below.
    const double ratioY = client.y / std::fabs(p1.GetY() - p2.GetY());
    // A rectangle without width or height has no zoom that fits it.
    if (!std::isfinite(ratioX) || !std::isfinite(ratioY) || !SetZoomChecked(std::min(ratioX, ratioY)))
        return;
    {
        CanvasFreeze freeze(canvas);
        canvas->SetCanvasVirtualSize(GetVirtualSize(side, oneSided));
        // The scroll target is worked out from the plain margin origin; CenterInClient moves the
        // origin afterwards if the client area has room to spare.
        m_originX = kViewMargin;
        m_originY = kViewMargin;
        const wxPoint q1 = PointToPixelsSide(p1, back1, oneSided, width);
        const wxPoint q2 = PointToPixelsSide(p2, back2, oneSided, width);
        canvas->ScrollCanvasTo(wxPoint((q1.x + q2.x - client.x) / 2, (q1.y + q2.y - client.y) / 2));
    }
    CenterInClient(canvas->GetCanvasClientSize(), side, oneSided);
    RememberCenter(canvas, side, oneSided);
    UpdateRulerStep();
}

// Keeps the middle of the client area as a document point and not as a pixel, so it stays valid
// when the zoom changes. RestoreCenter hands it to ApplyZoom, which acts only if the virtual size
// differs.
void ViewTransform::RememberCenter(SheetCanvas* canvas, const DSize& side, bool oneSided)
{
    if (!canvas)
        return;
    const wxSize client = canvas->GetCanvasClientSize();
    const wxPoint pixel = canvas->ClientToVirtual(wxPoint(client.x / 2, client.y / 2));
    m_center = PixelsToPoint(pixel.x, pixel.y, m_centerOnBack, side.GetWidth(), oneSided, true);
}

void ViewTransform::RestoreCenter(SheetCanvas* canvas, const DSize& side, bool oneSided)
{
    if (!canvas)
        return;
    CanvasFreeze freeze(canvas);
    const wxSize client = canvas->GetCanvasClientSize();
    const DPoint center = m_center; // ApplyZoom remembers the centre anew
    ApplyZoom(side, client.x / 2, client.y / 2, center, oneSided, m_centerOnBack, canvas);
}

void ViewTransform::ApplyZoom(const DSize& side, int clientX, int clientY, const DPoint& point,
                              bool oneSided, bool back, SheetCanvas* canvas)
{
    if (!canvas)
        return;
    const wxSize virtualSize = GetVirtualSize(side, oneSided);
    if (canvas->GetCanvasVirtualSize() == virtualSize)
        return;
    canvas->SetCanvasVirtualSize(virtualSize);
    m_originX = kViewMargin;
    m_originY = kViewMargin;
    const wxPoint pixel = PointToPixelsSide(point, back, oneSided, side.GetWidth());
    canvas->ScrollCanvasTo(wxPoint(std::max(pixel.x - clientX, 0), std::max(pixel.y - clientY, 0)));
    CenterInClient(canvas->GetCanvasClientSize(), side, oneSided);
    // Comes last, as it depends on the scroll position and origin set above.
    RememberCenter(canvas, side, oneSided);
}

int ViewTransform::GetRulerStep(int& exponent) const
{
    exponent = m_rulerExponent;
    return m_rulerStep;
}

void ViewTransform::UpdateRulerStep()
{
    double mantissa = 0;
    int exponent = 0;
    // Ten pixels' worth of document length; a zoom without it keeps the step it has.
    if (!(m_zoom > 0) || !SplitScientific(10 / m_zoom, mantissa, exponent))
        return;
    // Rounding down to 1, 2 or 5 keeps ticks about 4 to 10 pixels apart. Zoom 0.03 gives 333.33,
    // so mantissa 3.33 and exponent 2: a step of 200 units, 6 pixels.
    m_rulerStep = mantissa >= 5 ? 5 : mantissa >= 2 ? 2 : 1;
    m_rulerExponent = exponent;
}

// From millimetres to inches, 2 pixels per unit become 50.8. The origin is in pixels and needs no
// change, whereas the ruler step counts units and is worked out anew.
void ViewTransform::ConvertUnits(LengthUnit fromUnit, LengthUnit toUnit)
{
    // Pixels per unit: a length of the new unit expressed in the old one.
    ConvertLength(m_zoom, toUnit, fromUnit);
    m_center.ConvertUnits(fromUnit, toUnit);
    UpdateRulerStep();
}

bool ViewTransform::SetZoomChecked(double zoom)
{
    // Tested before the clamp, which would turn zero and negative values into kMinZoom and let NaN
    // through.
    if (!std::isfinite(zoom) || !(zoom > 0))
        return false;
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    return true;
}
