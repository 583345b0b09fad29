#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "foundation/drect.h"

class SourcePage;
class wxDC;

// Pictures of source pages on screen come from the host's preview cache. On a miss the
// drawing asks for a rendering without waiting and shows a placeholder; the window is
// repainted when the picture has arrived. GUI thread only.

// A picture larger than this many bytes is asked for only around the visible area.
constexpr double kLargestPreviewBytes = 10000000;

// zoom: pixels per unit of the current length unit; areas are document rectangles on the
// sheet, the pixel rectangle that of the page on the canvas.
void DrawSourcePagePreview(wxDC& dc, const SourcePage& page, int windowKey, double zoom, double pageScale,
                           const DRect& visibleArea, const DRect& pageArea, int orientation, const wxRect& pixels);
void DrawPagePreview(wxDC& dc, const wxString& fileName, int pageNumber, int storedRotation,
                     const DPoint& trimPosition, int windowKey, double zoom, double pageScale,
                     const DRect& visibleArea, const DRect& pageArea, int orientation, const wxRect& pixels,
                     const DRect& bleedBox);
// Copies the part of the bitmap that covers the requested area into the pixel rectangle,
// which is narrowed to what the bitmap holds. zoom: pixels per point; areas in points, y up.
void DrawPreviewBitmap(wxDC& dc, const wxBitmap& bitmap, double zoom, int orientation, wxRect& pixels,
                       const DRect& requested, const DRect& covered);
// Around every paint of a window that shows previews.
void ResetNewPreviewsFlag(int windowKey);
void RegisterPreviewPaint(int windowKey);
// Windows painted since their last rendering request.
bool IsPreviewPaintRegistered(int windowKey);
