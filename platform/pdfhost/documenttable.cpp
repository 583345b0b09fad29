/*
 * Keeps the open PDF documents as entries under handles and counts their holds. Open answers an
 * entry already there, one parked after its last release, or a newly parsed one; the last Release
 * parks an unchanged file or lets the document go. CopyStreamData can let a document read stream
 * data from another one's file, which m_lenders records. Write and the last Release first detach
 * such a lender from its file, and Write refuses when a lender's file has changed while the
 * document still reads from it.
 */
#include "platform/pdfhost/documenttable.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <qpdf/QPDFExc.hh>

#include "platform/pdfhost/bufferedfilesource.h"
#include "platform/pdfhost/canonicalpath.h"
#include "platform/pdfhost/checkedfilewriter.h"
#include "platform/pdfhost/hosterrorcodes.h"
#include "platform/pdfhost/streamspool.h"

namespace fs = std::filesystem;

namespace {

// Parked documents are whole parsed files: a few cover the sources of one job.
constexpr std::size_t kMaxParked = 8;

// The library's empty document under a short name: every stream made in a document carries a
// description that starts with its name, two for each of a booklet's tens of thousands.
constexpr char kNewDocumentName[] = "new";
// The xref offsets count the bytes of this very text: object 1 starts at 9, object 2 at 58, the
// table at 110. Any edit before them means counting again, since NewPdf turns recovery off and the
// library will not rebuild a wrong table.
constexpr char kEmptyPdf[] = "%PDF-1.3\n"
                             "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
                             "2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n"
                             "xref\n0 3\n0000000000 65535 f \n0000000009 00000 n \n0000000058 00000 n \n"
                             "trailer << /Size 3 /Root 1 0 R >>\nstartxref\n110\n%%EOF\n";

std::shared_ptr<QPDF> NewPdf()
{
    auto pdf = std::make_shared<QPDF>();
    pdf->setSuppressWarnings(true);
    pdf->setAttemptRecovery(false);
    // Streams copied from this document into another take their data along at once, so the copy
    // does not need this document to stay alive.
    pdf->setImmediateCopyFrom(true);
    return pdf;
}

// The stamp of the file as it is now; false when it cannot be read.
bool StampOf(const fs::path& file, DocumentTable::FileStamp& stamp)
{
    std::error_code error;
    stamp.size = fs::file_size(file, error);
    if (error)
        return false;
    stamp.writeTime = static_cast<std::int64_t>(fs::last_write_time(file, error).time_since_epoch().count());
    return !error;
}

// Why a file is not taken, in the user's words: the library's own text names the file again
// and the place in it, which a user cannot act on.
wxString OpenFailureText(const wxString& path, const QPDFExc& error)
{
    const wxString file = "The file \"" + path + "\" ";
    if (error.getErrorCode() == qpdf_e_password)
        return file + "is protected by a password and cannot be opened.";
    const wxString detail = wxString::FromUTF8(error.getMessageDetail());
    if (error.getErrorCode() == qpdf_e_damaged_pdf)
        return file + "is damaged and cannot be read as a PDF document: " + detail + ".";
    return file + "cannot be read as a PDF document: " + detail + ".";
}

} // namespace

Document DocumentTable::Open(const wxString& path)
{
    EnterService();
    const wxString canonical = CanonicalPath(path);
    // A file that is already open is answered as it stands in memory, changes included, without a
    // look at the disk.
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
    // Taken before the file is read: a file changed while it was read never matches it later.
    FileStamp stamp;
    // Without a stamp nothing can show that a parked document still matches its file, so the file
    // is parsed anew.
    const bool stamped = StampOf(fs::u8path(canonical.utf8_string()), stamp);
    Document revived;
    if (stamped && Revive(canonical, stamp, revived)) {
        return revived;
    }
    auto pdf = NewPdf();
    std::shared_ptr<BufferedFileSource> input;
    // Errors from reading the file itself get the user's words inside; those of PageList::Read go
    // on to CallPdfLibrary. The handle is taken only afterwards, so a file that fails leaves no
    // entry behind.
    PageList pages = CallPdfLibrary("The file \"" + path + "\" cannot be read as a PDF document", [&] {
        try {
            input = std::make_shared<BufferedFileSource>(canonical.utf8_string());
            pdf->processInputSource(input);
        } catch (const QPDFExc& error) {
            throw HostError(kHostErrorPdf, OpenFailureText(path, error).utf8_string());
        }
        return PageList::Read(*pdf, path);
    });
    const Document document(++m_last);
    // A StampOf that failed may have left its stamp half filled, so a fresh one is stored in its
    // place.
    m_entries[document] =
        Entry{document, canonical, pdf, std::move(pages), 0, 0, 1, stamped ? stamp : FileStamp(), input, {}, {},
              nullptr, 0};
    return document;
}

