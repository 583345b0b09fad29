#pragma once

// The host's PDF services: low-level objects ("Cos"), documents and pages, XMP properties and
// the exception frame every caller runs them in. Part of the contract of hostapi.h.
//
// Units: boxes and matrices are in PDF points as doubles; the caller makes fixed-point
// numbers of them. PDF names (dictionary keys, name objects, box names, resource kinds) are
// byte strings without the leading slash; texts are wxString.
//
// Failures: every operation that cannot do what it is asked throws HostError with a code of
// hosterrorcodes.h and a text a user can act on; failures of the PDF library become HostError.

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "platform/pdfhost/hosterrorcodes.h"
#include "platform/pdfhost/hosttypes.h"

// ---------------------------------------------------------------------------------------
// The exception frame

// What ended a frame: the host's code and its text.
struct HostFailure {
    int code = 0;
    wxString text;
};

// Runs work inside a host exception frame: a HostError ends it and comes back as the
// failure; so does any other exception, so that no failure leaves the frame unreported.
template <class Work>
std::optional<HostFailure> RunHostFrame(Work&& work)
{
    try {
        work();
    } catch (const HostError& error) {
        return HostFailure{error.Code(), HostErrorText(error)};
    } catch (const std::exception& error) {
        return HostFailure{kHostErrorPdf, wxString::FromUTF8(error.what())};
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------
// Geometry

// A rectangle in points, y growing upward.
struct PdfBox {
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
};

// x' = a x + c y + h, y' = b x + d y + v.
struct PdfMatrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double h = 0;
    double v = 0;
};

// The product that applies second first, then first.
inline PdfMatrix ConcatMatrix(const PdfMatrix& first, const PdfMatrix& second)
{
    PdfMatrix m;
    m.a = second.a * first.a + second.b * first.c;
    m.b = second.a * first.b + second.b * first.d;
    m.c = second.c * first.a + second.d * first.c;
    m.d = second.c * first.b + second.d * first.d;
    m.h = second.h * first.a + second.v * first.c + first.h;
    m.v = second.h * first.b + second.v * first.d + first.v;
    return m;
}

// The bounding box of the rectangle mapped through the matrix.
inline PdfBox TransformBox(const PdfMatrix& m, const PdfBox& box)
{
    const double xs[4] = {box.left, box.right, box.left, box.right};
    const double ys[4] = {box.bottom, box.bottom, box.top, box.top};
    PdfBox out;
    for (int i = 0; i < 4; ++i) {
        const double x = m.a * xs[i] + m.c * ys[i] + m.h;
        const double y = m.b * xs[i] + m.d * ys[i] + m.v;
        if (i == 0 || x < out.left) out.left = x;
        if (i == 0 || x > out.right) out.right = x;
        if (i == 0 || y < out.bottom) out.bottom = y;
        if (i == 0 || y > out.top) out.top = y;
    }
    return out;
}

// The inverse matrix; a matrix that cannot be inverted (a zero determinant) gives the identity.
inline PdfMatrix InvertMatrix(const PdfMatrix& m)
{
    const double determinant = m.a * m.d - m.b * m.c;
    if (determinant == 0) {
        return PdfMatrix();
    }
    PdfMatrix inverse;
    inverse.a = m.d / determinant;
    inverse.b = -m.b / determinant;
    inverse.c = -m.c / determinant;
    inverse.d = m.a / determinant;
    inverse.h = (m.c * m.v - m.d * m.h) / determinant;
    inverse.v = (m.b * m.h - m.a * m.v) / determinant;
    return inverse;
}

// Pixels a page is drawn into: rows of 8-bit RGB, top row first, 3 bytes a pixel, no padding.
// Shared by whoever asks for a drawing and whoever shows it, so that neither frees it while
// the other still uses it.
struct RgbPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;
};

// ---------------------------------------------------------------------------------------
// Objects

// What a CosObject refers to; known only to the host.
struct CosObjectData;

// A PDF object as a value: copies refer to the same object. An empty CosObject is taken as
// the null object by every operation. Whether two values are the same PDF object is the
// host's to say (CosServices::IsSameObject).
class CosObject {
public:
    CosObject() = default;
    explicit CosObject(std::shared_ptr<CosObjectData> data) : m_data(std::move(data)) {}
    const std::shared_ptr<CosObjectData>& Data() const { return m_data; }
    bool IsEmpty() const { return !m_data; }

private:
    std::shared_ptr<CosObjectData> m_data;
};

