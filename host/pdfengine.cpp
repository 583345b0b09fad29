/*
 * Connects the engine to the host: it stores the host's service record, sends request codes to
 * their handlers, and keeps track of the documents opened for reading and for placing pages. All
 * of it works on the one EngineState behind Engine(). The service accessors throw while a service
 * is absent, so the service calls here are made inside Framed. Reading goes through
 * OpenSourceDocument, which reuses a listed document while its file is unchanged, and
 * CloseReadDocuments, which takes it off the list. BeginOutput sets the generating flag and
 * removes the change notifications; EndGeneration or AbandonOutput clears the flag and brings them
 * back.
 */
#include "host/pdfengine.h"

#include <filesystem>

#include "foundation/fileerrortext.h"
#include "foundation/langtext.h"
#include "host/enginestate.h"
#include "host/engineframe.h"
#include "host/generationstate.h"
#include "host/hostbridge.h"
#include "host/markengine.h"
#include "host/outputengine.h"
#include "host/pdfrequest.h"
#include "host/previewrendering.h"
#include "host/sourcequeries.h"
#include "host/sourcereader.h"
#include "host/threadevents.h"
#include "model/pathkey.h"
#include "platform/win32/filestat.h"

namespace {

// The index is the slot, shared with NotificationProcAt and the notifications array of
// EngineState: slot 0 pairs the page-contents number with OnPageContentsChanged. A change of order
// here must be made there too, or a handler receives another one's notification.
constexpr int kEngineNotifications[3] = {kNotifyPageContentsDidChange, kNotifyDocumentDidChange,
                                         kNotifyObjectDidChange};

[[noreturn]] void ThrowNoHost()
{
    throw HostError(kHostErrorState, LangText("HOST/NOPDFSERVICES").utf8_string());
}

// Turns an absent service into a HostError at the point of use, so that callers of the accessors
// never get a null service.
template <class Service>
Service& Require(Service* service)
{
    if (!service)
        ThrowNoHost();
    return *service;
}

// Asked only after StampOf has failed: something that exists all the same, such as a folder, calls
// for a message, a missing file does not. With an error code passed in, exists answers false on a
// failed query instead of throwing.
bool IsSomethingElseThanAFile(const wxString& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::exists(std::filesystem::u8path(path.utf8_string()), error);
}

bool StampOf(const wxString& path, FileStat& stamp)
{
    return !path.empty() && GetFileStat(path.utf8_string(), stamp);
}

// The open document of the key while its file is still the one that was read; a document
// whose file has changed or gone is closed and forgotten.
Document ReusableReadDocument(const wxString& key, const wxString& path)
{
    for (const PdfEngine::ReadDocument& entry : PdfEngine::Engine().readDocuments) {
        if (entry.key != key)
            continue;
        FileStat stamp;
        // Size and time must both match: a file of 5000 bytes saved again at 5000 bytes is still
        // read anew, because its write time has moved.
        if (StampOf(path, stamp) && stamp.size == entry.size && stamp.lastWriteTime == entry.lastWriteTime)
            return entry.document;
        // This erases the entry from the list being looped over, so the loop must end here:
        // neither the iterator nor the entry may be used afterwards.
        PdfEngine::CloseReadDocuments(entry.document);
        return Document();
    }
    return Document();
}

void OnPageContentsChanged(const HostNotification& notification, void*)
{
    // BeginOutput sets the flag before it unregisters the notifications, so one that still arrives
    // in between is dropped here.
    if (PdfEngine::Engine().generating)
        return;
    Document document = notification.document;
    PdfEngine::Framed([&] {
        // The notification may carry only the page; its document is then looked up, in a frame
        // because the host call can fail.
        if (!document && notification.page)
            document = PdfEngine::Model().DocumentOfPage(notification.page);
    });
    const wxString path = PdfEngine::GetDocumentPath(document);
    HostBridge::MarkHostDocument(path, true);
    PdfEngine::PostThreadEvent(kEventPageChanged, 0, path);
}

void OnDocumentChanged(const HostNotification& notification, void*)
{
    if (PdfEngine::Engine().generating)
        return;
    const wxString path = PdfEngine::GetDocumentPath(notification.document);
    HostBridge::MarkHostDocument(path, true);
    PdfEngine::PostThreadEvent(kEventDocumentModified, 0, path);
}

// Unlike the two handlers above, this one leaves the bridge's map alone: a changed object is only
// announced, and does not mark its document as modified.
void OnObjectChanged(const HostNotification& notification, void*)
{
    if (PdfEngine::Engine().generating)
        return;
    Document document = notification.document;
    PdfEngine::Framed([&] {
        if (!document)
            document = PdfEngine::Model().DocumentOfObject(notification.object);
    });
    PdfEngine::PostThreadEvent(kEventDocumentChanged, 0, PdfEngine::GetDocumentPath(document));
}

NotificationProc NotificationProcAt(int slot)
{
    static constexpr NotificationProc kProcs[3] = {&OnPageContentsChanged, &OnDocumentChanged, &OnObjectChanged};
    return kProcs[slot];
}

} // namespace

