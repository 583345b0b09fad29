/*
 * Places one page of a source document on the current output sheet as a scaled, turned and clipped
 * form. PlaceForm unpacks a request for PlacePageAsForm, which opens the source, works out clip
 * and matrix, and gets the form from MakeFormXObject before adding it to the page content. The
 * copier keeps finished forms by path and page index, so a page placed again reuses its form. The
 * output document, current page, page content and sheet height must already be set in the engine
 * state. Host calls that build the form run in a frame, so their failure is reported and does not
 * reach the caller.
 */
#include <cmath>

#include "foundation/fixedrect.h"
#include "foundation/langtext.h"
#include "host/annotationappearances.h"
#include "host/engineframe.h"
#include "host/enginestate.h"
#include "host/generationstate.h"
#include "host/markengine.h"
#include "host/optionalcontent.h"
#include "host/outputengine.h"
#include "host/pdfengine.h"
#include "host/pdfrequest.h"
#include "host/sourcereader.h"
#include "host/threadevents.h"

namespace {

// This also raises the reported error count, so an ErrorWatch alive around the placement sees the
// failure.
void ReportPdfError()
{
    PdfEngine::ReportHostError(LangText("MSG/PDFERROR"));
}

// Quarter turns: 1 clockwise, 3 counter-clockwise on the sheet, anything else none.
PdfMatrix QuarterTurn(int rotation)
{
    // With rotation 1 a point (x, y) goes to (y, -x): (1, 0), pointing right, becomes (0, -1),
    // pointing down. Rotation 2 is a half turn.
    switch (rotation) {
    case 1: return PdfMatrix{0, -1, 1, 0, 0, 0};
    case 2: return PdfMatrix{-1, 0, 0, -1, 0, 0};
    case 3: return PdfMatrix{0, 1, -1, 0, 0, 0};
    default: return PdfMatrix{};
    }
}

// A form-space point p lands at s·R(p − o) + (X, Y).
PdfMatrix PlacementMatrix(const DRect& rect, const DPoint& point, double scale, int rotation, LengthUnit unit)
{
    // The scale is rounded to a step of 1/65536, so 0.3333 becomes 21843/65536, about 0.333298.
    const double s = std::round(scale * 65536) / 65536;
    // Brings the corner of rect to the origin first, so that turning and scaling happen about that
    // corner.
    const PdfMatrix shift{1, 0, 0, 1, -PdfEngine::FixedToPoints(UnitToFixed(rect.GetX(), unit)),
                          -PdfEngine::FixedToPoints(UnitToFixed(rect.GetY(), unit))};
    // The sheet height is subtracted before conversion, so it must be in the same unit as the
    // point. In points, with height 800, rect at (10, 20), point (100, 100), scale 2 and rotation
    // 1, the form point (30, 20) shifts to (20, 0), turns to (0, -20) and lands at (100, 660).
    const PdfMatrix scaled{s, 0, 0, s, PdfEngine::FixedToPoints(UnitToFixed(point.GetX(), unit)),
                           PdfEngine::FixedToPoints(UnitToFixed(PdfEngine::Engine().sheetHeight - point.GetY(), unit))};
    // ConcatMatrix(first, second) applies second first.
    return ConcatMatrix(scaled, ConcatMatrix(QuarterTurn(rotation), shift));
}

ContentClip ClipOf(const DRect& trimRect, LengthUnit unit)
{
    FixedRect fixed;
    trimRect.ToFixedRectFlipped(fixed, PdfEngine::Engine().sheetHeight, unit);
    PathSegment rectangle;
    rectangle.kind = kSegmentRectangle;
    // The rectangle is given as its lower left corner, width and height, not as two corners: edges
    // at 10 and 110 give a width of 100.
    rectangle.values[0] = PdfEngine::FixedToPoints(fixed.left);
    rectangle.values[1] = PdfEngine::FixedToPoints(fixed.bottom);
    rectangle.values[2] = PdfEngine::FixedToPoints(fixed.right) - PdfEngine::FixedToPoints(fixed.left);
    rectangle.values[3] = PdfEngine::FixedToPoints(fixed.top) - PdfEngine::FixedToPoints(fixed.bottom);
    ContentClip clip;
    clip.paths.push_back(ContentPath{{rectangle}});
    return clip;
}

// The page's contents as one stream of the output document. A stream is copied; an array's
// streams are joined with a line break between them, so that no two tokens merge.
CosObject FormStream(const CosObject& contents, CosCopier& copier)
{
    CosServices& cos = PdfEngine::Cos();
    const Document output = PdfEngine::Engine().outputDocument;
    switch (cos.TypeOf(contents)) {
    case kCosNull:
        // A page without contents still gets a form, with an empty stream, so it is placed as a
        // blank page and not reported as missing.
        return cos.NewStream(output, cos.NewDictionary(output, false), std::string(), false);
    case kCosStream:
        return copier.Copy(contents, false);
    case kCosArray: {
        std::string data;
        for (int i = 0; i < cos.ArrayLength(contents); ++i) {
            const CosObject item = cos.ArrayGet(contents, i);
            // The exception ends the frame in MakeFormXObject before the form is assigned. The
            // form stays empty, and PlacePageAsForm reports the page.
            if (cos.TypeOf(item) != kCosStream)
                throw HostError(kHostErrorPdf, LangText("HOST/CONTENTSNOTSTREAM").utf8_string());
            data += cos.StreamData(item, true);
            data += '\n';
        }
        return cos.NewStream(output, cos.NewDictionary(output, false), data, false);
    }
    default:
        throw HostError(kHostErrorPdf, LangText("HOST/CONTENTSKIND").utf8_string());
    }
}

// A value on the page itself wins. A null value counts as absent, and the search then starts at
// the parent.
CosObject OwnOrInherited(const CosObject& page, const std::string& key)
{
    CosServices& cos = PdfEngine::Cos();
    const CosObject value = cos.DictionaryGet(page, key);
    if (cos.TypeOf(value) != kCosNull)
        return value;
    return PdfEngine::FindInheritedKey(cos.DictionaryGet(page, "Parent"), key);
}

CosObject MatrixArray(const PdfMatrix& m)
{
    CosServices& cos = PdfEngine::Cos();
    const CosObject array = cos.NewArray(PdfEngine::Engine().outputDocument, false);
    const double values[6] = {m.a, m.b, m.c, m.d, m.h, m.v};
    // Each number passes through fixed point, the same rounding that IsIdentityInFixed compares
    // with.
    for (int i = 0; i < 6; ++i)
        cos.ArrayPut(array, i, cos.NewReal(PdfEngine::FixedToPoints(PointsToFixed(values[i]))));
    return array;
}

// Compares after rounding to fixed point, so a matrix that MatrixArray would write out as the
// identity counts as one despite tiny differences.
bool IsIdentityInFixed(const PdfMatrix& m)
{
    const double values[6] = {m.a, m.b, m.c, m.d, m.h, m.v};
    const double identity[6] = {1, 0, 0, 1, 0, 0};
    for (int i = 0; i < 6; ++i) {
        if (PointsToFixed(values[i]) != PointsToFixed(identity[i]))
            return false;
    }
    return true;
}

// Four direct numbers: their copy is the box that the forms of pages of that size share.
bool IsPlainBox(const CosObject& box)
{
    CosServices& cos = PdfEngine::Cos();
    // The type is tested first, because the length only makes sense for an array. A box that is
    // itself indirect, or holds an indirect number, is left to the copier.
    if (cos.TypeOf(box) != kCosArray || cos.IsIndirect(box) || cos.ArrayLength(box) != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        const CosObject item = cos.ArrayGet(box, i);
        const CosType type = cos.TypeOf(item);
        if (cos.IsIndirect(item) || (type != kCosInteger && type != kCosFixed))
            return false;
    }
    return true;
}

bool WasPlacedInDepth(const wxString& path, int pageIndex)
{
    return PdfEngine::Engine().placedPages.Contains(path, pageIndex);
}

} // namespace

