/*
 * Answers paint lookups from two stores: bitmaps made for one zoom and turn, and unturned images
 * from which further bitmaps are made. Lookup tries the bitmaps, then an exact image, then a
 * rescaled image as a substitute, and otherwise hands the caller a request to render. Each such
 * request must come back through Insert or CancelRequest under its preview id, or the busy
 * animation keeps playing. BeginPaint advances a window's paint counter, drops bitmaps no longer
 * used and shrinks the images to their limits.
 */
#include "host/previewcache.h"

#include <wx/animate.h>
#include <wx/window.h>

#include "engine/controlids.h"
#include "foundation/lengthunit.h"
#include "host/hostbridge.h"
#include "host/hostevents.h"
#include "host/pdfrequest.h"
#include "host/previewbitmapentry.h"
#include "host/previewimageentry.h"
#include "host/threadevents.h"
#include "model/previewlookup.h"

namespace {

// Both limits apply to the images alone; bitmaps are not counted and go by their age in paints.
constexpr std::int64_t kMaxImageBytes = 100000000;
constexpr int kMaxImageCount = 5000;
constexpr int kPartialSubstitute = kPreviewOtherZoom | kPreviewSecond;

// The main window's busy animation plays while renders are under way.
void PlayBusyAnimation(bool play)
{
    // A missing window gives a null pointer, which the cast passes on, so the call does nothing
    // when there is no animation to control.
    auto* animation = dynamic_cast<wxAnimationCtrlBase*>(wxWindow::FindWindowById(ControlId::kBusyAnimation));
    if (!animation)
        return;
    if (play)
        animation->Play();
    else
        animation->Stop();
}

// The kept partial bitmap with the largest overlap; a later one replaces it only when larger.
struct PartialCandidate {
    // Borrowed from the bitmap list and good only until something is erased from it; LookupBitmaps
    // is done with it before returning.
    PreviewBitmapEntry* entry = nullptr;
    double area = 0;

    void Offer(PreviewBitmapEntry* candidate, double candidateArea)
    {
        if (!entry || candidateArea > area) {
            entry = candidate;
            area = candidateArea;
        }
    }
};

// Larger images are preferred unless they are more than twice as far off as a smaller one.
double RescaleWeight(double ratio)
{
    return ratio >= 1 ? ratio : 2 / ratio;
}

} // namespace

PreviewCache::PreviewCache() = default;

PreviewCache::~PreviewCache() = default;

// Registers an unknown window on first use. From then on its paint counter has a say in which
// bitmaps BeginPaint may drop.
PreviewCache::WindowState& PreviewCache::Window(int windowId)
{
    for (WindowState& window : m_windows) {
        if (window.id == windowId)
            return window;
    }
    m_windows.push_back(WindowState{windowId});
    return m_windows.back();
}

int PreviewCache::Lookup(wxBitmap& bitmap1, DRect& rect1, wxBitmap& bitmap2, DRect& rect2, const wxString& path,
                         int pageNumber, double zoom, const DRect& wantedRect, const DRect& renderRect, int turn,
                         std::unique_ptr<PdfRequest>& request, int windowId)
{
    // Pixels per unit of the current length unit become pixels per point.
    const double z = ConvertLengthValue(zoom, kUnitPoint, GetCurrentLengthUnit());
    rect1 = wantedRect;
    const int paintCounter = Window(windowId).paintCounter;
    int result = LookupBitmaps(bitmap1, rect1, bitmap2, rect2, path, pageNumber, z, wantedRect, turn, windowId);
    // A render already awaited for this place ends the lookup here, so no second request is made
    // for it; bitmaps found so far are still handed back.
    if (result == kPreviewExact || (result & (kPreviewRendering | kPreviewUnable)))
        return result;

    for (const std::unique_ptr<PreviewImageEntry>& image : m_images) {
        if (image->ExactTest(path, pageNumber, wantedRect, z) != kPreviewExact)
            continue;
        bitmap1 = image->MakeBitmap(rect1, z, turn, paintCounter, windowId);
        if (!bitmap1.IsOk())
            return kPreviewUnable;
        // Kept as a bitmap too, so that the next paint finds it in LookupBitmaps without making it
        // from the image again.
        m_bitmaps.push_back(PreviewBitmapEntry::FromBitmap(++m_lastPreviewId, bitmap1, path, pageNumber, z, rect1,
                                                           turn, windowId, paintCounter));
        return kPreviewExact;
    }

    rect1 = renderRect;
    const bool suspended = HostBridge::IsPreviewRenderingSuspended();
    // Looked for before the suspension test, so a window has something to show even while nothing
    // may be rendered.
    PreviewImageEntry* rescalable = BestImageToRescale(path, pageNumber, wantedRect, z);
    wxBitmap substitute;
    if (rescalable) {
        substitute = rescalable->MakeBitmap(rect1, z, turn, paintCounter, windowId);
        if (!substitute.IsOk())
            return kPreviewUnable;
        bitmap1 = substitute;
    }
    if (suspended) {
        // Nothing is rendered now; the window is redrawn once rendering resumes.
        Window(windowId).newPreviews = true;
        // The substitute is reported as exact but not stored, so a later lookup starts over and
        // can request the real render.
        return rescalable ? kPreviewExact : 0;
    }
    PreviewBitmapEntry& pending = AppendPending(path, pageNumber, z, renderRect, turn, windowId, paintCounter);
    // The refused entry stays in the list, and lookups that match it answer unable without trying
    // the allocation again.
    if (!pending.IsValid())
        return kPreviewUnable;
    if (rescalable) {
        // The substitute takes the id of the pending entry, so Insert finds both by one number and
        // can swap them. It must come after the pending entry, as CancelRequest relies on that
        // order. The reference to the pending entry survives this push because the list holds
        // pointers.
        m_bitmaps.push_back(PreviewBitmapEntry::FromBitmap(pending.GetId(), substitute, path, pageNumber, z, rect1,
                                                           turn, windowId, paintCounter));
        m_bitmaps.back()->MarkSubstitute();
        result |= kPreviewOtherZoom;
    }
    request = MakeRequest(pending, windowId);
    return result | kPreviewRendering;
}

