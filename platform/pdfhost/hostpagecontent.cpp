#include "platform/pdfhost/hostpagecontent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QUtil.hh>

#include "platform/pdfhost/coshandle.h"
#include "platform/pdfhost/streamspool.h"

namespace {

void AppendPathOperators(std::string& out, const ContentPath& path)
{
    for (const PathSegment& segment : path.segments) {
        switch (segment.kind) {
        case kSegmentMove: AppendContentNumbers(out, segment.values, 2); out += "m\n"; break;
        case kSegmentLine: AppendContentNumbers(out, segment.values, 2); out += "l\n"; break;
        case kSegmentCurve: AppendContentNumbers(out, segment.values, 6); out += "c\n"; break;
        case kSegmentRectangle: AppendContentNumbers(out, segment.values, 4); out += "re\n"; break;
        case kSegmentClose: out += "h\n"; break;
        }
    }
}

std::string PathOperators(const ContentPath& path)
{
    std::string out;
    AppendPathOperators(out, path);
    return out;
}

std::string ClipOperators(const ContentClip& clip)
{
    std::string out;
    for (const ContentPath& path : clip.paths) {
        AppendPathOperators(out, path);
        out += "W n\n";
    }
    return out;
}

// The box as content numbers write it, left, bottom, right, top.
std::string BoxText(const PdfBox& box)
{
    const double values[4] = {std::min(box.left, box.right), std::min(box.bottom, box.top),
                              std::max(box.left, box.right), std::max(box.bottom, box.top)};
    return ContentNumbers(values, 4);
}

// True when the clip is one rectangle that the form's own box, placed by the matrix, clips to
// anyway: a page placed upright in its cell. Only a form without a matrix of its own and a
// matrix that keeps rectangles upright are compared.
bool ClipIsFormBox(const ContentClip& clip, QPDFObjectHandle form, const PdfMatrix& matrix)
{
    if (clip.paths.size() != 1 || clip.paths[0].segments.size() != 1 ||
        clip.paths[0].segments[0].kind != kSegmentRectangle)
        return false;
    const bool upright = (matrix.b == 0 && matrix.c == 0) || (matrix.a == 0 && matrix.d == 0);
    QPDFObjectHandle dictionary = form.getDict();
    QPDFObjectHandle bbox = dictionary.getKey("/BBox");
    if (!upright || dictionary.hasKey("/Matrix") || !bbox.isRectangle())
        return false;
    const QPDFObjectHandle::Rectangle r = bbox.getArrayAsRectangle();
    const double* v = clip.paths[0].segments[0].values;
    const PdfBox rectangle{v[0], v[1], v[0] + v[2], v[1] + v[3]};
    return BoxText(rectangle) == BoxText(TransformBox(matrix, PdfBox{r.llx, r.lly, r.urx, r.ury}));
}

// Nothing for a matrix that writes as the identity: it would move nothing.
std::string MatrixOperator(const PdfMatrix& m)
{
    const double values[6] = {m.a, m.b, m.c, m.d, m.h, m.v};
    std::string numbers = ContentNumbers(values, 6);
    if (numbers == "1 0 0 1 0 0 ")
        return std::string();
    return numbers + "cm\n";
}

std::string PaintOperator(const PathPaint& paint)
{
    if (paint.stroke && paint.fill)
        return "B\n";
    if (paint.stroke)
        return "S\n";
    return paint.fill ? "f\n" : "n\n";
}

// The stem of the names of each kind of resource.
std::string NameStem(const std::string& kind)
{
    if (kind == "XObject")
        return "Fm";
    if (kind == "Font")
        return "F";
    return "CS";
}

// A name that the dictionary does not hold yet.
std::string FreeName(QPDFObjectHandle dictionary, const std::string& stem, int& next)
{
    while (dictionary.hasKey("/" + stem + std::to_string(next)))
        ++next;
    return stem + std::to_string(next++);
}

QPDFObjectHandle SubDictionary(QPDFObjectHandle dictionary, const std::string& key)
{
    QPDFObjectHandle value = dictionary.getKey(key);
    if (value.isDictionary())
        return value;
    value = QPDFObjectHandle::newDictionary();
    dictionary.replaceKey(key, value);
    return dictionary.getKey(key);
}

// A run of paths shorter than this stays in the page's content: a form and its name would
// cost about what the operators it replaces cost.
constexpr std::size_t kShareableRunBytes = 256;
// A document remembers this many runs, and dictionaries of each kind of resources; past that
// it forgets them and starts again.
constexpr std::size_t kRememberedRuns = 32;

// Where the path's paint may reach: a stroke goes beyond the path by half its width, a mitred
// corner by up to the miter limit times that. Empty (left above right) for a path of no points.
PdfBox PathExtent(const ContentPath& path, const GraphicState& state)
{
    const double huge = std::numeric_limits<double>::max();
    PdfBox box{huge, huge, -huge, -huge};
    const auto add = [&](double x, double y) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.bottom = std::min(box.bottom, y);
        box.top = std::max(box.top, y);
    };
    for (const PathSegment& segment : path.segments) {
        const double* v = segment.values;
        switch (segment.kind) {
        case kSegmentMove:
        case kSegmentLine: add(v[0], v[1]); break;
        case kSegmentCurve: add(v[0], v[1]); add(v[2], v[3]); add(v[4], v[5]); break;
        case kSegmentRectangle: add(v[0], v[1]); add(v[0] + v[2], v[1] + v[3]); break;
        case kSegmentClose: break;
        }
    }
    if (box.left > box.right)
        return box;
    const double reach = std::fabs(state.lineWidth) * std::max(state.miterLimit, 1.0) + 1;
    return PdfBox{box.left - reach, box.bottom - reach, box.right + reach, box.top + reach};
}

