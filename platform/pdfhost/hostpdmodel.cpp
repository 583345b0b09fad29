/*
 * Opens and closes documents and answers for their pages: order, boxes, rotation, drawing,
 * resources and inks. A page handle is a number that leads through m_pages to its document and
 * page object, and PageOf checks on the way that the document is still open. Page order comes from
 * the list kept in the document's table entry, which CreatePage has to keep in step with the
 * library's page tree. Changes are reported through MarkChanged, and the table's change count
 * decides whether remembered inks still hold. Drawing goes through DrawnPageOf, which gathers what
 * the renderer needs.
 */
#include "platform/pdfhost/hostpdmodel.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "platform/pdfhost/coshandle.h"
#include "platform/pdfhost/pageinks.h"
#include "platform/pdfhost/pageresources.h"
#include "platform/pdfhost/pagerotation.h"
#include "platform/pdfhost/pageuserunit.h"

namespace {

// A page without any media box is taken as US Letter, as readers do.
constexpr PdfBox kDefaultMediaBox{0, 0, 612, 792};

// Checked before a name is turned into a dictionary key; without it SetPageBox could overwrite
// another entry of the page, such as its contents.
bool IsBoxName(const std::string& name)
{
    return name == "MediaBox" || name == "CropBox" || name == "TrimBox" || name == "BleedBox" || name == "ArtBox";
}

// PDF lets a page inherit these two boxes from the page tree; the other three count only when they
// stand in the page itself.
bool IsInheritedBox(const std::string& name)
{
    return name == "MediaBox" || name == "CropBox";
}

// Opposite corners in any order, as PDF allows.
std::optional<PdfBox> BoxOf(QPDFObjectHandle array)
{
    // Anything but an array of four numbers counts as no box, which leaves the fallback to the
    // caller. The corners are sorted below: [612 792 0 0] gives left 0, bottom 0, right 612, top
    // 792.
    if (!array.isRectangle()) {
        return std::nullopt;
    }
    const QPDFObjectHandle::Rectangle r = array.getArrayAsRectangle();
    return PdfBox{std::min(r.llx, r.urx), std::min(r.lly, r.ury), std::max(r.llx, r.urx), std::max(r.lly, r.ury)};
}

} // namespace

// Each case turns the page and then shifts it so that the turned box starts at (0, 0). For the box
// 0, 0, 612, 792 at 90 the matrix is 0, -1, 1, 0, 0, 612: the corner (612, 0) goes to (0, 0) and
// (0, 792) to (792, 612), a page lying on its side. A rotation other than 90, 180 or 270 is taken
// as upright.
PdfMatrix PageDefaultMatrix(const PdfBox& box, int rotation, double userUnit)
{
    PdfMatrix m;
    switch (rotation) {
    case 90: m = PdfMatrix{0, -1, 1, 0, -box.bottom, box.right}; break;
    case 180: m = PdfMatrix{-1, 0, 0, -1, box.right, box.top}; break;
    case 270: m = PdfMatrix{0, 1, -1, 0, box.top, -box.left}; break;
    default: m = PdfMatrix{1, 0, 0, 1, -box.left, -box.bottom}; break;
    }
    // The shift is scaled along with the rest, or the corner would leave the origin: with a unit
    // of 2, the 612 above becomes 1224.
    return PdfMatrix{m.a * userUnit, m.b * userUnit, m.c * userUnit, m.d * userUnit, m.h * userUnit, m.v * userUnit};
}

Document HostPdModel::OpenDocument(const wxString& path)
{
    return m_documents.Open(path);
}

Document HostPdModel::CreateDocument()
{
    return m_documents.Create();
}

// Entries in m_pages are not touched here; PageOf refuses them once the table no longer has the
// document open.
void HostPdModel::CloseDocument(Document document)
{
    m_documents.EnterService();
    m_documents.Release(document);
}

void HostPdModel::DiscardDocument(Document document)
{
    CloseDocument(document);
}

std::uint32_t HostPdModel::DocumentFlags(Document document)
{
    m_documents.EnterService();
    return m_documents.Of(document).flags;
}

void HostPdModel::ClearDocumentFlags(Document document, std::uint32_t flags)
{
    m_documents.EnterService();
    // Clears just the bits given and keeps the others: flags 6 with 2 cleared leaves 4.
    m_documents.Of(document).flags &= ~flags;
}

std::uint64_t HostPdModel::ChangeCount(Document document)
{
    m_documents.EnterService();
    return m_documents.Of(document).changes;
}

