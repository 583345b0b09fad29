#pragma once

#include <wx/bitmap.h>
#include <wx/string.h>

#include "foundation/drect.h"
#include "foundation/lengthunit.h"

// What a drawing asks the preview cache for. Areas are in points, y up, measured from the
// page's trim-box position.
struct PreviewQuery {
    wxString fileName;
    int pageNumber = 0;
    int storedRotation = 0;
    double zoom = 0;   // pixels per unit of the current length unit
    DRect requestedArea;
    DRect renderArea;
    int orientation = 0;
    int windowKey = 0;
};

// Answer flags of a lookup; none at all means there is nothing to show.
enum PreviewFlags : int {
    kPreviewExact = 0x04,
    kPreviewRendering = 0x08,
    kPreviewOtherZoom = 0x10,
    kPreviewSecond = 0x20,
    kPreviewUnable = 0x40,
};

// The pictures a lookup hands back, with the areas they cover (points, y up, y the top).
struct PreviewPictures {
    wxBitmap first;
    DRect firstArea;
    wxBitmap second;
    DRect secondArea;
};

// A rendering that the cache wants started, not yet posted. The host's link may hand out a
// kind of its own that carries its request record.
struct PreviewRenderRequest {
    PreviewRenderRequest() = default;
    PreviewRenderRequest(const PreviewRenderRequest&) = default;
    PreviewRenderRequest& operator=(const PreviewRenderRequest&) = default;
    virtual ~PreviewRenderRequest() = default;

    PreviewQuery query;
    DRect bleedBox;    // in the page's own unit
    LengthUnit unit = kUnitMillimetre;
};
