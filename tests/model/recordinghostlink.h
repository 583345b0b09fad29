/*
 * Forwards the virtual calls of the host interface to std::function members whose parameters
 * mirror them, so a test watches or answers the model's requests by assigning lambdas. With an
 * empty member the call does nothing, or returns false, 0, an empty list or
 * FileChoice::Unavailable; fonts go to the base class instead. Suspended rendering and the error
 * count are plain values that the test writes and the overrides return. The constructor puts the
 * object in place and the destructor puts back what was there before, so nested instances must end
 * in reverse order of creation.
 */
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "model/hostlink.h"

// Plays the host for the model's tests: each hook that a test sets answers in place of the
// host; the others behave as without a host. Installed for the life of the object.
class RecordingHostLink : public HostLink {
public:
    // m_previous is the last member declared, so all hooks are already constructed, and empty, by
    // the time Install receives this.
    RecordingHostLink() : m_previous(HostLink::Install(this)) {}
    // The body runs before the members are destroyed, so the hooks are still alive when the
    // previous link takes over again.
    ~RecordingHostLink() override { HostLink::Install(m_previous); }
    // A copy would hold the same m_previous, and its destructor would reinstall that link while
    // the original is still in use.
    RecordingHostLink(const RecordingHostLink&) = delete;
    RecordingHostLink& operator=(const RecordingHostLink&) = delete;

    // Asked anew on each query, so a test may change the answer midway. Whatever a lambda captures
    // by reference has to outlive its use here.
    std::function<bool(const wxString& path)> documentMarked;
    std::function<void()> clearPreviews;
    // The registry comes by non-const reference, so the hook can write page counts into it as a
    // host would.
    std::function<void(SourceFileRegistry& registry)> countSourcePages;
    std::function<bool(PageSources& sources, SourceFileRegistry& registry, LengthUnit unit)> checkPages;
    std::function<void(PageSources& sources, SourceFileRegistry& registry, LengthUnit unit)> refreshPages;
    // usageKeys is passed on just as the caller gave it, so a hook that writes through it has to
    // allow for null.
    std::function<void(const wxString& path, PageSources& sources, int groupId, std::vector<int>* usageKeys,
                       LengthUnit unit, SourceFileRegistry& registry, int firstPage, int insertAt)>
        openSource;
    std::function<void(const wxString& path, MarkStrip& strip, SourceFileRegistry& registry, LengthUnit unit)>
        readStripPage;
    std::function<void(MarkStrip& strip, SourceFileRegistry& registry)> countStripPages;
    // The hook answers twice, through its result and through chosenPath, which stays as the caller
    // had it when no hook is set.
    std::function<FileChoice(const wxString& missingPath, wxString& chosenPath)> chooseFile;
    // Mark elements: kind 0 horizontal, 1 vertical line.
    std::function<void(int kind, const DPoint& origin, const DPoint& centre, double length, double lineWidth,
                       const CmykColour& colour)>
        addLine;
    // Kind 0 circle, 1 rectangle.
    std::function<void(int kind, const DPoint& origin, const DPoint& centre, double extent, double lineWidth,
                       const CmykColour& stroke, const CmykColour& fill, bool filled, bool stroked)>
        addShape;
    std::function<void(const DPoint& origin, const wxString& text, const DPoint& start, const wxString& faceName,
                       double fontSize, const CmykColour& colour, int orientation, bool newBlock)>
        addText;
    // The strip arrives by reference, so a hook that records placements for later should copy the
    // values it needs and not keep addresses.
    std::function<void(const DPoint& origin, const MarkStrip& strip, const DPoint& placement,
                       const DPoint& trimPosition, double scale, int rotation, const DRect& clip)>
        placeStrip;
    std::function<void(const DPoint& origin, const DSize& sheetSize, const DRect& positionsExtent,
                       const DRect& bleedExtent)>
        newSheetPage;
    std::function<void(const DPoint& origin, const SourcePage& page, const DPoint& placement,
                       const DPoint& trimPosition, double scale, int rotation, const DRect& clip)>
        placePage;
    // The output documents of a generation and the end of the run.
    std::function<void()> beginGeneration;
    std::function<void(const wxString& name)> finishOutput;
    std::function<void()> endGeneration;
    std::function<void(const wxString& path)> discardDocumentPreviews;
    // Previews: the cache's answer, the renderings posted and withdrawn, the paint bookkeeping.
    std::function<int(const PreviewQuery& query, PreviewPictures& pictures,
                      std::unique_ptr<PreviewRenderRequest>& newRequest)>
        lookupPreview;
    // Ownership of the request moves into the hook, which may keep it to complete or inspect
    // later.
    std::function<void(std::unique_ptr<PreviewRenderRequest> request)> postPreview;
    std::function<void(int windowKey)> cancelPreviews;
    std::function<void(int windowKey)> clearNewPreviews;
    std::function<void(int windowKey)> beginPreviewPaint;
    // Read at each query, so setting it in the middle of a test takes effect at the next call.
    bool renderingSuspended = false;
    // The errors the host has reported (each in a box of its own).
    int hostErrors = 0;
    std::function<wxFont(int pointSize, wxFontFamily family, wxFontStyle style, wxFontWeight weight,
                         const wxString& faceName)>
        checkedFont;
    std::function<wxArrayString()> fontList;