wxString HostPdModel::DocumentPath(Document document)
{
    m_documents.EnterService();
    return m_documents.Of(document).path;
}

int HostPdModel::PageCount(Document document)
{
    m_documents.EnterPageRead(document);
    return static_cast<int>(m_documents.Of(document).pages.Count());
}

// Every call makes a new handle, even for a page acquired before, and each is released on its own.
// The page is looked up first, so if that throws, no handle is left behind.
Page HostPdModel::AcquirePage(Document document, int index)
{
    m_documents.EnterPageRead(document);
    const DocumentTable::Entry& entry = m_documents.Of(document);
    QPDFObjectHandle object = entry.pages.At(index, entry.path);
    const Page page(++m_lastPage);
    m_pages[page] = PageEntry{document, object};
    return page;
}

// Puts an empty page behind afterIndex, or at the front when afterIndex is negative or the
// document has no pages. The library's page tree and entry.pages must both receive it at the same
// position, since PageCount, AcquirePage and PageIndex go by the latter.
Page HostPdModel::CreatePage(Document document, int afterIndex, const PdfBox& mediaBox)
{
    m_documents.EnterService();
    DocumentTable::Entry& entry = m_documents.Of(document);
    QPDF& pdf = *entry.pdf;
    const Page page(++m_lastPage);
    CallPdfLibrary("A page cannot be added to the PDF document", [&] {
        const std::vector<QPDFObjectHandle>& pages = pdf.getAllPages();
        // Made, not parsed: a parsed object keeps a description of where it was read, which
        // thousands of sheets paid for.
        QPDFObjectHandle object = QPDFObjectHandle::newDictionary();
        object.replaceKey("/Type", m_documents.Scalars().Name("/Page"));
        object.replaceKey("/Resources", QPDFObjectHandle::newDictionary());
        object.replaceKey("/Contents", QPDFObjectHandle::newArray());
        // From here the handle is the indirect object, so the page tree, entry.pages and m_pages
        // all refer to one and the same page, and a key set through one shows in the others.
        object = pdf.makeIndirectObject(object);
        object.replaceKey("/MediaBox", m_documents.Scalars().SharedRectangle(mediaBox.left, mediaBox.bottom,
                                                                       mediaBox.right, mediaBox.top));
        if (afterIndex < 0 || pages.empty()) {
            pdf.addPage(object, true);
            entry.pages.Insert(0, object);
        } else {
            // An index past the end means the last page: with three pages, 9 becomes 2 and the new
            // page gets position 3. The test above has ruled out a negative index and an empty
            // list, either of which would wrap round to a huge number here.
            const std::size_t after = std::min<std::size_t>(afterIndex, pages.size() - 1);
            pdf.addPageAt(object, false, pages[after]);
            entry.pages.Insert(after + 1, object);
        }
        m_pages[page] = PageEntry{document, object};
    });
    // Marked after the page has been entered in m_pages, so that the handle in the notice can
    // already be looked up.
    m_documents.MarkChanged({kNotifyDocumentDidChange, document, page, CosObject()});
    return page;
}

void HostPdModel::ReleasePage(Page page)
{
    m_documents.EnterService();
    // Called for its checks alone: erase would silently accept a handle that is unknown.
    PageOf(page);
    m_pages.erase(page);
}

Document HostPdModel::DocumentOfPage(Page page)
{
    m_documents.EnterService();
    return PageOf(page).document;
}

CosObject HostPdModel::PageObject(Page page)
{
    m_documents.EnterService();
    const PageEntry& entry = PageOf(page);
    return WrapCos(entry.object, entry.document);
}

int HostPdModel::PageIndex(Page page)
{
    m_documents.EnterService();
    PageEntry& entry = PageOf(page);
    // The list read when the document opened: the library's own search would walk the page
    // tree again and refuse trees whose counts are wrong.
    const DocumentTable::Entry& document = m_documents.Of(entry.document);
    const int index = document.pages.IndexOf(entry.object);
    if (index < 0)
        throw HostError(kHostErrorState,
                        ("A page of \"" + document.path + "\" is no longer in its document.").utf8_string());
    return index;
}

void HostPdModel::NotifyPageContentsChanged(Page page)
{
    m_documents.EnterService();
    const PageEntry& entry = PageOf(page);
    m_documents.MarkChanged({kNotifyPageContentsDidChange, entry.document, page, CosObject()});
}

