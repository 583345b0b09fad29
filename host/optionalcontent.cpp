/*
 * Carries the layers of a placed page into the output document. CarryOptionalContent gathers the
 * optional content groups that the page's property resources, XObjects and annotations name, has
 * the copier copy them, and registers the copies in the output's OCProperties with their default
 * visibility and automatic states. Object identity decides whether two groups are the same, so
 * source groups are looked up in source arrays and copies in output arrays. The output's entries
 * are made on demand, after the page is known to have groups.
 */
#include "host/optionalcontent.h"

#include <algorithm>
#include <string>
#include <vector>

#include "host/coscopier.h"
#include "host/enginestate.h"

namespace {

// Membership expressions nested deeper than this, or longer, are taken as a damaged file.
constexpr int kMaxDepth = 16;
// The cap cuts a walk short without an error: entries from index 10000 on are ignored.
constexpr int kMaxItems = 10000;

bool IsNamed(CosServices& cos, const CosObject& dictionary, const char* key, const char* name)
{
    const CosObject value = cos.DictionaryGet(dictionary, key);
    return cos.TypeOf(value) == kCosName && cos.NameValue(value) == name;
}

bool Contains(CosServices& cos, const std::vector<CosObject>& objects, const CosObject& object)
{
    // Identity is compared, not content: two groups with the same name stay two layers.
    return std::any_of(objects.begin(), objects.end(),
                       [&](const CosObject& other) { return cos.IsSameObject(other, object); });
}

bool InArray(CosServices& cos, const CosObject& array, const CosObject& object)
{
    if (cos.TypeOf(array) != kCosArray)
        return false;
    const int count = std::min(cos.ArrayLength(array), kMaxItems);
    for (int i = 0; i < count; ++i) {
        if (cos.IsSameObject(cos.ArrayGet(array, i), object))
            return true;
    }
    return false;
}

void Append(CosServices& cos, const CosObject& array, const CosObject& object)
{
    cos.ArrayPut(array, cos.ArrayLength(array), object);
}

// The groups an /OC value names: a group itself, or those of a membership dictionary.
void CollectGroups(CosServices& cos, const CosObject& object, std::vector<CosObject>& groups, int depth)
{
    // The depth limit also ends the walk through a membership dictionary that refers back to
    // itself.
    if (depth > kMaxDepth)
        return;
    const CosType type = cos.TypeOf(object);
    // Elements that are neither arrays nor dictionaries are skipped further down, which drops the
    // operator names of an expression: [Or, A, [Not, B]] yields A and B.
    if (type == kCosArray) {
        const int count = std::min(cos.ArrayLength(object), kMaxItems);
        for (int i = 0; i < count; ++i)
            CollectGroups(cos, cos.ArrayGet(object, i), groups, depth + 1);
        return;
    }
    if (type != kCosDictionary)
        return;
    if (IsNamed(cos, object, "Type", "OCG")) {
        if (!Contains(cos, groups, object))
            groups.push_back(object);
    } else if (IsNamed(cos, object, "Type", "OCMD")) {
        // OCGs may hold one group or an array of them; the recursion takes either.
        CollectGroups(cos, cos.DictionaryGet(object, "OCGs"), groups, depth + 1);
        CollectGroups(cos, cos.DictionaryGet(object, "VE"), groups, depth + 1);
    }
}

CosObject DictionaryOf(CosServices& cos, const CosObject& object)
{
    // An XObject is a stream, and its OC entry sits in the stream's dictionary.
    return cos.TypeOf(object) == kCosStream ? cos.StreamDictionary(object) : object;
}

std::vector<CosObject> GroupsOfPage(CosServices& cos, Page page)
{
    PdfModelServices& model = PdfEngine::Model();
    const Document document = model.DocumentOfPage(page);
    const int index = model.PageIndex(page);
    std::vector<CosObject> groups;
    for (const PageResource& resource : model.PageResources(document, index, index, "Properties"))
        CollectGroups(cos, resource.object, groups, 0);
    for (const PageResource& resource : model.PageResources(document, index, index, "XObject"))
        CollectGroups(cos, cos.DictionaryGet(DictionaryOf(cos, resource.object), "OC"), groups, 0);
    const CosObject annotations = cos.DictionaryGet(model.PageObject(page), "Annots");
    if (cos.TypeOf(annotations) == kCosArray) {
        const int count = std::min(cos.ArrayLength(annotations), kMaxItems);
        for (int i = 0; i < count; ++i)
            CollectGroups(cos, cos.DictionaryGet(cos.ArrayGet(annotations, i), "OC"), groups, 0);
    }
    return groups;
}

// The entry of the dictionary, made as an empty array or dictionary when it has none.
CosObject Ensured(CosServices& cos, const CosObject& dictionary, const char* key, CosType type)
{
    CosObject value = cos.DictionaryGet(dictionary, key);
    // An entry of another type counts as missing and is replaced.
    if (cos.TypeOf(value) == type)
        return value;
    const Document output = PdfEngine::Engine().outputDocument;
    value = type == kCosArray ? cos.NewArray(output, false) : cos.NewDictionary(output, false);
    cos.DictionaryPut(dictionary, key, value);
    // The entry is read back so that callers append to the one the dictionary holds.
    return cos.DictionaryGet(dictionary, key);
}

// Hidden by default in the source's configuration.
bool IsOff(CosServices& cos, const CosObject& config, const CosObject& group)
{
    // With a base state of OFF a group is hidden unless ON lists it; with another base state, or
    // none, it is hidden only if OFF lists it.
    if (IsNamed(cos, config, "BaseState", "OFF"))
        return !InArray(cos, cos.DictionaryGet(config, "ON"), group);
    return InArray(cos, cos.DictionaryGet(config, "OFF"), group);
}

// The output's automatic-state entry for the event, made after the source's when missing.
CosObject AutoStateFor(CosServices& cos, CosCopier& copier, const CosObject& states, const CosObject& source)
{
    const std::string event = cos.NameValue(cos.DictionaryGet(source, "Event"));
    const int count = cos.ArrayLength(states);
    for (int i = 0; i < count; ++i) {
        const CosObject entry = cos.ArrayGet(states, i);
        // Entries are matched by event alone, so one Print entry gathers the groups of several
        // sources and keeps the category of the first.
        if (IsNamed(cos, entry, "Event", event.c_str()))
            return entry;
    }
    const CosObject entry = cos.NewDictionary(PdfEngine::Engine().outputDocument, false);
    cos.DictionaryPut(entry, "Event", cos.NewName(event));
    cos.DictionaryPut(entry, "Category", copier.Copy(cos.DictionaryGet(source, "Category"), false));
    cos.DictionaryPut(entry, "OCGs", cos.NewArray(PdfEngine::Engine().outputDocument, false));
    Append(cos, states, entry);
    // The count was taken before the append, so it is the index of the new entry.
    return cos.ArrayGet(states, count);
}

// The source's automatic states (viewing, printing, export) that name the group.
void CarryAutoStates(CosServices& cos, CosCopier& copier, const CosObject& config, const CosObject& group,
                     const CosObject& copy, const CosObject& outputConfig)
{
    const CosObject states = cos.DictionaryGet(config, "AS");
    if (cos.TypeOf(states) != kCosArray)
        return;
    const int count = std::min(cos.ArrayLength(states), kMaxItems);
    for (int i = 0; i < count; ++i) {
        const CosObject state = cos.ArrayGet(states, i);
        // The event must be a name because AutoStateFor reads it as one. The test for membership
        // uses the source's group, while its copy is what goes into the output's list.
        if (cos.TypeOf(state) != kCosDictionary || cos.TypeOf(cos.DictionaryGet(state, "Event")) != kCosName ||
            !InArray(cos, cos.DictionaryGet(state, "OCGs"), group))
            continue;
        const CosObject entry = AutoStateFor(cos, copier, Ensured(cos, outputConfig, "AS", kCosArray), state);
        Append(cos, Ensured(cos, entry, "OCGs", kCosArray), copy);
    }
}

} // namespace

