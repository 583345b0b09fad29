/*
 * Gathers the resources of chosen kinds that drawing a page can reach, with the content streams
 * that draw with them. AddPage starts from the page's resources and its drawn annotations and
 * descends through forms, tiling patterns, Type 3 fonts and soft masks; sets of object ids and a
 * depth bound end loops. With a memo, an indirect dictionary or owner met a second time gets a
 * walk of its own, whose result is stored and merged into later walks that meet it. Walks share
 * the memo, so a result the depth bound has cut must stay out of it.
 */
#include "platform/pdfhost/pageresources.h"

#include <algorithm>

#include <qpdf/QPDFPageObjectHelper.hh>

namespace {

// Resources nested deeper than this are taken as a loop of a damaged file.
constexpr int kMaxFormDepth = 32;
constexpr long long kFlagHidden = 2;
constexpr long long kFlagPrint = 4;

QPDFObjectHandle DictionaryOf(QPDFObjectHandle object)
{
    return object.isStream() ? object.getDict() : object;
}

} // namespace

PageResourceWalk::PageResourceWalk(const std::vector<std::string>& kinds, Annotations annotations)
    : m_annotations(annotations)
{
    for (const std::string& kind : kinds) {
        m_kinds.push_back(Kind{"/" + kind, {}, {}});
    }
}

// The kinds come from the memo so that Merge can pair them with the stored lists by position.
PageResourceWalk::PageResourceWalk(PageResourceMemo& memo) : PageResourceWalk(memo.m_kinds, memo.m_annotations)
{
    m_memo = &memo;
}

void PageResourceWalk::AddPage(QPDFObjectHandle page)
{
    // The attribute may be inherited from the page tree; false asks qpdf not to copy a shared
    // dictionary, so pages keep the common object id that the memo goes by.
    QPDFObjectHandle resources = QPDFPageObjectHelper(page).getAttribute("/Resources", false);
    if (m_memo && resources.isIndirect() && resources.isDictionary() &&
        m_memo->MetBefore({resources.getObjGen(), false})) {
        AddBelow(resources, QPDFObjectHandle(), resources, 0);
    } else {
        AddResources(resources, 0);
    }
    QPDFObjectHandle contents = page.getKey("/Contents");
    if (contents.isStream()) {
        m_contents.push_back(contents);
    } else if (contents.isArray()) {
        for (QPDFObjectHandle stream : contents.aitems()) {
            if (stream.isStream()) {
                m_contents.push_back(stream);
            }
        }
    }
    AddAnnotations(page);
}

void PageResourceWalk::AddResources(QPDFObjectHandle resources, int depth)
{
    if (!resources.isDictionary()) {
        return;
    }
    if (depth > kMaxFormDepth) {
        // Marks the result as incomplete, which keeps it out of the memo.
        m_cut = true;
        return;
    }
    // Owners written inline are not walked once as indirect ones are: a shared dictionary
    // that they name again would be walked along every path to it, exponentially many.
    if (!FirstWalkAt(resources, depth)) {
        return;
    }
    m_deepest = std::max(m_deepest, depth);
    for (Kind& kind : m_kinds) {
        QPDFObjectHandle entries = resources.getKey(kind.key);
        if (!entries.isDictionary()) {
            continue;
        }
        for (const std::string& key : entries.getKeys()) {
            QPDFObjectHandle object = entries.getKey(key);
            if (FirstTime(kind, object)) {
                kind.found.emplace_back(key.substr(1), object);
            }
        }
    }
    AddOwnersIn(resources, "/XObject", depth);
    AddOwnersIn(resources, "/Pattern", depth);
    AddOwnersIn(resources, "/Font", depth);
    AddSoftMasks(resources, depth);
}