namespace PdfEngine {

// Created on first use and kept until the process ends, so static initialisation order does not
// matter.
EngineState& Engine()
{
    static EngineState state;
    return state;
}

// This accessor and those below read the stored record on each call. After SetHostServices with an
// empty record they throw at once instead of using a pointer of the former host.
CoreServices& Core()
{
    return Require(Engine().host.core);
}

AcroViewServices& View()
{
    return Require(Engine().host.view);
}

PdfModelServices& Model()
{
    return Require(Engine().host.model);
}

CosServices& Cos()
{
    return Require(Engine().host.cos);
}

MetadataServices& Metadata()
{
    return Require(Engine().host.metadata);
}

PageContentServices& Content()
{
    return Require(Engine().host.content);
}

ColourSpaceServices& ColourSpaces()
{
    return Require(Engine().host.colourSpaces);
}

SystemFontServices& SystemFonts()
{
    return Require(Engine().host.systemFonts);
}

DocumentFontServices& Fonts()
{
    return Require(Engine().host.fonts);
}

TextObjectServices& TextObjects()
{
    return Require(Engine().host.textObjects);
}

// The failure is reported before the event is posted, because the event may wake the blocked GUI
// thread, which must then find the report in place. A missing request counts as not executed,
// whatever the flag says, and is answered with tag 0.
void AnswerWaitingRequest(const PdfRequest* request, bool executed)
{
    if (!executed || !request)
        HostBridge::ReportRequestNotExecuted();
    PostThreadEvent(kEventRequestDone, request ? request->tag : 0, wxString());
}

// The copier and the separation cache are given service pointers of their own, so they must be
// told of each change of host along with the record.
void SetHostServices(const HostServices& host)
{
    Engine().host = host;
    Engine().copier.SetServices(host.cos, host.metadata);
    Engine().separationCache.SetServices(host.cos, host.colourSpaces);
    // The windows named there were another viewer's.
    Engine().unsavedOutputNames.clear();
}

// The shut-down code has no case here, because HostIdleProc deals with it before dispatching.
void Dispatch(int code, PdfRequest* request)
{
    switch (code) {
    case kRequestOpenSource:
        OpenSource(request);
        break;
    case kRequestBeginGeneration:
        BeginOutput(request);
        break;
    case kRequestBeginSheet:
        BeginSheetPage(request);
        break;
    case kRequestPlaceForm:
        PlaceForm(request);
        break;
    case kRequestFinishOutput:
        FinishOutput(request);
        break;
    case kRequestEndGeneration:
        EndGeneration(request);
        break;
    case kRequestRefreshPages:
        RefreshAllPages(request);
        break;
    case kRequestSourcePageCounts:
        CountSourcePages(request);
        break;
    case kRequestCheckPages:
        CheckAllPages(request);
        break;
    case kRequestAddMark:
        AddMarkElement(request);
        break;
    case kRequestFontList:
        ListSystemFonts(request);
        break;
    case kRequestReadStripPage:
        ReadStripPage(request);
        break;
    case kRequestStripPageCount:
        RegisterStripFile(request);
        break;
    case kRequestAbandonOutput:
        AbandonOutput(request);
        break;
    case kRequestPreview:
        RenderPreview(request);
        break;
    default:
        // 2038 and 2039 are not used.
        break;
    }
}

// Number and text stand in the opposite order to the global PostThreadEvent, to which the call is
// passed on.
void PostThreadEvent(int id, int value, const wxString& text)
{
    // Only the answer ends a blocked wait; notifications and errors reach the GUI as events.
    if (id == kEventRequestDone && HostBridge::SignalRequestDone())
        return;
    ::PostThreadEvent(id, text, value);
}

// Can run twice in one shut-down, for the shut-down request and again from ShutdownGui, so each
// step has to bear being repeated.
void ReleaseAll()
{
    CloseReadDocuments();
    ReleasePageTexts();
    ReleaseFonts();
    // The host that made them may be gone before the engine's state is.
    Engine().separationCache.Clear();
}

void EndGeneration(PdfRequest*)
{
    // Cleared before the handlers return, since they ignore whatever arrives while it is set.
    Engine().generating = false;
    RegisterNotifications();
    PostThreadEvent(kEventGenerationEnded, 0, wxString());
}

// Every step is framed on its own: whatever fails, the GUI thread gets its 2018 and the
// engine is back to idle.
void AbandonOutput(PdfRequest*)
{
    ReleasePageTexts();
    ReleaseFonts();
    Framed([] { ReleaseOutputPage(); });
    Framed([] { DiscardOutputDocument(); });
    Engine().copier.ReleaseAll();
    Engine().separationCache.Clear();
    Engine().generating = false;
    RegisterNotifications();
    PostThreadEvent(kEventGenerationEnded, 0, wxString());
    CloseGenerationSources();
}

void RegisterNotifications()
{
    EngineState& engine = Engine();
    for (int slot = 0; slot < 3; ++slot) {
        // A filled slot is left as it is, so that registering at launch and again after a
        // generation does not make the host call a handler twice.
        if (engine.notifications[slot])
            continue;
        Framed([&] {
            const HostCallback callback = Core().CreateCallback(engine.host.extensionId, NotificationProcAt(slot));
            engine.notifications[slot] = callback;
            View().RegisterNotification(kEngineNotifications[slot], engine.host.extensionId, callback, nullptr);
        });
    }
}

void UnregisterNotifications()
{
    EngineState& engine = Engine();
    for (int slot = 0; slot < 3; ++slot) {
        const HostCallback callback = engine.notifications[slot];
        if (!callback)
            continue;
        // The slot is emptied first, so that a later RegisterNotifications makes a new callback
        // even if the host calls fail. Within the frame, a failed unregistration skips the
        // destruction, as the host might still call that callback.
        engine.notifications[slot] = HostCallback();
        Framed([&] {
            View().UnregisterNotification(kEngineNotifications[slot], engine.host.extensionId, callback, nullptr);
            Core().DestroyCallback(callback);
        });
    }
}

void MarkOpenHostDocuments()
{
    // The map is rebuilt from nothing, so documents closed in the meantime do not linger in it.
    // Documents without a path are left out, as the path is the map's key.
    HostBridge::ClearHostDocuments();
    Framed([] {
        for (const ViewerDocument viewerDocument : View().ViewerDocuments()) {
            const Document document = View().DocumentOfViewerDocument(viewerDocument);
            const wxString path = GetDocumentPath(document);
            if (!path.empty())
                HostBridge::MarkHostDocument(path, (Model().DocumentFlags(document) & kDocumentModified) != 0);
        }
    });
}

Document OpenSourceDocument(const wxString& path)
{
    const wxString key = PathKey(path);
    const Document reused = ReusableReadDocument(key, path);
    if (reused)
        return reused;
    FileStat stamp;
    if (!StampOf(path, stamp)) {
        // A missing file ends quietly with no document; only something that exists but cannot be
        // read as a file is reported, with a general text when no cause is known.
        if (IsSomethingElseThanAFile(path)) {
            const wxString cause = NotAFileCause(path);
            ReportHostError(path + "\n" + (cause.empty() ? LangText("MSG/READERROR") : cause));
        }
        return Document();
    }
    Document document;
    Framed([&] {
        document = Model().OpenDocument(path);
        // The stamp was taken before opening. If the file is replaced in between, the next
        // comparison fails and the file is read again, rather than old content passing for new.
        if (document)
            Engine().readDocuments.push_back({key, document, stamp.size, stamp.lastWriteTime});
    });
    return document;
}

// The document must be a real one: with none, a failed read would close all read documents.
bool ReadFramed(Document document, const std::function<void()>& read)
{
    if (FramedWithoutErrors(read))
        return true;
    CloseReadDocuments(document);
    return false;
}

void CloseReadDocuments(Document document)
{
    auto& documents = Engine().readDocuments;
    for (auto it = documents.begin(); it != documents.end();) {
        // An empty argument matches each entry, so the whole list is closed.
        if (document && it->document != document) {
            ++it;
            continue;
        }
        // Forgotten even when the host fails to close it: the entry must not be reused.
        const Document closing = it->document;
        it = documents.erase(it);
        Framed([&] { Model().CloseDocument(closing); });
    }
}

void CloseGenerationSources()
{
    // A document the host failed to close stays listed, so that the next close tries again
    // and no source is left open unknown to the engine.
    std::vector<GenerationSource> sources;
    // Swapping leaves the engine's list empty, so that sources that fail to close can be put back
    // without changing the list being looped over.
    sources.swap(Engine().generationSources);
    for (const GenerationSource& source : sources) {
        const bool closed = Framed([&] {
            PdfModelServices& model = Model();
            // With an unchanged count, a modified flag that was not there at opening stands for no
            // real change, and is cleared before closing. If the count went from 7 to 8, the flag
            // stays.
            if (!source.wasModified && model.ChangeCount(source.document) == source.changeCount)
                model.ClearDocumentFlags(source.document, kDocumentModified);
            model.CloseDocument(source.document);
        });
        if (!closed)
            Engine().generationSources.push_back(source);
    }
}

} // namespace PdfEngine