    // The emptiness test comes first because calling an empty std::function throws
    // std::bad_function_call; the same check guards the other hooks.
    bool IsHostDocumentMarked(const wxString& path) override { return documentMarked && documentMarked(path); }
    void ClearPreviewCache() override
    {
        if (clearPreviews)
            clearPreviews();
    }
    void RequestSourcePageCounts(SourceFileRegistry& registry) override
    {
        if (countSourcePages)
            countSourcePages(registry);
    }
    bool RequestCheckPages(PageSources& sources, SourceFileRegistry& registry, LengthUnit unit) override
    {
        // Without a hook the answer is false, the same as from a hook that reports false; a test
        // that must tell the two apart has to set one.
        return checkPages && checkPages(sources, registry, unit);
    }
    void RequestRefreshPages(PageSources& sources, SourceFileRegistry& registry, LengthUnit unit) override
    {
        if (refreshPages)
            refreshPages(sources, registry, unit);
    }
    void RequestOpenSource(const wxString& path, PageSources& sources, int groupId, std::vector<int>* usageKeys,
                           LengthUnit unit, SourceFileRegistry& registry, int firstPage, int insertAt) override
    {
        if (openSource)
            openSource(path, sources, groupId, usageKeys, unit, registry, firstPage, insertAt);
    }
    void RequestReadStripPage(const wxString& path, MarkStrip& strip, SourceFileRegistry& registry,
                              LengthUnit unit) override
    {
        if (readStripPage)
            readStripPage(path, strip, registry, unit);
    }
    void RequestStripPageCount(MarkStrip& strip, SourceFileRegistry& registry) override
    {
        if (countStripPages)
            countStripPages(strip, registry);
    }
    FileChoice ChooseMissingFile(const wxString& missingPath, wxString& chosenPath) override
    {
        return chooseFile ? chooseFile(missingPath, chosenPath) : FileChoice::Unavailable;
    }

