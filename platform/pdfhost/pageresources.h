#pragma once

#include <string>
#include <utility>
#include <vector>

#include <qpdf/QPDFObjectHandle.hh>

// The entries of one kind ("ColorSpace", "Font", ...) of a page's resources (inherited when
// the page has none of its own) and of the forms its content uses, found once each: an
// indirect object met again, or a form used twice, is not reported again.
class PageResourceWalk {
public:
    explicit PageResourceWalk(const std::string& kind) : m_kind("/" + kind) {}

    void AddPage(QPDFObjectHandle page);
    // Name without the slash, and the object.
    const std::vector<std::pair<std::string, QPDFObjectHandle>>& Found() const { return m_found; }

private:
    void AddResources(QPDFObjectHandle resources, int depth);
    bool FirstTime(QPDFObjectHandle object);

    std::string m_kind;
    std::vector<QPDFObjGen> m_seen;
    std::vector<QPDFObjGen> m_walkedForms;
    std::vector<std::pair<std::string, QPDFObjectHandle>> m_found;
};
