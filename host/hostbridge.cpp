#include "host/hostbridge.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/progdlg.h>
#include <wx/thread.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include "foundation/langtext.h"
#include "host/mainframefactory.h"
#include "host/deferredcommands.h"
#include "host/generationstate.h"
#include "host/hostevents.h"
#include "host/pdfrequest.h"
#include "host/previewcache.h"
#include "host/threadevents.h"
#include "platform/win32/criticalsection.h"
#include "platform/win32/syncevent.h"
#include "widgets/closekey.h"
#include "widgets/modalending.h"
#include "widgets/waitdialog.h"

namespace {

constexpr int kWaitDialogId = 4726;
constexpr int kProgressRange = 1000;
// A generation posts its requests far faster than the host carries them out: a 10,000-page
// booklet had queued them all, some 85 MB, before the host was half through. A poster other
// than the host waits while the queue holds more than kQueueHigh, until the host has taken it
// down to kQueueLow. A request of a sheet's marks takes near a kilobyte, and how full the queue
// stands when the output is written depends on which thread ran ahead: the band is kept narrow
// so that it moves the peak of a large job by under a megabyte.
constexpr std::size_t kQueueHigh = 1024;
constexpr std::size_t kQueueLow = 512;
// A host that takes nothing for this long may be waiting for the poster itself: the wait ends,
// and no poster waits again until the host has taken a request.
constexpr auto kStalledHost = std::chrono::milliseconds(20);
// While the GUI thread posts a generation the main loop does not run: this often the progress
// dialog is drawn and takes the user's Cancel.
constexpr auto kFollowPeriod = std::chrono::milliseconds(25);
// How long the progress dialog's first drawing is waited for at the most.
constexpr auto kFirstDrawLimit = std::chrono::seconds(1);

// What became of the waiting request last posted.
enum class WaitOutcome : int { kAwaiting, kExecuted, kNotExecuted };

struct QueuedRequest {
    int code;
    std::unique_ptr<PdfRequest> request;
    bool wait;
    // Waiting requests only: the waiter blocks without a message loop, and which wait it is.
    bool blocking = false;
    std::uint64_t ticket = 0;
};

struct BusyState {
    int busyCount = 0;
    bool commandGate = false;
    bool errorDisplay = false;
    // The host thread takes the mutex at unload, after which the GUI can never become busy.
    wxMutex busyMutex;
    // True while the GUI thread holds busyMutex, so that it is never released unowned.
    bool mutexHeld = false;
    wxMutex modalDialogMutex;
    wxMutex coloursMutex;
};

struct QueueState {
    HostBridge::RequestSink* sink = nullptr;
    std::atomic<bool> stopped{false};
    CriticalSection queueLock;
    std::deque<QueuedRequest> queue;
    HostBridge::HostWaker waker = nullptr;
    std::atomic<bool> pending{false};
    SyncEvent hostIdle{SyncEvent::Mode::kAutoReset, true};
    SyncEvent requestDone{SyncEvent::Mode::kAutoReset, true};
    std::atomic<bool> released{false};
    std::atomic<bool> blockingWait{false};
    std::atomic<WaitOutcome> outcome{WaitOutcome::kAwaiting};
    // Every waiting request gets the next ticket; a blocked wait ends only when its own
    // ticket is finished (answered, or dropped by a shutdown), never on another event.
    std::atomic<std::uint64_t> lastTicket{0};
    std::atomic<std::uint64_t> finishedTicket{0};
    // Host thread: the blocked wait whose request is being executed, 0 when none.
    std::uint64_t executingBlockedTicket = 0;
    // The requests the host has taken, and the thread that takes them.
    std::atomic<std::uint64_t> taken{0};
    std::atomic<std::thread::id> taker{};
    // The count of taken requests when a wait for room last found the host stalled.
    std::atomic<std::uint64_t> stalledAt{~std::uint64_t(0)};
    CriticalSection modalWaitLock;
};

struct WindowState {
    HostMainFrame* mainFrame = nullptr;
    bool closing = true;
    wxProgressDialog* progressDialog = nullptr;
    // Where the keyboard was when the progress dialog came: the dialog disables every other
    // window for its time, which drops the keyboard, and nothing gives it back.
    wxWeakRef<wxWindow> focusBeforeProgress;
};

struct HostDocuments {
    std::mutex mutex;
    std::map<wxString, bool> changedByPath;
};

BusyState& Busy()
{
    // Never destroyed: after unload the host thread keeps busyMutex locked until the end.
    static BusyState& state = *new BusyState;
    return state;
}

QueueState& Queue()
{
    static QueueState state;
    return state;
}

WindowState& Windows()
{
    static WindowState state;
    return state;
}

HostDocuments& Documents()
{
    static HostDocuments documents;
    return documents;
}

// The GUI thread is the thread that initialised the toolkit.
bool OnGuiThread()
{
    return wxThread::IsMain();
}

// Under queueLock.
void RecomputePending()
{
    Queue().pending = !Queue().queue.empty();
    if (Queue().pending && Queue().waker)
        Queue().waker();
}

// False when the bridge stopped meanwhile: decided under the lock that the shutdown empties
// the queue with, so a request is either dropped by the shutdown or never queued.
bool Enqueue(QueuedRequest item)
{
    CriticalSectionLock lock(Queue().queueLock);
    if (Queue().stopped && item.code != kRequestShutdown)
        return false;
    Queue().queue.push_back(std::move(item));
    RecomputePending();
    return true;
}

std::size_t QueuedCount()
{
    CriticalSectionLock lock(Queue().queueLock);
    return Queue().queue.size();
}

bool IsGenerationRequest(int code)
{
    return code >= kRequestBeginGeneration && code <= kRequestAddMark;
}

// GUI thread, posting a generation: the progress dialog follows the host, at most once a
// period, and never inside itself (the dialog's drawing may post a preview).
void FollowGenerationWhilePosting()
{
    static auto last = std::chrono::steady_clock::time_point();
    static bool following = false;
    if (following || !Windows().progressDialog || !OnGuiThread())
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now - last < kFollowPeriod)
        return;
    following = true;
    HostBridge::FollowGeneration();
    following = false;
    last = std::chrono::steady_clock::now();
}

