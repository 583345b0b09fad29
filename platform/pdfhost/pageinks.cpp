/*
 * Lists the inks a page can print with, each with an RGB colour for display. CollectPageInks walks
 * the page's resources and passes the colour spaces it finds to an InkCollector, which unwraps
 * nested spaces and adds each new colourant once, after the four process inks. A colourant's
 * display colour comes from running its tint transform at full tint and converting the result from
 * the alternate space to RGB. What cannot be evaluated yields nullopt on the way up and ends as
 * neutral grey, so an odd file still gets its inks listed. An optional memo lets pages with the
 * same resources reuse the last result.
 */
#include "platform/pdfhost/pageinks.h"

#include <algorithm>
#include <cmath>

#include <qpdf/QPDFPageObjectHelper.hh>


namespace {

// What an ink walk finds, in this order.
enum : std::size_t { kSpaces, kXObjects, kShadings };

// The order must match the enum above, whose values are the indexes passed to walk.Found.
std::vector<std::string> InkKinds()
{
    return {"ColorSpace", "XObject", "Shading"};
}

// A spot colour whose alternate cannot be evaluated is shown in a neutral grey.
constexpr std::uint8_t kUnknownGrey = 128;
// Bounds the recursion through functions and through colour spaces alike, since a file can make
// either refer back to itself.
constexpr int kMaxNesting = 8;

// Maps 0..1 to 0..255 with rounding, so 0.5 gives 128; values outside the range are clamped first,
// as a function in a file may return them.
std::uint8_t Byte(double value)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

std::vector<double> Numbers(QPDFObjectHandle array)
{
    std::vector<double> values;
    if (!array.isArray()) {
        return values;
    }
    for (int i = 0; i < array.getArrayNItems(); ++i) {
        QPDFObjectHandle item = array.getArrayItem(i);
        // An item that is not a number becomes 0 instead of being dropped, so the later items keep
        // their positions.
        values.push_back(item.isNumber() ? item.getNumericValue() : 0.0);
    }
    return values;
}

// A function may be a bare dictionary or a stream with its entries in the stream's dictionary;
// callers read both the same way.
QPDFObjectHandle FunctionDictionary(QPDFObjectHandle function)
{
    return function.isStream() ? function.getDict() : function;
}

// Declared ahead because stitching functions and Evaluate call each other.
std::optional<std::vector<double>> Evaluate(QPDFObjectHandle function, const std::vector<double>& in, int depth);

// Type 2: C0 + x^N (C1 - C0), one input.
std::optional<std::vector<double>> EvaluateExponential(QPDFObjectHandle dict, double x)
{
    std::vector<double> c0 = Numbers(dict.getKey("/C0"));
    std::vector<double> c1 = Numbers(dict.getKey("/C1"));
    // The defaults apply only when the key is absent. An entry that is present but unusable stays
    // empty and fails the size check here or the component check in DisplayColourOf.
    if (c0.empty() && !dict.hasKey("/C0")) c0 = {0.0};
    if (c1.empty() && !dict.hasKey("/C1")) c1 = {1.0};
    QPDFObjectHandle n = dict.getKey("/N");
    if (c0.size() != c1.size() || !n.isNumber()) {
        return std::nullopt;
    }
    const double t = std::pow(x, n.getNumericValue());
    std::vector<double> out;
    for (std::size_t i = 0; i < c0.size(); ++i) {
        // With C0 0.2, C1 1.0, N 2 and x 0.5, t is 0.25 and the result is 0.2 + 0.25 * 0.8 = 0.4.
        out.push_back(c0[i] + t * (c1[i] - c0[i]));
    }
    return out;
}

// Type 3: the subfunction whose interval holds x, with x encoded into its domain.
std::optional<std::vector<double>> EvaluateStitching(QPDFObjectHandle dict, double x, int depth)
{
    QPDFObjectHandle functions = dict.getKey("/Functions");
    const std::vector<double> domain = Numbers(dict.getKey("/Domain"));
    const std::vector<double> bounds = Numbers(dict.getKey("/Bounds"));
    const std::vector<double> encode = Numbers(dict.getKey("/Encode"));
    const int k = functions.isArray() ? functions.getArrayNItems() : 0;
    // k subfunctions need k - 1 bounds between them and a pair of encode values each; the indexing
    // below relies on these sizes.
    if (k == 0 || domain.size() < 2 || static_cast<int>(bounds.size()) != k - 1 ||
        static_cast<int>(encode.size()) != 2 * k) {
        return std::nullopt;
    }
    int i = 0;
    // An x equal to a bound belongs to the interval above it, and the last interval takes
    // everything that remains.
    while (i < k - 1 && x >= bounds[i]) {
        ++i;
    }
    const double low = i == 0 ? domain[0] : bounds[i - 1];
    const double high = i == k - 1 ? domain[1] : bounds[i];
    const double e0 = encode[2 * i];
    const double e1 = encode[2 * i + 1];
    // With domain 0 1, one bound 0.5 and encode 0 1 0 1, x = 0.75 falls into the second interval,
    // 0.5 to 1, and maps to 0.5. An interval of zero width takes e0, which avoids dividing by
    // zero.
    const double mapped = high == low ? e0 : e0 + (x - low) * (e1 - e0) / (high - low);
    return Evaluate(functions.getArrayItem(i), {mapped}, depth + 1);
}

std::optional<std::vector<double>> Evaluate(QPDFObjectHandle function, const std::vector<double>& in, int depth)
{
    if (depth > kMaxNesting) {
        return std::nullopt;
    }
    QPDFObjectHandle dict = FunctionDictionary(function);
    if (!dict.isDictionary() || !dict.getKey("/FunctionType").isInteger()) {
        return std::nullopt;
    }
    const long long type = dict.getKey("/FunctionType").getIntValue();
    if (type == 2 && in.size() == 1) {
        return EvaluateExponential(dict, in[0]);
    }
    if (type == 3 && in.size() == 1) {
        return EvaluateStitching(dict, in[0], depth);
    }
    // Other function types, and inputs of more than one value, are not evaluated; the ink keeps
    // its grey.
    return std::nullopt;
}

// Components of the alternate space: 1 grey, 3 RGB, 4 CMYK; 0 for one we do not evaluate.
int ComponentsOf(QPDFObjectHandle space)
{
    const std::string name = space.isName() ? space.getName()
                             : space.isArray() && space.getArrayNItems() > 0 && space.getArrayItem(0).isName()
                                 ? space.getArrayItem(0).getName()
                                 : std::string();
    if (name == "/DeviceGray" || name == "/CalGray" || name == "/G") return 1;
    if (name == "/DeviceRGB" || name == "/CalRGB" || name == "/RGB") return 3;
    if (name == "/DeviceCMYK" || name == "/CMYK") return 4;
    if (name == "/ICCBased" && space.getArrayNItems() > 1) {
        QPDFObjectHandle stream = space.getArrayItem(1);
        QPDFObjectHandle n = stream.isStream() ? stream.getDict().getKey("/N") : QPDFObjectHandle::newNull();
        return n.isInteger() ? static_cast<int>(n.getIntValue()) : 0;
    }
    return 0;
}

bool IsProcessName(const wxString& name)
{
    return name == "Cyan" || name == "Magenta" || name == "Yellow" || name == "Black";
}

class InkCollector {
public:
    // The process inks come first, so the list is not empty even for a page without colour spaces,
    // and a spot colour named "black" counts as a duplicate of Black.
    InkCollector()
    {
        Add({"Cyan", true, 0, 255, 255});
        Add({"Magenta", true, 255, 0, 255});
        Add({"Yellow", true, 255, 255, 0});
        Add({"Black", true, 0, 0, 0});
    }

