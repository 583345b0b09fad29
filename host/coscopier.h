#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <wx/string.h>

#include "platform/pdfhost/hostapi.h"

// Copies PDF objects of a source document into the output document, in depth, sharing the
// copy of every indirect object copied before, so that fonts and images used by many placed
// pages are written once. Beyond a process-wide budget of copy steps, objects are copied
// with the host's plain copy. Also keeps the forms made per (file, page). Host thread only.
class CosCopier {
public:
    explicit CosCopier(CosServices* cos = nullptr, MetadataServices* metadata = nullptr)
        : m_cos(cos), m_metadata(metadata) {}
    virtual ~CosCopier() = default;

    void SetServices(CosServices* cos, MetadataServices* metadata);

    // Set by the caller before each form.
    void SetTarget(Document target) { m_target = target; }
    void SetBudgetExempt(bool exempt) { m_budgetExempt = exempt; }
    void SetDeepCopied(bool deep) { m_deepCopied = deep; }
    void SetSizeCounter(int size) { m_size = size; }
    bool DeepCopied() const { return m_deepCopied; }

    // cacheable lets an indirect source be served from and stored into the copy cache.
    CosObject Copy(const CosObject& source, bool cacheable);
    // Eviction after each placed form.
    void Trim();
    void ReleaseAll();
    void ResetCaches();

    // Each direct dictionary among the form's resources whose every entry names an indirect
    // object becomes the one an earlier form had the same: every page of a file names its fonts
    // alike, and a booklet holds thousands of forms. Called once a form's resources are final.
    void ShareResourceDictionaries(const CosObject& resources);

    int FindForm(const wxString& path, int pageIndex) const;
    void AddForm(const wxString& path, int pageIndex, const CosObject& form, const CosObject& resources);
    CosObject GetForm(int index) const;
    CosObject GetFormResources(int index) const;

    int CacheSize() const { return static_cast<int>(m_cache.size()); }
    // The forms the list has room for, made or not.
    std::size_t FormRoom() const { return m_forms.capacity(); }
    // The hit count of the cached copy of source; -1 when it is not cached.
    int HitCount(const CosObject& source) const;

    // The process-wide count of copy steps; tests set it.
    static int CopyCounter();
    static void SetCopyCounter(int value);

private:
    struct KeyHash {
        std::size_t operator()(const CosObjectKey& key) const
        {
            const std::size_t document = key.document.Id();
            return std::hash<std::size_t>()((document << 40) ^ (static_cast<std::size_t>(key.generation) << 32) ^
                                            static_cast<std::size_t>(static_cast<unsigned>(key.number)));
        }
    };
    struct CacheEntry {
        CosObject copy;
        int size = 0;
        unsigned word = 0; // cache type << 16 | hit count
    };
    struct FormEntry {
        CosObject form;
        CosObject resources;
    };
    // An indirect object whose copy is being filled: reached again through a cycle, the copy
    // under way is the answer.
    struct InProgress {
        CosObjectKey source;
        CosObject copy;
    };

    CosServices& Cos() const;
    void Count(int steps = 1);
    CosObject FindInProgress(const CosObjectKey& source) const;
    CosObject PlainCopy(const CosObject& source, CosType type);
    // key names an indirect source; it is empty for a direct one.
    CosObject DeepCopy(const CosObject& source, CosType type, const CosObjectKey& key, int& cacheType);
    CosObject CopyDictionary(const CosObject& source, const CosObjectKey& key);
    CosObject CopyArray(const CosObject& source, const CosObjectKey& key);
    CosObject CopyStream(const CosObject& source, const CosObjectKey& key, int& cacheType);
    void CopyEntries(const CosObject& from, const CosObject& into);
    void AddToCache(const CosObjectKey& source, const CosObject& copy, int size, int cacheType);
    void EvictionPass();
    void Evict(int threshold, int type);
    void Remove(const CosObjectKey& key);
    void Unlist(const CosObjectKey& key, const CacheEntry& entry);
    // The kind and the objects the dictionary names; empty when an entry is a direct object.
    std::string ReferencesKey(const std::string& kind, const CosObject& dictionary);

    CosServices* m_cos;
    MetadataServices* m_metadata;
    Document m_target;
    bool m_budgetExempt = false;
    bool m_deepCopied = false;
    int m_size = 0;
    // By source object: a lookup never walks the cache, whatever its size.
    std::unordered_map<CosObjectKey, CacheEntry, KeyHash> m_cache;
    // The entries never reused, by size, all and images alone: eviction takes the smallest
    // without walking the cache, so the images a large job keeps cost nothing after each form.
    using Candidate = std::tuple<int, std::uint32_t, int, int>; // size, document, number, generation
    std::set<Candidate> m_unused;
    std::set<Candidate> m_unusedImages;
    int m_insertions = 0;
    std::vector<FormEntry> m_forms;
    // A booklet places thousands of pages of one file: its path is held once.
    std::map<wxString, int> m_pathIds;
    std::map<std::pair<int, int>, int> m_formIndex; // (path id, page) to the first form made
    std::vector<InProgress> m_inProgress;
    // By kind and the objects they name, the resource dictionaries forms share.
    std::map<std::string, CosObject> m_sharedResources;
};
