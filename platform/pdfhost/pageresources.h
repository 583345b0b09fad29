#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <qpdf/QPDFObjectHandle.hh>

// The entries of one kind ("ColorSpace", "Font", ...) of a page's resources (inherited when
// the page has none of its own) and of everything its drawing uses that has resources of
// its own: forms, tiling patterns, Type 3 fonts, soft masks and the normal appearances of
// its annotations (those not hidden, and for a print only those with the Print flag).
// Each is found once: an indirect object met again, or a form used twice, is not reported
// again. Several kinds are found in one walk, each as a walk of its own would find it.
class PageResourceMemo;

class PageResourceWalk {
public:
    // Which annotations count: those a print shows, or every one a screen shows.
    enum class Annotations { kPrinted, kShown };

    explicit PageResourceWalk(const std::string& kind, Annotations annotations = Annotations::kPrinted)
        : PageResourceWalk(std::vector<std::string>{kind}, annotations)
    {
    }
    explicit PageResourceWalk(const std::vector<std::string>& kinds, Annotations annotations = Annotations::kPrinted);
    // A walk of the memo's kinds that takes what lies below an indirect owner or resource
    // dictionary met before from the memo. It finds what a walk without the memo finds, in the
    // same order; a direct object may be reported twice.
    explicit PageResourceWalk(PageResourceMemo& memo);

    void AddPage(QPDFObjectHandle page);
    // Name without the slash, and the object, of the kind given by its place in the list.
    const std::vector<std::pair<std::string, QPDFObjectHandle>>& Found(std::size_t kind = 0) const
    {
        return m_kinds.at(kind).found;
    }
    // The content streams the walk went through: the pages' own, those of forms, tiling
    // patterns and appearances, and the glyphs of Type 3 fonts.
    const std::vector<QPDFObjectHandle>& ContentStreams() const { return m_contents; }

private:
    friend class PageResourceMemo;
    using Entries = std::vector<std::pair<std::string, QPDFObjectHandle>>;
    // What a walk of its own found below an object, and how many levels deep it went.
    struct Below {
        std::vector<Entries> found;
        std::vector<QPDFObjectHandle> contents;
        int height = 0;
    };

    void AddResources(QPDFObjectHandle resources, int depth);
    // Adds what a walk of its own finds below the object: the owner's contents (none for a
    // resource dictionary) and its resources, taken from the memo where they were walked.
    void AddBelow(QPDFObjectHandle object, QPDFObjectHandle owner, QPDFObjectHandle resources, int depth);
    void Merge(const Below& below);
    // Walks the resources of a stream or dictionary that has its own, once.
    void AddOwnerOfResources(QPDFObjectHandle owner, int depth);
    void AddOwnersIn(QPDFObjectHandle resources, const std::string& kind, int depth);
    void AddSoftMasks(QPDFObjectHandle resources, int depth);
    void AddAnnotations(QPDFObjectHandle page);
    bool IsDrawn(QPDFObjectHandle annotation) const;
    void AddContents(QPDFObjectHandle owner);
    struct Kind {
        std::string key;
        std::set<QPDFObjGen> seen;
        Entries found;
    };
    static bool FirstTime(Kind& kind, QPDFObjectHandle object);
    // Whether an indirect dictionary is to be walked at this depth: not when a walk went
    // through it before from as high or higher, which found all it can reach.
    bool FirstWalkAt(QPDFObjectHandle dictionary, int depth);

    std::vector<Kind> m_kinds;
    Annotations m_annotations;
    std::set<QPDFObjGen> m_walkedOwners;
    std::map<QPDFObjGen, int> m_walkedAt;
    std::vector<QPDFObjectHandle> m_contents;
    PageResourceMemo* m_memo = nullptr;
    // The deepest resources reached, and whether the depth bound left some out.
    int m_deepest = 0;
    bool m_cut = false;
};

// What walks of one document found below its indirect resource owners and resource
// dictionaries met more than once: pages that share fonts, forms or a whole resource
// dictionary have each walked once more. Of one met once only its number is kept, so that a
// document whose pages share nothing keeps little. Valid while the document is unchanged; its
// owner makes a new one on a change.
class PageResourceMemo {
public:
    explicit PageResourceMemo(const std::vector<std::string>& kinds,
                              PageResourceWalk::Annotations annotations = PageResourceWalk::Annotations::kPrinted)
        : m_kinds(kinds), m_annotations(annotations)
    {
    }

    // How many are kept whole.
    std::size_t Size() const { return m_below.size(); }

private:
    friend class PageResourceWalk;
    // The object and whether it is an owner, whose own contents count, or a resource dictionary.
    using Key = std::pair<QPDFObjGen, bool>;

    // Whether the object was met before; from now on it has been.
    bool MetBefore(const Key& key);

    std::vector<std::string> m_kinds;
    PageResourceWalk::Annotations m_annotations;
    std::map<Key, PageResourceWalk::Below> m_below;
    std::set<Key> m_met;
    // Those being walked now: met again below themselves, they are walked in place.
    std::set<Key> m_walking;
};