    // Only array spaces can name colourants, so plain names such as /DeviceRGB and null objects
    // are passed over. Indexed and Pattern spaces hold their base space in element 1, which may in
    // turn be a Separation or DeviceN.
    void AddSpace(QPDFObjectHandle space, int depth)
    {
        if (depth > kMaxNesting || !space.isArray() || space.getArrayNItems() < 2 || !space.getArrayItem(0).isName()) {
            return;
        }
        const std::string family = space.getArrayItem(0).getName();
        if (family == "/Separation" && space.getArrayNItems() >= 4) {
            AddColourant(space.getArrayItem(1), space.getArrayItem(2), space.getArrayItem(3), {1.0});
        } else if (family == "/DeviceN" && space.getArrayNItems() >= 4) {
            AddDeviceN(space);
        } else if (family == "/Indexed" || family == "/Pattern") {
            AddSpace(space.getArrayItem(1), depth + 1);
        }
    }

    std::vector<PageInk> Take() { return std::move(m_inks); }

private:
    void AddDeviceN(QPDFObjectHandle space)
    {
        QPDFObjectHandle names = space.getArrayItem(1);
        if (!names.isArray()) {
            return;
        }
        const int n = names.getArrayNItems();
        for (int i = 0; i < n; ++i) {
            // Each colourant is tried alone at full tint: the second of three gets {0, 1, 0}.
            // DisplayColourOf evaluates single tints only, so with two or more names the inks stay
            // grey.
            std::vector<double> tints(n, 0.0);
            tints[i] = 1.0;
            AddColourant(names.getArrayItem(i), space.getArrayItem(2), space.getArrayItem(3), tints);
        }
    }

