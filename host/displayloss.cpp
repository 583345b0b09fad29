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
    if (wxThread::IsMain() && KeepJobWithoutDisplay())
        std::fprintf(stderr, "Trovane: the display has gone; the job was kept as the last job\n");
    // The toolkit's handler tells which display went, from errno.
    errno = error;
    if (g_toolkitHandler)
        g_toolkitHandler(display);
    _exit(1);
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
    HostBridge::StopHostWithoutDisplay();
    DisplayLossKeeper* keeper = g_keeper.exchange(nullptr);
    return keeper && keeper->KeepWithoutDisplay();
}

void WatchForDisplayLoss()
{
    const XIOErrorHandler previous = XSetIOErrorHandler(OnDisplayLost);
    if (previous != OnDisplayLost)
        g_toolkitHandler = previous;
}
