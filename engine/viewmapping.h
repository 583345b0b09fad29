#pragma once

#include <wx/gdicmn.h>

#include "foundation/dpoint.h"
#include "foundation/drect.h"

// How the marks drawing maps document lengths to pixels of the canvas and back. The back
// of a two-sided sheet is shown mirrored beside the front, so every mapping takes the
// display width of one side and a back flag. The imposition's view transform serves it.
class ViewMapping {
public:
    virtual ~ViewMapping() = default;

    virtual int ToPixels(double length) const = 0;
    // A mirrored pixel rectangle is anchored at its right edge.
    virtual wxRect RectToPixels(const DRect& rect, bool back, double displayWidth) const = 0;
    virtual wxPoint PointToPixels(const DPoint& point, bool back, double displayWidth) const = 0;
    // back is set when the pixel lies on the back; with unmirror the point is then given in
    // the back's own coordinates.
    virtual DPoint PixelsToPoint(int x, int y, bool& back, double displayWidth, bool oneSided,
                                 bool unmirror) const = 0;
};
