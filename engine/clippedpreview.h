#pragma once

#include <wx/gdicmn.h>

#include "foundation/dpoint.h"
#include "foundation/drect.h"

class SheetCanvas;
class ViewTransform;

// A page placed on the sheet as the canvas shows it: a source page in its position, or the
// strip's page. The origin is the corner the placed rectangle is measured from on its side.
struct PlacedPreview {
    const ViewTransform* view = nullptr;
    bool side = false;
    bool oneSided = false;
    double displayWidth = 0;
    DPoint origin;
    DSize placedSize;
    int quarterTurns = 0;
};

// What a preview asks for: the visible part of what is shown, and the part of the source to
// render, both turned into the page's own orientation; the pixels the visible part covers;
// the orientation the page is drawn in.
struct ClippedPreview {
    DRect clip;
    DRect source;
    wxRect pixels;
    int orientation = 0;
};

// A quarter turn of the back side, which is mirrored, runs the other way round.
int SideTurns(int quarterTurns, bool side);

// Only the visible part of the page is asked for; a source too large for memory only near the
// visible area, the canvas's pixels grown by largeMargin on every side.
ClippedPreview ClipPreview(const PlacedPreview& placed, const SheetCanvas& canvas, const DRect& shown,
                           const DRect& source, wxRect pixels, int largeMargin);
