/*
 * Keeps colour spaces under handles and writes the page-content operators that set colours and
 * line state. A device space is held by its name and fits any document; any other is held as an
 * indirect object together with its document and is refused in another one. The methods that make
 * spaces check their input and store the result through Keep, and the Append methods look the
 * handle up again to choose between a short device operator and a named resource.
 */
#include "platform/pdfhost/hostcolourspaces.h"

#include <algorithm>

#include "platform/pdfhost/coshandle.h"

namespace {

// Covers the families whose name alone fixes the number of values, with the short names G, RGB and
// CMYK; 0 means that the name does not settle it.
int DeviceComponents(const std::string& family)
{
    if (family == "DeviceGray" || family == "CalGray" || family == "G")
        return 1;
    if (family == "DeviceRGB" || family == "CalRGB" || family == "Lab" || family == "RGB")
        return 3;
    if (family == "DeviceCMYK" || family == "CMYK")
        return 4;
    return 0;
}

// How many values a colour of the space takes.
int ComponentsOf(QPDFObjectHandle space)
{
    if (space.isName())
        return DeviceComponents(space.getName().substr(1));
    if (!space.isArray() || space.getArrayNItems() < 1 || !space.getArrayItem(0).isName())
        throw HostError(kHostErrorBadArgument, "The object is no colour space.");
    const std::string family = space.getArrayItem(0).getName().substr(1);
    // One value for each colourant named in the second element: [/DeviceN [/Cyan /Gold] ...] takes
    // 2.
    if (family == "DeviceN" && space.getArrayNItems() > 1 && space.getArrayItem(1).isArray())
        return space.getArrayItem(1).getArrayNItems();
    // The profile stream's /N states the count. An ICCBased array without a stream gets past this
    // test and is refused below as not supported.
    if (family == "ICCBased" && space.getArrayNItems() > 1 && space.getArrayItem(1).isStream())
        return static_cast<int>(space.getArrayItem(1).getDict().getKey("/N").getIntValue());
    // A separation takes one tint, an indexed space one index into its table.
    if (family == "Separation" || family == "Indexed")
        return 1;
    const int device = DeviceComponents(family);
    if (device == 0)
        throw HostError(kHostErrorBadArgument, "The colour space \"" + family + "\" is not supported.");
    return device;
}

// PDF uses capitals for stroking and small letters for filling. Whatever is neither CMYK nor RGB
// is written as gray, which holds because ColourSpaceByName lets only the three device families
// through.
const char* ShortOperator(const std::string& device, bool stroke)
{
    if (device == "DeviceCMYK")
        return stroke ? "K" : "k";
    if (device == "DeviceRGB")
        return stroke ? "RG" : "rg";
    return stroke ? "G" : "g";
}

} // namespace

// The number of a released space is not given out again, so a stale handle is refused by SpaceOf
// instead of naming a newer space.
ColourSpace HostColourSpaces::Keep(Space space)
{
    const ColourSpace handle(++m_last);
    m_spaces.emplace(handle, std::move(space));
    return handle;
}

const HostColourSpaces::Space& HostColourSpaces::SpaceOf(ColourSpace space) const
{
    const auto it = m_spaces.find(space);
    if (it == m_spaces.end())
        throw HostError(kHostErrorBadHandle, "The colour space is not known.");
    return it->second;
}

ColourSpace HostColourSpaces::ColourSpaceByName(const std::string& family)
{
    m_documents.EnterService();
    if (family != "DeviceGray" && family != "DeviceRGB" && family != "DeviceCMYK")
        throw HostError(kHostErrorBadArgument, "\"" + family + "\" names no device colour space.");
    // The family name in the first field marks a device space; the other makers leave it empty,
    // and AppendColour and ColourSpaceObject decide by that. No document is recorded, as a device
    // name refers to no object.
    return Keep(Space{family, QPDFObjectHandle::newName("/" + family), Document(), DeviceComponents(family)});
}

ColourSpace HostColourSpaces::ColourSpaceFromCos(const CosObject& object)
{
    m_documents.EnterService();
    QPDFObjectHandle space = UnwrapCos(object);
    // A plain device name is taken before the document check, so it is accepted even from an
    // object that belongs to no document.
    if (space.isName() && DeviceComponents(space.getName().substr(1)) > 0 &&
        space.getName().rfind("/Device", 0) == 0)
        return ColourSpaceByName(space.getName().substr(1));
    const Document document = DocumentOfCos(object);
    if (!document || !m_documents.IsOpen(document))
        throw HostError(kHostErrorBadArgument, "A colour space must belong to an open document.");
    // Counted before the object is made indirect, so that an unsupported space throws without
    // adding an object to the document.
    const int components = ComponentsOf(space);
    // A direct array would be written once for every page that names it. A scalar may be
    // shared by many containers: its own copy becomes the indirect object.
    if (!space.isIndirect())
        space = m_documents.Of(document).pdf->makeIndirectObject(space.isScalar() ? space.shallowCopy() : space);
    return Keep(Space{std::string(), space, document, components});
}

