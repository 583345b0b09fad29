/*
 * Turns calls from the program into request records and hands them to the bridge, which takes
 * ownership of each record. Requests that bring back an answer are posted with waiting, because
 * the host writes through pointers to the caller's objects; those that build an output are posted
 * without. Output requests pass through PostToOutput, which drops them once the user has
 * cancelled. RequestBeginGeneration therefore has to come before them, as it clears that
 * cancellation. Positions on the sheet are made relative to its origin before they travel.
 */
#include "host/requestwrappers.h"

#include <memory>
#include <utility>

#include "host/generationstate.h"
#include "host/hostbridge.h"
#include "host/pdfrequest.h"
#include "host/previewcache.h"
#include "model/markstrip.h"
#include "model/sourcepage.h"

namespace {

constexpr bool kWait = true;
constexpr bool kNoWait = false;
constexpr bool kProgress = true;
constexpr bool kNoProgress = false;

std::unique_ptr<PdfRequest> NewRecord()
{
    return std::make_unique<PdfRequest>();
}

// The pointers in the record may refer to locals and objects of the caller, which stay alive
// because the call waits.
bool PostAndWait(int code, std::unique_ptr<PdfRequest> request)
{
    return HostBridge::PostRequest(code, std::move(request), kWait, kNoProgress);
}

bool PostInBackground(int code, std::unique_ptr<PdfRequest> request)
{
    return HostBridge::PostRequest(code, std::move(request), kNoWait, kNoProgress);
}

// A request of the output under way. Once the user has cancelled, the rest of the run is not
// posted: the host abandons the output instead.
bool PostToOutput(int code, std::unique_ptr<PdfRequest> request)
{
    if (HostBridge::IsGenerationCancelled())
        return false;
    return PostInBackground(code, std::move(request));
}

// A mark element's record: its position relative to the sheet and the current units.
std::unique_ptr<PdfRequest> NewElement(int kind, const DPoint& origin, const DPoint& point)
{
    auto request = NewRecord();
    request->elementKind = kind;
    // With the origin at (100, 200), a point at (110, 220) travels as (10, 20).
    request->point = point - origin;
    // The units are read now and travel with the element, because the request is not waited for
    // and the current units could change before it is handled.
    request->unit = GetCurrentLengthUnit();
    request->widthUnit = GetCurrentWidthUnit();
    return request;
}

void PostLine(int kind, const DPoint& origin, const DPoint& centre, double length, double lineWidth,
              const CmykColour& colour)
{
    // The stop test sits here because the two line wrappers have none of their own; the callers of
    // PostShape test before they call it.
    if (HostBridge::IsStopped())
        return;
    auto request = NewElement(kind, origin, centre);
    request->size = length;
    request->lineWidth = lineWidth;
    request->colour = colour;
    PostToOutput(kRequestAddMark, std::move(request));
}

void PostShape(int kind, const DPoint& origin, const DPoint& centre, double extent, double lineWidth,
               const CmykColour& stroke, const CmykColour& fill)
{
    auto request = NewElement(kind, origin, centre);
    request->size = extent;
    request->lineWidth = lineWidth;
    request->colour = stroke;
    // Both colours are sent for every kind of shape; the kind alone tells which of them applies.
    request->fillColour = fill;
    PostToOutput(kRequestAddMark, std::move(request));
}

// The file's page number counts from 1, the record's page from 0.
void PostPlaceForm(const DPoint& origin, const wxString& path, int pageNumber, const DPoint& placement,
                   const DPoint& trimPosition, double scale, int rotation, const DRect& clip)
{
    auto request = NewRecord();
    request->path = path;
    request->page = pageNumber - 1;
    request->point = placement - origin;
    // The rectangle only carries a position, hence the zero size. It stays in the page's own
    // coordinates, unlike the placement and the clip, which are moved by the origin.
    request->rect = DRect(trimPosition.GetX(), trimPosition.GetY(), 0, 0);
    request->size = scale;
    request->rotation = rotation;
    request->trimRect = clip - origin;
    request->unit = GetCurrentLengthUnit();
    // Only a form whose post succeeded is counted, so a placement dropped after a cancellation
    // does not raise the number of forms expected.
    if (PostToOutput(kRequestPlaceForm, std::move(request)))
        HostBridge::CountExpectedForm();
}

} // namespace