// Called before a request that is not waited for is queued.
void WaitForRoom()
{
    QueueState& queue = Queue();
    if (queue.taker.load() == std::this_thread::get_id() || queue.stalledAt == queue.taken ||
        QueuedCount() <= kQueueHigh)
        return;
    std::uint64_t taken = queue.taken;
    auto lastTake = std::chrono::steady_clock::now();
    while (!queue.stopped && !queue.released && QueuedCount() > kQueueLow) {
        FollowGenerationWhilePosting();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto now = std::chrono::steady_clock::now();
        if (queue.taken != taken) {
            taken = queue.taken;
            lastTake = now;
        } else if (now - lastTake > kStalledHost) {
            queue.stalledAt = taken;
            return;
        }
    }
}

void FinishTicket(std::uint64_t ticket)
{
    QueueState& queue = Queue();
    std::uint64_t finished = queue.finishedTicket;
    while (finished < ticket && !queue.finishedTicket.compare_exchange_weak(finished, ticket)) {
    }
    queue.requestDone.Set();
}

void ReleaseBusyMutex()
{
    BusyState& state = Busy();
    if (state.busyCount <= 0 && state.mutexHeld) {
        state.mutexHeld = false;
        state.busyMutex.Unlock();
    }
}

void LeaveBusyAfterWait()
{
    Busy().busyCount -= 1;
    ReleaseBusyMutex();
    if (!Busy().errorDisplay)
        HostBridge::ContinueDeferredCommands();
}

void WaitBlocking(std::uint64_t ticket)
{
    QueueState& queue = Queue();
    while (!queue.released && queue.finishedTicket < ticket)
        queue.requestDone.Wait();
}

// Set and read on the GUI thread only.
bool g_waitingForHost = false;