// Walks all bitmaps, gathering the rendering and unable flags, unless an exact match ends the walk
// at once. A substitute covering the place goes to the first bitmap; the best partial overlap goes
// to the second.
int PreviewCache::LookupBitmaps(wxBitmap& bitmap1, DRect& rect1, wxBitmap& bitmap2, DRect& rect2,
                                const wxString& path, int pageNumber, double zoom, const DRect& wantedRect, int turn,
                                int windowId)
{
    const int paintCounter = Window(windowId).paintCounter;
    int result = 0;
    PartialCandidate plain;
    PartialCandidate substitutes;
    for (const std::unique_ptr<PreviewBitmapEntry>& entry : m_bitmaps) {
        double area = 0;
        const int flags = entry->Match(path, pageNumber, zoom, wantedRect, turn, area, paintCounter, windowId);
        result |= flags & (kPreviewRendering | kPreviewUnable);
        if (flags == kPreviewExact) {
            bitmap1 = entry->HandOut(windowId, paintCounter, rect1);
            return kPreviewExact;
        }
        if (flags & kPreviewRendering)
            continue;
        if ((flags & kPreviewOtherZoom) && !(flags & kPreviewSecond)) {
            bitmap1 = entry->HandOut(windowId, paintCounter, rect1);
            result |= kPreviewOtherZoom;
        } else if (flags == kPartialSubstitute) {
            substitutes.Offer(entry.get(), area);
        } else if (flags & kPreviewSecond) {
            plain.Offer(entry.get(), area);
        }
    }
    // A partial bitmap at the right zoom is preferred to a rescaled one, even when it overlaps
    // less.
    PreviewBitmapEntry* partial = plain.entry ? plain.entry : substitutes.entry;
    if (partial) {
        bitmap2 = partial->HandOut(windowId, paintCounter, rect2);
        result |= kPreviewSecond;
    }
    return result;
}

PreviewImageEntry* PreviewCache::BestImageToRescale(const wxString& path, int pageNumber, const DRect& wantedRect,
                                                    double zoom) const
{
    PreviewImageEntry* best = nullptr;
    double bestWeight = 0;
    for (const std::unique_ptr<PreviewImageEntry>& image : m_images) {
        const double ratio = image->RatioFor(path, pageNumber, wantedRect, zoom);
        // Zero or less marks an image that cannot serve, and skipping it also keeps RescaleWeight
        // from dividing by zero.
        if (ratio <= 0)
            continue;
        const double weight = RescaleWeight(ratio);
        if (!best || weight < bestWeight) {
            best = image.get();
            bestWeight = weight;
        }
    }
    return best;
}

PreviewBitmapEntry& PreviewCache::AppendPending(const wxString& path, int pageNumber, double zoom, const DRect& rect,
                                                int turn, int windowId, int paintCounter)
{
    m_bitmaps.push_back(
        PreviewBitmapEntry::ForRender(++m_lastPreviewId, path, pageNumber, zoom, rect, turn, windowId, paintCounter));
    return *m_bitmaps.back();
}