namespace PdfEngine {

void CarryOptionalContent(Page page, CosCopier& copier)
{
    CosServices& cos = Cos();
    const Document source = Model().DocumentOfPage(page);
    const CosObject properties = cos.DictionaryGet(cos.DocumentCatalog(source), "OCProperties");
    if (cos.TypeOf(properties) != kCosDictionary)
        return;
    const std::vector<CosObject> groups = GroupsOfPage(cos, page);
    if (groups.empty())
        return;
    const CosObject config = cos.DictionaryGet(properties, "D");
    const CosObject output = Ensured(cos, cos.DocumentCatalog(Engine().outputDocument), "OCProperties", kCosDictionary);
    const CosObject outputGroups = Ensured(cos, output, "OCGs", kCosArray);
    const CosObject outputConfig = Ensured(cos, output, "D", kCosDictionary);
    for (const CosObject& group : groups) {
        const CosObject copy = copier.Copy(group, true);
        // A group that an earlier page brought is already listed. Skipping it keeps its first
        // state and avoids double entries; this relies on the copier giving the same copy for the
        // same group.
        if (InArray(cos, outputGroups, copy))
            continue;
        Append(cos, outputGroups, copy);
        // Order becomes a flat list in the order the groups are met; the source's own Order is not
        // read.
        Append(cos, Ensured(cos, outputConfig, "Order", kCosArray), copy);
        // The state is written out for each new group, because sources with different base states
        // meet in one output configuration: a group hidden only by its source's base state must be
        // named under OFF here.
        Append(cos, Ensured(cos, outputConfig, IsOff(cos, config, group) ? "OFF" : "ON", kCosArray), copy);
        CarryAutoStates(cos, copier, config, group, copy, outputConfig);
    }
}

} // namespace PdfEngine