void WaitInDialog()
{
    CriticalSectionLock lock(Queue().modalWaitLock);
    // Gone as soon as the wait ends, so a later answer never finds it by its id.
    WaitDialog dialog(kWaitDialogId, LangText("MSG/MOMENT"), LangText("MSG/MOMENTTITLE"));
    const bool waitingBefore = g_waitingForHost;
    g_waitingForHost = true;
    dialog.ShowModal();
    g_waitingForHost = waitingBefore;
    LeaveBusyAfterWait();
}

// Without a window manager a new window is drawn once the display has mapped it and the
// toolkit runs again; the generation holds the main loop from here on, and the work before its
// first request (the layout of every sheet) left the dialog an empty frame for a second or more.
void DrawNow(wxDialog& dialog)
{
    bool drawn = false;
    const auto onPaint = [&drawn](wxPaintEvent& event) {
        drawn = true;
        event.Skip();
    };
    dialog.Bind(wxEVT_PAINT, onPaint);
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    const auto deadline = std::chrono::steady_clock::now() + kFirstDrawLimit;
    while (loop && !drawn && std::chrono::steady_clock::now() < deadline) {
        loop->YieldFor(wxEVT_CATEGORY_UI);
        if (!drawn)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    dialog.Unbind(wxEVT_PAINT, onPaint);
    // The drawing reaches the display at the toolkit's next turn.
    if (loop)
        loop->YieldFor(wxEVT_CATEGORY_UI);
}

// The dialog takes its Cancel (the button, Escape, closing it) into its own state, which only
// the next update reads; while the host writes the output no update comes for seconds. The
// cancel acts at once instead, while the dialog is still the generation's.
void CancelOnAbort(wxProgressDialog& dialog)
{
    const auto cancel = [&dialog](wxEvent& event) {
        event.Skip();
        if (Windows().progressDialog == &dialog)
            HostBridge::CancelGeneration();
    };
    dialog.Bind(wxEVT_BUTTON, cancel, wxID_CANCEL);
    dialog.Bind(wxEVT_CLOSE_WINDOW, cancel);
}

void CreateProgressDialog()
{
    WindowState& windows = Windows();
    if (windows.progressDialog)
        return;
    windows.focusBeforeProgress = wxWindow::FindFocus();
    windows.progressDialog = new wxProgressDialog(
        LangText("MSG/MOMENTTITLE"), LangText("MSG/GENER"), kProgressRange,
        windows.mainFrame ? &windows.mainFrame->GetFrame() : nullptr,
        wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_SMOOTH);
    // The dialog disables the window that had the keyboard, and without a window manager
    // nothing hands it to the dialog: Escape and Alt+F4 went nowhere. Closing it cancels, as
    // its button does.
    CloseOnCloseWindowKey(*windows.progressDialog);
    CancelOnAbort(*windows.progressDialog);
    windows.progressDialog->Raise();
    DrawNow(*windows.progressDialog);
}

bool PostToQueue(int code, std::unique_ptr<PdfRequest> request, bool wait, bool progress)
{
    QueueState& queue = Queue();
    const bool blocking = queue.blockingWait;
    if (wait && !blocking && !HostBridge::EnterBusy())
        return false; // the record is deleted unexecuted with the unique owner
    if (!wait) {
        FollowGenerationWhilePosting();
        WaitForRoom();
        // The user may have cancelled meanwhile: the abandon is queued, and nothing of the
        // run may follow it.
        if (IsGenerationRequest(code) && HostBridge::IsGenerationCancelled())
            return false;
    }
    QueuedRequest item{code, std::move(request), wait};
    if (wait) {
        // Set before queueing, so an answer that comes at once is never lost.
        queue.outcome = WaitOutcome::kAwaiting;
        item.blocking = blocking;
        item.ticket = ++queue.lastTicket;
    }
    const std::uint64_t ticket = item.ticket;
    if (!Enqueue(std::move(item))) {
        if (wait && !blocking)
            LeaveBusyAfterWait();
        return false;
    }
    if (wait) {
        if (blocking)
            WaitBlocking(ticket);
        else
            WaitInDialog();
    }
    if (progress)
        CreateProgressDialog();
    return !wait || queue.outcome == WaitOutcome::kExecuted;
}

} // namespace

