#pragma once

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
class PageResourceWalk {
public:
    // Which annotations count: those a print shows, or every one a screen shows.
    enum class Annotations { kPrinted, kShown };

    explicit PageResourceWalk(const std::string& kind, Annotations annotations = Annotations::kPrinted)
        : PageResourceWalk(std::vector<std::string>{kind}, annotations)
    {
    }
    explicit PageResourceWalk(const std::vector<std::string>& kinds, Annotations annotations = Annotations::kPrinted);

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
    void AddResources(QPDFObjectHandle resources, int depth);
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
        std::vector<std::pair<std::string, QPDFObjectHandle>> found;
    };
    static bool FirstTime(Kind& kind, QPDFObjectHandle object);

    std::vector<Kind> m_kinds;
    Annotations m_annotations;
    std::set<QPDFObjGen> m_walkedOwners;
    std::vector<QPDFObjectHandle> m_contents;
};
