/*
 * Adds a page's printable annotations to the form that holds the page's content.
 * DrawPrintedAnnotations first lets PrintedAppearances collect the appearance stream, placement
 * and optional content of the annotations that print, then copies them through the copier and
 * writes a new content stream that draws them by name after the page's own content. Annotations
 * are drawn in array order, so later ones lie on top. One without a usable flag, box or appearance
 * is skipped and the rest are still drawn.
 */
#include "host/annotationappearances.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "host/coscopier.h"
#include "host/enginestate.h"

namespace {

constexpr long long kFlagHidden = 2;
constexpr long long kFlagPrint = 4;
// Annotations beyond this many on one page are taken as a damaged file.
constexpr int kMaxAnnotations = 10000;

struct PrintedAppearance {
    CosObject stream;
    CosObject optionalContent; // the annotation's /OC, or null
    PdfMatrix placement;       // the appearance's box onto the annotation's rectangle
};

bool IsNumber(CosServices& cos, const CosObject& object)
{
    const CosType type = cos.TypeOf(object);
    return type == kCosInteger || type == kCosFixed;
}

// The corners may come in any order: [100 50 10 20] becomes 10, 20, 100, 50. On failure the box is
// left untouched.
bool ReadBox(CosServices& cos, const CosObject& array, PdfBox& box)
{
    if (cos.TypeOf(array) != kCosArray || cos.ArrayLength(array) != 4)
        return false;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        const CosObject item = cos.ArrayGet(array, i);
        // The value is read inside the condition, and only once the item is known to be a number.
        if (!IsNumber(cos, item) || !std::isfinite(v[i] = cos.NumberValue(item)))
            return false;
    }
    box = PdfBox{std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]), std::max(v[1], v[3])};
    return true;
}

// One bad element discards the whole array for the default matrix, so a missing or damaged matrix
// does not by itself drop the annotation.
PdfMatrix ReadMatrix(CosServices& cos, const CosObject& array)
{
    if (cos.TypeOf(array) != kCosArray || cos.ArrayLength(array) != 6)
        return PdfMatrix{};
    double v[6];
    for (int i = 0; i < 6; ++i) {
        const CosObject item = cos.ArrayGet(array, i);
        if (!IsNumber(cos, item) || !std::isfinite(v[i] = cos.NumberValue(item)))
            return PdfMatrix{};
    }
    return PdfMatrix{v[0], v[1], v[2], v[3], v[4], v[5]};
}

// The normal appearance: the stream itself, or the one of the annotation's state.
CosObject NormalAppearance(CosServices& cos, const CosObject& annotation)
{
    const CosObject normal = cos.DictionaryGet(cos.DictionaryGet(annotation, "AP"), "N");
    if (cos.TypeOf(normal) == kCosStream)
        return normal;
    // The entry may instead be a dictionary with one stream per state, as for a check box, where
    // /AS names the current one. With no stream under that name the result is empty and the
    // annotation is skipped.
    const CosObject state = cos.DictionaryGet(annotation, "AS");
    if (cos.TypeOf(normal) != kCosDictionary || cos.TypeOf(state) != kCosName)
        return CosObject();
    const CosObject chosen = cos.DictionaryGet(normal, cos.NameValue(state));
    return cos.TypeOf(chosen) == kCosStream ? chosen : CosObject();
}

// Missing or non-integer flags count as not printed. A value of 4 prints; 6 does not, since the
// Hidden bit is set as well.
bool IsPrinted(CosServices& cos, const CosObject& annotation)
{
    const CosObject flags = cos.DictionaryGet(annotation, "F");
    if (cos.TypeOf(flags) != kCosInteger)
        return false;
    const long long value = cos.IntegerValue(flags);
    return (value & kFlagPrint) != 0 && (value & kFlagHidden) == 0;
}

// Maps the appearance's box, as its own matrix turns it, onto the rectangle.
bool Placement(CosServices& cos, const CosObject& annotation, const CosObject& stream, PdfMatrix& placement)
{
    PdfBox rect;
    PdfBox bbox;
    const CosObject dictionary = cos.StreamDictionary(stream);
    if (!ReadBox(cos, cos.DictionaryGet(annotation, "Rect"), rect) ||
        !ReadBox(cos, cos.DictionaryGet(dictionary, "BBox"), bbox))
        return false;
    // The box is measured after the form's own matrix because Do applies that matrix too, before
    // the placement; measuring the bare box would misplace a rotated appearance.
    const PdfBox shown = TransformBox(ReadMatrix(cos, cos.DictionaryGet(dictionary, "Matrix")), bbox);
    const double width = shown.right - shown.left;
    const double height = shown.top - shown.bottom;
    // Guards the divisions below; written as negated comparisons so that NaN is refused too.
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
        return false;
    const double sx = (rect.right - rect.left) / width;
    const double sy = (rect.top - rect.bottom) / height;
    // If the shown box runs from x 10 to 60 and the rectangle from 100 to 200, sx is 2 and the
    // shift 100 - 10 * 2 = 80: 10 lands on 100 and 60 on 200.
    placement = PdfMatrix{sx, 0, 0, sy, rect.left - shown.left * sx, rect.bottom - shown.bottom * sy};
    return true;
}

