#pragma once

#include <cstdint>

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

#include "foundation/drect.h"
#include "host/previewwindowrecords.h"

class PreviewBitmapEntry;

// A rendered page image of the preview cache, kept unturned at its rendered zoom so that
// bitmaps of other zooms and turns can be made from it.
class PreviewImageEntry {
public:
    // From a bitmap entry whose render ended, with the image it rendered.
    PreviewImageEntry(const PreviewBitmapEntry& entry, const wxImage& image);
    virtual ~PreviewImageEntry() = default;

    // 4 when the image is of the page at the zoom and covers the wanted rectangle, else 0.
    int ExactTest(const wxString& path, int pageNumber, const DRect& wanted, double zoom) const;
    // The image's zoom to the zoom, when the image is usable for the wanted rectangle; else 0.
    double RatioFor(const wxString& path, int pageNumber, const DRect& wanted, double zoom) const;
    // A bitmap of the image at the zoom and turn; rect is the covered rectangle: the whole
    // image's, or for large results the part asked for. Not ok when the image is not valid.
    wxBitmap MakeBitmap(DRect& rect, double zoom, int turn, int paintCounter, int windowId);

    // width × height × 3 when valid, else 0.
    std::int64_t ByteSize() const;
    const wxString& GetPath() const { return m_path; }
    bool IsValid() const { return m_valid; }
    PreviewWindowRecords& GetRecords() { return m_records; }

private:
    wxImage PartUnder(const DRect& rect) const;

    PreviewWindowRecords m_records;
    DRect m_rect;
    double m_zoom = 0;
    bool m_valid = false;
    wxString m_path;
    int m_pageNumber = 0;
    wxImage m_image;
};

// The image turned by quarter turns: 1 clockwise, 2 half a turn, 3 counter-clockwise.
wxImage TurnPreviewImage(const wxImage& image, int turn);