std::unique_ptr<PdfRequest> PreviewCache::MakeRequest(const PreviewBitmapEntry& pending, int windowId)
{
    auto request = std::make_unique<PdfRequest>();
    // Page numbers count from 1 here and from 0 in the request.
    request->page = pending.GetPageNumber() - 1;
    request->path = pending.GetPath();
    request->rotation = pending.GetTurn();
    // The request shares the pixels, so they outlive the entry if the document is removed during
    // the render.
    request->bitmap = pending.GetPixels();
    request->tag = windowId;
    request->size = pending.GetZoom();
    request->rect = pending.GetRect();
    request->previewId = pending.GetId();
    // Tested before the insertion, so only the first of several awaited renders starts the
    // animation.
    if (m_awaited.empty())
        PlayBusyAnimation(true);
    m_awaited.insert(pending.GetId());
    return request;
}

// Takes the answer to a request, whether rendered or failed. With id 7 awaited, the pending entry
// 7 gets its bitmap and the substitute 7 is erased. If the entries were removed meanwhile, the
// walk finds nothing, but the id is still taken off the awaited ones.
void PreviewCache::Insert(int previewId, bool rendered)
{
    wxString retryPath;
    for (std::size_t i = 0; i < m_bitmaps.size();) {
        const int status = m_bitmaps[i]->StatusForId(previewId);
        if (status == kPreviewOtherZoom) {
            m_bitmaps.erase(m_bitmaps.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (status == kPreviewRendering)
            FinishRender(*m_bitmaps[i], rendered, retryPath);
        ++i;
    }
    ForgetAwaited(previewId);
    // Done after the walk, which it would otherwise disturb.
    if (!retryPath.empty())
        RemoveDocument(retryPath);
    if (!HostBridge::IsStopped())
        PostThreadEvent(kEventPreviewStored);
}

// Stores an image entry for a failed render as well, and keeps the list of failed documents: the
// first failure adds the path, later ones do not repeat it, and the next success takes it off and
// hands it back in retryPath.
void PreviewCache::FinishRender(PreviewBitmapEntry& entry, bool rendered, wxString& retryPath)
{
    const bool wasValid = entry.IsValid();
    const wxImage image = entry.FinishRender(rendered);
    if (!wasValid)
        return;
    m_images.push_back(std::make_unique<PreviewImageEntry>(entry, image));
    m_imageCount += 1;
    m_imageBytes += m_images.back()->ByteSize();
    const int failedIndex = m_failedDocuments.Index(entry.GetPath(), false);
    if (entry.IsValid() && failedIndex != wxNOT_FOUND) {
        // The document renders again: its failed pages get another chance.
        m_failedDocuments.RemoveAt(static_cast<std::size_t>(failedIndex));
        retryPath = entry.GetPath();
    } else if (!entry.IsValid() && failedIndex == wxNOT_FOUND) {
        m_failedDocuments.Add(entry.GetPath());
    }
}

void PreviewCache::CancelRequest(std::unique_ptr<PdfRequest> request)
{
    if (!request)
        return;
    // Copied out first, since the id is still needed after the request is destroyed.
    const int id = request->previewId;
    // The walk goes on after a removal at the next index: the substitute that moved into the
    // pending entry's place stays, to be shown until a new render replaces it.
    for (std::size_t i = 0; i < m_bitmaps.size(); ++i) {
        if (m_bitmaps[i]->StatusForId(id) != 0)
            m_bitmaps.erase(m_bitmaps.begin() + static_cast<std::ptrdiff_t>(i));
    }
    request.reset();
    ForgetAwaited(id);
}

void PreviewCache::ForgetAwaited(int previewId)
{
    // An id no longer awaited, as after Clear, changes nothing and does not stop the animation
    // again.
    if (m_awaited.erase(previewId) != 0 && m_awaited.empty())
        PlayBusyAnimation(false);
}

void PreviewCache::BeginPaint(int windowId)
{
    const auto unused = [this](const PreviewBitmapEntry& entry) {
        for (const WindowState& window : m_windows) {
            // A bitmap used in paint 4 is kept while the window's counter is at most 5 and may go
            // once it is 6. One window that still needs it is enough to keep it.
            if (entry.GetRecords().CounterFor(window.id) + 1 >= window.paintCounter)
                return false;
        }
        return true;
    };
    for (std::size_t i = 0; i < m_bitmaps.size();) {
        // Pending entries stay whatever their age, because Insert has to find them when the answer
        // comes.
        if (!m_bitmaps[i]->IsPending() && unused(*m_bitmaps[i]))
            m_bitmaps.erase(m_bitmaps.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    if (OverLimits())
        EvictUnusedImages();
    // Images of closed windows go first; only then are records aged, starting with paints six back
    // and moving to three. A round that frees no image moves on to the next lower number. Records
    // of more recent paints are left alone, so the cache may stay above its limits.
    for (int generations = 6; generations >= 3; --generations) {
        while (OverLimits()) {
            AgeImages(generations);
            if (!EvictUnusedImages())
                break;
        }
    }
    bool known = false;
    for (WindowState& window : m_windows) {
        if (window.id == windowId) {
            // Raised only after the clean-up, which therefore judges by the counter of the
            // previous paint. A window seen for the first time is just registered.
            window.paintCounter += 1;
            known = true;
        }
    }
    if (!known)
        Window(windowId);
}

bool PreviewCache::OverLimits() const
{
    return m_imageBytes > kMaxImageBytes || m_imageCount > kMaxImageCount;
}

bool PreviewCache::EvictUnusedImages()
{
    std::set<int> gone;
    for (const WindowState& window : m_windows) {
        if (!wxWindow::FindWindowById(window.id))
            gone.insert(window.id);
    }
    const auto isGone = [&gone](int windowId) { return gone.count(windowId) != 0; };
    bool removed = false;
    // Walks backwards so that a deletion does not shift the entries still to be visited.
    for (std::size_t i = m_images.size(); i-- > 0;) {
        if (m_images[i]->GetRecords().AllNameGoneWindows(isGone)) {
            DeleteImageAt(i);
            removed = true;
        }
    }
    return removed;
}

// Strips, one generation at a time, the records of paints at least the given number of
// paints old.
void PreviewCache::AgeImages(int generations)
{
    for (WindowState& window : m_windows) {
        // With a counter of 10 and 6 generations, paints up to 4 are stripped. agedTo remembers
        // how far this got, and stopping at the first paint that had records lets the caller evict
        // before more are lost.
        while (window.agedTo <= window.paintCounter - generations) {
            bool removedAny = false;
            for (const std::unique_ptr<PreviewImageEntry>& image : m_images)
                removedAny |= image->GetRecords().RemoveIfCounter(window.id, window.agedTo);
            window.agedTo += 1;
            if (removedAny)
                break;
        }
    }
}

void PreviewCache::DeleteImageAt(std::size_t index)
{
    // The totals are lowered before the erase, while the entry can still give its size. Removing a
    // single image must go through here, or OverLimits works with wrong totals.
    m_imageCount -= 1;
    m_imageBytes -= m_images[index]->ByteSize();
    m_images.erase(m_images.begin() + static_cast<std::ptrdiff_t>(index));
}

void PreviewCache::ClearNewPreviewsFlag(int windowId)
{
    Window(windowId).newPreviews = false;
}

// Asking about an unknown window registers it, as Window does.
bool PreviewCache::HasNewPreviews(int windowId)
{
    return Window(windowId).newPreviews;
}

// Removes only entries that are not valid, so that failed or refused pages can be tried again;
// good bitmaps and images stay. An empty path stands for all documents.
void PreviewCache::RemoveDocument(const wxString& path)
{
    const auto matches = [&path](const wxString& entryPath) { return path.empty() || entryPath == path; };
    for (std::size_t i = m_bitmaps.size(); i-- > 0;) {
        if (!m_bitmaps[i]->IsValid() && matches(m_bitmaps[i]->GetPath()))
            m_bitmaps.erase(m_bitmaps.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (std::size_t i = m_images.size(); i-- > 0;) {
        if (!m_images[i]->IsValid() && matches(m_images[i]->GetPath()))
            DeleteImageAt(i);
    }
}

// Unlike RemoveDocument, this drops valid and pending entries too, and an empty path has no
// special meaning.
void PreviewCache::RemoveDocumentAll(const wxString& path)
{
    // A render under way keeps its pixels through its request, and its answer still lowers
    // the count of renders awaited.
    for (std::size_t i = m_bitmaps.size(); i-- > 0;) {
        if (m_bitmaps[i]->GetPath() == path)
            m_bitmaps.erase(m_bitmaps.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (std::size_t i = m_images.size(); i-- > 0;) {
        if (m_images[i]->GetPath() == path)
            DeleteImageAt(i);
    }
}

void PreviewCache::Clear()
{
    m_bitmaps.clear();
    m_images.clear();
    m_windows.clear();
    m_imageBytes = 0;
    m_imageCount = 0;
    if (!m_awaited.empty()) {
        m_awaited.clear();
        PlayBusyAnimation(false);
    }
    // Ids are raised before use, so the next one is 0.
    m_lastPreviewId = -1;
}

bool PreviewCache::IsFailedDocument(const wxString& path) const
{
    // The false argument makes the comparison ignore case, as it does where FinishRender updates
    // the list.
    return m_failedDocuments.Index(path, false) != wxNOT_FOUND;
}
