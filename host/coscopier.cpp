/*
 * Copies PDF objects recursively into a target document and answers repeated indirect objects from
 * a cache. Copy is the entry: it looks for a copy under way, then in the cache, and otherwise
 * calls DeepCopy, whose container methods call Copy again for their entries, or PlainCopy once the
 * step counter is past its budget. m_size gathers the estimated size of the object being copied,
 * which decides what the cache keeps. The services and the target must be set before the first
 * copy; Trim runs between forms and ReleaseAll at the end.
 */
#include "host/coscopier.h"

#include <iterator>

#include "foundation/langtext.h"

namespace {

constexpr int kCopyBudget = 300000;
constexpr int kImageCacheType = 100;
constexpr unsigned kMaxHits = 0xFFFF;
// Dictionaries of more entries are rarely met twice.
constexpr int kMaxSharedEntries = 16;
// Past this many, known dictionaries are still shared but new ones are not remembered.
constexpr std::size_t kMaxSharedResources = 1024;

int g_copyCounter = 0;

// An image hit three times has the word 100 << 16 | 3 = 6553603: the upper half gives back 100,
// the lower half 3.
int CacheTypeOf(unsigned word)
{
    return static_cast<int>(word >> 16);
}

unsigned HitsOf(unsigned word)
{
    return word & kMaxHits;
}

// Size comes first so that a sorted set begins with the smallest entry; the rest tells equal sizes
// apart and lets Evict rebuild the key.
std::tuple<int, std::uint32_t, int, int> CandidateOf(int size, const CosObjectKey& key)
{
    return {size, key.document.Id(), key.number, key.generation};
}

} // namespace

int CosCopier::CopyCounter()
{
    return g_copyCounter;
}

void CosCopier::SetCopyCounter(int value)
{
    g_copyCounter = value;
}

void CosCopier::SetServices(CosServices* cos, MetadataServices* metadata)
{
    m_cos = cos;
    m_metadata = metadata;
}

CosServices& CosCopier::Cos() const
{
    if (!m_cos)
        throw HostError(kHostErrorState, LangText("HOST/NOPDFSERVICES").utf8_string());
    return *m_cos;
}

void CosCopier::Count(int steps)
{
    if (!m_budgetExempt)
        g_copyCounter += steps;
}

CosObject CosCopier::FindInProgress(const CosObjectKey& source) const
{
    for (const InProgress& entry : m_inProgress) {
        if (entry.source == source)
            return entry.copy;
    }
    return CosObject();
}

// Looks without counting a hit, so asking does not keep an entry from eviction.
int CosCopier::HitCount(const CosObject& source) const
{
    const auto found = m_cache.find(Cos().KeyOf(source));
    return found == m_cache.end() ? -1 : static_cast<int>(HitsOf(found->second.word));
}

CosObject CosCopier::Copy(const CosObject& source, bool cacheable)
{
    Count();
    CosServices& cos = Cos();
    const bool indirect = cos.IsIndirect(source);
    const int saved = m_size;
    const CosType type = cos.TypeOf(source);
    int cacheType = type;
    CosObjectKey key;
    if (indirect) {
        // An indirect object is measured from zero, so its size covers itself and its direct
        // children alone: an array of three direct integers gives 8 * 3 + 50 + 3 * 50 = 224. The
        // parent's sum is put back afterwards, so an indirect child adds nothing to it.
        m_size = 0;
        key = cos.KeyOf(source);
        // A cycle leads back to an object whose copy is being filled: that copy is the answer.
        const CosObject underWay = FindInProgress(key);
        if (!underWay.IsEmpty()) {
            m_size = saved;
            return underWay;
        }
        const auto found = cacheable ? m_cache.find(key) : m_cache.end();
        if (found != m_cache.end()) {
            CacheEntry& entry = found->second;
            // The first hit takes the entry off the eviction lists, and from then on eviction
            // passes it over.
            if (HitsOf(entry.word) == 0)
                Unlist(key, entry);
            // The count stops at 65535, as one more would carry into the upper half and turn type
            // 100 into 101.
            if (HitsOf(entry.word) < kMaxHits)
                ++entry.word;
            m_size = saved;
            return entry.copy;
        }
    }
    CosObject copy;
    // At a count of 300000 the copy is still deep; the call that raises it to 300001 is the first
    // to be plain. Exempt copies neither add to the count nor heed it.
    if (g_copyCounter > kCopyBudget && !m_budgetExempt)
        copy = PlainCopy(source, type);
    else
        copy = DeepCopy(source, type, key, cacheType);
    if (indirect && cacheable) {
        // Stored once the copy is filled; until then a cycle is answered by the in-progress list.
        AddToCache(key, copy, m_size, cacheType);
        m_size = saved;
    }
    return copy;
}

