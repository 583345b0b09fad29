#include "host/displayloss.h"

#include <cerrno>
#include <cstdio>

#include <atomic>

#include <X11/Xlib.h>
#include <unistd.h>

#include <wx/thread.h>

#include "host/hostbridge.h"

namespace {

std::atomic<DisplayLossKeeper*> g_keeper{nullptr};
// The toolkit's own handler, which says what happened and ends the process.
XIOErrorHandler g_toolkitHandler = nullptr;

// Called by the display library, with the connection lost, on the thread whose call found it
// so; it must not return. Only the GUI thread may read the job.
int OnDisplayLost(Display* display)
{
    const int error = errno;
    if (wxThread::IsMain())
        KeepJobWithoutDisplay();
    // The toolkit's handler tells which display went, from errno.
    errno = error;
    if (g_toolkitHandler)
        g_toolkitHandler(display);
    _exit(1);
}

const char* KeptLine(DisplayLossKeeper::Kept kept)
{
    switch (kept) {
    case DisplayLossKeeper::Kept::kJobInHand:
        return "Trovane: the display has gone; the job was kept as the last job";
    case DisplayLossKeeper::Kept::kLastWholeJob:
        return "Trovane: the display has gone; the job was kept as the last job as it stood after its last "
               "finished edit";
    case DisplayLossKeeper::Kept::kNothing:
        break;
    }
    return "Trovane: the display has gone; the job was not kept, and the last job was left as it was";
}

} // namespace

void DisplayLossKeeper::Install(DisplayLossKeeper* keeper)
{
    g_keeper = keeper;
}

void DisplayLossKeeper::Uninstall(DisplayLossKeeper* keeper)
{
    DisplayLossKeeper* installed = keeper;
    g_keeper.compare_exchange_strong(installed, nullptr);
}

bool KeepJobWithoutDisplay()
{
    // A source being read fills the job's page groups on the host thread: that ends first,
    // unless the host waits for this thread, which will never answer it.
    const bool hostAtRest = HostBridge::StopHostWithoutDisplay();
    DisplayLossKeeper* keeper = g_keeper.exchange(nullptr);
    if (!keeper)
        return false;
    const DisplayLossKeeper::Kept kept = keeper->KeepWithoutDisplay(hostAtRest);
    std::fprintf(stderr, "%s\n", KeptLine(kept));
    return kept != DisplayLossKeeper::Kept::kNothing;
}

void WatchForDisplayLoss()
{
    const XIOErrorHandler previous = XSetIOErrorHandler(OnDisplayLost);
    if (previous != OnDisplayLost)
        g_toolkitHandler = previous;
}