enum CosType : int {
    kCosNull = 0,
    kCosInteger = 1,
    kCosFixed = 2, // any real number
    kCosBoolean = 3,
    kCosName = 4,
    kCosString = 5,
    kCosDictionary = 6,
    kCosArray = 7,
    kCosStream = 8,
};

// Names an indirect object by its document and its number and generation there; a direct
// object has none (all zero).
struct CosObjectKey {
    Document document;
    int number = 0;
    int generation = 0;
    bool IsIndirect() const { return number != 0; }
    bool operator==(const CosObjectKey& other) const
    {
        return document == other.document && number == other.number && generation == other.generation;
    }
};

class CosServices {
public:
    virtual ~CosServices() = default;

    virtual bool IsSameObject(const CosObject& a, const CosObject& b) = 0;
    virtual CosType TypeOf(const CosObject& object) = 0;
    virtual bool IsIndirect(const CosObject& object) = 0;
    // None for a direct object that no document holds yet.
    virtual Document DocumentOf(const CosObject& object) = 0;
    // Equal keys name the same indirect object (as IsSameObject says), so objects can be
    // looked up by key.
    virtual CosObjectKey KeyOf(const CosObject& object) = 0;

    // New direct scalars; they join a document when put into one of its containers.
    virtual CosObject NewNull() = 0;
    virtual CosObject NewInteger(long long value) = 0;
    virtual CosObject NewReal(double value) = 0;
    virtual CosObject NewBoolean(bool value) = 0;
    virtual CosObject NewName(const std::string& name) = 0;
    virtual CosObject NewString(const std::string& bytes) = 0;
    // Containers, direct or indirect (an indirect one is a new object of the document).
    virtual CosObject NewArray(Document document, bool indirect) = 0;
    virtual CosObject NewDictionary(Document document, bool indirect) = 0;
    // A stream is always indirect. With dataIsEncoded the bytes are stored as they are and
    // the dictionary's "Filter" and "DecodeParms" say how they are encoded; otherwise the
    // bytes are the plain data and any filter of the dictionary is dropped. "Length" is set
    // by the host.
    virtual CosObject NewStream(Document document, const CosObject& dictionary,
                                const std::string& data, bool dataIsEncoded) = 0;

    // Values; the wrong type throws. NumberValue takes integers too.
    virtual long long IntegerValue(const CosObject& object) = 0;
    virtual double NumberValue(const CosObject& object) = 0;
    virtual bool BooleanValue(const CosObject& object) = 0;
    virtual std::string NameValue(const CosObject& object) = 0;
    virtual std::string StringValue(const CosObject& object) = 0;

    // Dictionaries (a stream's own dictionary is reached through StreamDictionary). An
    // absent key gives the null object; putting the null object removes the key.
    virtual std::vector<std::string> DictionaryKeys(const CosObject& dictionary) = 0;
    virtual CosObject DictionaryGet(const CosObject& dictionary, const std::string& key) = 0;
    virtual void DictionaryPut(const CosObject& dictionary, const std::string& key, const CosObject& value) = 0;
    virtual bool DictionaryKnown(const CosObject& dictionary, const std::string& key) = 0;

    // Arrays. Putting at the length appends; putting beyond it pads with null objects. A page's
    // box and a copied box of four numbers may be shared by many pages and forms: they are set
    // anew, and a put into one fails.
    virtual int ArrayLength(const CosObject& array) = 0;
    virtual CosObject ArrayGet(const CosObject& array, int index) = 0;
    virtual void ArrayPut(const CosObject& array, int index, const CosObject& value) = 0;

    // Streams: the dictionary, and the data decoded (every filter undone) or as stored.
    virtual CosObject StreamDictionary(const CosObject& stream) = 0;
    virtual std::string StreamData(const CosObject& stream, bool decoded) = 0;
    // A new stream of the document holding the source stream's data as stored, copied now
    // without passing through the caller; the dictionary's "Filter" and "DecodeParms" say how
    // it is encoded.
    virtual CosObject NewStreamWithDataOf(Document document, const CosObject& dictionary,
                                          const CosObject& source) = 0;

    // Copies the object and everything it refers to into the target document at once: the
    // copy never reads the source document again, which may be closed or changed later. A direct
    // array of four numbers becomes the box that the copies of its values share.
    virtual CosObject CopyToDocument(const CosObject& object, Document target) = 0;

