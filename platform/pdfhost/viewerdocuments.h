#pragma once

#include <cstdint>
#include <vector>

#include "platform/pdfhost/documenttable.h"
#include "platform/pdfhost/hostapi.h"

// The viewer's open documents, each with one window. A file is known by its canonical path,
// compared exactly; its document is the one of the process's table, shared with the
// plug-in. A document the plug-in shows is an unsaved document without a file. The active
// one is the one last opened or activated.
class ViewerDocuments {
public:
    struct Entry {
        ViewerDocument viewerDocument;
        Document document;
        wxString path; // empty for a document the plug-in made
        wxString title;
        wxString savedFile; // where the viewer last wrote the document; empty until then
    };

    explicit ViewerDocuments(DocumentTable& table) : m_table(table) {}

    // Throws HostError when the file does not exist or is no readable PDF. Does not open a
    // path twice.
    ViewerDocument Open(const wxString& path);
    // Shows a document of the table, taking a hold on it.
    ViewerDocument Show(Document document, const wxString& title);
    void Close(ViewerDocument viewerDocument);
    void Activate(ViewerDocument viewerDocument);
    ViewerDocument Active() const;
    // None when the path is not open.
    ViewerDocument Find(const wxString& path) const;
    // None when no window shows the document, or none has the title.
    ViewerDocument FindDocument(Document document) const;
    ViewerDocument FindTitle(const wxString& title) const;
    std::vector<ViewerDocument> All() const;
    const Entry& Of(ViewerDocument viewerDocument) const;
    // The viewer wrote the document into the file.
    void SetSavedFile(ViewerDocument viewerDocument, const wxString& file);
    const Entry& OfDocument(Document document) const;

private:
    ViewerDocument Add(const Entry& entry);

    DocumentTable& m_table;
    std::vector<Entry> m_entries;             // in opening order
    std::vector<ViewerDocument> m_activation; // least recently active first
    std::uint32_t m_last = 0;
};