// The groups of soft masks are forms drawn like any other.
void PageResourceWalk::AddSoftMasks(QPDFObjectHandle resources, int depth)
{
    QPDFObjectHandle states = resources.getKey("/ExtGState");
    if (!states.isDictionary()) {
        return;
    }
    for (const std::string& key : states.getKeys()) {
        QPDFObjectHandle mask = states.getKey(key);
        // /SMask may also be the name /None, which leaves nothing to walk.
        mask = mask.isDictionary() ? mask.getKey("/SMask") : QPDFObjectHandle();
        if (mask.isDictionary()) {
            AddOwnerOfResources(mask.getKey("/G"), depth);
        }
    }
}

void PageResourceWalk::AddOwnersIn(QPDFObjectHandle resources, const std::string& kind, int depth)
{
    QPDFObjectHandle entries = resources.getKey(kind);
    if (!entries.isDictionary() || !FirstWalkAt(entries, depth)) {
        return;
    }
    for (const std::string& key : entries.getKeys()) {
        AddOwnerOfResources(entries.getKey(key), depth);
    }
}

void PageResourceWalk::AddOwnerOfResources(QPDFObjectHandle owner, int depth)
{
    // Forms, tiling patterns and Type 3 fonts hold resources; images and shadings none.
    QPDFObjectHandle resources = DictionaryOf(owner).getKey("/Resources");
    // Images leave here, before AddContents, so their data is not listed as drawing content.
    if (!resources.isDictionary()) {
        return;
    }
    // Ends a form that draws itself, and enters a shared one once per walk.
    if (owner.isIndirect() && !m_walkedOwners.insert(owner.getObjGen()).second) {
        return;
    }
    if (m_memo && owner.isIndirect() && m_memo->MetBefore({owner.getObjGen(), true})) {
        AddBelow(owner, owner, resources, depth + 1);
        return;
    }
    AddContents(owner);
    AddResources(resources, depth + 1);
}

// Takes what lies below an object from the memo, or walks it and stores the result. An
// uninitialized owner stands for a page's resource dictionary, which has no content streams of its
// own to add.
void PageResourceWalk::AddBelow(QPDFObjectHandle object, QPDFObjectHandle owner, QPDFObjectHandle resources,
                                int depth)
{
    const PageResourceMemo::Key id{object.getObjGen(), owner.isInitialized()};
    const auto known = m_memo->m_below.find(id);
    // Kept only when the depth bound left nothing out; here it must not cut it either.
    if (known != m_memo->m_below.end() && depth + known->second.height <= kMaxFormDepth) {
        // With a height of 5, a meeting at depth 27 reaches 32 and is merged; at 28 it would reach
        // 33, so it is walked again and cut there.
        Merge(known->second);
        m_deepest = std::max(m_deepest, depth + known->second.height);
        return;
    }
    const auto walkHere = [&](PageResourceWalk& walk) {
        if (owner.isInitialized()) {
            walk.AddContents(owner);
        }
        walk.AddResources(resources, depth);
    };
    // An id already being walked further up means a loop: it continues in the current walk, whose
    // own sets end it.
    if (!m_memo->m_walking.insert(id).second) {
        walkHere(*this);
        return;
    }
    // Begins with empty sets, since a stored result must not lack what the current walk happened
    // to find earlier.
    PageResourceWalk below(*m_memo);
    if (owner.isInitialized()) {
        // If A draws B and B draws A, the walk of B takes in A and then stops, finding B already
        // entered.
        below.m_walkedOwners.insert(id.first);
    }
    below.m_deepest = depth;
    try {
        walkHere(below);
    } catch (...) {
        // Left behind, the id would make later meetings look like a loop, and they would store
        // nothing.
        m_memo->m_walking.erase(id);
        throw;
    }
    m_memo->m_walking.erase(id);
    Below found;
    for (Kind& kind : below.m_kinds) {
        found.found.push_back(std::move(kind.found));
    }
    found.contents = std::move(below.m_contents);
    // Relative to the start, so that it holds at other depths: a walk from 3 down to 7 has height
    // 4.
    found.height = below.m_deepest - depth;
    Merge(found);
    m_deepest = std::max(m_deepest, below.m_deepest);
    // The cut passes upward, so enclosing results are not stored either.
    m_cut = m_cut || below.m_cut;
    if (!below.m_cut) {
        m_memo->m_below[id] = std::move(found);
    }
}

