#pragma once

#include <cstddef>
#include <vector>

#include <qpdf/QPDF.hh>
#include <wx/string.h>

// Page trees deeper than this are refused: real documents stay far below it, and the PDF
// library walks trees recursively, so a deeper one could overflow the host's stack.
constexpr std::size_t kMaxPageTreeDepth = 1024;

// The pages of a document in page-tree order, listed once when the document opens.
class PageList {
public:
    // Walks the page tree without recursion, before the PDF library walks it. Throws HostError
    // naming the file for a tree that loops, is nested deeper than kMaxPageTreeDepth or holds
    // no page. An entry that is not a page keeps its place, so later pages keep their numbers.
    static PageList Read(QPDF& pdf, const wxString& fileName);

    std::size_t Count() const { return m_pages.size(); }
    // The page at a 0-based index; throws HostError naming the page and the file when the
    // index lies outside the document or the entry there is not a page.
    QPDFObjectHandle At(int index, const wxString& fileName) const;
    // The pages from first to last, inclusive; entries that are not pages are left out.
    std::vector<QPDFObjectHandle> Range(std::size_t first, std::size_t last) const;
    // The 0-based index of the page object; -1 when it is not a page of the list.
    int IndexOf(QPDFObjectHandle page) const;
    // Records a page the document gained at the index.
    void Insert(std::size_t index, QPDFObjectHandle page);

private:
    struct Entry {
        QPDFObjectHandle object;
        bool isPage = true;
    };
    std::vector<Entry> m_pages;
};
