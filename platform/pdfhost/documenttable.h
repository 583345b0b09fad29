#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include <qpdf/QPDF.hh>

#include "platform/pdfhost/hostapi.h"
#include "platform/pdfhost/pagelist.h"
#include "platform/pdfhost/scalarpool.h"

class BufferedFileSource;
class PageInkMemo;
class StreamSpool;

// The process's open PDF documents, shared by the viewer and the plug-in. A file is open
// once, keyed by its canonical path compared exactly; every open adds a hold and the
// document goes with its last hold. Documents are parsed without repair and copy objects
// from other documents at once. Stream data is read from its source when the copy is written:
// before the source's last hold goes the source reads a private copy of its file from then on,
// so a copy never reads a closed or rewritten file.
// A file opens whole or not at all: its page list is read when it opens, so a damaged page
// tree never leaves a document behind that lists only some of its pages.
class DocumentTable {
public:
    // What a file was like when it was read: a file with another stamp is read anew.
    struct FileStamp {
        std::uintmax_t size = 0;
        std::int64_t writeTime = 0;
        bool operator==(const FileStamp& other) const { return size == other.size && writeTime == other.writeTime; }
    };
    struct Entry {
        Document document;
        wxString path; // canonical; empty for a document made in memory
        std::shared_ptr<QPDF> pdf;
        PageList pages;
        std::uint32_t flags = 0;
        std::uint64_t changes = 0;
        int holds = 0;
        FileStamp stamp;
        std::shared_ptr<BufferedFileSource> input; // what the library reads; none in memory
        // Runs of page-content operators written on a page so far, each with the form that
        // draws it once a second page has it too (a null handle until then).
        std::map<std::string, QPDFObjectHandle> repeatedRuns;
        // By kind ("/Font", ...), the resource dictionaries written on a page so far, each with
        // the object that pages share once a second page has the same (a null handle until then).
        std::map<std::string, std::map<std::string, QPDFObjectHandle>> repeatedResources;
        // What the ink walks of its pages found below shared resources, as of the change count
        // beside it.
        std::shared_ptr<PageInkMemo> inkMemo;
        std::uint64_t inkMemoChanges = 0;
    };

    // What changed: the notification number the viewer would send and what it passes.
    struct Change {
        int number = 0;
        Document document;
        Page page;
        CosObject object;
    };
    using ChangeListener = std::function<void(const Change&)>;

    Document Open(const wxString& path);
    Document Create();
    // Adds a hold on an open document.
    void Hold(Document document);
    void Release(Document document);

    Entry& Of(Document document);
    bool IsOpen(Document document) const { return m_entries.count(document) != 0; }
    // None when the path is not open.
    Document Find(const wxString& path) const;
    std::size_t Count() const { return m_entries.size(); }
    // The open document whose library object this is; none for another.
    Document DocumentOwning(const QPDF* pdf) const;

    // Sets the modified bit, counts the change and tells the listener.
    void MarkChanged(const Change& change);
    void SetChangeListener(ChangeListener listener) { m_listener = std::move(listener); }

    // Writes the document to the file; throws HostError when it cannot, WriteStopped when
    // stopRequested (asked while it writes) answered true.
    void Write(Document document, const wxString& path, const std::function<bool()>& stopRequested = {});

    // Test hook: the call after the next count calls of any PDF service fails with a host
    // error, as a damaged file or a full disk would make it; -1 (the default) never.
    void FailAfter(int count) { m_failAfter = count; }
    // Every PDF service calls it first.
    void EnterService();
    // Test hook: called at each step a write reports, before the write asks whether to stop,
    // as another thread's work meanwhile would come; none ends it.
    void OnWriteStep(std::function<void()> hook) { m_writeStepHook = std::move(hook); }
    // Test hook: every page count and page taken of the document at the path fails with a
    // host error, as damaged pages would make them; an empty path ends it.
    void FailPageReadsOf(const wxString& path);
    // The page services call it first, with the document they read.
    void EnterPageRead(Document document);

    // The values that every document's new and copied objects share.
    ScalarPool& Scalars() { return m_scalars; }
    // The temporary file that keeps the stream data written into the document, made on first
    // use; throws std::runtime_error when it cannot be made.
    std::shared_ptr<StreamSpool> SpoolOf(Document document);
    // Gives the stream of the document the source stream's data as stored: read from the source
    // when the document is written where the source is another document read from a file,
    // else kept in the document's spool. Throws std::runtime_error when it cannot be kept.
    void CopyStreamData(Document document, QPDFObjectHandle stream, QPDFObjectHandle source,
                        QPDFObjectHandle filter, QPDFObjectHandle parameters);

private:
    // A document whose last hold went while its file was unchanged is kept a while under its
    // handle, so that opening the file again (as generation does right after the pages were
    // read) takes it back instead of reading the whole file once more.
    bool Revive(const wxString& canonical, const FileStamp& stamp, Document& revived);
    void Park(Entry entry);
    // A document that lends data reads a private copy of its file from now on, so that the file
    // may be written over; one whose file has changed stays listed, and the writes refuse it.
    void DetachLender(Document document);
    // Throws HostError when data lent to the document cannot be read as it was lent.
    void RefuseChangedLenders(Document document);

    std::map<Document, Entry> m_entries;
    std::deque<Entry> m_parked; // oldest first
    std::uint32_t m_last = 0;
    ChangeListener m_listener;
    int m_failAfter = -1;
    std::function<void()> m_writeStepHook;
    wxString m_failPageReadsOf;
    ScalarPool m_scalars;
    // Held by the streams that read from them: a document's spool goes with the document.
    std::map<Document, std::weak_ptr<StreamSpool>> m_spools;
    // The documents whose file other documents read when they are written.
    struct Lender {
        const QPDF* pdf = nullptr;
        std::shared_ptr<BufferedFileSource> input;
        wxString path;
    };
    std::map<Document, Lender> m_lenders;
};

// Runs a call of the PDF library; its failures become HostError with the text given first.
// The text becomes a wxString only on a failure: the object services run this for every call,
// and a conversion each time cost more than many of the calls themselves.
template <class What, class Call>
auto CallPdfLibrary(const What& what, Call call) -> decltype(call())
{
    try {
        return call();
    } catch (const HostError&) {
        throw;
    } catch (const std::exception& error) {
        throw HostError(kHostErrorPdf, (wxString(what) + ": " + wxString::FromUTF8(error.what())).utf8_string());
    }
}
