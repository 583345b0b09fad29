/*
 * Declares the host side of HostLink as overrides, so that model code can ask for documents,
 * drawing, fonts and previews through the base class alone. The class has no fields: state lies in
 * the bridge and its preview cache, and two instances would act on the same state. Rendering a
 * preview takes two calls, LookupPreview and then PostPreviewRequest with the object that the
 * first one made.
 */
#pragma once

#include "model/hostlink.h"

// The model's link to the host: requests go through the bridge's queue, and a missing file
// is replaced through a file dialog on the GUI thread.
class BridgeHostLink : public HostLink {
public:
    bool IsHostDocumentMarked(const wxString& path) override;
    void ClearPreviewCache() override;
    void RequestSourcePageCounts(SourceFileRegistry& registry) override;
    bool RequestCheckPages(PageSources& sources, SourceFileRegistry& registry, LengthUnit unit) override;
    void RequestRefreshPages(PageSources& sources, SourceFileRegistry& registry, LengthUnit unit) override;
    void RequestOpenSource(const wxString& path, PageSources& sources, int groupId, std::vector<int>* usageKeys,
                           LengthUnit unit, SourceFileRegistry& registry, int firstPage, int insertAt) override;
    void RequestReadStripPage(const wxString& path, MarkStrip& strip, SourceFileRegistry& registry,
                              LengthUnit unit) override;
    void RequestStripPageCount(MarkStrip& strip, SourceFileRegistry& registry) override;
    // chosenPath is written for Chosen alone. Unavailable means that the modal lock could not be
    // taken, Declined that the dialog ended without a confirmed file.
    FileChoice ChooseMissingFile(const wxString& missingPath, wxString& chosenPath) override;
    LengthUnit GetCurrentLengthUnit() override;
    void RequestAddHorizontalLine(const DPoint& origin, const DPoint& centre, double length, double lineWidth,
                                  const CmykColour& colour) override;
    void RequestAddVerticalLine(const DPoint& origin, const DPoint& centre, double length, double lineWidth,
                                const CmykColour& colour) override;
    void RequestAddCircle(const DPoint& origin, const DPoint& centre, double radius, double lineWidth,
                          const CmykColour& stroke, const CmykColour& fill, bool filled, bool stroked) override;
    void RequestAddRectangle(const DPoint& origin, const DPoint& centre, double side, double lineWidth,
                             const CmykColour& stroke, const CmykColour& fill, bool filled, bool stroked) override;
    void RequestAddText(const DPoint& origin, const wxString& text, const DPoint& start, const wxString& faceName,
                        double fontSize, const CmykColour& colour, int orientation, bool newBlock) override;
    // Reaches the bridge as RequestBeginSheet, the one drawing call here that has another name
    // there.
    void RequestNewSheetPage(const DPoint& origin, const DSize& sheetSize, const DRect& positionsExtent,
                             const DRect& bleedExtent) override;
    void RequestPlacePageForm(const DPoint& origin, const SourcePage& page, const DPoint& placement,
                              const DPoint& trimPosition, double scale, int rotation, const DRect& clip) override;
    void RequestBeginGeneration() override;
    void RequestFinishOutput(const wxString& name) override;
    void RequestEndGeneration() override;
    void AnnounceForms(int count) override;
    bool IsGenerationCancelled() override;
    int HostErrorCount() override;
    // Narrower than ClearPreviewCache, as it names one document.
    void DiscardDocumentPreviews(const wxString& path) override;
    wxFont CreateCheckedFont(int pointSize, wxFontFamily family, wxFontStyle style, wxFontWeight weight,
                             const wxString& faceName) override;
    wxArrayString RequestFontList() override;
    // Returns the cache's flags as they are. newRequest keeps its old value when no rendering is
    // needed, so pass it empty to tell the two cases apart.
    int LookupPreview(const PreviewQuery& query, PreviewPictures& pictures,
                      std::unique_ptr<PreviewRenderRequest>& newRequest) override;
    // Takes ownership in every case. Set unit and bleedBox on the request before the call, since
    // they are read here.
    void PostPreviewRequest(std::unique_ptr<PreviewRenderRequest> request) override;
    // windowKey is the value that the window's queries carry.
    void CancelPreviewRequests(int windowKey) override;
    bool IsPreviewRenderingSuspended() override;
    void ClearNewPreviewsFlag(int windowKey) override;
    void BeginPreviewPaint(int windowKey) override;
    // Takes a mark strip where RequestPlacePageForm takes a source page; the other parameters are
    // the same.
    void RequestPlacePdfForm(const DPoint& origin, const MarkStrip& strip, const DPoint& placement,
                             const DPoint& trimPosition, double scale, int rotation, const DRect& clip) override;
};
