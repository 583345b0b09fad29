#pragma once

#include <cstdint>
#include <vector>

#include "platform/pdfhost/hostapi.h"

// The viewer's open documents. A document is known by its canonical path, compared exactly;
// each has one viewer window. The active one is the one last opened or activated.
class ViewerDocuments {
public:
    struct Entry {
        ViewerDocument viewerDocument;
        Document document;
        wxString path;
        wxString title;
    };

    // Throws HostError when the file does not exist. Does not open a path twice.
    ViewerDocument Open(const wxString& path);
    void Close(ViewerDocument viewerDocument);
    void Activate(ViewerDocument viewerDocument);
    ViewerDocument Active() const;
    // None when the path is not open.
    ViewerDocument Find(const wxString& path) const;
    std::vector<ViewerDocument> All() const;
    const Entry& Of(ViewerDocument viewerDocument) const;
    const Entry& OfDocument(Document document) const;

    // The form under which paths are compared.
    static wxString CanonicalPath(const wxString& path);

private:
    std::vector<Entry> m_entries;            // in opening order
    std::vector<ViewerDocument> m_activation; // least recently active first
    std::uint32_t m_last = 0;
};
