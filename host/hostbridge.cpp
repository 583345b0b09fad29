#include "host/hostbridge.h"

#include <utility>

#include <wx/thread.h>

#include "host/pdfrequest.h"

namespace {

struct BusyState {
    int busyCount = 0;
    bool commandGate = false;
    bool errorDisplay = false;
    // The host thread takes the mutex at unload, after which the GUI can never become busy.
    wxMutex busyMutex;
    // True while the GUI thread holds busyMutex, so that it is never released unowned.
    bool mutexHeld = false;
};

struct PostingState {
    HostBridge::RequestSink* sink = nullptr;
    bool stopped = false;
};

PostingState& Posting()
{
    static PostingState posting;
    return posting;
}

BusyState& State()
{
    static BusyState state;
    return state;
}

} // namespace

namespace HostBridge {

bool EnterBusy()
{
    BusyState& state = State();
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
    BusyState& state = State();
    state.busyCount -= 1;
    if (state.busyCount <= 0 && state.mutexHeld) {
        state.mutexHeld = false;
        state.busyMutex.Unlock();
    }
    if (!state.errorDisplay)
        ContinueDeferredCommands();
}

bool IsCommandGateSet()
{
    return State().commandGate;
}

void ContinueDeferredCommands()
{
    // No deferred command queue yet: nothing waits, so the gate opens.
    State().commandGate = false;
}

void SetRequestSink(RequestSink* sink)
{
    Posting().sink = sink;
}

bool PostRequest(int code, std::unique_ptr<PdfRequest> request, bool wait, bool progress)
{
    if (Posting().stopped && code != kRequestShutdown)
        return false;
    if (!Posting().sink)
        return false;
    return Posting().sink->Post(code, std::move(request), wait, progress);
}

bool IsStopped()
{
    return Posting().stopped;
}

void SetStopped(bool stopped)
{
    Posting().stopped = stopped;
}

} // namespace HostBridge