std::vector<PrintedAppearance> PrintedAppearances(CosServices& cos, const CosObject& pageObject)
{
    std::vector<PrintedAppearance> found;
    const CosObject annotations = cos.DictionaryGet(pageObject, "Annots");
    if (cos.TypeOf(annotations) != kCosArray)
        return found;
    const int count = std::min(cos.ArrayLength(annotations), kMaxAnnotations);
    for (int i = 0; i < count; ++i) {
        const CosObject annotation = cos.ArrayGet(annotations, i);
        if (cos.TypeOf(annotation) != kCosDictionary || !IsPrinted(cos, annotation))
            continue;
        PrintedAppearance appearance;
        appearance.stream = NormalAppearance(cos, annotation);
        // The empty check comes first because Placement reads the stream's dictionary.
        if (appearance.stream.IsEmpty() || !Placement(cos, annotation, appearance.stream, appearance.placement))
            continue;
        appearance.optionalContent = cos.DictionaryGet(annotation, "OC");
        found.push_back(appearance);
    }
    return found;
}

// A new direct dictionary holding the entries of the given one (none when it is none).
CosObject ShallowCopy(CosServices& cos, const CosObject& dictionary, Document document)
{
    const CosObject copy = cos.NewDictionary(document, false);
    if (cos.TypeOf(dictionary) != kCosDictionary)
        return copy;
    for (const std::string& key : cos.DictionaryKeys(dictionary))
        cos.DictionaryPut(copy, key, cos.DictionaryGet(dictionary, key));
    return copy;
}

// A name that the dictionary does not hold yet.
std::string FreeName(CosServices& cos, const CosObject& dictionary, const char* stem, int& next)
{
    // The counter belongs to the caller and moves past each name tried: if the name with 0 is
    // taken, the one with 1 is returned and the next search starts at 2.
    for (;;) {
        const std::string name = stem + std::to_string(next++);
        if (!cos.DictionaryKnown(dictionary, name))
            return name;
    }
}

// Fixed notation, because PDF numbers have no exponent form. Trailing zeros go first, then a bare
// point: 2.500000 gives 2.5 and 3.000000 gives 3. A tiny negative value would end as -0 and is
// written as 0.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", value);
    std::string number(text);
    number.erase(number.find_last_not_of('0') + 1);
    if (number.back() == '.')
        number.pop_back();
    return number == "-0" ? "0" : number;
}

std::string MatrixOperator(const PdfMatrix& m)
{
    // h and v are the translation, which cm takes as its last two operands.
    return Number(m.a) + " " + Number(m.b) + " " + Number(m.c) + " " + Number(m.d) + " " + Number(m.h) + " " +
           Number(m.v) + " cm";
}

} // namespace

namespace PdfEngine {

void DrawPrintedAnnotations(const CosObject& pageObject, CosCopier& copier, CosObject& form, CosObject& resources)
{
    CosServices& cos = Cos();
    const std::vector<PrintedAppearance> appearances = PrintedAppearances(cos, pageObject);
    // Leaving before anything is built keeps the caller's form and resources as they were.
    if (appearances.empty() || form.IsEmpty() || resources.IsEmpty())
        return;
    const Document output = Engine().outputDocument;
    const CosObject newResources = ShallowCopy(cos, resources, output);
    // The inner dictionaries need copies of their own: with only the outer one copied, the new
    // names would end up in the page's own XObject and Properties dictionaries.
    const CosObject xobjects = ShallowCopy(cos, cos.DictionaryGet(resources, "XObject"), output);
    const CosObject properties = ShallowCopy(cos, cos.DictionaryGet(resources, "Properties"), output);
    // The page's own drawing may leave its graphics state changed: it stays inside q ... Q.
    std::string data = "q\n" + cos.StreamData(form, true) + "\nQ\n";
    int nextForm = 0;
    int nextGroup = 0;
    bool hasGroups = false;
    for (const PrintedAppearance& appearance : appearances) {
        const CosObject copy = copier.Copy(appearance.stream, true);
        const CosObject dictionary = cos.StreamDictionary(copy);
        // Do recognizes a form by its Subtype, so both entries are set whatever the appearance
        // stream came with.
        cos.DictionaryPut(dictionary, "Type", cos.NewName("XObject"));
        cos.DictionaryPut(dictionary, "Subtype", cos.NewName("Form"));
        const std::string name = FreeName(cos, xobjects, "TrvAnnot", nextForm);
        cos.DictionaryPut(xobjects, name, copy);
        // Each appearance gets its own q ... Q, since cm adds to the current matrix and would
        // otherwise shift all that follow. A piece reads like "q 2 0 0 1 80 200 cm /TrvAnnot0 Do
        // Q".
        const std::string draw = "q " + MatrixOperator(appearance.placement) + " /" + name + " Do Q\n";
        const CosType groupType = cos.TypeOf(appearance.optionalContent);
        // Without an optional content dictionary the appearance is drawn unconditionally.
        if (groupType != kCosDictionary) {
            data += draw;
            continue;
        }
        const std::string group = FreeName(cos, properties, "TrvOC", nextGroup);
        cos.DictionaryPut(properties, group, copier.Copy(appearance.optionalContent, true));
        hasGroups = true;
        // The marked content ties the drawing to its layer, so it shows only when the layer does;
        // BDC finds the group by its name in Properties.
        data += "/OC /" + group + " BDC\n" + draw + "EMC\n";
    }
    cos.DictionaryPut(newResources, "XObject", xobjects);
    // With no group added, the entry that ShallowCopy carried over, if there was one, stays as it
    // is.
    if (hasGroups)
        cos.DictionaryPut(newResources, "Properties", properties);
    // The new stream starts with an empty dictionary: nothing from the old form's dictionary comes
    // along. Both of the caller's objects are replaced together, because the new content uses
    // names that only the new resources hold.
    form = cos.NewStream(output, cos.NewDictionary(output, false), data, false);
    resources = newResources;
}

} // namespace PdfEngine