namespace HostBridge {

bool EnterBusy()
{
    BusyState& state = Busy();
    if (state.busyCount != 0) {
        state.busyCount = 1;
        state.commandGate = true;
        return false;
    }
    if (state.busyMutex.TryLock() != wxMUTEX_NO_ERROR)
        return false;
    state.mutexHeld = true;
    state.busyCount += 1;
    state.commandGate = true;
    return true;
}

void LeaveBusy()
{
    Busy().busyCount -= 1;
    ReleaseBusyMutex();
    if (!Busy().errorDisplay)
        ContinueDeferredCommands();
}

int GetBusyCount()
{
    return Busy().busyCount;
}

bool IsCommandGateSet()
{
    return Busy().commandGate;
}

void SetCommandGate(bool set)
{
    Busy().commandGate = set;
}

bool IsErrorDisplay()
{
    return Busy().errorDisplay;
}

void SetErrorDisplay(bool on)
{
    Busy().errorDisplay = on;
}

bool TryBeginModalDialog()
{
    return Busy().modalDialogMutex.TryLock() == wxMUTEX_NO_ERROR;
}

void EndModalDialog()
{
    Busy().modalDialogMutex.Unlock();
}

bool TryLockColours()
{
    return Busy().coloursMutex.TryLock() == wxMUTEX_NO_ERROR;
}

void UnlockColours()
{
    Busy().coloursMutex.Unlock();
}

void SetRequestSink(RequestSink* sink)
{
    Queue().sink = sink;
}

bool PostRequest(int code, std::unique_ptr<PdfRequest> request, bool wait, bool progress)
{
    if (Queue().stopped && code != kRequestShutdown)
        return false;
    if (Queue().sink)
        return Queue().sink->Post(code, std::move(request), wait, progress);
    return PostToQueue(code, std::move(request), wait, progress);
}

bool IsStopped()
{
    return Queue().stopped;
}

void SetStopped(bool stopped)
{
    Queue().stopped = stopped;
}

void SetMainFrame(HostMainFrame* frame)
{
    Windows().mainFrame = frame;
}

HostMainFrame* GetMainFrame()
{
    return Windows().mainFrame;
}

bool IsClosing()
{
    return !Windows().mainFrame || Windows().closing;
}

void SetClosing(bool closing)
{
    Windows().closing = closing;
    if (closing)
        Windows().mainFrame = nullptr;
}

bool IsMainFrameUsable()
{
    return !IsClosing();
}

void SetBlockingWait(bool blocking)
{
    Queue().blockingWait = blocking;
}

bool IsBlockingWait()
{
    return Queue().blockingWait;
}

bool IsWaitingForHost()
{
    return g_waitingForHost;
}

void CancelPreviewRequests(std::optional<int> ownerTag)
{
    CriticalSectionLock lock(Queue().queueLock);
    auto& queue = Queue().queue;
    for (auto it = queue.begin(); it != queue.end();) {
        const bool matches = it->code == kRequestPreview && it->request
                             && (!ownerTag || it->request->tag == *ownerTag);
        if (!matches) {
            ++it;
            continue;
        }
        // The cache forgets the previews that wait for it and deletes it.
        Previews().CancelRequest(std::move(it->request));
        it = queue.erase(it);
    }
    RecomputePending();
}

PreviewCache& Previews()
{
    static PreviewCache cache;
    return cache;
}

void AbortGeneration()
{
    CriticalSectionLock lock(Queue().queueLock);
    auto& queue = Queue().queue;
    for (auto it = queue.begin(); it != queue.end();) {
        it = IsGenerationRequest(it->code) ? queue.erase(it) : it + 1;
    }
    queue.push_back({kRequestAbandonOutput, nullptr, false});
    RecomputePending();
}

void Release()
{
    Shutdown();
    Queue().released = true;
    // A host thread still waiting for an answer is let go.
    Queue().requestDone.Set();
}

bool HasProgressDialog()
{
    return Windows().progressDialog != nullptr;
}

wxProgressDialog* GetProgressDialog()
{
    return Windows().progressDialog;
}

void SetProgressDialog(wxProgressDialog* dialog)
{
    Windows().progressDialog = dialog;
}

void RestoreFocusAfterProgress()
{
    wxWeakRef<wxWindow>& remembered = Windows().focusBeforeProgress;
    wxWindow* focus = remembered;
    // Still disabled (by the dialog not yet deleted): kept for a later call.
    if (!focus || !focus->IsEnabled() || !focus->IsShownOnScreen())
        return;
    // A box over the windows leaves them enabled, and the keyboard taken now would raise the
    // main window over the box, where nothing keeps it beneath without a window manager. The
    // call after the box gives it back.
    if (InnermostModal())
        return;
    remembered = nullptr;
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(focus));
    const bool wasActive = top && top->IsActive();
    focus->SetFocus();
    // The toolkit raises a window to give it the keyboard; the window's own raise brings back
    // over it what belongs there (the main window's palettes).
    if (top && !wasActive)
        top->Raise();
}