namespace HostBridge {

void ClearPreviewCache()
{
    // An empty path stands for every document. Only failed previews go; rendered ones and those
    // still awaited stay.
    Previews().RemoveDocument(wxString());
}

void RequestOpenSource(const wxString& path, PageSources& pageSources, int groupId, std::vector<int>* usageKeys,
                       LengthUnit lengthUnit, SourceFileRegistry& registry, int firstPage, int insertIndex)
{
    if (IsStopped())
        return;
    auto request = NewRecord();
    request->path = path;
    request->pageSources = &pageSources;
    request->groupId = groupId;
    request->impoKeys = usageKeys;
    request->unit = lengthUnit;
    request->registry = &registry;
    request->page = firstPage;
    request->insertIndex = insertIndex;
    PostAndWait(kRequestOpenSource, std::move(request));
    // Comes after the wait, when the host has dealt with the file, and runs whether or not the
    // post succeeded. A page that failed to render before gets another try at its next drawing.
    ClearPreviewCache();
}

void RequestRefreshPages(PageSources& pageSources, SourceFileRegistry& registry, LengthUnit lengthUnit)
{
    if (IsStopped())
        return;
    auto request = NewRecord();
    request->pageSources = &pageSources;
    request->registry = &registry;
    request->unit = lengthUnit;
    PostAndWait(kRequestRefreshPages, std::move(request));
    ClearPreviewCache();
}

bool RequestCheckPages(PageSources& pageSources, SourceFileRegistry& registry, LengthUnit lengthUnit)
{
    if (IsStopped())
        return false;
    // Outlives the record; a request the bridge refuses leaves it false.
    bool allMatch = false;
    auto request = NewRecord();
    request->pageSources = &pageSources;
    request->registry = &registry;
    request->unit = lengthUnit;
    // The answer comes back through the address of a local variable, so this request must remain a
    // waiting one.
    request->result = &allMatch;
    PostAndWait(kRequestCheckPages, std::move(request));
    ClearPreviewCache();
    return allMatch;
}

void RequestSourcePageCounts(SourceFileRegistry& registry)
{
    if (IsStopped())
        return;
    auto request = NewRecord();
    request->registry = &registry;
    PostAndWait(kRequestSourcePageCounts, std::move(request));
}

void RequestReadStripPage(const wxString& path, MarkStrip& strip, SourceFileRegistry& registry,
                          LengthUnit lengthUnit)
{
    if (IsStopped())
        return;
    auto request = NewRecord();
    request->path = path;
    request->markStrip = &strip;
    request->registry = &registry;
    request->unit = lengthUnit;
    PostAndWait(kRequestReadStripPage, std::move(request));
}

void RequestStripPageCount(MarkStrip& strip, SourceFileRegistry& registry)
{
    if (IsStopped())
        return;
    auto request = NewRecord();
    request->markStrip = &strip;
    request->registry = &registry;
    PostAndWait(kRequestStripPageCount, std::move(request));
    ClearPreviewCache();
}

const wxArrayString& RequestFontList()
{
    // This is the shared list itself, not a copy: the host fills it in place and callers get a
    // reference to it. It is returned as it stands when the bridge is stopped, when it was fetched
    // before or when it already has names. The fetched flag takes the result of the post, so a
    // refused request is tried again at the next call.
    wxArrayString& fonts = GetFontList();
    if (IsStopped() || IsFontListFetched() || !fonts.empty())
        return fonts;
    auto request = NewRecord();
    request->fontNames = &fonts;
    // A system without usable fonts answers an empty list; asking again at every paint
    // would only put up the wait dialog each time.
    SetFontListFetched(PostAndWait(kRequestFontList, std::move(request)));
    return fonts;
}

void RequestShutdown()
{
    // Neither the stop test nor the cancellation test applies here, so the request goes out in
    // either state. It needs no data, hence the null record.
    PostInBackground(kRequestShutdown, nullptr);
}

void RequestBeginGeneration()
{
    if (IsStopped())
        return;
    // Must precede the rest of the run: a cancellation left from an earlier run would make
    // PostToOutput refuse every sheet, form and mark of this one.
    SetGenerationCancelled(false);
    auto request = NewRecord();
    request->unit = GetCurrentLengthUnit();
    // Posted directly because it is the one request here that asks for progress.
    PostRequest(kRequestBeginGeneration, std::move(request), kNoWait, kProgress);
}

void RequestBeginSheet(const DPoint& origin, const DSize& sheetSize, const DRect& trimBox, const DRect& bleedBox)
{
    if (IsStopped())
        return;
    auto request = NewRecord();
    // This rectangle keeps the sheet's origin, while the two boxes below are made relative to it:
    // with the origin at (100, 50), a trim box at (110, 60) is sent as (10, 10).
    request->rect.SetPointSize(origin, sheetSize);
    request->trimRect = trimBox - origin;
    request->bleedRect = bleedBox - origin;
    request->unit = GetCurrentLengthUnit();
    PostToOutput(kRequestBeginSheet, std::move(request));
}

void RequestPlacePageForm(const DPoint& origin, const SourcePage& page, const DPoint& placement,
                          const DPoint& trimPosition, double scale, int rotation, const DRect& clip)
{
    if (IsStopped())
        return;
    // Page and strip placements differ only in where the file name and page number come from; both
    // are read now, so the record does not refer to the page object.
    PostPlaceForm(origin, page.GetFileName(), page.GetPageNumber(), placement, trimPosition, scale, rotation, clip);
}

void RequestPlacePdfForm(const DPoint& origin, const MarkStrip& strip, const DPoint& placement,
                         const DPoint& trimPosition, double scale, int rotation, const DRect& clip)
{
    if (IsStopped())
        return;
    PostPlaceForm(origin, strip.GetFileName(), strip.GetPageNumber(), placement, trimPosition, scale, rotation,
                  clip);
}

void RequestFinishOutput(const wxString& outputPath)
{
    if (IsStopped())
        return;
    auto request = NewRecord();
    request->path = outputPath;
    PostToOutput(kRequestFinishOutput, std::move(request));
}

void RequestEndGeneration()
{
    if (IsStopped())
        return;
    // After a cancellation this is not posted either, so the end of a run is not announced to the
    // host in that case.
    PostToOutput(kRequestEndGeneration, nullptr);
}

void RequestAddHorizontalLine(const DPoint& origin, const DPoint& centre, double length, double lineWidth,
                              const CmykColour& colour)
{
    PostLine(kElementHorizontalLine, origin, centre, length, lineWidth, colour);
}

void RequestAddVerticalLine(const DPoint& origin, const DPoint& centre, double length, double lineWidth,
                            const CmykColour& colour)
{
    PostLine(kElementVerticalLine, origin, centre, length, lineWidth, colour);
}

void RequestAddCircle(const DPoint& origin, const DPoint& centre, double radius, double lineWidth,
                      const CmykColour& stroke, const CmykColour& fill, bool filled, bool stroked)
{
    if (IsStopped())
        return;
    // Fill is decided first, so stroked matters only for a filled shape: filled false and stroked
    // false still gives the stroked kind.
    const int kind = !filled ? kElementCircleStroked
                             : (stroked ? kElementCircleStrokedFilled : kElementCircleFilled);
    PostShape(kind, origin, centre, radius, lineWidth, stroke, fill);
}

void RequestAddRectangle(const DPoint& origin, const DPoint& centre, double side, double lineWidth,
                         const CmykColour& stroke, const CmykColour& fill, bool filled, bool stroked)
{
    if (IsStopped())
        return;
    const int kind = !filled ? kElementSquareStroked
                             : (stroked ? kElementSquareStrokedFilled : kElementSquareFilled);
    // The size field holds the full side here, but the radius for a circle.
    PostShape(kind, origin, centre, side, lineWidth, stroke, fill);
}

void RequestAddText(const DPoint& origin, const wxString& text, const DPoint& start, const wxString& faceName,
                    double fontSize, const CmykColour& colour, int orientation, bool newBlock)
{
    if (IsStopped())
        return;
    auto request = NewElement(newBlock ? kElementTextNewBlock : kElementTextContinued, origin, start);
    // Text reuses general fields of the record: path holds the face name, size the font size and
    // rotation the orientation. The kind tells whether the text starts a new block or continues
    // one.
    request->text = text;
    request->path = faceName;
    request->size = fontSize;
    request->colour = colour;
    request->rotation = orientation;
    PostToOutput(kRequestAddMark, std::move(request));
}

} // namespace HostBridge
