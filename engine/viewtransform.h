#pragma once

#include "foundation/dpoint.h"
#include "foundation/drect.h"
#include "foundation/lengthunit.h"

#include <wx/gdicmn.h>

class SheetCanvas;

// floor(x + 0.5): how a length in pixels becomes a whole pixel.
double RoundHalfUp(double x);

// Maps the job's lengths to pixels of the canvas's virtual area and back, for one
// imposition. The front side starts at the origin; a two-sided imposition shows the back to
// its right, 8 pixels further on, as the mirror image (the sheet turned about a vertical
// axis): document x on the back lies at 2W + 8/zoom - x, W being the display width of one
// side. A mirrored pixel rectangle is anchored at its right edge.
// The operations that take a canvas do nothing with a null one. The zoom stays finite and
// positive: a fit or zoom that would leave no usable zoom keeps the previous one.
class ViewTransform {
public:
    // Pixels between the front and the back.
    static constexpr int kSideGap = 8;
    // Room to scroll beyond the sheet on every side.
    static constexpr int kViewMargin = 120;
    // Pixels left free around a fitted view, on both ends together.
    static constexpr int kFitMargin = 40;
    static constexpr double kZoomStep = 1.3;
    // Zooming in stops once the zoom has reached this.
    static constexpr double kZoomInLimit = 1000.0;
    // Beyond the last zoom-in step (999.99 * 1.3); keeps the pixel extents of the largest
    // sheet far inside int.
    static constexpr double kMaxZoom = 1300.0;
    // Zooming out stops here, long before a sheet is smaller than a pixel.
    static constexpr double kMinZoom = 0.0001;

    ViewTransform();

    double GetZoom() const { return m_zoom; }
    wxPoint GetOrigin() const { return {m_originX, m_originY}; }
    const DPoint& GetRememberedCenter() const { return m_center; }
    bool IsCenterOnBack() const { return m_centerOnBack; }

    int ToPixels(double length) const;
    double ToUnits(int pixels) const;
    wxSize SizeToPixels(const DSize& size) const;
    DSize SizeToUnits(int width, int height) const;

    wxRect RectToPixels(const DRect& rect, bool back, double displayWidth) const;
    wxRect RectToPixelsSide(const DRect& rect, bool back, bool oneSided, double displayWidth) const;
    wxPoint PointToPixels(const DPoint& point, bool back, double displayWidth) const;
    wxPoint PointToPixelsSide(const DPoint& point, bool back, bool oneSided, double displayWidth) const;
    // A point beyond the middle of the gap lies on the back (two-sided only); unmirror gives
    // it in the back's own coordinates.
    DPoint PixelsToPoint(int x, int y, bool& back, double displayWidth, bool oneSided, bool unmirror) const;
    DRect PixelsToRect(int x1, int y1, int x2, int y2, bool back, double displayWidth, bool oneSided) const;
    // The virtual area that shows the sides at this zoom with the view margin around them.
    wxSize GetVirtualSize(const DSize& side, bool oneSided) const;

    // Centres the shown sides in the client area, never closer than the view margin to the
    // virtual area's start; true when the origin changed.
    bool CenterInClient(const wxSize& client, const DSize& side, bool oneSided);
    // Two-sided: the width of size is doubled in place (the width of both sides).
    void FitToClient(const wxSize& client, DSize& size, bool oneSided);
    // The client point keeps showing the same document point.
    void ZoomInAt(int clientX, int clientY, SheetCanvas* canvas, const DSize& side, bool oneSided);
    void ZoomOutAt(int clientX, int clientY, SheetCanvas* canvas, const DSize& side, bool oneSided);
    // Virtual-area corners of a dragged rectangle: it fills the client area, centred.
    void ZoomToPixelRect(int x1, int y1, int x2, int y2, SheetCanvas* canvas, const DSize& side,
                         bool oneSided);
    void RememberCenter(SheetCanvas* canvas, const DSize& side, bool oneSided);
    void RestoreCenter(SheetCanvas* canvas, const DSize& side, bool oneSided);
    // Sizes the virtual area for the zoom and scrolls so that the document point lies under
    // the client point; nothing when the virtual area already has that size.
    void ApplyZoom(const DSize& side, int clientX, int clientY, const DPoint& point, bool oneSided,
                   bool back, SheetCanvas* canvas);

    // The ruler's tick interval is step * 10^exponent, step 1, 2 or 5.
    int GetRulerStep(int& exponent) const;
    void UpdateRulerStep();
    void ConvertUnits(LengthUnit fromUnit, LengthUnit toUnit);

private:
    // Sets the zoom when it is usable (capped at kMaxZoom); false leaves it unchanged.
    bool SetZoomChecked(double zoom);
    void ZoomAt(double zoom, int clientX, int clientY, SheetCanvas* canvas, const DSize& side,
                bool oneSided);
    double SideGapUnits() const { return kSideGap / m_zoom; }

    int m_originX = 0;
    int m_originY = 0;
    double m_zoom = 1.0;
    DPoint m_center;
    bool m_centerOnBack = false;
    int m_rulerExponent = 0;
    int m_rulerStep = 1;
};