    // The document's catalog and trailer.
    virtual CosObject DocumentCatalog(Document document) = 0;
    virtual CosObject DocumentTrailer(Document document) = 0;
};

// ---------------------------------------------------------------------------------------
// Documents and pages

// Bits of PdfModelServices::DocumentFlags.
constexpr std::uint32_t kDocumentModified = 1;

// One ink that a page prints with. The display colour is opaque RGB.
struct PageInk {
    wxString name;
    bool process = false;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// One resource of a page or of a form its content uses.
struct PageResource {
    std::string name; // its key in the resource dictionary
    CosObject object;
};

// Documents are held in one table per process, shared by the viewer and the plug-in: a file
// open twice (compared by its canonical path, exactly) is one document. Each open or create
// must be matched by one close or discard.
class PdfModelServices {
public:
    virtual ~PdfModelServices() = default;

    // Opens the PDF file (a UTF-8 path) without repairing it; throws when it cannot be read.
    virtual Document OpenDocument(const wxString& path) = 0;
    // A new empty document without a file.
    virtual Document CreateDocument() = 0;
    // Gives up one hold on the document; unsaved changes are not written.
    virtual void CloseDocument(Document document) = 0;
    // Gives up the hold on a document the caller created and throws its content away.
    virtual void DiscardDocument(Document document) = 0;

    // kDocumentModified is set by every change made through these services.
    virtual std::uint32_t DocumentFlags(Document document) = 0;
    virtual void ClearDocumentFlags(Document document, std::uint32_t flags) = 0;
    // Grows by one with every change; tells whether a document changed between two reads.
    virtual std::uint64_t ChangeCount(Document document) = 0;
    // The file's full path; empty for a document without a file.
    virtual wxString DocumentPath(Document document) = 0;

    virtual int PageCount(Document document) = 0;
    // By 0-based index; throws for an index outside the document. Each page acquired or
    // created must be released.
    virtual Page AcquirePage(Document document, int index) = 0;
    // A new empty page after the page at afterIndex (-1: before the first).
    virtual Page CreatePage(Document document, int afterIndex, const PdfBox& mediaBox) = 0;
    virtual void ReleasePage(Page page) = 0;
    virtual Document DocumentOfPage(Page page) = 0;
    virtual CosObject PageObject(Page page) = 0;
    virtual int PageIndex(Page page) = 0;
    // Tells the viewer that the caller changed the page's content.
    virtual void NotifyPageContentsChanged(Page page) = 0;

    // As the page tree gives them: inherited from an ancestor when the page has none; the
    // crop box falls back to the media box.
    virtual PdfBox MediaBox(Page page) = 0;
    virtual PdfBox CropBox(Page page) = 0;
    virtual int Rotation(Page page) = 0; // 0, 90, 180 or 270
    // A box by its name ("TrimBox", "BleedBox", "ArtBox", "CropBox", "MediaBox"); false when
    // the page has no such box of its own (crop and media box: nor inherited).
    virtual bool GetPageBox(Page page, const std::string& name, PdfBox& box) = 0;
    virtual void SetPageBox(Page page, const std::string& name, const PdfBox& box) = 0;
    // Maps the page's user space to its space as displayed: applies "Rotate" and "UserUnit"
    // and moves the media box's lower-left corner to (0, 0). Form matrices, box reading and previews all
    // use this one matrix.
    virtual PdfMatrix DefaultMatrix(Page page) = 0;
    // Draws the page's contents into the pixels through the matrix (user space to pixels, y
    // down), within the update box (user space). The whole media box draws, not only the crop
    // box. The matrix must be the page's default matrix followed by one scale with y turned
    // downward and a move, as any upright view of the page has.
    virtual void DrawPage(Page page, const PdfMatrix& matrix, const PdfBox& updateBox, RgbPixels& pixels) = 0;

    // The resources of one kind ("ColorSpace", "Font", "XObject", ...) of the pages
    // firstPage to lastPage and of what their drawing uses with resources of its own (forms,
    // patterns, Type 3 fonts, soft masks, annotation appearances), each object once.
    virtual std::vector<PageResource> PageResources(Document document, int firstPage, int lastPage,
                                                    const std::string& kind) = 0;
    // The image pixels that drawing the page decodes, as its images declare them (XObjects
    // and inline images, in everything the page draws), counted in the page as DrawPage
    // reads it; a preview checks it first.
    virtual double PageImagePixels(Page page) = 0;
    // The four process inks, then the colourants of the page's Separation and DeviceN spaces
    // (not "All" or "None"), each name once.
    virtual std::vector<PageInk> PageInks(Page page) = 0;