namespace PdfEngine {

// Looks at the node itself first and then up the Parent chain. The result is a null object, not an
// exception, when no ancestor has the key.
CosObject FindInheritedKey(const CosObject& node, const std::string& key)
{
    CosServices& cos = Cos();
    std::vector<CosObject> visited;
    for (CosObject current = node; cos.TypeOf(current) == kCosDictionary;
         current = cos.DictionaryGet(current, "Parent")) {
        // A damaged file can have a Parent chain that loops. With A, B, A the second visit to A is
        // recognised and the search ends, where it would otherwise run forever.
        for (const CosObject& seen : visited) {
            if (cos.IsSameObject(seen, current))
                return cos.NewNull();
        }
        visited.push_back(current);
        const CosObject value = cos.DictionaryGet(current, key);
        if (cos.TypeOf(value) != kCosNull)
            return value;
    }
    return cos.NewNull();
}

// Returns true only when the form came from the copier's cache. False means that it was built now
// or that building failed, so a caller must test form and resources for emptiness to tell these
// apart.
bool MakeFormXObject(const wxString& path, int pageIndex, Page page, CosCopier& copier, CosObject& form,
                     CosObject& resources)
{
    CosServices& cos = Cos();
    const int cached = copier.FindForm(path, pageIndex);
    if (cached >= 0) {
        form = copier.GetForm(cached);
        resources = copier.GetFormResources(cached);
        return true;
    }
    // Both start empty, so a failure before they are made leaves the state that PlacePageAsForm
    // tests for.
    form = CosObject();
    resources = CosObject();
    Framed([&] {
        const CosObject pageObject = Model().PageObject(page);
        // This runs only for a form not in the cache, so repeated placements of a cached page do
        // not collect the document's details again.
        CollectDocumentInfo(Model().DocumentOfPage(page));
        form = FormStream(cos.DictionaryGet(pageObject, "Contents"), copier);
        const CosObject source = OwnOrInherited(pageObject, "Resources");
        // A page without resources draws with none: an empty dictionary, not a missing one.
        resources = cos.TypeOf(source) == kCosDictionary ? copier.Copy(source, true)
                                                         : cos.NewDictionary(Engine().outputDocument, false);
        DrawPrintedAnnotations(pageObject, copier, form, resources);
        CarryOptionalContent(page, copier);
        copier.ShareResourceDictionaries(resources);
        copier.AddForm(path, pageIndex, form, resources);
        const CosObject dictionary = cos.StreamDictionary(form);
        // These keys are taken from the page alone, because PDF does not let them be inherited.
        // Resources and MediaBox can be, so they go through OwnOrInherited.
        for (const char* key : {"Group", "Metadata", "StructParents"}) {
            if (cos.DictionaryKnown(pageObject, key))
                cos.DictionaryPut(dictionary, key, copier.Copy(cos.DictionaryGet(pageObject, key), true));
        }
        cos.DictionaryPut(dictionary, "Resources", resources);
        cos.DictionaryPut(dictionary, "Type", cos.NewName("XObject"));
        cos.DictionaryPut(dictionary, "Subtype", cos.NewName("Form"));
        const CosObject box = OwnOrInherited(pageObject, "MediaBox");
        // A plain box is copied by value. Any other box goes through the copier, since it may
        // refer to further objects of the source document.
        cos.DictionaryPut(dictionary, "BBox",
                          IsPlainBox(box) ? cos.CopyToDocument(box, Engine().outputDocument) : copier.Copy(box, true));
        // Form type 1 and the identity matrix are what a form without them has: a booklet
        // carries thousands of forms, and the two keys were a twentieth of its growth.
        const PdfMatrix matrix = Model().DefaultMatrix(page);
        if (!IsIdentityInFixed(matrix))
            cos.DictionaryPut(dictionary, "Matrix", MatrixArray(matrix));
    });
    return false;
}

void PlacePageAsForm(const wxString& path, int pageIndex, const DRect& rect, const DRect& trimRect,
                     const DPoint& point, double scale, int rotation, LengthUnit unit)
{
    // An empty path means that there is nothing to place and is not reported as an error.
    if (path.empty())
        return;
    EngineState& engine = Engine();
    const Document source = OpenFormDocument(path);
    int pageCount = 0;
    // The page count is asked for only when the source opened. A failure of either step leaves
    // counted false and leads to the report below.
    const bool counted = source && Framed([&] { pageCount = Model().PageCount(source); });
    // Page indexes start at 0, so a source of 10 pages accepts 0 to 9.
    if (!engine.currentPage || !engine.pageContent || !counted || pageIndex < 0 || pageIndex >= pageCount) {
        ReportPdfError();
        return;
    }
    if (HostBridge::IsGenerationCancelled())
        return;
    // Declared outside the frame, so that the page can still be released after a failure inside
    // it.
    Page page;
    Framed([&] {
        CollectPageSeparations(source, pageIndex);
        page = Model().AcquirePage(source, pageIndex);
        const ContentClip clip = ClipOf(trimRect, unit);
        const PdfMatrix matrix = PlacementMatrix(rect, point, scale, rotation, unit);
        CosCopier& copier = engine.copier;
        copier.SetTarget(engine.outputDocument);
        // A page recorded in placedPages by an earlier placement is marked exempt from the
        // copier's budget.
        copier.SetBudgetExempt(WasPlacedInDepth(path, pageIndex));
        // The copier lives on between placements. Flag and counter are reset before the form is
        // made, so that DeepCopied below tells about this page and not an earlier one.
        copier.SetDeepCopied(false);
        copier.SetSizeCounter(0);
        CosObject form;
        CosObject resources;
        MakeFormXObject(path, pageIndex, page, copier, form, resources);
        if (form.IsEmpty() || resources.IsEmpty()) {
            // The user learns that this page is missing from the sheet (the frame above
            // has told why, when a host call failed).
            ReportPdfError();
        } else {
            if (copier.DeepCopied())
                engine.placedPages.Add(path, pageIndex);
            Content().AddFormElement(engine.pageContent, form, matrix, clip);
            copier.Trim();
        }
    });
    // Released in a frame of its own, so the release is tried even when the placement failed. The
    // page is empty if it was never acquired.
    if (page)
        Framed([&] { Model().ReleasePage(page); });
}

void PlaceForm(PdfRequest* request)
{
    if (HostBridge::IsGenerationCancelled())
        return;
    if (request)
        PlacePageAsForm(request->path, request->page, request->rect, request->trimRect, request->point,
                        request->size, request->rotation, request->unit);
    // The form is counted and answered for even when the request is null or the placement failed,
    // so progress does not stall on a bad page. Only a cancellation found at the start skips both.
    HostBridge::CountFormDone();
    PostThreadEvent(kEventFormPlaced, request ? request->tag : 0, wxString());
}

} // namespace PdfEngine