void PageResourceWalk::Merge(const Below& below)
{
    for (std::size_t k = 0; k < m_kinds.size(); ++k) {
        for (const auto& [name, object] : below.found[k]) {
            if (FirstTime(m_kinds[k], object)) {
                m_kinds[k].found.emplace_back(name, object);
            }
        }
    }
    // Streams are not compared: one that lies in two merged results is listed twice.
    m_contents.insert(m_contents.end(), below.contents.begin(), below.contents.end());
}

// A form or tiling pattern is itself the content stream; a Type 3 font is a dictionary with one
// stream per glyph.
void PageResourceWalk::AddContents(QPDFObjectHandle owner)
{
    if (owner.isStream()) {
        m_contents.push_back(owner);
        return;
    }
    QPDFObjectHandle glyphs = owner.getKey("/CharProcs");
    if (!glyphs.isDictionary()) {
        return;
    }
    for (const std::string& key : glyphs.getKeys()) {
        if (glyphs.getKey(key).isStream()) {
            m_contents.push_back(glyphs.getKey(key));
        }
    }
}

// What the page's annotations draw: their normal appearance, whatever its state.
void PageResourceWalk::AddAnnotations(QPDFObjectHandle page)
{
    QPDFObjectHandle annotations = page.getKey("/Annots");
    if (!annotations.isArray()) {
        return;
    }
    for (QPDFObjectHandle annotation : annotations.aitems()) {
        if (!annotation.isDictionary() || !IsDrawn(annotation)) {
            continue;
        }
        QPDFObjectHandle appearance = annotation.getKey("/AP");
        appearance = appearance.isDictionary() ? appearance.getKey("/N") : QPDFObjectHandle();
        if (appearance.isStream()) {
            AddOwnerOfResources(appearance, 0);
        } else if (appearance.isDictionary()) {
            for (const std::string& state : appearance.getKeys()) {
                AddOwnerOfResources(appearance.getKey(state), 0);
            }
        }
    }
}

// Hidden wins over print: flags of 4 are drawn in either mode, 6 in neither. Without /F the
// annotation counts only for kShown.
bool PageResourceWalk::IsDrawn(QPDFObjectHandle annotation) const
{
    QPDFObjectHandle flags = annotation.getKey("/F");
    const long long value = flags.isInteger() ? flags.getIntValue() : 0;
    if ((value & kFlagHidden) != 0) {
        return false;
    }
    return m_annotations == Annotations::kShown || (value & kFlagPrint) != 0;
}

// Also true when the dictionary comes up at a shallower depth, where the bound leaves more room
// below it. Recorded at 5, it is refused at 5 or 7, but walked again at 3, which becomes the new
// record.
bool PageResourceWalk::FirstWalkAt(QPDFObjectHandle dictionary, int depth)
{
    if (!dictionary.isIndirect()) {
        return true;
    }
    const auto [at, added] = m_walkedAt.emplace(dictionary.getObjGen(), depth);
    if (added) {
        return true;
    }
    if (at->second <= depth) {
        return false;
    }
    at->second = depth;
    return true;
}

// Inline objects have no id to compare, so they count as new at each meeting.
bool PageResourceWalk::FirstTime(Kind& kind, QPDFObjectHandle object)
{
    return !object.isIndirect() || kind.seen.insert(object.getObjGen()).second;
}

// Asking records the key: the first call answers false, later ones true. What is met just once is
// thus spared a separate walk and a stored result.
bool PageResourceMemo::MetBefore(const Key& key)
{
    return m_below.count(key) != 0 || !m_met.insert(key).second;
}