ColourSpace HostColourSpaces::CreateSeparationSpace(Document document, const SeparationSpaceSpec& spec)
{
    m_documents.EnterService();
    const std::string name = spec.colourant.utf8_string();
    if (name.empty())
        throw HostError(kHostErrorBadArgument, "A separation needs the name of its colour.");
    // The limit counts UTF-8 bytes, not characters: "Blé" takes 4 of them.
    if (name.size() > kMaxPdfNameBytes)
        throw HostError(kHostErrorBadArgument, "The colour name \"" + name + "\" is longer than a PDF name may be (" +
                                                   std::to_string(kMaxPdfNameBytes) + " bytes).");
    QPDF& pdf = *m_documents.Of(document).pdf;
    const Space& alternate = SpaceOf(spec.alternate);
    // A device alternate is only a name and fits everywhere; any other is an indirect object,
    // which the new array can refer to only within its own document.
    if (alternate.device.empty() && alternate.document != document)
        throw HostError(kHostErrorBadArgument, "The alternate colour space belongs to another document.");
    QPDFObjectHandle function = UnwrapCos(spec.tintTransform);
    // A direct dictionary is tied to no document by a reference, so only an indirect function has
    // to match.
    if (function.isIndirect() && DocumentOfCos(spec.tintTransform) != document)
        throw HostError(kHostErrorBadArgument, "The tint transform belongs to another document.");
    if (!function.isDictionary() && !function.isStream())
        throw HostError(kHostErrorBadArgument, "A separation needs a tint transform function.");
    // PDF fixes this order: family, colourant, alternate space, tint transform. The transform
    // turns the single tint into values of the alternate space.
    QPDFObjectHandle array = QPDFObjectHandle::newArray(
        {QPDFObjectHandle::newName("/Separation"), QPDFObjectHandle::newName("/" + name), alternate.object, function});
    return Keep(Space{std::string(), pdf.makeIndirectObject(array), document, 1});
}

CosObject HostColourSpaces::ColourSpaceObject(ColourSpace space)
{
    m_documents.EnterService();
    const Space& found = SpaceOf(space);
    // A null object tells the caller that this is a device space, with no object in a document to
    // hand out.
    if (!found.device.empty())
        return WrapCos(QPDFObjectHandle::newNull(), Document());
    return WrapCos(found.object, found.document);
}

void HostColourSpaces::ReleaseColourSpace(ColourSpace space)
{
    // Called only for its exception: an unknown or already released handle throws instead of being
    // ignored.
    SpaceOf(space);
    m_spaces.erase(space);
}

void HostColourSpaces::AppendColour(ContentOperators& out, const ContentColour& colour, bool stroke, Document document)
{
    // A colour without a space is taken as DeviceCMYK: four values, then K or k.
    if (!colour.space) {
        out.Add(ContentNumbers(colour.values, 4) + ShortOperator("DeviceCMYK", stroke) + "\n");
        return;
    }
    const Space& space = SpaceOf(colour.space);
    const int count = std::min(space.components, 4);
    if (!space.device.empty()) {
        out.Add(ContentNumbers(colour.values, count) + ShortOperator(space.device, stroke) + "\n");
        return;
    }
    // Checked before anything is added, so a refused colour leaves no resource or operator behind.
    if (space.document != document)
        throw HostError(kHostErrorBadArgument, "The colour space belongs to another document than the page.");
    // The resource goes first because CS and cs take the space's name as the operand before them;
    // the values follow, then SCN or scn.
    out.AddResource("ColorSpace", space.object);
    out.Add(std::string(stroke ? " CS " : " cs ") + ContentNumbers(colour.values, count) + (stroke ? "SCN\n" : "scn\n"));
}

// The line width is written each time. A miter limit of 10, a cap of 0 and a join of 0 are PDF's
// starting values and are left out, which relies on no earlier operator in the same graphics state
// having changed them.
void HostColourSpaces::AppendStateOperators(ContentOperators& out, const GraphicState& state, Document document)
{
    out.Add(ContentNumber(state.lineWidth) + " w\n");
    if (state.miterLimit != 10)
        out.Add(ContentNumber(state.miterLimit) + " M\n");
    if (state.flatness != 1)
        out.Add(ContentNumber(state.flatness) + " i\n");
    if (state.lineCap != 0)
        out.Add(std::to_string(state.lineCap) + " J\n");
    if (state.lineJoin != 0)
        out.Add(std::to_string(state.lineJoin) + " j\n");
    AppendColour(out, state.stroke, true, document);
    AppendColour(out, state.fill, false, document);
}

// Leaves out width, caps, joins, miter limit and stroke colour, which have no effect on a fill.
void HostColourSpaces::AppendFillOperators(ContentOperators& out, const GraphicState& state, Document document)
{
    if (state.flatness != 1)
        out.Add(ContentNumber(state.flatness) + " i\n");
    AppendColour(out, state.fill, false, document);
}