PdfBox Union(const PdfBox& a, const PdfBox& b)
{
    return PdfBox{std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
                  std::max(a.top, b.top)};
}

// A page's dictionary of a kind of resources that the element's names go into. One that pages
// share becomes the page's own first: a name added to it would reach every other page.
QPDFObjectHandle OwnSubDictionary(QPDFObjectHandle resources, const std::string& key)
{
    QPDFObjectHandle value = resources.getKey(key);
    if (value.isDictionary() && value.isIndirect())
        resources.replaceKey(key, value.shallowCopy());
    return SubDictionary(resources, key);
}

// Names the resources of a page's elements: one name per object and kind, numbering on from
// the names the page has.
class ResourceNamer {
public:
    explicit ResourceNamer(QPDFObjectHandle resources) : m_resources(resources) {}

    std::string NameOf(const std::string& kind, QPDFObjectHandle resource)
    {
        std::string& name = m_names[{kind, resource.getObjGen()}];
        if (name.empty() || !resource.isIndirect()) {
            QPDFObjectHandle dictionary = OwnSubDictionary(m_resources, "/" + kind);
            int& counter = m_next.emplace(kind, 1).first->second;
            name = FreeName(dictionary, NameStem(kind), counter);
            dictionary.replaceKey("/" + name, resource);
        }
        return name;
    }

private:
    QPDFObjectHandle m_resources;
    std::map<std::string, int> m_next;
    std::map<std::pair<std::string, QPDFObjGen>, std::string> m_names;
};

// Consecutive path elements as the page names them, and what those names stand for.
struct PathRun {
    std::string text;
    std::string key;
    bool keyed = true; // false once a resource is not an indirect object
    PdfBox extent;
    std::vector<std::pair<std::string, QPDFObjectHandle>> resources; // "/Kind/Name", object
};

// The element's operators between q and Q; the run, when given, learns the names they use.
std::string ElementText(const ContentOperators& element, ResourceNamer& namer, PathRun* run)
{
    std::string text = "q\n";
    for (const ContentOperators::Piece& piece : element.Pieces()) {
        if (piece.resourceKind.empty()) {
            text += piece.text;
            continue;
        }
        const std::string name = namer.NameOf(piece.resourceKind, piece.resource);
        text += "/" + name;
        if (!run)
            continue;
        const QPDFObjGen og = piece.resource.getObjGen();
        run->keyed = run->keyed && piece.resource.isIndirect();
        run->key += "/" + piece.resourceKind + "/" + name + "=" + og.unparse(' ') + "\n";
        run->resources.emplace_back("/" + piece.resourceKind + "/" + name, piece.resource);
    }
    return text + "Q\n";
}