    // The document of an object handed over with a notification; none when not known.
    virtual Document DocumentOfObject(const CosObject& object) = 0;
};

// ---------------------------------------------------------------------------------------
// Page content

// The editable content of one page, as acquired from the host.
using PageContent = HostHandle<struct PageContentTag>;

enum PathSegmentKind : int {
    kSegmentMove = 0,      // x0 y0
    kSegmentLine = 1,      // x0 y0
    kSegmentCurve = 2,     // x0 y0 x1 y1 x2 y2
    kSegmentRectangle = 5, // x0 y0 width height
    kSegmentClose = 6,
};

struct PathSegment {
    PathSegmentKind kind = kSegmentMove;
    double values[6] = {};
};

// A path in points, in the page's user space.
struct ContentPath {
    std::vector<PathSegment> segments;
};

// What an element is clipped to: the intersection of its paths (nonzero winding); no paths,
// no clip.
struct ContentClip {
    std::vector<ContentPath> paths;
};

// ---------------------------------------------------------------------------------------
// Colour spaces, graphic states, fonts and text

using ColourSpace = HostHandle<struct ColourSpaceTag>;
using SystemFont = HostHandle<struct SystemFontTag>;
using ContentFont = HostHandle<struct ContentFontTag>;
using TextObject = HostHandle<struct TextObjectTag>;

// A colour: as many components as its space has (DeviceCMYK four, a Separation one tint),
// each 0 to 1. A colour without a space is DeviceCMYK.
struct ContentColour {
    ColourSpace space;
    double values[4] = {0, 0, 0, 1};
};

// How an element is drawn; the dash is always solid.
struct GraphicState {
    ContentColour fill;
    ContentColour stroke;
    double lineWidth = 1;
    double miterLimit = 10;
    double flatness = 1;
    int lineCap = 0;
    int lineJoin = 0;
};

// How a path element is painted.
struct PathPaint {
    bool stroke = false;
    bool fill = false;
    GraphicState state;
};

// A Separation space to make: the colourant, the space its tints fall back to and the
// function that maps a tint there. The colourant's UTF-8 form must fit a PDF name
// (kMaxPdfNameBytes).
struct SeparationSpaceSpec {
    wxString colourant;
    ColourSpace alternate;
    CosObject tintTransform;
};

// The longest name that every PDF reader takes, in bytes.
constexpr std::size_t kMaxPdfNameBytes = 127;

// Colour spaces live in the host until released; an element that uses one keeps what it
// needs of it, so a space may be released as soon as its elements are added.
class ColourSpaceServices {
public:
    virtual ~ColourSpaceServices() = default;
    // "DeviceGray", "DeviceRGB" or "DeviceCMYK".
    virtual ColourSpace ColourSpaceByName(const std::string& family) = 0;
    // A colour-space array or name of a document, as a page's resources hold it.
    virtual ColourSpace ColourSpaceFromCos(const CosObject& object) = 0;
    // A new Separation space of the document.
    virtual ColourSpace CreateSeparationSpace(Document document, const SeparationSpaceSpec& spec) = 0;
    // The PDF object of a space made from a document's objects; the null object for a
    // device space.
    virtual CosObject ColourSpaceObject(ColourSpace space) = 0;
    virtual void ReleaseColourSpace(ColourSpace space) = 0;
};

// What is asked of a system font: its face (family) name, matched exactly; the character set
// and encoding that the text is written in.
struct SystemFontQuery {
    wxString faceName;
    wxString charSet;
    wxString encoding;
};

// Bits of SystemFontAttributes::licence. A font that may not be embedded at all carries both.
constexpr std::uint32_t kFontLicenceNoEmbedding = 1;
constexpr std::uint32_t kFontLicenceNoSubset = 2;

struct SystemFontAttributes {
    wxString faceName;
    wxString styleName;
    wxString fileName;
    std::uint32_t licence = 0;
};

// The fonts installed on the system. Only fonts with TrueType outlines are offered.
class SystemFontServices {
public:
    virtual ~SystemFontServices() = default;
    // Every face name the system knows, sorted, each once.
    virtual std::vector<wxString> SystemFontFaceNames() = 0;
    // The font whose face name is exactly the one asked for; none when there is no such font
    // with TrueType outlines. The same font always gives the same handle.
    virtual SystemFont FindSystemFont(const SystemFontQuery& query, int matchFlags) = 0;
    virtual SystemFontAttributes AttributesOf(SystemFont font) = 0;
};

// How a document font is made: embedded whole, as a subset of the glyphs used, or not at all.
enum FontEmbedding : int {
    kFontEmbedWhole = 1,
    kFontEmbedSubset = 3,
    kFontNotEmbedded = 4,
};

// Fonts of a document made from system fonts: composite fonts (Type0, Identity-H) whose codes
// are glyph numbers, with a ToUnicode map so that every character can be read back.
class DocumentFontServices {
public:
    virtual ~DocumentFontServices() = default;
    virtual ContentFont CreateFontFromSystemFont(SystemFont font, Document document, FontEmbedding mode) = 0;
    // Writes the font program into the document: the glyphs used so far when subset is set
    // (the whole program when its licence forbids subsets), else the whole program. A font
    // whose licence forbids embedding is never embedded.
    virtual void EmbedFont(ContentFont font, bool subset) = 0;
    virtual void ReleaseFont(ContentFont font) = 0;
};

struct PdfPoint {
    double x = 0;
    double y = 0;
};

// Text objects: runs of characters, each in one font and graphic state, placed by its text
// matrix (which carries the font size: glyphs are drawn at size 1 through it). Measures are
// in the space the matrices map to.
class TextObjectServices {
public:
    virtual ~TextObjectServices() = default;
    virtual TextObject NewTextObject() = 0;
    // Appends a run after the last one.
    virtual void AddTextRun(TextObject text, const wxString& characters, ContentFont font,
                            const GraphicState& state, const PdfMatrix& textMatrix) = 0;
    virtual int TextRunCount(TextObject text) = 0;
    // From the font's descender to its ascender along the run's advance.
    virtual PdfBox TextRunBox(TextObject text, int run) = 0;
    // Where the next run begins, relative to this one's origin.
    virtual PdfPoint TextRunAdvance(TextObject text, int run) = 0;
    virtual PdfMatrix TextRunMatrix(TextObject text, int run) = 0;
    virtual void SetTextRunMatrix(TextObject text, int run, const PdfMatrix& matrix) = 0;
    virtual void ReleaseTextObject(TextObject text) = 0;
};

// Elements stack in the order they are added, each drawn inside its own saved graphic state.
// Nothing reaches the page until the content is written back: then the page gets one
// content stream, and every form, font and colour space a name of its own in the page's
// resources. Every object an element uses must belong to the page's document.
class PageContentServices {
public:
    virtual ~PageContentServices() = default;
    // The page's present content is kept below the elements added to it.
    virtual PageContent AcquirePageContent(Page page) = 0;
    // A form XObject of the page's document, drawn through the matrix and clipped.
    virtual void AddFormElement(PageContent content, const CosObject& form, const PdfMatrix& matrix,
                                const ContentClip& clip) = 0;
    virtual void AddPathElement(PageContent content, const ContentPath& path, const PathPaint& paint) = 0;
    // The text object's runs as they are now; the object stays the caller's.
    virtual void AddTextElement(PageContent content, TextObject text) = 0;
    virtual void WriteBackPageContent(PageContent content) = 0;
    virtual void ReleasePageContent(PageContent content) = 0;
};

// ---------------------------------------------------------------------------------------
// XMP properties

// Namespaces the plug-in reads and writes.
constexpr const char* kXmpBasicNamespace = "http://ns.adobe.com/xap/1.0/";
constexpr const char* kXmpPdfNamespace = "http://ns.adobe.com/pdf/1.3/";

class MetadataServices {
public:
    virtual ~MetadataServices() = default;
    // The simple property's text; empty when the document has no such property.
    virtual wxString GetXmpProperty(Document document, const wxString& namespaceUri,
                                    const wxString& property) = 0;
    // Sets or adds it in the document's XMP packet, made when the document has none.
    virtual void SetXmpProperty(Document document, const wxString& namespaceUri, const wxString& prefix,
                                const wxString& property, const wxString& value) = 0;
    // The whole XMP packet of a dictionary or stream ("Metadata"); false when it has none.
    virtual bool GetObjectXmp(const CosObject& object, wxString& xmp) = 0;
    virtual void SetObjectXmp(const CosObject& object, const wxString& xmp) = 0;
};
