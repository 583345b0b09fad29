#pragma once

#include <memory>

class PdfRequest;

// The bridge between the GUI thread and the host's main thread. So far it keeps the GUI's
// busy state, which makes modal work on the GUI thread mutually exclusive.
namespace HostBridge {

// Receives the posted requests. Until the queue to the host thread stands, posting goes to
// an installed sink (tests record requests and answer waiting ones as the host would).
class RequestSink {
public:
    virtual ~RequestSink() = default;
    virtual bool Post(int code, std::unique_ptr<PdfRequest> request, bool wait, bool progress) = 0;
};

void SetRequestSink(RequestSink* sink);

// Queues a request for the host thread; the bridge owns the record from here on. A waiting
// request returns after its answer. False when the bridge refused the request (stopped,
// busy, or nothing to take it): then nothing was executed.
bool PostRequest(int code, std::unique_ptr<PdfRequest> request, bool wait, bool progress);

// While stopped, only the shut-down request is accepted.
bool IsStopped();
void SetStopped(bool stopped);

// Enters the busy state around a modal action (a message box, a file dialog, ...).
// False when the GUI is busy already: the caller then shows nothing and must not leave.
bool EnterBusy();
void LeaveBusy();

// Set while the GUI is busy or tried to become busy again; deferred commands wait on it.
bool IsCommandGateSet();

// Lets the next deferred command run, or opens the gate when none waits.
void ContinueDeferredCommands();

} // namespace HostBridge