CosObject CosCopier::PlainCopy(const CosObject& source, CosType type)
{
    CosServices& cos = Cos();
    const CosObject copy = cos.CopyToDocument(source, m_target);
    // DeepCopy sets this flag before it descends, so a dictionary begun in depth whose entries run
    // past the budget ends with the flag false.
    m_deepCopied = false;
    // Contents are not visited here, so an array of 10 counts 8 * 10 + 50 = 130 whatever it holds.
    if (type <= kCosString)
        m_size += 50;
    else if (type == kCosDictionary)
        m_size += 500;
    else if (type == kCosArray)
        m_size += 8 * cos.ArrayLength(source) + 50;
    else if (type == kCosStream)
        m_size += static_cast<int>(cos.IntegerValue(cos.DictionaryGet(cos.StreamDictionary(source), "Length"))) + 100;
    return copy;
}

CosObject CosCopier::DeepCopy(const CosObject& source, CosType type, const CosObjectKey& key, int& cacheType)
{
    m_deepCopied = true;
    switch (type) {
    case kCosInteger:
    case kCosFixed:
    case kCosBoolean:
    case kCosName:
    case kCosString:
        m_size += 50;
        return Cos().CopyToDocument(source, m_target);
    case kCosDictionary:
        return CopyDictionary(source, key);
    case kCosArray:
        return CopyArray(source, key);
    case kCosStream:
        return CopyStream(source, key, cacheType);
    default:
        return Cos().NewNull();
    }
}

void CosCopier::CopyEntries(const CosObject& from, const CosObject& into)
{
    // Entries are cacheable even when their container was copied with cacheable false.
    CosServices& cos = Cos();
    for (const std::string& key : cos.DictionaryKeys(from))
        cos.DictionaryPut(into, key, Copy(cos.DictionaryGet(from, key), true));
}

CosObject CosCopier::CopyDictionary(const CosObject& source, const CosObjectKey& key)
{
    CosServices& cos = Cos();
    const bool indirect = key.IsIndirect();
    m_size += 500;
    Count();
    const CosObject copy = cos.NewDictionary(m_target, indirect);
    // Registered before its entries are copied, so that a cycle through it ends here.
    if (indirect)
        m_inProgress.push_back({key, copy});
    CopyEntries(source, copy);
    if (indirect)
        m_inProgress.pop_back();
    wxString xmp;
    if (m_metadata && m_metadata->GetObjectXmp(source, xmp))
        m_metadata->SetObjectXmp(copy, xmp);
    return copy;
}

CosObject CosCopier::CopyArray(const CosObject& source, const CosObjectKey& key)
{
    CosServices& cos = Cos();
    const bool indirect = key.IsIndirect();
    const int length = cos.ArrayLength(source);
    m_size += 8 * length + 50;
    Count();
    const CosObject copy = cos.NewArray(m_target, indirect);
    if (indirect)
        m_inProgress.push_back({key, copy});
    for (int i = 0; i < cos.ArrayLength(source); ++i)
        cos.ArrayPut(copy, i, Copy(cos.ArrayGet(source, i), true));
    if (indirect)
        m_inProgress.pop_back();
    return copy;
}

