/*
 * Turns the pages of a source PDF into source pages of a group. A request goes from OpenSource
 * through ReadPdfIntoGroup, which opens the document, to the page loop in ReadPagesIntoGroup,
 * where ReadPageBoxes measures a page and InsertPage stores it. Boxes are checked as doubles, then
 * converted to fixed point, and only then written to the description. Unusable input throws
 * HostError with a text for the user; other stops return false. OpenFormDocument stands apart and
 * keeps its documents in the engine's generationSources.
 */
#include "host/sourcereader.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <wx/colour.h>

#include "foundation/langtext.h"
#include "host/acquiredpage.h"
#include "host/enginestate.h"
#include "host/engineframe.h"
#include "host/pdfengine.h"
#include "host/pdfrequest.h"
#include "model/pagesources.h"
#include "model/pathkey.h"
#include "model/sourcefileregistry.h"
#include "model/sourcepage.h"

namespace {

using PdfEngine::AcquiredPage;

// The box must have passed FitsFixed before; RefuseUnusableBoxes sees to that for the boxes of a
// page.
FixedRect ToFixedRect(const PdfBox& box)
{
    FixedRect fixed;
    fixed.left = PointsToFixed(box.left);
    fixed.top = PointsToFixed(box.top);
    fixed.right = PointsToFixed(box.right);
    fixed.bottom = PointsToFixed(box.bottom);
    return fixed;
}

Fixed FixedDifference(Fixed a, Fixed b)
{
    // Subtracted in 64 bits and then clamped: 30000 points minus -30000 points is 60000, beyond
    // the 32767 or so that 16.16 can hold, and gives the largest Fixed instead of overflowing.
    const std::int64_t difference = static_cast<std::int64_t>(a) - b;
    if (difference > std::numeric_limits<Fixed>::max())
        return std::numeric_limits<Fixed>::max();
    if (difference < std::numeric_limits<Fixed>::min())
        return std::numeric_limits<Fixed>::min();
    return static_cast<Fixed>(difference);
}

// How far the bleed box reaches beyond the trim box on each side.
FixedRect BleedWidths(const FixedRect& trim, const FixedRect& bleed)
{
    // With y up, a trim from 10 to 200 across and a bleed from 7 to 203 give 3 on the left and 3
    // on the right. A bleed box inside the trim box gives negative widths, which are kept.
    FixedRect widths;
    widths.left = FixedDifference(trim.left, bleed.left);
    widths.top = FixedDifference(bleed.top, trim.top);
    widths.right = FixedDifference(bleed.right, trim.right);
    widths.bottom = FixedDifference(trim.bottom, bleed.bottom);
    return widths;
}

// A named box of the page, or its crop box when the page has none.
PdfBox BoxOrCropBox(Page page, const char* name)
{
    PdfBox box;
    // The fallback shapes the bleed: a page with neither TrimBox nor BleedBox gets the crop box
    // for both, so its bleed is 0, while one with only a TrimBox bleeds out to its crop box.
    if (PdfEngine::Model().GetPageBox(page, name, box))
        return box;
    return PdfEngine::Model().CropBox(page);
}

// Boxes are kept as 16.16 fixed-point numbers of points.
bool FitsFixed(const PdfBox& box)
{
    for (const double value : {box.left, box.bottom, box.right, box.top}) {
        // The leading :: reaches the overload for a single number, which this function's own name
        // hides here.
        if (!::FitsFixed(value))
            return false;
    }
    return true;
}

bool HasArea(const PdfBox& box)
{
    return box.right > box.left && box.top > box.bottom;
}

// A page that cannot be imposed as it is is refused, naming it, rather than read as a blank
// position of some other size.
void RefuseUnusableBoxes(Document document, int pageIndex, const PdfBox& trim, const PdfBox& media,
                         const PdfBox& bleed)
{
    const auto refuse = [&](const char* whyKey) {
        wxString text = LangTextNaming("HOST/PAGEREFUSED", "%file", PdfEngine::GetDocumentPath(document));
        text.Replace("%page", wxString::Format("%d", pageIndex + 1));
        text.Replace("%why", LangText(whyKey));
        throw HostError(kHostErrorPdf, text.utf8_string());
    };
    // The bleed box is checked for range only; its area does not matter, as just its distance from
    // the trim box is used.
    if (!FitsFixed(trim) || !FitsFixed(media) || !FitsFixed(bleed))
        refuse("HOST/BOXESTOOFAR");
    if (!HasArea(media))
        refuse("HOST/NOMEDIAAREA");
    // The part of the trim box that lies on the media. A trim from 0 to 100 across on media from
    // 120 to 300 gives left 120 and right 100, so no area. A trim that only sticks out passes, and
    // the caller keeps it uncut.
    const PdfBox shown{std::max(trim.left, media.left), std::max(trim.bottom, media.bottom),
                       std::min(trim.right, media.right), std::min(trim.top, media.top)};
    if (!HasArea(shown))
        refuse("HOST/NOTRIMAREA");
}

// A group past the job file's page limit could be saved but never read again: such a read is
// refused before its first page, naming the file and what still fits.
void RefuseBeyondGroupLimit(const wxString& docPath, int groupCount, int adding)
{
    // Written as a subtraction so that a large page count cannot overflow a sum. Were the limit
    // 1000, a group of 990 would take 10 more pages but not 11.
    if (adding <= PageGroup::kMaxStoredPages - groupCount)
        return;
    const int fit = std::max(0, PageGroup::kMaxStoredPages - groupCount);
    const wxString text = docPath + "\n"
                          + LangTextWith("MSG/GROUPFULL", {{"%max", PageGroup::kMaxStoredPages},
                                                           {"%count", groupCount},
                                                           {"%fit", fit},
                                                           {"%add", adding}});
    throw HostError(kHostErrorPdf, text.utf8_string());
}

// The pages of an open document from the first page on; false at the first page that
// cannot be read, the pages before it staying in the group.
bool ReadPagesIntoGroup(Document document, int firstPage, int insertIndex, PageSources& pageSources,
                        SourceFileRegistry& registry, int groupId, LengthUnit unit, const std::vector<int>& keys)
{
    const wxString docPath = PdfEngine::DocumentPathOrRefuse(document);
    const int pageCount = PdfEngine::Model().PageCount(document);
    registry.Add(docPath, pageCount);
    const int firstKey = keys.empty() ? -1 : keys.front();
    // All remaining pages are counted against the limit at once, so a refusal leaves the group as
    // it was.
    if (pageSources.HasGroup(groupId) && firstPage < pageCount) {
        PageGroup& group = pageSources.GetGroup(groupId);
        RefuseBeyondGroupLimit(docPath, group.GetCount(), pageCount - firstPage);
        group.ReservePages(pageCount - firstPage);
    }
    // A first page past the end runs no round and still counts as read.
    for (int t = firstPage; t < pageCount; ++t) {
        PdfPageDescription description;
        if (!PdfEngine::ReadPageBoxes(document, t, unit, description))
            return false;
        description.path = docPath;
        description.pageNumber = t + 1;
        description.usageKey = firstKey;
        // A negative index is handed on unchanged for each page. Otherwise the position moves with
        // the page: with insertIndex 4 and firstPage 2, page indexes 2 and 3 go to 4 and 5, which
        // keeps the file's order.
        const int position = insertIndex < 0 ? insertIndex : insertIndex + (t - firstPage);
        const int inserted = pageSources.InsertPage(SourcePage::InitFromPdfPage(description), groupId, position);
        if (inserted < 0)
            return false;
        // Starts at 1 because the first key went in with the description.
        for (size_t k = 1; k < keys.size(); ++k)
            pageSources.GetGroup(groupId).GetPage(inserted).Include(keys[k]);
    }
    return true;
}

std::vector<int> KeysOf(const PdfRequest& request)
{
    return request.impoKeys ? *request.impoKeys : std::vector<int>();
}

} // namespace