PdfBox HostPdModel::MediaBox(Page page)
{
    m_documents.EnterService();
    QPDFObjectHandle object = PageOf(page).object;
    return CallPdfLibrary("The media box of a page cannot be read", [&] {
        // An inherited box is found too. The default also stands in for a box that is present but
        // malformed.
        return BoxOf(QPDFPageObjectHelper(object).getMediaBox()).value_or(kDefaultMediaBox);
    });
}

// Always yields a box: the page's own or inherited crop box, else the media box, else the default.
// GetPageBox, by contrast, reports that a box is missing.
PdfBox HostPdModel::CropBox(Page page)
{
    m_documents.EnterService();
    QPDFObjectHandle object = PageOf(page).object;
    return CallPdfLibrary("The crop box of a page cannot be read", [&] {
        QPDFPageObjectHelper helper(object);
        // With false the library returns a shared or inherited array as it is; otherwise it would
        // copy it into the page, and a mere read would alter the document.
        if (const std::optional<PdfBox> crop = BoxOf(helper.getAttribute("/CropBox", false))) {
            return *crop;
        }
        return BoxOf(helper.getMediaBox()).value_or(kDefaultMediaBox);
    });
}

int HostPdModel::Rotation(Page page)
{
    m_documents.EnterService();
    QPDFObjectHandle object = PageOf(page).object;
    return CallPdfLibrary("The rotation of a page cannot be read", [&] { return PageRotation(object); });
}

// Returns false when the page has no usable box of that name and then leaves the caller's box as
// it was. No default is put in its place.
bool HostPdModel::GetPageBox(Page page, const std::string& name, PdfBox& box)
{
    m_documents.EnterService();
    if (!IsBoxName(name)) {
        throw HostError(kHostErrorBadArgument, "\"" + name + "\" is not the name of a page box.");
    }
    QPDFObjectHandle object = PageOf(page).object;
    return CallPdfLibrary("A box of a page cannot be read", [&] {
        QPDFObjectHandle array = IsInheritedBox(name) ? QPDFPageObjectHelper(object).getAttribute("/" + name, false)
                                                      : object.getKey("/" + name);
        const std::optional<PdfBox> found = BoxOf(array);
        if (found) {
            box = *found;
        }
        return found.has_value();
    });
}

void HostPdModel::SetPageBox(Page page, const std::string& name, const PdfBox& box)
{
    m_documents.EnterService();
    if (!IsBoxName(name)) {
        throw HostError(kHostErrorBadArgument, "\"" + name + "\" is not the name of a page box.");
    }
    PageEntry& entry = PageOf(page);
    // Written into the page's own dictionary, where it overrides an inherited box without touching
    // the other pages below the same tree node.
    entry.object.replaceKey("/" + name, m_documents.Scalars().SharedRectangle(box.left, box.bottom, box.right, box.top));
    m_documents.MarkChanged({kNotifyDocumentDidChange, entry.document, page, CosObject()});
}

// Built on the media box, so a crop box does not move the origin.
PdfMatrix HostPdModel::DefaultMatrix(Page page)
{
    const PdfBox media = MediaBox(page);
    return PageDefaultMatrix(media, Rotation(page), UserUnit(page));
}

double HostPdModel::UserUnit(Page page)
{
    m_documents.EnterService();
    QPDFObjectHandle object = PageOf(page).object;
    return CallPdfLibrary("The unit of a page cannot be read", [&] { return PageUserUnit(object); });
}

// The pdf pointer is borrowed from the table entry, so the result is for use at once and must not
// be kept beyond the document's closing.
PageRenderer::DrawnPage HostPdModel::DrawnPageOf(Page page)
{
    PageRenderer::DrawnPage drawn;
    drawn.mediaBox = MediaBox(page);
    drawn.rotation = Rotation(page);
    drawn.defaultMatrix = PageDefaultMatrix(drawn.mediaBox, drawn.rotation, UserUnit(page));
    drawn.index = PageIndex(page);
    const PageEntry& pageEntry = PageOf(page);
    drawn.document = pageEntry.document;
    drawn.object = pageEntry.object.getObjGen();
    DocumentTable::Entry& entry = m_documents.Of(drawn.document);
    drawn.version = entry.changes;
    drawn.pdf = entry.pdf.get();
    drawn.file = entry.input;
    drawn.pageCount = static_cast<int>(entry.pages.Count());
    // CloseDocument does not tell the renderer anything, so the renderer learns here, on the next
    // drawing or image count, which documents are gone.
    m_renderer.ForgetClosed([this](Document open) { return m_documents.IsOpen(open); });
    return drawn;
}