CosObject CosCopier::CopyStream(const CosObject& source, const CosObjectKey& key, int& cacheType)
{
    CosServices& cos = Cos();
    const bool indirect = key.IsIndirect();
    const CosObject dictionary = cos.StreamDictionary(source);
    Count();
    if (indirect) {
        // Direct streams are not examined, since the cache holds indirect objects alone.
        const CosObject subtype = cos.DictionaryGet(dictionary, "Subtype");
        if (cos.TypeOf(subtype) == kCosName && cos.NameValue(subtype) == "Image")
            cacheType = kImageCacheType;
        Count();
    }
    const CosObject lengthValue = cos.DictionaryGet(dictionary, "Length");
    const int length = cos.TypeOf(lengthValue) == kCosInteger ? static_cast<int>(cos.IntegerValue(lengthValue)) : 0;
    m_size += length + 100;
    // The data as stored, with the filters that its dictionary names; the stream exists
    // before its dictionary is copied, so that a dictionary leading back to it ends here.
    const CosObject filters = cos.NewDictionary(m_target, false);
    for (const char* name : {"Filter", "DecodeParms"})
        cos.DictionaryPut(filters, name, Copy(cos.DictionaryGet(dictionary, name), true));
    const CosObject copy = cos.NewStreamWithDataOf(m_target, filters, source);
    // A direct stream is pushed too, to keep push and pop paired; its key is empty, and Copy
    // searches the list for indirect sources alone.
    m_inProgress.push_back({key, copy});
    const CosObject copyDictionary = cos.StreamDictionary(copy);
    for (const std::string& name : cos.DictionaryKeys(dictionary)) {
        if (name != "Length" && name != "Filter" && name != "DecodeParms")
            cos.DictionaryPut(copyDictionary, name, Copy(cos.DictionaryGet(dictionary, name), true));
    }
    m_inProgress.pop_back();
    m_size += length + 100;
    return copy;
}

void CosCopier::AddToCache(const CosObjectKey& source, const CosObject& copy, int size, int cacheType)
{
    int n = CacheSize();
    // The fuller the cache, the larger an image must be to enter: with 600 entries, one of size
    // 4000 is left out and one of 6000 goes on. An image left out is still copied, but copied anew
    // when met again.
    if (cacheType == kImageCacheType &&
        ((n > 200 && size < 1000) || (n > 500 && size < 5000) || (n > 1000 && size < 20000)))
        return;
    // Counts attempts that pass the image check, stored or not: the counter climbs from 0 to 251,
    // and the next attempt runs the pass.
    if (m_insertions <= 250) {
        ++m_insertions;
    } else {
        EvictionPass();
        m_insertions = 0;
    }
    // Read again because the pass may have shrunk the cache.
    n = CacheSize();
    if ((n > 1000 && size < 100) || (n > 2000 && size < 5000))
        return;
    // A key already present keeps its entry and is not listed again, so a listed size matches the
    // cached one.
    if (!m_cache.emplace(source, CacheEntry{copy, size, static_cast<unsigned>(cacheType) << 16}).second)
        return;
    m_unused.insert(CandidateOf(size, source));
    if (cacheType == kImageCacheType)
        m_unusedImages.insert(CandidateOf(size, source));
}

void CosCopier::EvictionPass()
{
    // Doubling the threshold lets small entries go first and stops as soon as the cache is small
    // enough.
    for (int threshold = 2000; threshold <= 32000 && CacheSize() > 500; threshold *= 2)
        Evict(threshold, kImageCacheType);
    for (int threshold = 200; threshold <= 3200 && CacheSize() > 1000; threshold *= 2)
        Evict(threshold, -1);
}

// Every entry never reused whose size is below the threshold, of the type when one is given.
void CosCopier::Evict(int threshold, int type)
{
    if (type >= 0 && type != kImageCacheType) {
        for (auto it = m_cache.begin(); it != m_cache.end();) {
            const CacheEntry& entry = it->second;
            const bool evicted = entry.size < threshold && HitsOf(entry.word) == 0 && CacheTypeOf(entry.word) == type;
            auto next = std::next(it);
            if (evicted)
                Remove(it->first);
            it = next;
        }
        return;
    }
    std::set<Candidate>& candidates = type < 0 ? m_unused : m_unusedImages;
    // Remove takes the tuple out of the set, which moves begin() on. This relies on every listed
    // candidate being in m_cache: for one that is not, Remove would return early and the loop
    // would not end. The key is built by value, as smallest is gone after the call.
    while (!candidates.empty() && std::get<0>(*candidates.begin()) < threshold) {
        const Candidate& smallest = *candidates.begin();
        Remove(CosObjectKey{Document(std::get<1>(smallest)), std::get<2>(smallest), std::get<3>(smallest)});
    }
}

void CosCopier::Remove(const CosObjectKey& key)
{
    const auto found = m_cache.find(key);
    if (found == m_cache.end())
        return;
    // Unlist needs the entry's size, and key may refer into the entry itself, so the erase comes
    // last.
    Unlist(key, found->second);
    m_cache.erase(found);
}