void DestroyProgressDialog()
{
    wxProgressDialog* dialog = std::exchange(Windows().progressDialog, nullptr);
    if (!dialog)
        return;
    // The dialog keeps every other window disabled until it is deleted, at idle time; only
    // then can the keyboard go back, however the generation ended.
    dialog->Bind(wxEVT_DESTROY, [dialog](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == dialog)
            wxTheApp->CallAfter([] { RestoreFocusAfterProgress(); });
    });
    dialog->Destroy();
    wxWakeUpIdle();
}

void EndWaitDialog()
{
    auto* dialog = dynamic_cast<WaitDialog*>(wxWindow::FindWindowById(kWaitDialogId));
    if (!dialog)
        return;
    if (dialog->IsModal())
        dialog->EndModal(1);
    if (!dialog->IsBeingDeleted())
        dialog->SetCloseOnActivate();
}

void SetHostWaker(HostWaker waker)
{
    CriticalSectionLock lock(Queue().queueLock);
    Queue().waker = waker;
}

bool HasPendingRequest()
{
    return Queue().pending;
}

bool PopRequest(int& code, std::unique_ptr<PdfRequest>& request)
{
    CriticalSectionLock lock(Queue().queueLock);
    auto& queue = Queue().queue;
    if (queue.empty()) {
        code = -1;
        request.reset();
        Queue().pending = false;
        return false;
    }
    code = queue.front().code;
    request = std::move(queue.front().request);
    if (queue.front().wait)
        Queue().outcome = WaitOutcome::kExecuted;
    Queue().executingBlockedTicket = queue.front().blocking ? queue.front().ticket : 0;
    queue.pop_front();
    Queue().taker = std::this_thread::get_id();
    Queue().taken += 1;
    RecomputePending();
    return true;
}

void SetHostBusy(bool busy)
{
    if (busy)
        Queue().hostIdle.Reset();
    else
        Queue().hostIdle.Set();
}

void ReportRequestNotExecuted()
{
    Queue().outcome = WaitOutcome::kNotExecuted;
}

void Start()
{
    Queue().requestDone.Reset();
    ClearRefreshNeeded();
    Queue().blockingWait = true;
    Queue().hostIdle.Set();
    ClearCloseAfterExportRequest();
    Busy().busyCount = 0;
    AllowModalWindows();
    CriticalSectionLock lock(Queue().queueLock);
    Queue().queue.clear();
    Queue().pending = false;
}

