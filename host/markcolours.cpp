/*
 * Turns a mark's colours into the graphic state it is drawn with. GetColourSpace takes the fill
 * and then the stroke: a process colour becomes four CMYK values, a spot colour a separation space
 * with one tint. MakeSeparationSpec looks for that space by name in the engine's separation cache,
 * which CollectPageSeparations fills from the pages being placed, and makes and caches one when
 * the name is missing. Collecting a page's spaces before the marks are made lets the marks share
 * the job's own separations.
 */
#include <algorithm>

#include "foundation/langtext.h"
#include "foundation/lengthunit.h"
#include "host/engineframe.h"
#include "host/enginestate.h"
#include "host/markengine.h"
#include "host/separationcache.h"

namespace {

const wxString kRegistration = "All";

// A colour value as the host's fixed-point numbers hold it.
double FixedValue(double value)
{
    // Going through fixed point snaps the value to a step of 1/65536: 0.5 becomes 32768 and comes
    // back as exactly 0.5.
    return PointsToFixed(value) / 65536.0;
}

// What a full tint of a spot colour looks like in process colours: its display colour where
// the job knows one, else black.
void FullTintOf(const CmykColour& colour, double cmyk[4])
{
    cmyk[0] = cmyk[1] = cmyk[2] = 0;
    cmyk[3] = 1;
    if (!colour.HasDisplayColour())
        return;
    const wxColour rgb = colour.ToWxColour();
    const double r = rgb.Red() / 255.0;
    const double g = rgb.Green() / 255.0;
    const double b = rgb.Blue() / 255.0;
    // Black takes what the strongest channel lacks, and the others are scaled to the rest. For RGB
    // 204, 102, 0 the channels are 0.8, 0.4 and 0, so k is 0.2 and cyan, magenta and yellow come
    // to 0, 0.5 and 1.
    const double k = 1 - std::max({r, g, b});
    cmyk[3] = k;
    // Pure black would divide by zero below; cyan, magenta and yellow are already 0.
    if (k >= 1)
        return;
    cmyk[0] = (1 - r - k) / (1 - k);
    cmyk[1] = (1 - g - k) / (1 - k);
    cmyk[2] = (1 - b - k) / (1 - k);
}

// A separation space of the output document for the colourant, its tints falling back to
// DeviceCMYK through the function.
ColourSpace MakeSeparationSpace(const wxString& name, const CosObject& tintTransform)
{
    ColourSpaceServices& spaces = PdfEngine::ColourSpaces();
    const ColourSpace alternate = spaces.ColourSpaceByName("DeviceCMYK");
    ColourSpace space;
    const auto failure = RunHostFrame([&] {
        space = spaces.CreateSeparationSpace(PdfEngine::Engine().outputDocument,
                                             SeparationSpaceSpec{name, alternate, tintTransform});
    });
    // The alternate is released before a failure is thrown on, so it is given back on both paths.
    spaces.ReleaseColourSpace(alternate);
    if (failure)
        throw HostError(failure->code, failure->text.utf8_string());
    return space;
}

bool FitsPdfName(const wxString& name)
{
    // The limit counts UTF-8 bytes, not characters: a name of ten umlauts takes 20.
    return name.utf8_string().size() <= kMaxPdfNameBytes;
}

} // namespace