void CosCopier::Unlist(const CosObjectKey& key, const CacheEntry& entry)
{
    m_unused.erase(CandidateOf(entry.size, key));
    m_unusedImages.erase(CandidateOf(entry.size, key));
}

void CosCopier::Trim()
{
    m_insertions = 0;
    // Starts lower than EvictionPass and climbs by doubling to 40960 for images and 2560 for all
    // types. Entries reused at least once stay, so the cache can remain above these limits.
    for (int threshold = 20; threshold <= 49999 && CacheSize() > 500; threshold *= 2)
        Evict(threshold, kImageCacheType);
    for (int threshold = 20; threshold <= 4999 && CacheSize() > 800; threshold *= 2)
        Evict(threshold, -1);
}

void CosCopier::ReleaseAll()
{
    ResetCaches();
    // The list's room goes too: the document is written after this, at the run's peak.
    std::vector<FormEntry>().swap(m_forms);
    m_formIndex.clear();
    m_pathIds.clear();
    m_sharedResources.clear();
}

// Forms and shared resource dictionaries survive this, unlike ReleaseAll. The cache and both
// eviction lists are emptied together, since the lists must name cached entries alone.
void CosCopier::ResetCaches()
{
    m_cache.clear();
    m_unused.clear();
    m_unusedImages.clear();
    m_insertions = 0;
    m_inProgress.clear();
}

std::string CosCopier::ReferencesKey(const std::string& kind, const CosObject& dictionary)
{
    CosServices& cos = Cos();
    const std::vector<std::string> names = cos.DictionaryKeys(dictionary);
    if (names.empty() || static_cast<int>(names.size()) > kMaxSharedEntries)
        return std::string();
    std::string key = kind;
    for (const std::string& name : names) {
        const CosObjectKey object = cos.KeyOf(cos.DictionaryGet(dictionary, name));
        if (!object.IsIndirect())
            return std::string();
        // For the kind Font, with F1 naming object 12 0 and F2 object 15 0 of document 3, the key
        // is Font/F1 3 12 0/F2 3 15 0.
        key += '/' + name + ' ' + std::to_string(object.document.Id()) + ' ' + std::to_string(object.number) + ' ' +
               std::to_string(object.generation);
    }
    return key;
}

void CosCopier::ShareResourceDictionaries(const CosObject& resources)
{
    CosServices& cos = Cos();
    if (cos.TypeOf(resources) != kCosDictionary)
        return;
    for (const std::string& kind : cos.DictionaryKeys(resources)) {
        const CosObject dictionary = cos.DictionaryGet(resources, kind);
        if (cos.TypeOf(dictionary) != kCosDictionary || cos.IsIndirect(dictionary))
            continue;
        const std::string key = ReferencesKey(kind, dictionary);
        if (key.empty())
            continue;
        const auto found = m_sharedResources.find(key);
        if (found != m_sharedResources.end())
            cos.DictionaryPut(resources, kind, found->second);
        else if (m_sharedResources.size() < kMaxSharedResources)
            m_sharedResources.emplace(key, dictionary);
    }
}

int CosCopier::FindForm(const wxString& path, int pageIndex) const
{
    const auto pathId = m_pathIds.find(path);
    if (pathId == m_pathIds.end())
        return -1;
    const auto found = m_formIndex.find({pathId->second, pageIndex});
    return found == m_formIndex.end() ? -1 : found->second;
}

void CosCopier::AddForm(const wxString& path, int pageIndex, const CosObject& form, const CosObject& resources)
{
    const int pathId = m_pathIds.emplace(path, static_cast<int>(m_pathIds.size())).first->second;
    // The index is taken before the push, so it is the position the form is about to have. A
    // second form for the same file and page is stored, but FindForm goes on returning the first.
    m_formIndex.emplace(std::make_pair(pathId, pageIndex), static_cast<int>(m_forms.size()));
    m_forms.push_back({form, resources});
}

CosObject CosCopier::GetForm(int index) const
{
    // The -1 of a failed FindForm may be passed in and gives a null object.
    if (index < 0 || index >= static_cast<int>(m_forms.size()))
        return Cos().NewNull();
    return m_forms[index].form;
}

CosObject CosCopier::GetFormResources(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_forms.size()))
        return Cos().NewNull();
    return m_forms[index].resources;
}
