/*
 * Forwards the model's calls to HostBridge, its preview cache or a global function, and does more
 * than forward in three places. ChooseMissingFile runs a file dialog between taking and releasing
 * the bridge's modal lock. LookupPreview asks the cache for pictures and wraps the PdfRequest that
 * the cache may hand back. PostPreviewRequest later unwraps that record, completes it and posts
 * it, or gives it back to the cache when the bridge has stopped, so the same request object must
 * travel from the one method to the other.
 */
#include "host/bridgehostlink.h"

#include <wx/filedlg.h>

#include "host/generationstate.h"
#include "host/hostbridge.h"
#include "host/hostevents.h"
#include "host/pdfrequest.h"
#include "host/previewcache.h"
#include "host/requestwrappers.h"
#include "widgets/filedialogmodal.h"

namespace {

// The preview cache's request record, carried through the drawing until it is posted.
struct BridgePreviewRequest : PreviewRenderRequest {
    // Null once the record has been moved to the queue or back to the cache.
    std::unique_ptr<PdfRequest> record;
};

} // namespace

bool BridgeHostLink::IsHostDocumentMarked(const wxString& path)
{
    return HostBridge::IsHostDocumentMarked(path);
}

void BridgeHostLink::ClearPreviewCache()
{
    HostBridge::ClearPreviewCache();
}

void BridgeHostLink::RequestSourcePageCounts(SourceFileRegistry& registry)
{
    HostBridge::RequestSourcePageCounts(registry);
}

// The bridge's answer is returned as it is, whereas RequestRefreshPages takes the same arguments
// and reports nothing back.
bool BridgeHostLink::RequestCheckPages(PageSources& sources, SourceFileRegistry& registry, LengthUnit unit)
{
    return HostBridge::RequestCheckPages(sources, registry, unit);
}

void BridgeHostLink::RequestRefreshPages(PageSources& sources, SourceFileRegistry& registry, LengthUnit unit)
{
    HostBridge::RequestRefreshPages(sources, registry, unit);
}

// usageKeys is passed on without being read here, so a null pointer reaches the bridge as null.
void BridgeHostLink::RequestOpenSource(const wxString& path, PageSources& sources, int groupId,
                                       std::vector<int>* usageKeys, LengthUnit unit, SourceFileRegistry& registry,
                                       int firstPage, int insertAt)
{
    HostBridge::RequestOpenSource(path, sources, groupId, usageKeys, unit, registry, firstPage, insertAt);
}

void BridgeHostLink::RequestReadStripPage(const wxString& path, MarkStrip& strip, SourceFileRegistry& registry,
                                          LengthUnit unit)
{
    HostBridge::RequestReadStripPage(path, strip, registry, unit);
}

void BridgeHostLink::RequestStripPageCount(MarkStrip& strip, SourceFileRegistry& registry)
{
    HostBridge::RequestStripPageCount(strip, registry);
}

// The dialog holds the bridge's modal-dialog lock while it is open.
HostLink::FileChoice BridgeHostLink::ChooseMissingFile(const wxString& missingPath, wxString& chosenPath)
{
    // Refused before a dialog exists, so this return has no lock to release.
    if (!HostBridge::TryBeginModalDialog())
        return FileChoice::Unavailable;
    // The missing path serves as the dialog's message, which tells the user what file is sought;
    // wxFD_FILE_MUST_EXIST keeps another missing file from being chosen.
    wxFileDialog dialog(nullptr, missingPath, wxEmptyString, wxEmptyString, "*.pdf",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, "filedlg");
    const bool confirmed = ShowFileDialogModal(dialog);
    // Released before the result is looked at, so that declining and choosing both free the lock
    // for the next dialog.
    HostBridge::EndModalDialog();
    if (!confirmed)
        return FileChoice::Declined;
    chosenPath = dialog.GetPath();
    return FileChoice::Chosen;
}

LengthUnit BridgeHostLink::GetCurrentLengthUnit()
{
    // The leading :: picks the global function; without it this method would call itself without
    // end.
    return ::GetCurrentLengthUnit();
}

void BridgeHostLink::RequestAddHorizontalLine(const DPoint& origin, const DPoint& centre, double length,
                                              double lineWidth, const CmykColour& colour)
{
    HostBridge::RequestAddHorizontalLine(origin, centre, length, lineWidth, colour);
}

void BridgeHostLink::RequestAddVerticalLine(const DPoint& origin, const DPoint& centre, double length,
                                            double lineWidth, const CmykColour& colour)
{
    HostBridge::RequestAddVerticalLine(origin, centre, length, lineWidth, colour);
}

void BridgeHostLink::RequestAddCircle(const DPoint& origin, const DPoint& centre, double radius, double lineWidth,
                                      const CmykColour& stroke, const CmykColour& fill, bool filled, bool stroked)
{
    HostBridge::RequestAddCircle(origin, centre, radius, lineWidth, stroke, fill, filled, stroked);
}

void BridgeHostLink::RequestAddRectangle(const DPoint& origin, const DPoint& centre, double side,
                                         double lineWidth, const CmykColour& stroke, const CmykColour& fill,
                                         bool filled, bool stroked)
{
    HostBridge::RequestAddRectangle(origin, centre, side, lineWidth, stroke, fill, filled, stroked);
}

