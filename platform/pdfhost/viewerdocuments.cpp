/*
 * Keeps one entry per window and, beside it, the order in which the windows were last active. Open
 * and Show both end in Add, which puts the new handle into both lists; Close takes it out of both
 * and releases the document in the table. The Find methods and Active answer with an empty handle
 * when nothing fits, whereas Of, OfDocument and SetSavedFile throw HostError.
 */
#include "platform/pdfhost/viewerdocuments.h"

#include <algorithm>

#include <wx/filename.h>

#include "platform/pdfhost/canonicalpath.h"
#include "platform/pdfhost/hosterrorcodes.h"

ViewerDocument ViewerDocuments::Open(const wxString& path)
{
    const wxString canonical = CanonicalPath(path);
    // Looked up before the table is asked, so opening a file again only brings its window to the
    // front of the activation order.
    const ViewerDocument existing = Find(canonical);
    if (existing) {
        Activate(existing);
        return existing;
    }
    // If this throws, neither list has been touched.
    const Document document = m_table.Open(canonical);
    return Add(Entry{ViewerDocument(), document, canonical, wxFileName(canonical).GetFullName(), wxString()});
}

ViewerDocument ViewerDocuments::Show(Document document, const wxString& title)
{
    // Balanced by the Release in Close.
    m_table.Hold(document);
    return Add(Entry{ViewerDocument(), document, m_table.Of(document).path, title, wxString()});
}

ViewerDocument ViewerDocuments::Add(const Entry& entry)
{
    m_entries.push_back(entry);
    // The first handle is 1, and closing gives no number back, so the handle of a closed window
    // does not come to mean a later one.
    m_entries.back().viewerDocument = ViewerDocument(++m_last);
    m_activation.push_back(m_entries.back().viewerDocument);
    return m_entries.back().viewerDocument;
}

void ViewerDocuments::Close(ViewerDocument viewerDocument)
{
    // Copied out, because the entry it comes from is erased next. An unknown handle throws here,
    // before anything changes.
    const Document document = Of(viewerDocument).document;
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&](const Entry& entry) { return entry.viewerDocument == viewerDocument; }),
                    m_entries.end());
    m_activation.erase(std::remove(m_activation.begin(), m_activation.end(), viewerDocument),
                       m_activation.end());
    if (m_table.IsOpen(document)) {
        m_table.Release(document);
    }
}

void ViewerDocuments::Activate(ViewerDocument viewerDocument)
{
    // Called only for its throw, which keeps unknown handles out of the activation order.
    Of(viewerDocument);
    m_activation.erase(std::remove(m_activation.begin(), m_activation.end(), viewerDocument),
                       m_activation.end());
    // With 1, 2, 3 in the list, activating 1 gives 2, 3, 1; closing 1 then makes 3 the active one.
    m_activation.push_back(viewerDocument);
}

ViewerDocument ViewerDocuments::Active() const
{
    return m_activation.empty() ? ViewerDocument() : m_activation.back();
}

ViewerDocument ViewerDocuments::Find(const wxString& path) const
{
    const wxString canonical = CanonicalPath(path);
    for (const Entry& entry : m_entries) {
        // Entries without a file are passed over, so an empty path matches none of them.
        if (!entry.path.empty() && entry.path == canonical) {
            return entry.viewerDocument;
        }
    }
    return ViewerDocument();
}

ViewerDocument ViewerDocuments::FindDocument(Document document) const
{
    // Show does not look for an existing window, so a document can have several; the one opened
    // first is returned.
    for (const Entry& entry : m_entries) {
        if (entry.document == document) {
            return entry.viewerDocument;
        }
    }
    return ViewerDocument();
}

ViewerDocument ViewerDocuments::FindTitle(const wxString& title) const
{
    for (const Entry& entry : m_entries) {
        if (entry.title == title) {
            return entry.viewerDocument;
        }
    }
    return ViewerDocument();
}

std::vector<ViewerDocument> ViewerDocuments::All() const
{
    std::vector<ViewerDocument> all;
    for (const Entry& entry : m_entries) {
        all.push_back(entry.viewerDocument);
    }
    return all;
}

// The reference points into m_entries and does not outlast the next Open, Show or Close.
const ViewerDocuments::Entry& ViewerDocuments::Of(ViewerDocument viewerDocument) const
{
    for (const Entry& entry : m_entries) {
        if (entry.viewerDocument == viewerDocument) {
            return entry;
        }
    }
    throw HostError(kHostErrorBadHandle, "unknown viewer document");
}

void ViewerDocuments::SetSavedFile(ViewerDocument viewerDocument, const wxString& file)
{
    for (Entry& entry : m_entries) {
        if (entry.viewerDocument == viewerDocument) {
            entry.savedFile = file;
            return;
        }
    }
    throw HostError(kHostErrorBadHandle, "unknown viewer document");
}

const ViewerDocuments::Entry& ViewerDocuments::OfDocument(Document document) const
{
    for (const Entry& entry : m_entries) {
        if (entry.document == document) {
            return entry;
        }
    }
    throw HostError(kHostErrorBadHandle, "unknown document");
}
