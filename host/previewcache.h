#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/string.h>

#include "foundation/drect.h"

class PdfRequest;
class PreviewBitmapEntry;
class PreviewImageEntry;

// Rendered page previews for the windows that paint them: ready bitmaps, rendered images
// kept for rescaling, and the renders under way. Decides for each drawing what can be
// painted at once, what substitute can be shown meanwhile and when a render must be asked
// for. GUI thread only; the host thread only draws into pixels that a request shares.
//
// Rectangles are in points, y up, in the page's default space; pages are named by path
// (compared exactly) and page number from 1; windows by their id.
class PreviewCache {
public:
    PreviewCache();
    virtual ~PreviewCache();
    PreviewCache(const PreviewCache&) = delete;
    PreviewCache& operator=(const PreviewCache&) = delete;

    // Flags of the preview lookup (model/previewlookup.h). zoom is in pixels per unit of the
    // current length unit. When a render is needed, request receives it, to be posted as
    // 2042 without waiting.
    int Lookup(wxBitmap& bitmap1, DRect& rect1, wxBitmap& bitmap2, DRect& rect2, const wxString& path,
               int pageNumber, double zoom, const DRect& wantedRect, const DRect& renderRect, int turn,
               std::unique_ptr<PdfRequest>& request, int windowId);
    // Answer 2019.
    void Insert(int previewId, bool rendered);
    // A queued render request that the bridge removes from its queue; deletes it.
    void CancelRequest(std::unique_ptr<PdfRequest> request);
    // After a window painted its previews.
    void BeginPaint(int windowId);
    void ClearNewPreviewsFlag(int windowId);
    bool HasNewPreviews(int windowId);
    // Drops the failed previews of the document, or of every document for an empty path.
    void RemoveDocument(const wxString& path);
    // Drops every preview of the document, rendered or awaited.
    void RemoveDocumentAll(const wxString& path);
    // Drops everything but the list of failed documents.
    void Clear();

    // Renders asked for whose answer is still to come.
    int GetOutstanding() const { return static_cast<int>(m_awaited.size()); }
    int GetImageCount() const { return m_imageCount; }
    std::int64_t GetImageBytes() const { return m_imageBytes; }
    std::size_t GetBitmapCount() const { return m_bitmaps.size(); }
    bool IsFailedDocument(const wxString& path) const;

private:
    struct WindowState {
        int id = 0;
        int paintCounter = 0;
        int agedTo = 0;
        bool newPreviews = false;
    };

    WindowState& Window(int windowId);
    PreviewBitmapEntry& AppendPending(const wxString& path, int pageNumber, double zoom, const DRect& rect,
                                      int turn, int windowId, int paintCounter);
    std::unique_ptr<PdfRequest> MakeRequest(const PreviewBitmapEntry& pending, int windowId);
    // Step 2 of the lookup: the bitmaps already made.
    int LookupBitmaps(wxBitmap& bitmap1, DRect& rect1, wxBitmap& bitmap2, DRect& rect2, const wxString& path,
                      int pageNumber, double zoom, const DRect& wantedRect, int turn, int windowId);
    PreviewImageEntry* BestImageToRescale(const wxString& path, int pageNumber, const DRect& wantedRect,
                                          double zoom) const;
    // Answer of the render whose entry this is; the path to retry when the document rendered again.
    void FinishRender(PreviewBitmapEntry& entry, bool rendered, wxString& retryPath);
    bool OverLimits() const;
    bool EvictUnusedImages();
    void AgeImages(int generations);
    void DeleteImageAt(std::size_t index);
    void ForgetAwaited(int previewId);

    std::vector<std::unique_ptr<PreviewImageEntry>> m_images;
    std::vector<std::unique_ptr<PreviewBitmapEntry>> m_bitmaps;
    wxArrayString m_failedDocuments;
    std::int64_t m_imageBytes = 0;
    int m_imageCount = 0;
    // The ids of the renders asked for and not yet answered or cancelled, also when their
    // entries were dropped meanwhile, so that the count never waits for an answer that came.
    std::set<int> m_awaited;
    std::vector<WindowState> m_windows;
    int m_lastPreviewId = -1;
};
