#include "platform/pdfhost/hostpagecontent.h"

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

std::string MatrixOperator(const PdfMatrix& m)
{
    const double values[6] = {m.a, m.b, m.c, m.d, m.h, m.v};
    return ContentNumbers(values, 6) + "cm\n";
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
    ContentOperators element;
    element.Add(ClipOperators(clip) + MatrixOperator(matrix)).AddResource("XObject", stream).Add(" Do\n");
    entry.elements.push_back(std::move(element));
}

void HostPageContent::AddPathElement(PageContent content, const ContentPath& path, const PathPaint& paint)
{
    m_documents.EnterService();
    Entry& entry = EntryOf(content);
    ContentOperators element;
    m_colourSpaces.AppendStateOperators(element, paint.state, entry.document);
    element.Add(PathOperators(path) + PaintOperator(paint));
    entry.elements.push_back(std::move(element));
}

void HostPageContent::AddTextElement(PageContent content, TextObject text)
{
    m_documents.EnterService();
    Entry& entry = EntryOf(content);
    entry.elements.push_back(m_texts.Operators(text, entry.document));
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
        // One name per object and kind; numbering goes on from the names the page has.
        std::map<std::string, int> next;
        std::map<std::pair<std::string, QPDFObjGen>, std::string> names;
        for (const ContentOperators& element : entry.elements) {
            data += "q\n";
            for (const ContentOperators::Piece& piece : element.Pieces()) {
                if (piece.resourceKind.empty()) {
                    data += piece.text;
                    continue;
                }
                std::string& name = names[{piece.resourceKind, piece.resource.getObjGen()}];
                if (name.empty() || !piece.resource.isIndirect()) {
                    QPDFObjectHandle dictionary = SubDictionary(resources, "/" + piece.resourceKind);
                    int& counter = next.emplace(piece.resourceKind, 1).first->second;
                    name = FreeName(dictionary, NameStem(piece.resourceKind), counter);
                    dictionary.replaceKey("/" + name, piece.resource);
                }
                data += "/" + name;
            }
            data += "Q\n";
        }
        // The data waits for the document's write in its temporary file, not in memory.
        QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf);
        StreamSpool::SetData(m_documents.SpoolOf(entry.document), stream, data);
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
