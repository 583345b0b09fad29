#pragma once

#include "foundation/dpoint.h"
#include "foundation/drect.h"

// Frame colour keys of a placed page.
constexpr int kPageFrameKey = 5;
constexpr int kPageOutsideKey = 15;

// Where one page lands in a position, shared by the canvas and the output so that both
// put it in the same place. Rectangles are in sheet coordinates, y down.
struct PagePlacement {
    DSize placedSize;      // in sheet orientation
    double scale = 1.0;    // the factor the page is scaled by
    DRect pageRect;        // the trimmed page
    DRect bleedRect;       // the page grown by its own bleed
    DPoint origin;         // top-left of the page, top-right when mirrored
    int colourKey = kPageFrameKey; // kPageOutsideKey when the page sticks out
};