bool DocumentTable::Revive(const wxString& canonical, const FileStamp& stamp, Document& revived)
{
    const auto found = std::find_if(m_parked.begin(), m_parked.end(),
                                    [&](const Entry& entry) { return entry.path == canonical; });
    if (found == m_parked.end()) {
        return false;
    }
    // The parked entry leaves the list even when its stamp no longer matches: the file has
    // changed, and the old parse is of no more use.
    Entry entry = std::move(*found);
    m_parked.erase(found);
    if (!(entry.stamp == stamp)) {
        return false;
    }
    // The count had run down to zero when the document was parked. It comes back under its old
    // handle, so that handle is valid again.
    entry.holds = 1;
    revived = entry.document;
    m_entries[revived] = std::move(entry);
    return true;
}

void DocumentTable::Park(Entry entry)
{
    // Only a file as it was read: changes made in memory go with the last hold.
    if (entry.path.empty() || entry.changes != 0 || entry.stamp.size == 0) {
        return;
    }
    // The newest goes to the back and the oldest drops off the front: parking a ninth document
    // lets the first one go.
    m_parked.push_back(std::move(entry));
    if (m_parked.size() > kMaxParked) {
        m_parked.pop_front();
    }
}

Document DocumentTable::Create()
{
    EnterService();
    auto pdf = NewPdf();
    // The size leaves out the string's closing zero byte. The library reads from the buffer
    // without copying it, which works because the text is a constant that lasts as long as the
    // program.
    CallPdfLibrary("A new PDF document cannot be made",
                   [&] { pdf->processMemoryFile(kNewDocumentName, kEmptyPdf, sizeof kEmptyPdf - 1); });
    const Document document(++m_last);
    // With an empty path the document is passed over by Find and dropped by Park.
    m_entries[document] =
        Entry{document, wxString(), pdf, PageList(), 0, 0, 1, FileStamp(), nullptr, {}, {}, nullptr, 0};
    return document;
}

void DocumentTable::Hold(Document document)
{
    ++Of(document).holds;
}

void DocumentTable::Release(Document document)
{
    Entry& entry = Of(document);
    // Done while the entry still exists, so that what other documents borrowed no longer depends
    // on the file once nobody holds this one.
    if (entry.holds <= 1)
        DetachLender(document);
    if (--entry.holds <= 0) {
        // Moved out before the erase, which ends the life of what the reference names. A document
        // held twice gets here only on its second release.
        Entry released = std::move(entry);
        m_entries.erase(document);
        Park(std::move(released));
    }
}

DocumentTable::Entry& DocumentTable::Of(Document document)
{
    // Parked documents are not in m_entries, so their handles fail here too until Open revives
    // them. The reference is good only while the document stays open.
    const auto found = m_entries.find(document);
    if (found == m_entries.end()) {
        throw HostError(kHostErrorBadHandle, "The PDF document is no longer open.");
    }
    return found->second;
}

Document DocumentTable::Find(const wxString& path) const
{
    // Entries store canonical paths, so two spellings of one file meet in the same entry.
    const wxString canonical = CanonicalPath(path);
    for (const auto& [document, entry] : m_entries) {
        if (!entry.path.empty() && entry.path == canonical) {
            return document;
        }
    }
    return Document();
}

