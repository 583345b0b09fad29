#pragma once

#include <memory>
#include <optional>

#include <wx/string.h>

class HostMainFrame;
class PdfRequest;
class PreviewCache;
class wxProgressDialog;

// The bridge between the GUI thread and the host's main thread: the request queue, the GUI's
// busy state, the stopped and closing states and the map of documents open in the host.
namespace HostBridge {

// Receives the posted requests in place of the queue: tests record requests and answer
// waiting ones as the host would.
class RequestSink {
public:
    virtual ~RequestSink() = default;
    virtual bool Post(int code, std::unique_ptr<PdfRequest> request, bool wait, bool progress) = 0;
};

void SetRequestSink(RequestSink* sink);

// GUI thread. Queues a request for the host thread; the bridge owns the record from here on.
// A waiting request returns after its answer. False when nothing was executed: the bridge
// refused the request (stopped, busy), dropped it, or the engine could not execute it.
bool PostRequest(int code, std::unique_ptr<PdfRequest> request, bool wait, bool progress);

// While stopped, only the shut-down request is accepted.
bool IsStopped();
void SetStopped(bool stopped);

// Enters the busy state around a modal action (a message box, a file dialog, ...).
// False when the GUI is busy already: the caller then shows nothing and must not leave.
bool EnterBusy();
void LeaveBusy();
int GetBusyCount();

// Set while the GUI is busy or tried to become busy again; deferred commands wait on it.
bool IsCommandGateSet();
void SetCommandGate(bool set);

// Set while queued error messages are shown one after another; leaving the busy state
// then starts no deferred command.
bool IsErrorDisplay();
void SetErrorDisplay(bool on);

// Around the colours dialog's modal loop.
bool TryBeginModalDialog();
void EndModalDialog();

// Held while the colours dialog is being created.
bool TryLockColours();
void UnlockColours();

// The main window for the GUI side; closing is true while there is none to use.
void SetMainFrame(HostMainFrame* frame);
HostMainFrame* GetMainFrame();
bool IsClosing();
void SetClosing(bool closing);
// A main window is known and not closing.
bool IsMainFrameUsable();

// While the main window is being built, waiting requests block instead of showing a dialog.
void SetBlockingWait(bool blocking);
bool IsBlockingWait();
// True while the GUI thread waits in the dialog for a request that the host thread carries
// out: the host may be writing into the job, so windows must not read it meanwhile.
bool IsWaitingForHost();

// Drops queued preview requests of one owner, or of every owner.
void CancelPreviewRequests(std::optional<int> ownerTag = std::nullopt);
// The process's preview cache; GUI thread.
PreviewCache& Previews();

// Replaces the queued generation requests by the abandon request.
void AbortGeneration();

// At the application's exit: stops the bridge; later waits return at once.
void Release();

// The generation progress dialog, GUI thread.
bool HasProgressDialog();
wxProgressDialog* GetProgressDialog();
void SetProgressDialog(wxProgressDialog* dialog);
void DestroyProgressDialog();
// Gives the keyboard back to where it was when the progress dialog came, once the windows
// the dialog disabled take it again.
void RestoreFocusAfterProgress();

// Ends a running wait dialog and the progress dialog; GUI thread.
void EndWaitDialog();

// Tells the host that requests wait, so that its idle loop runs them back to back. Called
// from any thread whenever the queue holds requests after a change; installed by the
// plug-in's init, none to forget it.
using HostWaker = void (*)();
void SetHostWaker(HostWaker waker);

// Host thread.
bool HasPendingRequest();
// False, with code -1 and no request, when the queue is empty.
bool PopRequest(int& code, std::unique_ptr<PdfRequest>& request);
void SetHostBusy(bool busy);
// The engine could not execute the waiting request it answers next.
void ReportRequestNotExecuted();
void Start();
void WaitForGuiIdle();
// Answers the request being executed when its waiter blocks without a message loop, and
// ends that wait; false when there is no such waiter (the answer then goes as an event).
bool SignalRequestDone();

// Documents open in the host, by path, each with its changed flag; any thread.
void MarkHostDocument(const wxString& path, bool changed);
bool IsHostDocumentMarked(const wxString& path);
void ClearHostDocumentMark(const wxString& path);
void ClearHostDocuments();

// Either thread: stops the bridge, drops queued requests, waits for the one being executed
// and ends the GUI's wait. The host thread leaves the dialogs to the GUI thread.
void Shutdown();
// The first half of that, touching no window: once it returns, the host thread writes no
// more into the job (a source being read fills its page groups in place).
void StopAndWaitForHost();
// GUI thread, the display gone: the same, for a GUI thread that may hold a lock of the
// toolkit's for good. The run is cancelled and nothing more is posted to the GUI thread first;
// the host is then waited for while it can still come to rest: not once it waits for the GUI
// thread, nor beyond a limit of a few seconds. False when it did not come to rest.
bool StopHostWithoutDisplay();

// Any thread. Whether the host's unload may still ask the user to save the job (the user quit
// the host), or must end without a word (the host was told to terminate). Set by the unload
// before it stops the bridge.
void SetUnloadMayAsk(bool mayAsk);
bool UnloadMayAsk();

} // namespace HostBridge
