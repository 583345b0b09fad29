/*
 * Works out the part of a page preview to draw, by cutting the shown area and its pixels to the
 * visible canvas and turning the rectangles from sheet into page coordinates.
 */
#include "engine/clippedpreview.h"

#include "engine/pagepreview.h"
#include "engine/sheetcanvas.h"
#include "engine/sheetposition.h"
#include "engine/viewtransform.h"

// On the back, odd turns change direction: 1 becomes 3 and 3 becomes 1, while 0 and 2 stay.
int SideTurns(int quarterTurns, bool side)
{
    if (side && quarterTurns % 2 == 1)
        return quarterTurns ^ 2;
    return quarterTurns;
}

ClippedPreview ClipPreview(const PlacedPreview& placed, const SheetCanvas& canvas, const DRect& shown,
                           const DRect& source, wxRect pixels, int largeMargin)
{
    const ViewTransform& view = *placed.view;
    const bool side = placed.side;
    const wxPoint start = canvas.GetScrollOffset();
    const wxSize client = canvas.GetCanvasClientSize();
    const wxRect visible(start.x - 1, start.y - 1, client.x + 2, client.y + 2);
    const auto toDocument = [&](const wxRect& r) {
        return view.PixelsToRect(r.x, r.y, r.x + r.width - 1, r.y + r.height - 1, side, placed.displayWidth,
                                 placed.oneSided);
    };
    const auto toPage = [&](DRect rect) {
        if (side)
            rect.OffsetX(rect.GetWidth());
        rect.Subtract(placed.origin, side);
        SheetPosition::SheetRectToPage(rect, side, placed.quarterTurns, placed.placedSize);
        return rect;
    };
    ClippedPreview preview;
    shown.ClipTo(toDocument(visible), preview.clip);
    preview.clip = toPage(preview.clip);
    preview.pixels = pixels;
    // On the back x holds the right edge, so the rectangle moves left by its width before it is
    // cut.
    if (side)
        preview.pixels.x -= preview.pixels.width;
    preview.pixels.Intersect(visible);

    preview.source = source;
    // Three bytes per pixel: 1000 by 1000 pixels make 3,000,000. Only a picture above the limit
    // has its source cut, with largeMargin pixels kept around the visible part.
    const double bytes = 3.0 * view.ToPixels(source.GetWidth()) * view.ToPixels(source.GetHeight());
    if (bytes > kLargestPreviewBytes)
        source.ClipTo(toDocument(wxRect(visible).Inflate(largeMargin)), preview.source);
    preview.source = toPage(preview.source);
    preview.orientation = SideTurns(placed.quarterTurns, side);
    return preview;
}
