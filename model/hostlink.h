#pragma once

#include <memory>
#include <vector>

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/string.h>

#include "foundation/cmykcolour.h"
#include "foundation/dpoint.h"
#include "foundation/drect.h"
#include "foundation/lengthunit.h"
#include "model/previewlookup.h"

class MarkStrip;
class PageSources;
class SourceFileRegistry;
class SourcePage;

// What the model needs of the host bridge, which sits above it. The bridge installs one link
// at start; until it does, the model talks to this base, which has no host: no document
// counts as changed, there are no previews to drop, requests do nothing and no file dialog
// can be shown.
class HostLink {
public:
    // The file dialog that replaces a missing file. Unavailable when it cannot be shown now
    // (the bridge is busy with another modal window): the caller treats that as a cancellation.
    enum class FileChoice { Chosen, Declined, Unavailable };

    virtual ~HostLink() = default;

    // The link the model talks to now.
    static HostLink& Get();
    // Makes the link current; nullptr goes back to the one without a host. Returns the one
    // it replaces (nullptr for that one).
    static HostLink* Install(HostLink* link);

    // Whether the host reported the document at the path as changed.
    virtual bool IsHostDocumentMarked(const wxString& path);
    // Drops the previews that failed, so that those pages are rendered again.
    virtual void ClearPreviewCache();
    // The host opens every registered file and stores its page count, -1 when it cannot.
    virtual void RequestSourcePageCounts(SourceFileRegistry& registry);
    // True when every page's PDF boxes still match its file; false without a host.
    virtual bool RequestCheckPages(PageSources& sources, SourceFileRegistry& registry, LengthUnit unit);
    virtual void RequestRefreshPages(PageSources& sources, SourceFileRegistry& registry, LengthUnit unit);
    // Reads the file's pages after firstPage into the group from insertAt on (appends when negative).
    virtual void RequestOpenSource(const wxString& path, PageSources& sources, int groupId,
                                   std::vector<int>* usageKeys, LengthUnit unit, SourceFileRegistry& registry,
                                   int firstPage, int insertAt);
    // An empty path reads the document the host has open.
    virtual void RequestReadStripPage(const wxString& path, MarkStrip& strip, SourceFileRegistry& registry,
                                      LengthUnit unit);
    virtual void RequestStripPageCount(MarkStrip& strip, SourceFileRegistry& registry);
    virtual FileChoice ChooseMissingFile(const wxString& missingPath, wxString& chosenPath);
    // The length unit the host's readers work in; millimetres until the bridge says otherwise.
    virtual LengthUnit GetCurrentLengthUnit();

    // Elements of the output page under construction, not waited for. Points are given in
    // sheet space and travel relative to the sheet origin; a shape without fill is stroked.
    virtual void RequestAddHorizontalLine(const DPoint& origin, const DPoint& centre, double length,
                                          double lineWidth, const CmykColour& colour);
    virtual void RequestAddVerticalLine(const DPoint& origin, const DPoint& centre, double length,
                                        double lineWidth, const CmykColour& colour);
    virtual void RequestAddCircle(const DPoint& origin, const DPoint& centre, double radius, double lineWidth,
                                  const CmykColour& stroke, const CmykColour& fill, bool filled, bool stroked);
    virtual void RequestAddRectangle(const DPoint& origin, const DPoint& centre, double side, double lineWidth,
                                     const CmykColour& stroke, const CmykColour& fill, bool filled, bool stroked);
    // The font size is in points whatever the length unit.
    virtual void RequestAddText(const DPoint& origin, const wxString& text, const DPoint& start,
                                const wxString& faceName, double fontSize, const CmykColour& colour,
                                int orientation, bool newBlock);
    // Starts the output page of one sheet side: the sheet at the origin, its trim and bleed boxes.
    virtual void RequestNewSheetPage(const DPoint& origin, const DSize& sheetSize, const DRect& positionsExtent,
                                     const DRect& bleedExtent);
    // Places one source page on the output page under construction.
    virtual void RequestPlacePageForm(const DPoint& origin, const SourcePage& page, const DPoint& placement,
                                      const DPoint& trimPosition, double scale, int rotation, const DRect& clip);
    virtual void RequestPlacePdfForm(const DPoint& origin, const MarkStrip& strip, const DPoint& placement,
                                     const DPoint& trimPosition, double scale, int rotation, const DRect& clip);
    // The output documents of one generation: each begins, takes its sheet pages and is
    // finished under its name; the run ends once, after the last document.
    virtual void RequestBeginGeneration();
    virtual void RequestFinishOutput(const wxString& name);
    virtual void RequestEndGeneration();
    // The forms the whole run will place, told before its first request, so that its
    // progress can be measured from the start.
    virtual void AnnounceForms(int count);
    // The user stopped the run: nothing more of it is posted.
    virtual bool IsGenerationCancelled();
    // True for a link that only counts what a run would place: a drawing through it checks
    // and changes nothing of the job.
    virtual bool OnlyCounts();
    // How many errors the host has reported so far; each reaches the user in a box of its own
    // that names the file and the cause. Without a host, none.
    virtual int HostErrorCount();
    // Forgets the page previews of a document whose file changed.
    virtual void DiscardDocumentPreviews(const wxString& path);
    // A font the output can use, invalid when there is none; without a host, the toolkit's.
    virtual wxFont CreateCheckedFont(int pointSize, wxFontFamily family, wxFontStyle style, wxFontWeight weight,
                                     const wxString& faceName);
    // The names of the fonts the host can embed; without a host, none.
    virtual wxArrayString RequestFontList();

    // Page previews of the host's cache, per window key. Without a host there is no picture
    // (no flag) and nothing to render.
    virtual int LookupPreview(const PreviewQuery& query, PreviewPictures& pictures,
                              std::unique_ptr<PreviewRenderRequest>& newRequest);
    virtual void PostPreviewRequest(std::unique_ptr<PreviewRenderRequest> request);
    virtual void CancelPreviewRequests(int windowKey);
    virtual bool IsPreviewRenderingSuspended();
    virtual void ClearNewPreviewsFlag(int windowKey);
    virtual void BeginPreviewPaint(int windowKey);

    // The host's page count of one file registered on its own; -1 when it cannot be opened.
    int CountPagesOf(const wxString& path);
};

// Whether the host reported an error while the watch lives. A read that failed with one needs
// no box of its own: the host's names the file and the cause.
class HostErrorWatch {
public:
    HostErrorWatch() : m_before(HostLink::Get().HostErrorCount()) {}
    bool HostReported() const { return HostLink::Get().HostErrorCount() != m_before; }

private:
    int m_before;
};
