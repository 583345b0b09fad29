#pragma once

#include "foundation/dpoint.h"
#include "foundation/drect.h"
#include "foundation/margins.h"

class PageSources;
class SheetPosition;
class SourcePage;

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

PagePlacement ComputePagePlacement(const SheetPosition& position, const SourcePage& page,
                                   double shift, int scaleMode, double scaleFactor,
                                   bool mirrored);

// How far the page of one side, with its bleed, sticks out of the position on each side;
// never below 0, all 0 when the side shows no valid page.
Margins ComputePageOverhang(const SheetPosition& position, int usageKey,
                            const PageSources& sources, bool side, int viewIndex,
                            double shift, int scaleMode, double scaleFactor);

// Turns a rectangle given relative to the placement origin into the page's own
// orientation (t: the page's effective quarter turns).
void SheetRectToPage(DRect& rect, bool mirrored, int t, const DSize& placedSize);
