#include "platform/pdfhost/documenttable.h"

#include <filesystem>
#include <system_error>

#include <qpdf/QPDFWriter.hh>

#include "platform/pdfhost/canonicalpath.h"
#include "platform/pdfhost/hosterrorcodes.h"

namespace fs = std::filesystem;

namespace {

std::shared_ptr<QPDF> NewPdf()
{
    auto pdf = std::make_shared<QPDF>();
    pdf->setSuppressWarnings(true);
    pdf->setAttemptRecovery(false);
    pdf->setImmediateCopyFrom(true);
    return pdf;
}

} // namespace

Document DocumentTable::Open(const wxString& path)
{
    EnterService();
    const wxString canonical = CanonicalPath(path);
    const Document existing = Find(canonical);
    if (existing) {
        Hold(existing);
        return existing;
    }
    std::error_code error;
    const fs::file_status status = fs::status(fs::u8path(canonical.utf8_string()), error);
    if (!fs::exists(status)) {
        throw HostError(kHostErrorFile, ("The file \"" + path + "\" does not exist.").utf8_string());
    }
    if (!fs::is_regular_file(status)) {
        throw HostError(kHostErrorFile, ("\"" + path + "\" is not a file.").utf8_string());
    }
    auto pdf = NewPdf();
    PageList pages = CallPdfLibrary("The file \"" + path + "\" cannot be read as a PDF document", [&] {
        pdf->processFile(canonical.utf8_str().data());
        return PageList::Read(*pdf, path);
    });
    const Document document(++m_last);
    m_entries[document] = Entry{document, canonical, pdf, std::move(pages), 0, 0, 1};
    return document;
}

Document DocumentTable::Create()
{
    EnterService();
    auto pdf = NewPdf();
    CallPdfLibrary("A new PDF document cannot be made", [&] { pdf->emptyPDF(); });
    const Document document(++m_last);
    m_entries[document] = Entry{document, wxString(), pdf, PageList(), 0, 0, 1};
    return document;
}

void DocumentTable::Hold(Document document)
{
    ++Of(document).holds;
}

void DocumentTable::Release(Document document)
{
    Entry& entry = Of(document);
    if (--entry.holds <= 0) {
        m_entries.erase(document);
    }
}

DocumentTable::Entry& DocumentTable::Of(Document document)
{
    const auto found = m_entries.find(document);
    if (found == m_entries.end()) {
        throw HostError(kHostErrorBadHandle, "The PDF document is no longer open.");
    }
    return found->second;
}

Document DocumentTable::Find(const wxString& path) const
{
    const wxString canonical = CanonicalPath(path);
    for (const auto& [document, entry] : m_entries) {
        if (!entry.path.empty() && entry.path == canonical) {
            return document;
        }
    }
    return Document();
}

void DocumentTable::MarkChanged(const Change& change)
{
    if (!IsOpen(change.document)) {
        return;
    }
    Entry& entry = Of(change.document);
    entry.flags |= kDocumentModified;
    ++entry.changes;
    if (m_listener) {
        m_listener(change);
    }
}

void DocumentTable::Write(Document document, const wxString& path)
{
    EnterService();
    Entry& entry = Of(document);
    CallPdfLibrary("The PDF document cannot be written to \"" + path + "\"", [&] {
        const std::string file = path.utf8_string(); // the writer keeps the pointer
        QPDFWriter writer(*entry.pdf, file.c_str());
        writer.write();
    });
}

void DocumentTable::EnterService()
{
    if (m_failAfter < 0) {
        return;
    }
    if (m_failAfter == 0) {
        m_failAfter = -1;
        throw HostError(kHostErrorPdf, "The PDF operation failed (injected host error).");
    }
    --m_failAfter;
}

void DocumentTable::FailPageReadsOf(const wxString& path)
{
    m_failPageReadsOf = path.empty() ? path : CanonicalPath(path);
}

void DocumentTable::EnterPageRead(Document document)
{
    EnterService();
    if (!m_failPageReadsOf.empty() && Of(document).path == m_failPageReadsOf) {
        throw HostError(kHostErrorPdf, "The PDF operation failed (injected host error).");
    }
}