Document DocumentTable::DocumentOwning(const QPDF* pdf) const
{
    // The address is the identity. A null pointer, as from an object without an owner, matches no
    // entry and gives the empty handle.
    for (const auto& [document, entry] : m_entries) {
        if (entry.pdf.get() == pdf) {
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
    // Saving into a folder clears the flag but not this count. Park goes by the count, so a
    // document changed and then saved is still not parked.
    ++entry.changes;
    // Told last, so the listener finds the flag and the count already brought up to date.
    if (m_listener) {
        m_listener(change);
    }
}

void DocumentTable::Write(Document document, const wxString& path, const std::function<bool()>& stopRequested)
{
    EnterService();
    // Looked up first, so a closed handle throws before m_spools[document] below could add an
    // entry for it.
    Entry& entry = Of(document);
    // The file written over may be the one that lends data.
    DetachLender(document);
    // Asked before the writer is called, so a refusal leaves the target file untouched.
    RefuseChangedLenders(document);
    if (const std::shared_ptr<StreamSpool> spool = m_spools[document].lock())
        spool->Compact();
    WriteStopCheck check = stopRequested;
    if (m_writeStepHook) {
        // The hook runs each time the writer asks whether to stop. Capturing stopRequested by
        // reference is enough, as the check is used only within this call; an empty one never
        // stops the write.
        check = [this, &stopRequested] {
            m_writeStepHook();
            return stopRequested && stopRequested();
        };
    }
    CallPdfLibrary("The PDF document cannot be written to \"" + path + "\"",
                   [&] { WritePdfFileChecked(*entry.pdf, path.utf8_string(), check); });
}

void DocumentTable::EnterService()
{
    if (m_failAfter < 0) {
        return;
    }
    // A count of 2 lets two calls pass and fails the third, then goes to -1, which turns the
    // failure off again.
    if (m_failAfter == 0) {
        m_failAfter = -1;
        throw HostError(kHostErrorPdf, "The PDF operation failed (injected host error).");
    }
    --m_failAfter;
}

void DocumentTable::FailPageReadsOf(const wxString& path)
{
    // Made canonical because it is compared with entry paths; an empty path ends the failures.
    m_failPageReadsOf = path.empty() ? path : CanonicalPath(path);
}

void DocumentTable::EnterPageRead(Document document)
{
    // Page reads count towards the counted failure as well. The failure by path below does not
    // wear off: it comes on every read until another path is set.
    EnterService();
    if (!m_failPageReadsOf.empty() && Of(document).path == m_failPageReadsOf) {
        throw HostError(kHostErrorPdf, "The PDF operation failed (injected host error).");
    }
}

std::shared_ptr<StreamSpool> DocumentTable::SpoolOf(Document document)
{
    std::shared_ptr<StreamSpool> spool = m_spools[document].lock();
    if (spool)
        return spool;
    // Spools are held weakly here and die with their last user. The lookup above may have added an
    // empty entry for this document; the sweep takes it away with the dead ones, and the
    // assignment below makes it anew.
    for (auto it = m_spools.begin(); it != m_spools.end();)
        it = it->second.expired() ? m_spools.erase(it) : std::next(it);
    spool = std::make_shared<StreamSpool>();
    m_spools[document] = spool;
    return spool;
}

void DocumentTable::CopyStreamData(Document document, QPDFObjectHandle stream, QPDFObjectHandle source,
                                   QPDFObjectHandle filter, QPDFObjectHandle parameters)
{
    const std::shared_ptr<StreamSpool> spool = SpoolOf(document);
    const Document lender = DocumentOwning(source.getOwningQPDF());
    // A document's own streams may change before the write, and one made in memory has no
    // file to keep.
    if (!lender || lender == document || !Of(lender).input) {
        StreamSpool::CopyData(spool, stream, source, filter, parameters);
        return;
    }
    const Entry& entry = Of(lender);
    StreamSpool::LendData(spool, stream, source, entry.pdf, filter, parameters);
    // One record serves all streams of a lender: emplace leaves an existing one as it is.
    m_lenders.emplace(lender, Lender{entry.pdf.get(), entry.input, entry.path});
}

void DocumentTable::DetachLender(Document document)
{
    const auto found = m_lenders.find(document);
    if (found == m_lenders.end())
        return;
    try {
        found->second.input->Detach();
    } catch (const std::exception&) {
        // Its file changed under it or no copy could be kept: what it lent can no longer be
        // trusted, and every write of a document it lent to says so.
        return;
    }
    // Reached only when Detach succeeded; a record that stays is what RefuseChangedLenders goes
    // by.
    m_lenders.erase(found);
}

void DocumentTable::RefuseChangedLenders(Document document)
{
    const std::shared_ptr<StreamSpool> spool = m_spools[document].lock();
    if (!spool)
        return;
    for (const auto& [key, lender] : m_lenders) {
        // Both must hold: a changed file from which this document reads nothing does not stop its
        // write.
        if (!lender.input->Unchanged() && spool->ReadsFrom(lender.pdf))
            throw HostError(kHostErrorFile, ("The file \"" + lender.path +
                                             "\" was changed while pages were taken from it: take them again.")
                                                .utf8_string());
    }
}
