#pragma once

#include "host/commandqueue.h"

// Host notifications, errors and the colours request wait as deferred commands until the GUI
// is idle; the main window runs them one at a time. GUI thread only.
namespace HostBridge {

// Host notifications and errors are held until the command timer fires; others are ready.
void QueueCommand(const CommandItem& item);
// The command timer fired: held commands may run.
void ReleaseHeldCommands();
// Starts the main window's 50 ms one-shot command timer again.
void RestartCommandTimer();
// Runs the next ready command when the GUI is idle, or redraws once the queues are empty.
void RunPendingWork();
// Runs the next ready command, or opens the command gate when none can run.
void ContinueDeferredCommands();
// Hands the first ready command to the main window as thread event 2022.
void RunDeferredCommand();
void SetDeferredCommandsSuspended(bool suspended);

// Takes the first ready command with the code (0: any).
CommandItem TakeReadyCommand(int code);
bool HasHeldCommands();
bool HasReadyCommands();

void SetRefreshNeeded();
bool IsRefreshNeeded();
void ClearRefreshNeeded();

} // namespace HostBridge
