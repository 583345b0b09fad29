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
// again.
class PageResourceWalk {
public:
    // Which annotations count: those a print shows, or every one a screen shows.
    enum class Annotations { kPrinted, kShown };

    explicit PageResourceWalk(const std::string& kind, Annotations annotations = Annotations::kPrinted)
        : m_kind("/" + kind), m_annotations(annotations)
    {
    }

    void AddPage(QPDFObjectHandle page);
    // Name without the slash, and the object.
    const std::vector<std::pair<std::string, QPDFObjectHandle>>& Found() const { return m_found; }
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
    bool FirstTime(QPDFObjectHandle object);

    std::string m_kind;
    Annotations m_annotations;
    std::set<QPDFObjGen> m_seen;
    std::set<QPDFObjGen> m_walkedOwners;
    std::vector<std::pair<std::string, QPDFObjectHandle>> m_found;
    std::vector<QPDFObjectHandle> m_contents;
};