// A form that draws the run, its data waiting in the document's spool.
QPDFObjectHandle RunForm(QPDF& pdf, const std::shared_ptr<StreamSpool>& spool, const PathRun& run)
{
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    for (const auto& [path, object] : run.resources) {
        const std::size_t slash = path.find('/', 1);
        SubDictionary(resources, path.substr(0, slash)).replaceKey(path.substr(slash), object);
    }
    QPDFObjectHandle form = QPDFObjectHandle::newStream(&pdf);
    StreamSpool::SetData(spool, form, run.text);
    QPDFObjectHandle dictionary = form.getDict();
    dictionary.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dictionary.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    dictionary.replaceKey("/BBox", QPDFObjectHandle::newArray({QPDFObjectHandle::newReal(std::floor(run.extent.left), 0),
                                                               QPDFObjectHandle::newReal(std::floor(run.extent.bottom), 0),
                                                               QPDFObjectHandle::newReal(std::ceil(run.extent.right), 0),
                                                               QPDFObjectHandle::newReal(std::ceil(run.extent.top), 0)}));
    dictionary.replaceKey("/Resources", resources);
    return form;
}

// The run's operators, or, when an earlier page of the document had the same run, the use of
// a form that the pages share: a sheet's marks repeat on every sheet of a job.
std::string RunOperators(PathRun& run, DocumentTable::Entry& document, const std::shared_ptr<StreamSpool>& spool,
                         ResourceNamer& namer)
{
    if (!run.keyed || run.text.size() < kShareableRunBytes)
        return run.text;
    auto& runs = document.repeatedRuns;
    const std::string key = run.text + '\0' + run.key;
    const auto found = runs.find(key);
    if (found == runs.end()) {
        if (runs.size() >= kRememberedRuns)
            runs.clear();
        runs.emplace(key, QPDFObjectHandle());
        return run.text;
    }
    if (!found->second.isInitialized())
        found->second = RunForm(*document.pdf, spool, run);
    return "q\n/" + namer.NameOf("XObject", found->second) + " Do\nQ\n";
}

// The page's dictionaries of resources that an earlier page of the document had the same, as
// one object that the pages share: every sheet names the same font and colour spaces.
void ShareRepeatedResources(QPDFObjectHandle resources, DocumentTable::Entry& document)
{
    for (const std::string& kind : resources.getKeys()) {
        QPDFObjectHandle dictionary = resources.getKey(kind);
        if (!dictionary.isDictionary() || dictionary.isIndirect())
            continue;
        auto& known = document.repeatedResources[kind];
        const std::string text = dictionary.unparse();
        const auto found = known.find(text);
        if (found == known.end()) {
            if (known.size() >= kRememberedRuns)
                known.clear();
            known.emplace(text, QPDFObjectHandle());
            continue;
        }
        if (!found->second.isInitialized())
            found->second = document.pdf->makeIndirectObject(dictionary.shallowCopy());
        resources.replaceKey(kind, found->second);
    }
}

std::string StreamText(QPDFObjectHandle stream)
{
    const auto buffer = stream.getStreamData(qpdf_dl_all);
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

} // namespace

std::string JoinedPageContents(QPDFObjectHandle contents)
{
    if (contents.isNull())
        return std::string();
    if (contents.isStream())
        return StreamText(contents);
    if (!contents.isArray())
        throw HostError(kHostErrorPdf, "The page's contents are neither a stream nor an array of streams.");
    std::string out;
    for (QPDFObjectHandle item : contents.aitems()) {
        if (!item.isStream())
            throw HostError(kHostErrorPdf, "The page's contents hold an object that is not a stream.");
        out += StreamText(item);
        out += '\n';
    }
    return out;
}

HostPageContent::Entry& HostPageContent::EntryOf(PageContent content)
{
    const auto it = m_contents.find(content);
    if (it == m_contents.end())
        throw HostError(kHostErrorBadArgument, "The page content is not open.");
    return it->second;
}