void WaitForGuiIdle()
{
    // Every window was ended before, and none shows any more: a GUI still busy after this
    // long is stuck, and the unload goes on rather than hold the host's quit for good.
    constexpr unsigned long kGuiIdleLimitMs = 10000;
    BusyState& state = Busy();
    if (state.busyMutex.TryLock() != wxMUTEX_NO_ERROR) {
        PostThreadEvent(kEventToFront);
        // Still busy at the limit: the unload goes on without the lock, and without waiting
        // for the colour and modal-dialog locks either.
        if (state.busyMutex.LockTimeout(kGuiIdleLimitMs) != wxMUTEX_NO_ERROR)
            return;
    }
    // The busy lock, once taken, is kept: the GUI can never become busy again. The other two
    // are only waited for, each up to the same limit.
    for (wxMutex* mutex : {&state.coloursMutex, &state.modalDialogMutex}) {
        if (mutex->LockTimeout(kGuiIdleLimitMs) != wxMUTEX_NO_ERROR)
            return;
        mutex->Unlock();
    }
}

bool SignalRequestDone()
{
    const std::uint64_t ticket = std::exchange(Queue().executingBlockedTicket, 0);
    if (ticket == 0)
        return false;
    FinishTicket(ticket);
    return true;
}

void MarkHostDocument(const wxString& path, bool changed)
{
    std::lock_guard<std::mutex> lock(Documents().mutex);
    Documents().changedByPath[path] = changed;
}

bool IsHostDocumentMarked(const wxString& path)
{
    std::lock_guard<std::mutex> lock(Documents().mutex);
    const auto it = Documents().changedByPath.find(path);
    return it != Documents().changedByPath.end() && it->second;
}

void ClearHostDocumentMark(const wxString& path)
{
    std::lock_guard<std::mutex> lock(Documents().mutex);
    const auto it = Documents().changedByPath.find(path);
    if (it != Documents().changedByPath.end())
        it->second = false;
}

void ClearHostDocuments()
{
    std::lock_guard<std::mutex> lock(Documents().mutex);
    Documents().changedByPath.clear();
}

namespace {
std::atomic<bool> g_unloadMayAsk{true};
} // namespace

void SetUnloadMayAsk(bool mayAsk)
{
    g_unloadMayAsk = mayAsk;
}

bool UnloadMayAsk()
{
    return g_unloadMayAsk;
}

namespace {

void StopAndDropRequests()
{
    QueueState& queue = Queue();
    queue.stopped = true;
    CriticalSectionLock lock(queue.queueLock);
    queue.queue.clear();
    queue.pending = false;
}

// A slice is far longer than any post takes unless it waits for the GUI thread.
constexpr std::chrono::milliseconds kRestSlice{100};
constexpr std::chrono::seconds kRestLimit{5};

// True once the host is idle; false when a post of the host's stays under way a whole slice,
// or the limit has passed.
bool WaitForHostRest()
{
    SyncEvent& idle = Queue().hostIdle;
    const auto deadline = std::chrono::steady_clock::now() + kRestLimit;
    ThreadEventPosts seen = CountThreadEventPosts();
    while (!idle.WaitFor(kRestSlice)) {
        const ThreadEventPosts now = CountThreadEventPosts();
        if ((now.UnderWay() && now == seen) || std::chrono::steady_clock::now() >= deadline)
            return false;
        seen = now;
    }
    idle.Set();
    return true;
}

} // namespace

void StopAndWaitForHost()
{
    QueueState& queue = Queue();
    StopAndDropRequests();
    if (!queue.released) {
        queue.hostIdle.Wait();
        queue.hostIdle.Set();
    }
}

bool StopHostWithoutDisplay()
{
    // The output being written stops at its next check, and the host's posts return at once.
    SetGenerationCancelled(true);
    StopThreadEvents();
    StopAndDropRequests();
    return Queue().released || WaitForHostRest();
}

void Shutdown()
{
    QueueState& queue = Queue();
    StopAndWaitForHost();
    // Every wait for a request dropped above, or just executed, ends now.
    FinishTicket(queue.lastTicket);
    if (!OnGuiThread()) {
        // The host thread never touches a window nor the preview cache: the GUI thread ends
        // its dialogs and empties the cache, and the modal-wait lock is free once it has left
        // a wait.
        PostThreadEvent(kEventEndDialogs);
        CriticalSectionLock wait(queue.modalWaitLock);
        return;
    }
    EndWaitDialog();
    DestroyProgressDialog();
    Previews().Clear();
}

} // namespace HostBridge
