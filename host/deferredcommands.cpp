/*
 * Sorts commands into two queues and hands them on one at a time. QueueCommand puts a command in
 * the held or the ready queue, ReleaseHeldCommands merges held into ready, and RunPendingWork or
 * ContinueDeferredCommands then takes one ready command and posts it as a thread event. Both
 * queues and both flags live in one State() object that has no lock.
 */
#include "host/deferredcommands.h"

#include <wx/app.h>

#include "host/hostbridge.h"
#include "host/threadevents.h"
#include "host/mainframefactory.h"

namespace {

constexpr int kCommandTimerMs = 50;

struct DeferredState {
    CommandQueue held;
    CommandQueue ready;
    bool refreshNeeded = false;
    bool suspended = false;
};

DeferredState& State()
{
    static DeferredState state;
    return state;
}

bool IsHeldCode(int code)
{
    return code == kEventPageChanged || code == kEventDocumentChanged || code == kEventDocumentClosed
           || code == kEventDocumentModified || code == kCommandShowError;
}

bool IsApplicationActive()
{
    // Without an application object the program counts as active, so the timer can still be
    // started.
    return !wxTheApp || wxTheApp->IsActive();
}

// No modal action, no progress dialog, no closed gate, a main window to run commands in.
bool IsGuiIdle()
{
    return HostBridge::GetBusyCount() <= 0 && !HostBridge::HasProgressDialog()
           && !HostBridge::IsCommandGateSet() && HostBridge::IsMainFrameUsable();
}

} // namespace

namespace HostBridge {

void QueueCommand(const CommandItem& item)
{
    if (IsStopped() || !IsMainFrameUsable())
        return;
    DeferredState& state = State();
    if (!IsHeldCode(item.GetCode())) {
        state.ready.AddUnique(item);
        return;
    }
    state.held.AddUnique(item);
    state.held.RemoveQueued(state.ready);
    // While the program is inactive or busy the command just stays held. Activation restarts the
    // timer, and so does the end of a command run in ContinueDeferredCommands.
    if (IsApplicationActive() && IsGuiIdle())
        RestartCommandTimer();
}

void ReleaseHeldCommands()
{
    State().ready.Merge(State().held);
}

void RestartCommandTimer()
{
    if (!IsMainFrameUsable())
        return;
    GetMainFrame()->StartCommandTimer(kCommandTimerMs);
}

void RunPendingWork()
{
    DeferredState& state = State();
    if (!IsGuiIdle() || state.suspended)
        return;
    // The redraw waits until both queues are empty, so a run of commands ends in one redraw.
    if (!state.held.HasItems() && !state.ready.HasItems() && state.refreshNeeded) {
        GetMainFrame()->RefreshCanvas();
        state.refreshNeeded = false;
    }
    if (state.ready.HasItems())
        RunDeferredCommand();
}

void ContinueDeferredCommands()
{
    DeferredState& state = State();
    // Idleness is not tested here as in RunPendingWork: the command gate may still be set from the
    // run in progress, and it is cleared below only when no further command can follow.
    if (state.ready.HasItems() && IsMainFrameUsable() && !state.suspended) {
        RunDeferredCommand();
        return;
    }
    SetCommandGate(false);
    // An error or notice that came while the work ran was held without a timer, which only an
    // idle moment starts: without this it would wait for the next activation of the program.
    if (state.held.HasItems() && IsApplicationActive() && IsGuiIdle())
        RestartCommandTimer();
}

void RunDeferredCommand()
{
    if (IsStopped())
        return;
    // Code 0 takes the first command whatever its code. It has left the queue before the event is
    // handled.
    const CommandItem item = State().ready.Pop(0);
    PostThreadEvent(kEventDeferredCommand, item.GetText(), item.GetCode());
}

void SetDeferredCommandsSuspended(bool suspended)
{
    State().suspended = suspended;
}

CommandItem TakeReadyCommand(int code)
{
    return State().ready.Pop(code);
}

bool HasHeldCommands()
{
    return State().held.HasItems();
}

bool HasReadyCommands()
{
    return State().ready.HasItems();
}

void SetRefreshNeeded()
{
    State().refreshNeeded = true;
}

bool IsRefreshNeeded()
{
    return State().refreshNeeded;
}

void ClearRefreshNeeded()
{
    State().refreshNeeded = false;
}

} // namespace HostBridge