// The page and file are named in every failure of the renderer, with the index counted from 1 for
// the reader: index 0 is reported as page 1. Errors from gathering the page itself are raised
// outside the try block and pass unchanged.
void HostPdModel::DrawPage(Page page, const PdfMatrix& matrix, const PdfBox& updateBox, RgbPixels& pixels)
{
    const PageRenderer::DrawnPage drawn = DrawnPageOf(page);
    const wxString what = "Page " + std::to_string(drawn.index + 1) + " of \"" +
                          m_documents.Of(drawn.document).path + "\" cannot be drawn";
    try {
        m_renderer.Draw(drawn, matrix, updateBox, pixels);
    } catch (const std::exception& error) {
        // The renderer's own refusals name the page and its file too.
        const auto* hostError = dynamic_cast<const HostError*>(&error);
        // A refusal by the host keeps its own code, so callers can still tell it apart; other
        // exceptions become a PDF error.
        throw HostError(hostError ? hostError->Code() : kHostErrorPdf,
                        (what + ": " + wxString::FromUTF8(error.what())).utf8_string());
    }
}

std::vector<PageResource> HostPdModel::PageResources(Document document, int firstPage, int lastPage,
                                                     const std::string& kind)
{
    m_documents.EnterService();
    const PageList& pageList = m_documents.Of(document).pages;
    // The range is counted from 0 and includes lastPage. A start below 0 is raised to 0 further
    // down, so -3 to 1 covers pages 0 and 1, while an end below 0 or before the start gives an
    // empty list.
    if (lastPage < 0 || lastPage < firstPage) {
        return std::vector<PageResource>();
    }
    return CallPdfLibrary("The resources of a page cannot be read", [&] {
        PageResourceWalk walk(kind);
        for (QPDFObjectHandle& page : pageList.Range(std::max(firstPage, 0), lastPage)) {
            walk.AddPage(page);
        }
        std::vector<PageResource> resources;
        for (const auto& [name, object] : walk.Found()) {
            resources.push_back(PageResource{name, WrapCos(object, document)});
        }
        return resources;
    });
}

double HostPdModel::PageImagePixels(Page page)
{
    m_documents.EnterService();
    // Counted in what the renderer reads: a damaged file may show the host no contents where
    // poppler finds an image.
    const PageRenderer::DrawnPage drawn = DrawnPageOf(page);
    return CallPdfLibrary("The images of a page cannot be read", [&] { return m_renderer.ImagePixels(drawn); });
}

std::vector<PageInk> HostPdModel::PageInks(Page page)
{
    m_documents.EnterService();
    const PageEntry& entry = PageOf(page);
    PageInkMemo* memo = InkMemoOf(entry.document);
    QPDFObjectHandle object = entry.object;
    return CallPdfLibrary("The inks of a page cannot be read", [&] { return CollectPageInks(object, memo); });
}

// The memo is good for one change count only: made at 7, it serves every page until the count
// moves to 8, and then a new one takes its place. The table entry owns it, so the pointer must not
// be kept across a change.
PageInkMemo* HostPdModel::InkMemoOf(Document document)
{
    if (!m_documents.IsOpen(document)) {
        return nullptr;
    }
    DocumentTable::Entry& entry = m_documents.Of(document);
    // A change to the document may have changed what lies below any resource.
    if (!entry.inkMemo || entry.inkMemoChanges != entry.changes) {
        entry.inkMemo = std::make_shared<PageInkMemo>();
        entry.inkMemoChanges = entry.changes;
    }
    return entry.inkMemo.get();
}

Document HostPdModel::DocumentOfObject(const CosObject& object)
{
    m_documents.EnterService();
    const Document document = DocumentOfCos(object);
    // An object can outlast its document; the answer is then an empty handle, not an error.
    return m_documents.IsOpen(document) ? document : Document();
}

// Tells an unknown or released handle from one whose document has closed, with a different error
// code for each. The reference stays good while other pages come and go, until this page's own
// entry is erased.
HostPdModel::PageEntry& HostPdModel::PageOf(Page page)
{
    const auto found = m_pages.find(page);
    if (found == m_pages.end()) {
        throw HostError(kHostErrorBadHandle, "The PDF page is no longer available.");
    }
    if (!m_documents.IsOpen(found->second.document)) {
        throw HostError(kHostErrorState, "The document of the PDF page has been closed.");
    }
    return found->second;
}