    void AddColourant(QPDFObjectHandle nameObject, QPDFObjectHandle alternate, QPDFObjectHandle tint,
                      const std::vector<double>& tints)
    {
        if (!nameObject.isName()) {
            return;
        }
        // The name object includes its leading slash, which is cut off here.
        const wxString name = wxString::FromUTF8(nameObject.getName().substr(1));
        // All and None are reserved colourant names, not inks of their own. For a repeated name
        // the first definition found sets the colour.
        if (name.empty() || name == "All" || name == "None" || Has(name)) {
            return;
        }
        PageInk ink{name, IsProcessName(name), kUnknownGrey, kUnknownGrey, kUnknownGrey};
        if (const std::optional<PageInk> colour = DisplayColourOf(alternate, tint, tints)) {
            ink.red = colour->red;
            ink.green = colour->green;
            ink.blue = colour->blue;
        }
        Add(ink);
    }

    bool Has(const wxString& name) const
    {
        // Case is ignored, so "Gold" and "GOLD" make one ink.
        return std::any_of(m_inks.begin(), m_inks.end(),
                           [&](const PageInk& ink) { return ink.name.CmpNoCase(name) == 0; });
    }

    void Add(const PageInk& ink) { m_inks.push_back(ink); }

    std::vector<PageInk> m_inks;
};

} // namespace

// Fills in only the colour of the returned ink; AddColourant copies the three channels into an ink
// that has the name.
std::optional<PageInk> DisplayColourOf(QPDFObjectHandle alternate, QPDFObjectHandle tintTransform,
                                       const std::vector<double>& tints)
{
    const int components = ComponentsOf(alternate);
    if (components == 0) {
        return std::nullopt;
    }
    std::optional<std::vector<double>> values;
    if (tints.size() == 1) {
        values = Evaluate(tintTransform, tints, 0);
    }
    // The function must yield exactly as many values as the alternate space has components, or the
    // indexes below would not fit.
    if (!values || static_cast<int>(values->size()) != components) {
        return std::nullopt;
    }
    const std::vector<double>& v = *values;
    PageInk ink;
    if (components == 1) {
        ink.red = ink.green = ink.blue = Byte(v[0]);
    } else if (components == 3) {
        ink.red = Byte(v[0]);
        ink.green = Byte(v[1]);
        ink.blue = Byte(v[2]);
    } else {
        // Black darkens what the other inks leave: values 0, 1, 1, 0.5 give k = 0.5, so red is 128
        // and green and blue are 0.
        const double k = 1.0 - std::clamp(v[3], 0.0, 1.0);
        ink.red = Byte((1.0 - std::clamp(v[0], 0.0, 1.0)) * k);
        ink.green = Byte((1.0 - std::clamp(v[1], 0.0, 1.0)) * k);
        ink.blue = Byte((1.0 - std::clamp(v[2], 0.0, 1.0)) * k);
    }
    return ink;
}

// Built with the same kinds as a walk without a memo, so the indexes into Found mean the same in
// both cases.
PageInkMemo::PageInkMemo() : m_below(InkKinds())
{
}

std::vector<PageInk> CollectPageInks(QPDFObjectHandle page, PageInkMemo* memo)
{
    // Without annotations a page prints what its resources hold, so pages that share them share
    // their inks.
    QPDFObjectHandle resources = QPDFPageObjectHelper(page).getAttribute("/Resources", false);
    QPDFObjectHandle annotations = page.getKey("/Annots");
    // Reuse needs an indirect dictionary, as the object number is what identifies it. That number
    // is unique only within one file, so a memo must not be shared between files.
    const bool byResources = memo && resources.isIndirect() && resources.isDictionary() &&
                             (!annotations.isArray() || annotations.getArrayNItems() == 0);
    // Empty m_lastInks means nothing is stored yet, because a collected list holds at least the
    // process inks. Only the latest resources are remembered, which serves runs of pages sharing
    // them.
    if (byResources && !memo->m_lastInks.empty() && memo->m_lastResources == resources.getObjGen()) {
        return memo->m_lastInks;
    }
    InkCollector collector;
    // One walk: every page is read when its file is added, and each walk goes through all the
    // page's forms, patterns and fonts, or takes them from the memo.
    PageResourceWalk walk = memo ? PageResourceWalk(memo->m_below) : PageResourceWalk(InkKinds());
    walk.AddPage(page);
    for (const auto& [name, space] : walk.Found(kSpaces)) {
        collector.AddSpace(space, 0);
    }
    for (const std::size_t kind : {kXObjects, kShadings}) {
        for (auto [name, object] : walk.Found(kind)) {
            QPDFObjectHandle dict = object.isStream() ? object.getDict() : object;
            if (dict.isDictionary()) {
                // Images and shadings name their space directly in their own dictionary, so it
                // need not appear among the ColorSpace resources. A missing key gives null, which
                // AddSpace ignores.
                collector.AddSpace(dict.getKey("/ColorSpace"), 0);
            }
        }
    }
    std::vector<PageInk> inks = collector.Take();
    if (byResources) {
        memo->m_lastResources = resources.getObjGen();
        memo->m_lastInks = inks;
    }
    return inks;
}
