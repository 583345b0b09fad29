#pragma once

#include <memory>

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

#include "foundation/drect.h"
#include "host/previewwindowrecords.h"

struct RgbPixels;

// A bitmap of the preview cache: ready to paint, or awaited from a render into pixels that
// the render request shares. Rectangles are in points, y up, in the page's default space.
class PreviewBitmapEntry {
public:
    // Made for a render: new white pixels of the rectangle's size at the zoom. Not valid when
    // they would exceed the pixel budget or cannot be had.
    static std::unique_ptr<PreviewBitmapEntry> ForRender(int id, const wxString& path, int pageNumber, double zoom,
                                                         const DRect& rect, int turn, int windowId, int paintCounter);
    // Made from a bitmap, ready.
    static std::unique_ptr<PreviewBitmapEntry> FromBitmap(int id, const wxBitmap& bitmap, const wxString& path,
                                                          int pageNumber, double zoom, const DRect& rect, int turn,
                                                          int windowId, int paintCounter);
    virtual ~PreviewBitmapEntry() = default;

    // Flags of the preview lookup for the wanted rectangle; area receives the overlap measure.
    int Match(const wxString& path, int pageNumber, double zoom, const DRect& wanted, int turn, double& area,
              int paintCounter, int windowId);
    int StatusForId(int id) const;
    // Records the window's use, gives the covered rectangle and the bitmap.
    wxBitmap HandOut(int windowId, int paintCounter, DRect& rect);
    // Ends the render: the pixels become the bitmap, turned. Returns the image as rendered,
    // unturned, and not ok when nothing was rendered (the entry is then not valid).
    wxImage FinishRender(bool rendered);
    void MarkSubstitute() { m_substitute = true; }

    int GetId() const { return m_id; }
    const wxString& GetPath() const { return m_path; }
    int GetPageNumber() const { return m_pageNumber; }
    double GetZoom() const { return m_zoom; }
    int GetTurn() const { return m_turn; }
    const DRect& GetRect() const { return m_rect; }
    bool IsPending() const { return m_pending; }
    bool IsValid() const { return m_valid; }
    bool IsSubstitute() const { return m_substitute; }
    const PreviewWindowRecords& GetRecords() const { return m_records; }
    const std::shared_ptr<RgbPixels>& GetPixels() const { return m_pixels; }

private:
    PreviewBitmapEntry(int id, const wxString& path, int pageNumber, double zoom, const DRect& rect, int turn);

    PreviewWindowRecords m_records;
    wxString m_path;
    int m_id = 0;
    int m_pageNumber = 0;
    int m_turn = 0;
    DRect m_rect;
    double m_zoom = 0;
    wxBitmap m_bitmap;
    // The render target while pending; shared with the request, so the host thread never
    // draws into pixels that are gone.
    std::shared_ptr<RgbPixels> m_pixels;
    bool m_pending = false;
    bool m_valid = false;
    bool m_substitute = false;
};