PageContent HostPageContent::AcquirePageContent(Page page)
{
    m_documents.EnterService();
    QPDFObjectHandle object = UnwrapCos(m_model.PageObject(page));
    Entry entry{page, m_model.DocumentOfPage(page), std::string(), {}};
    entry.existing = CallPdfLibrary("The page's content cannot be read",
                                    [&] { return JoinedPageContents(object.getKey("/Contents")); });
    const PageContent content(++m_last);
    m_contents.emplace(content, std::move(entry));
    return content;
}

void HostPageContent::AddFormElement(PageContent content, const CosObject& form, const PdfMatrix& matrix,
                                     const ContentClip& clip)
{
    m_documents.EnterService();
    Entry& entry = EntryOf(content);
    QPDFObjectHandle stream = UnwrapCos(form);
    if (!stream.isStream())
        throw HostError(kHostErrorBadArgument, "A form element needs a form stream.");
    if (DocumentOfCos(form) != entry.document)
        throw HostError(kHostErrorBadArgument, "The form belongs to another document than the page.");
    Element element;
    const std::string clipping = ClipIsFormBox(clip, stream, matrix) ? std::string() : ClipOperators(clip);
    element.operators.Add(clipping + MatrixOperator(matrix)).AddResource("XObject", stream).Add(" Do\n");
    entry.elements.push_back(std::move(element));
}

void HostPageContent::AddPathElement(PageContent content, const ContentPath& path, const PathPaint& paint)
{
    m_documents.EnterService();
    Entry& entry = EntryOf(content);
    Element element;
    m_colourSpaces.AppendStateOperators(element.operators, paint.state, entry.document);
    element.operators.Add(PathOperators(path) + PaintOperator(paint));
    element.extent = PathExtent(path, paint.state);
    element.shareable = element.extent.left <= element.extent.right;
    entry.elements.push_back(std::move(element));
}

void HostPageContent::AddTextElement(PageContent content, TextObject text)
{
    m_documents.EnterService();
    Entry& entry = EntryOf(content);
    entry.elements.push_back(Element{m_texts.Operators(text, entry.document), false, PdfBox()});
}

void HostPageContent::WriteBackPageContent(PageContent content)
{
    m_documents.EnterService();
    Entry& entry = EntryOf(content);
    QPDF& pdf = *m_documents.Of(entry.document).pdf;
    QPDFObjectHandle page = UnwrapCos(m_model.PageObject(entry.page));
    CallPdfLibrary("The page's content cannot be written", [&] {
        // Inherited resources become the page's own before names are added to them.
        QPDFPageObjectHelper(page).getAttribute("/Resources", true);
        QPDFObjectHandle resources = SubDictionary(page, "/Resources");
        std::string data;
        if (!entry.existing.empty())
            data = "q\n" + entry.existing + "\nQ\n";
        ResourceNamer namer(resources);
        DocumentTable::Entry& document = m_documents.Of(entry.document);
        // The data waits for the document's write in its temporary file, not in memory.
        const std::shared_ptr<StreamSpool> spool = m_documents.SpoolOf(entry.document);
        PathRun run;
        for (const Element& element : entry.elements) {
            if (element.shareable) {
                const bool first = run.text.empty();
                run.text += ElementText(element.operators, namer, &run);
                run.extent = first ? element.extent : Union(run.extent, element.extent);
                continue;
            }
            data += RunOperators(run, document, spool, namer);
            run = PathRun();
            data += ElementText(element.operators, namer, nullptr);
        }
        data += RunOperators(run, document, spool, namer);
        ShareRepeatedResources(resources, document);
        QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf);
        StreamSpool::SetData(spool, stream, data);
        page.replaceKey("/Contents", stream);
        entry.existing = data;
        entry.elements.clear();
    });
    m_documents.MarkChanged({kNotifyPageContentsDidChange, entry.document, entry.page, CosObject()});
}

void HostPageContent::ReleasePageContent(PageContent content)
{
    m_documents.EnterService();
    EntryOf(content);
    m_contents.erase(content);
}