namespace PdfEngine {

CosObject MakeTintFunction(Document document, const double fullTint[4])
{
    CosServices& cos = Cos();
    const CosObject function = cos.NewDictionary(document, true);
    const auto array = [&](std::initializer_list<double> values, bool integers) {
        const CosObject out = cos.NewArray(document, false);
        int i = 0;
        for (const double value : values)
            cos.ArrayPut(out, i++, integers ? cos.NewInteger(static_cast<long long>(value)) : cos.NewReal(value));
        return out;
    };
    cos.DictionaryPut(function, "FunctionType", cos.NewInteger(2));
    cos.DictionaryPut(function, "Domain", array({0, 1}, true));
    cos.DictionaryPut(function, "Range", array({0, 1, 0, 1, 0, 1, 0, 1}, false));
    cos.DictionaryPut(function, "C0", array({0, 0, 0, 0}, false));
    cos.DictionaryPut(function, "C1", array({FixedValue(fullTint[0]), FixedValue(fullTint[1]),
                                             FixedValue(fullTint[2]), FixedValue(fullTint[3])}, false));
    // An exponent of 1 makes the type 2 function a straight line from C0 to C1: a full tint with
    // 0.5 magenta gives 0.25 at tint 0.5.
    cos.DictionaryPut(function, "N", cos.NewReal(1));
    return function;
}

CosObject MakeAllTintFunction(Document document)
{
    const double full[4] = {1, 1, 1, 1};
    return MakeTintFunction(document, full);
}

ContentColour MakeProcessSpec(const CmykColour& colour)
{
    // A colour without a space of its own is DeviceCMYK.
    ContentColour spec;
    spec.values[0] = FixedValue(colour.GetCyan());
    spec.values[1] = FixedValue(colour.GetMagenta());
    spec.values[2] = FixedValue(colour.GetYellow());
    spec.values[3] = FixedValue(colour.GetBlack());
    return spec;
}

// A spot colour that the document has no space for yet gets one, its full tint falling back
// to the colour's process equivalent, so that its mark is drawn rather than lost. A name too
// long for a PDF name is refused once per document, with a message.
bool MakeSeparationSpec(const CmykColour& colour, ContentColour& spec)
{
    SeparationCache& cache = Engine().separationCache;
    const wxString name = colour.GetName();
    ColourSpace space = cache.Find(name);
    if (!space) {
        if (!FitsPdfName(name)) {
            // Refuse answers true while the message is still due; after that the colour is turned
            // down without one.
            if (cache.Refuse(name)) {
                wxString text = LangTextNaming("HOST/COLOURNAMETOOLONG", "%name", name);
                text.Replace("%max", wxString::Format("%zu", kMaxPdfNameBytes));
                ReportHostError(text);
            }
            return false;
        }
        CosObject function;
        if (name == kRegistration) {
            function = MakeAllTintFunction(Engine().outputDocument);
        } else {
            double full[4];
            FullTintOf(colour, full);
            function = MakeTintFunction(Engine().outputDocument, full);
        }
        space = MakeSeparationSpace(name, function);
        cache.Add(space, name);
        space = cache.Find(name);
    }
    spec = ContentColour();
    spec.space = space;
    // A spot colour carries its tint in the black component, and the separation's single value
    // goes in slot 0.
    spec.values[0] = FixedValue(colour.GetBlack());
    return true;
}

bool GetColourSpace(double lineWidth, const CmykColour& strokeColour, const CmykColour& fillColour,
                    GraphicState& state)
{
    state = GraphicState();
    bool available = true;
    if (fillColour.IsProcess())
        state.fill = MakeProcessSpec(fillColour);
    else
        available = MakeSeparationSpec(fillColour, state.fill) && available;
    // The call stands before the && so that the stroke is resolved, and its name reported if
    // refused, even when the fill has failed. A false result leaves state partly filled, so
    // callers must not draw with it.
    if (strokeColour.IsProcess())
        state.stroke = MakeProcessSpec(strokeColour);
    else
        available = MakeSeparationSpec(strokeColour, state.stroke) && available;
    state.lineWidth = lineWidth;
    state.miterLimit = 10;
    state.flatness = 1;
    return available;
}

bool OnColourSpaceResource(const CosObject& object, ResourceEnumContext& context)
{
    CosServices& cos = Cos();
    // Only an array that starts with the name Separation and a colourant name is cached; other
    // families are passed over without stopping the walk.
    if (!context.cache || cos.TypeOf(object) != kCosArray || cos.ArrayLength(object) <= 1)
        return true;
    const CosObject family = cos.ArrayGet(object, 0);
    if (cos.TypeOf(family) != kCosName || cos.NameValue(family) != "Separation" ||
        cos.TypeOf(cos.ArrayGet(object, 1)) != kCosName)
        return true;
    context.cache->AddFromArray(object, Engine().outputDocument);
    return true;
}

void CollectPageSeparations(Document source, int pageIndex)
{
    ResourceEnumContext context;
    context.cache = &Engine().separationCache;
    context.pageIndex = pageIndex;
    for (const PageResource& resource : Model().PageResources(source, pageIndex, pageIndex, "ColorSpace")) {
        if (!OnColourSpaceResource(resource.object, context))
            break;
    }
}

} // namespace PdfEngine