    void RequestAddHorizontalLine(const DPoint& origin, const DPoint& centre, double length, double lineWidth,
                                  const CmykColour& colour) override
    {
        // Both line directions go to one hook, so a test that appends to a single list sees them
        // in the order in which they were requested.
        if (addLine)
            addLine(0, origin, centre, length, lineWidth, colour);
    }
    void RequestAddVerticalLine(const DPoint& origin, const DPoint& centre, double length, double lineWidth,
                                const CmykColour& colour) override
    {
        if (addLine)
            addLine(1, origin, centre, length, lineWidth, colour);
    }
    void RequestAddCircle(const DPoint& origin, const DPoint& centre, double radius, double lineWidth,
                          const CmykColour& stroke, const CmykColour& fill, bool filled, bool stroked) override
    {
        // extent holds the radius for a circle but the side for a rectangle: 5 means a circle 10
        // across and a rectangle 5 across.
        if (addShape)
            addShape(0, origin, centre, radius, lineWidth, stroke, fill, filled, stroked);
    }
    void RequestAddRectangle(const DPoint& origin, const DPoint& centre, double side, double lineWidth,
                             const CmykColour& stroke, const CmykColour& fill, bool filled, bool stroked) override
    {
        if (addShape)
            addShape(1, origin, centre, side, lineWidth, stroke, fill, filled, stroked);
    }
    void RequestAddText(const DPoint& origin, const wxString& text, const DPoint& start, const wxString& faceName,
                        double fontSize, const CmykColour& colour, int orientation, bool newBlock) override
    {
        if (addText)
            addText(origin, text, start, faceName, fontSize, colour, orientation, newBlock);
    }
    void RequestPlacePdfForm(const DPoint& origin, const MarkStrip& strip, const DPoint& placement,
                             const DPoint& trimPosition, double scale, int rotation, const DRect& clip) override
    {
        if (placeStrip)
            placeStrip(origin, strip, placement, trimPosition, scale, rotation, clip);
    }
    void RequestNewSheetPage(const DPoint& origin, const DSize& sheetSize, const DRect& positionsExtent,
                             const DRect& bleedExtent) override
    {
        if (newSheetPage)
            newSheetPage(origin, sheetSize, positionsExtent, bleedExtent);
    }
    void RequestPlacePageForm(const DPoint& origin, const SourcePage& page, const DPoint& placement,
                              const DPoint& trimPosition, double scale, int rotation, const DRect& clip) override
    {
        if (placePage)
            placePage(origin, page, placement, trimPosition, scale, rotation, clip);
    }
    void RequestBeginGeneration() override
    {
        if (beginGeneration)
            beginGeneration();
    }
    void RequestFinishOutput(const wxString& name) override
    {
        if (finishOutput)
            finishOutput(name);
    }
    void RequestEndGeneration() override
    {
        if (endGeneration)
            endGeneration();
    }
    void DiscardDocumentPreviews(const wxString& path) override
    {
        if (discardDocumentPreviews)
            discardDocumentPreviews(path);
    }
    int LookupPreview(const PreviewQuery& query, PreviewPictures& pictures,
                      std::unique_ptr<PreviewRenderRequest>& newRequest) override
    {
        // With no hook, 0 is returned and both pictures and newRequest are left untouched, so
        // whatever the caller put there remains.
        return lookupPreview ? lookupPreview(query, pictures, newRequest) : 0;
    }
    void PostPreviewRequest(std::unique_ptr<PreviewRenderRequest> request) override
    {
        // A unique_ptr cannot be copied, so it has to be moved on. Without a hook the request is
        // destroyed along with the parameter and goes nowhere.
        if (postPreview)
            postPreview(std::move(request));
    }
    void CancelPreviewRequests(int windowKey) override
    {
        if (cancelPreviews)
            cancelPreviews(windowKey);
    }
    bool IsPreviewRenderingSuspended() override { return renderingSuspended; }
    int HostErrorCount() override { return hostErrors; }
    void ClearNewPreviewsFlag(int windowKey) override
    {
        if (clearNewPreviews)
            clearNewPreviews(windowKey);
    }
    void BeginPreviewPaint(int windowKey) override
    {
        if (beginPreviewPaint)
            beginPreviewPaint(windowKey);
    }
    wxFont CreateCheckedFont(int pointSize, wxFontFamily family, wxFontStyle style, wxFontWeight weight,
                             const wxString& faceName) override
    {
        if (checkedFont)
            return checkedFont(pointSize, family, style, weight, faceName);
        // The qualified name calls the base version directly; an unqualified call would dispatch
        // back to this override and recurse without end.
        return HostLink::CreateCheckedFont(pointSize, family, style, weight, faceName);
    }
    wxArrayString RequestFontList() override { return fontList ? fontList() : wxArrayString(); }

private:
    // Borrowed, not owned: it is handed back to Install and never deleted here, so the previous
    // link must outlive this object.
    HostLink* m_previous;
};