void BridgeHostLink::RequestAddText(const DPoint& origin, const wxString& text, const DPoint& start,
                                    const wxString& faceName, double fontSize, const CmykColour& colour,
                                    int orientation, bool newBlock)
{
    HostBridge::RequestAddText(origin, text, start, faceName, fontSize, colour, orientation, newBlock);
}

void BridgeHostLink::RequestPlacePdfForm(const DPoint& origin, const MarkStrip& strip, const DPoint& placement,
                                         const DPoint& trimPosition, double scale, int rotation, const DRect& clip)
{
    HostBridge::RequestPlacePdfForm(origin, strip, placement, trimPosition, scale, rotation, clip);
}

void BridgeHostLink::RequestNewSheetPage(const DPoint& origin, const DSize& sheetSize, const DRect& positionsExtent,
                                         const DRect& bleedExtent)
{
    HostBridge::RequestBeginSheet(origin, sheetSize, positionsExtent, bleedExtent);
}

void BridgeHostLink::RequestPlacePageForm(const DPoint& origin, const SourcePage& page, const DPoint& placement,
                                          const DPoint& trimPosition, double scale, int rotation, const DRect& clip)
{
    HostBridge::RequestPlacePageForm(origin, page, placement, trimPosition, scale, rotation, clip);
}

void BridgeHostLink::RequestBeginGeneration()
{
    HostBridge::RequestBeginGeneration();
}

void BridgeHostLink::RequestFinishOutput(const wxString& name)
{
    HostBridge::RequestFinishOutput(name);
}

void BridgeHostLink::RequestEndGeneration()
{
    HostBridge::RequestEndGeneration();
}

void BridgeHostLink::AnnounceForms(int count)
{
    HostBridge::AnnounceForms(count);
}

bool BridgeHostLink::IsGenerationCancelled()
{
    return HostBridge::IsGenerationCancelled();
}

int BridgeHostLink::HostErrorCount()
{
    return HostBridge::GetHostErrorCount();
}

void BridgeHostLink::DiscardDocumentPreviews(const wxString& path)
{
    HostBridge::DiscardDocumentPreviews(path);
}

// The marks font is one the host lists, so that the output can embed it.
wxFont BridgeHostLink::CreateCheckedFont(int pointSize, wxFontFamily family, wxFontStyle style, wxFontWeight weight,
                                         const wxString& faceName)
{
    return HostBridge::CreateCheckedFont(pointSize, family, style, weight, faceName);
}

wxArrayString BridgeHostLink::RequestFontList()
{
    return HostBridge::RequestFontList();
}

// Spreads the query over the cache's parameters and lets the cache work straight on the fields of
// pictures, so the pictures need no copying back here.
int BridgeHostLink::LookupPreview(const PreviewQuery& query, PreviewPictures& pictures,
                                  std::unique_ptr<PreviewRenderRequest>& newRequest)
{
    std::unique_ptr<PdfRequest> record;
    const int flags = HostBridge::Previews().Lookup(pictures.first, pictures.firstArea, pictures.second,
                                                    pictures.secondArea, query.fileName, query.pageNumber, query.zoom,
                                                    query.requestedArea, query.renderArea, query.orientation, record,
                                                    query.windowKey);
    // A record comes back when the cache wants the page rendered. It is wrapped in the derived
    // type, which hides PdfRequest from the model while the request is out of the bridge's hands.
    if (record) {
        auto request = std::make_unique<BridgePreviewRequest>();
        // The query is copied, so that the request does not depend on the caller's object.
        request->query = query;
        request->record = std::move(record);
        newRequest = std::move(request);
    }
    return flags;
}

void BridgeHostLink::PostPreviewRequest(std::unique_ptr<PreviewRenderRequest> request)
{
    // A null pointer, a request of another type and one whose record is already gone all end here,
    // with nothing posted.
    auto* ours = dynamic_cast<BridgePreviewRequest*>(request.get());
    if (!ours || !ours->record)
        return;
    // The lookup passes neither unit nor bleed box to the cache, so the record gets them here,
    // before it is moved away and can no longer be reached.
    ours->record->unit = request->unit;
    ours->record->bleedRect = request->bleedBox;
    if (HostBridge::IsStopped()) {
        // Refused: the cache must not wait for it, or the page would stay "being rendered".
        HostBridge::Previews().CancelRequest(std::move(ours->record));
        return;
    }
    // Ownership of the record moves on with this call; the emptied wrapper is destroyed when the
    // method returns.
    HostBridge::PostRequest(kRequestPreview, std::move(ours->record), false, false);
}

void BridgeHostLink::CancelPreviewRequests(int windowKey)
{
    HostBridge::CancelPreviewRequests(windowKey);
}

bool BridgeHostLink::IsPreviewRenderingSuspended()
{
    return HostBridge::IsPreviewRenderingSuspended();
}

void BridgeHostLink::ClearNewPreviewsFlag(int windowKey)
{
    // Goes to the cache itself, under the same window key that LookupPreview passes on from the
    // query.
    HostBridge::Previews().ClearNewPreviewsFlag(windowKey);
}

void BridgeHostLink::BeginPreviewPaint(int windowKey)
{
    HostBridge::Previews().BeginPaint(windowKey);
}