namespace PdfEngine {

void OpenSource(PdfRequest* request)
{
    bool result = false;
    const bool executed = request && request->pageSources && request->registry && FramedWithoutErrors([&] {
        result = ReadPdfIntoGroup(request->path, request->page, request->insertIndex, *request->pageSources,
                                  *request->registry, request->groupId, request->unit, KeysOf(*request));
    });
    // Valid needs both: the frame ended without errors and the loop reached the last page.
    if (request && request->pageSources)
        request->pageSources->SetSourcesValid(executed && result);
    // Answered last, and on every path: the waiting side must find the group and the valid flag
    // finished when it resumes.
    AnswerWaitingRequest(request, executed);
}

bool ReadPdfIntoGroup(const wxString& path, int firstPage, int insertIndex, PageSources& pageSources,
                      SourceFileRegistry& registry, int groupId, LengthUnit unit, const std::vector<int>& keys)
{
    if (firstPage < 0)
        return false;
    const Document document = OpenSourceOrActive(path);
    if (!document)
        return false;
    // Stays false when a refusal or host failure throws out of the read below.
    bool read = false;
    ReadFramed(document, [&] {
        read = ReadPagesIntoGroup(document, firstPage, insertIndex, pageSources, registry, groupId, unit, keys);
    });
    return read;
}

bool ReadPageBoxes(Document document, int pageIndex, LengthUnit unit, PdfPageDescription& page)
{
    if (pageIndex < 0 || pageIndex >= Model().PageCount(document))
        return false;
    // CollectInk only adds, so the inks of an earlier read must go first. From here on a failure
    // leaves the list empty.
    page.colourants.Clear();
    AcquiredPage acquired(document, pageIndex);
    if (!acquired.Get())
        return false;
    const Page hostPage = acquired.Get();
    const PdfMatrix matrix = Model().DefaultMatrix(hostPage);
    // All three boxes go through the same matrix before they are checked or compared, so the bleed
    // widths refer to the sides of the page as shown.
    const PdfBox trimBox = TransformBox(matrix, BoxOrCropBox(hostPage, "TrimBox"));
    const PdfBox mediaBox = TransformBox(matrix, Model().MediaBox(hostPage));
    const PdfBox bleedBox = TransformBox(matrix, BoxOrCropBox(hostPage, "BleedBox"));
    RefuseUnusableBoxes(document, pageIndex, trimBox, mediaBox, bleedBox);
    const FixedRect trim = ToFixedRect(trimBox);
    const FixedRect media = ToFixedRect(mediaBox);
    const FixedRect bleed = ToFixedRect(bleedBox);
    // Fetched before the first write to the description, so that a failing host call leaves the
    // caller's boxes as they were.
    const std::vector<PageInk> inks = Model().PageInks(hostPage);

    page.trimBox.SetFromFixedRect(trim, unit);
    // The pdf fields hold points in fixed form, straight from the file's boxes, and are what later
    // checks compare with the file; trimBox and bleed hold the same measures for the given unit.
    page.pdfTrimBox = trim;
    page.pdfBleed = BleedWidths(trim, bleed);
    page.bleed.SetFromFixed(page.pdfBleed, unit);
    page.pdfMediaBox = media;
    for (const PageInk& ink : inks) {
        if (!CollectInk(ink, page.colourants))
            break;
    }
    return true;
}

bool CollectInk(const PageInk& ink, ColourantList& colourants)
{
    colourants.Add(ink.name, ink.process, wxColour(ink.red, ink.green, ink.blue));
    return true;
}

wxString GetDocumentPath(Document document)
{
    if (!document)
        return wxString();
    wxString path;
    // The host's failure here means "no path"; nobody needs to be told.
    RunHostFrame([&] { path = Model().DocumentPath(document); });
    return path;
}

wxString DocumentPathOrRefuse(Document document)
{
    const wxString path = GetDocumentPath(document);
    if (path.empty())
        throw HostError(kHostErrorFile, LangText("HOST/NOFILENAME").utf8_string());
    return path;
}

Document OpenSourceOrActive(const wxString& path)
{
    if (!path.empty())
        return OpenSourceDocument(path);
    // Only the path is taken from the active document, which is then opened like any other source.
    // An active document without a file therefore gives none.
    wxString activePath;
    Framed([&] {
        const ViewerDocument active = View().ActiveViewerDocument();
        if (active)
            activePath = GetDocumentPath(View().DocumentOfViewerDocument(active));
    });
    return activePath.empty() ? Document() : OpenSourceDocument(activePath);
}

Document OpenFormDocument(const wxString& path)
{
    // The exact spelling is tried first, which spares making a key. The second pass finds a
    // document opened under another spelling with the same key.
    for (const GenerationSource& source : Engine().generationSources) {
        if (source.path == path)
            return source.document;
    }
    const wxString key = PathKey(path);
    for (const GenerationSource& source : Engine().generationSources) {
        if (source.key == key)
            return source.document;
    }
    Document document;
    Framed([&] {
        PdfModelServices& model = Model();
        document = model.OpenDocument(path);
        if (!document)
            return;
        // Recorded as modified until the host has said otherwise, so a failure below can
        // never lead to a flag being cleared that was not the engine's to clear.
        auto& sources = Engine().generationSources;
        // Entered right after opening, before the host is asked anything more, so that the
        // document is on record for reuse even if one of the next two calls fails.
        sources.push_back({key, document, true, 0, path});
        sources.back().changeCount = model.ChangeCount(document);
        sources.back().wasModified = (model.DocumentFlags(document) & kDocumentModified) != 0;
    });
    return document;
}

} // namespace PdfEngine
