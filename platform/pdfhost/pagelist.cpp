#include "platform/pdfhost/pagelist.h"

#include <set>
#include <string>

#include "platform/pdfhost/hosterrorcodes.h"
#include "platform/pdfhost/hosttypes.h"

namespace {

wxString Quoted(const wxString& fileName)
{
    return fileName.empty() ? wxString("the new PDF document") : "\"" + fileName + "\"";
}

[[noreturn]] void Refuse(const wxString& text)
{
    throw HostError(kHostErrorPdf, text.utf8_string());
}

// A node with kids is an inner node of the tree; every other entry stands for a page, as the
// PDF library takes it.
bool IsInnerNode(QPDFObjectHandle node)
{
    return node.isDictionary() && node.hasKey("/Kids");
}

// An entry that stands for a page but is none: not a dictionary, or typed as something else.
bool IsPage(QPDFObjectHandle node)
{
    if (!node.isDictionary())
        return false;
    QPDFObjectHandle type = node.getKey("/Type");
    return type.isNull() || (type.isName() && type.getName() == "/Page");
}

// The catalog's /Pages, or, when it points into the tree, the tree's root above it, as the
// PDF library corrects it.
QPDFObjectHandle TreeRoot(QPDF& pdf)
{
    QPDFObjectHandle node = pdf.getRoot().getKey("/Pages");
    std::set<QPDFObjGen> seen;
    while (node.isDictionary() && node.hasKey("/Parent") && seen.insert(node.getObjGen()).second)
        node = node.getKey("/Parent");
    return node;
}

struct Level {
    QPDFObjectHandle kids;
    int next = 0;
    int count = 0;
    QPDFObjGen node;
};

} // namespace

PageList PageList::Read(QPDF& pdf, const wxString& fileName)
{
    PageList list;
    QPDFObjectHandle root = TreeRoot(pdf);
    if (!root.isDictionary())
        Refuse("The PDF document " + Quoted(fileName) + " has no pages.");
    // The inner nodes from the root down to the one being walked, with the kid to take next.
    std::vector<Level> path;
    std::set<QPDFObjGen> onPath;
    const auto enter = [&](QPDFObjectHandle node) {
        if (!IsInnerNode(node)) {
            list.m_pages.push_back({node, IsPage(node)});
            return;
        }
        if (path.size() >= kMaxPageTreeDepth)
            Refuse("The PDF document " + Quoted(fileName) + " cannot be read: its page tree is nested more than "
                   + std::to_string(kMaxPageTreeDepth) + " levels deep.");
        const QPDFObjGen id = node.getObjGen();
        if (node.isIndirect() && !onPath.insert(id).second)
            Refuse("The PDF document " + Quoted(fileName) + " cannot be read: its page tree loops back on itself.");
        QPDFObjectHandle kids = node.getKey("/Kids");
        path.push_back({kids, 0, kids.isArray() ? kids.getArrayNItems() : 0, id});
    };
    enter(root);
    while (!path.empty()) {
        Level& level = path.back();
        if (level.next == level.count) {
            onPath.erase(level.node);
            path.pop_back();
            continue;
        }
        enter(level.kids.getArrayItem(level.next++));
    }
    if (list.m_pages.empty())
        Refuse("The PDF document " + Quoted(fileName) + " has no pages.");
    // The list stays as long as the document: it keeps no room beyond its pages.
    list.m_pages.shrink_to_fit();
    return list;
}

QPDFObjectHandle PageList::At(int index, const wxString& fileName) const
{
    const wxString number = std::to_string(static_cast<long long>(index) + 1);
    if (index < 0 || static_cast<std::size_t>(index) >= m_pages.size())
        throw HostError(kHostErrorBadArgument,
                        ("The PDF document " + Quoted(fileName) + " has no page " + number + ".").utf8_string());
    const Entry& entry = m_pages[static_cast<std::size_t>(index)];
    if (!entry.isPage)
        Refuse("Page " + number + " of " + Quoted(fileName)
               + " cannot be read: its entry in the page tree is not a page.");
    return entry.object;
}

std::vector<QPDFObjectHandle> PageList::Range(std::size_t first, std::size_t last) const
{
    std::vector<QPDFObjectHandle> pages;
    for (std::size_t index = first; index <= last && index < m_pages.size(); ++index) {
        if (m_pages[index].isPage)
            pages.push_back(m_pages[index].object);
    }
    return pages;
}

int PageList::IndexOf(QPDFObjectHandle page) const
{
    const QPDFObjGen id = page.getObjGen();
    for (std::size_t index = 0; index < m_pages.size(); ++index) {
        if (m_pages[index].isPage && m_pages[index].object.getObjGen() == id)
            return static_cast<int>(index);
    }
    return -1;
}

void PageList::Insert(std::size_t index, QPDFObjectHandle page)
{
    const std::size_t at = index < m_pages.size() ? index : m_pages.size();
    m_pages.insert(m_pages.begin() + static_cast<std::ptrdiff_t>(at), Entry{page, true});
}
